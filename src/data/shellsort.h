// The diminishing-gap insertion sort that orders the name file and the price files.
//
// The order it leaves among entries of equal key is part of what the program does (the
// duplicate check keeps the first of each run of equal codes), so the sort is this exact
// procedure and not whatever a library sort would leave.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace data {

// Sorts `entries` in place. The gap starts one below the smallest power of two that is at
// least 4 and not below the count, and is halved (whole part) before every pass, down to 1.
// Within a pass each entry is compared with the one a gap further on, and the two change
// places unless `greater(later, earlier)` holds (equal keys change places too), stepping back
// by the gap while there is an entry there. Ten entries are sorted with the gaps 7, 3 and 1.
template <class Entry, class Greater> void shellSort(std::vector<Entry>& entries, Greater greater)
{
    const std::ptrdiff_t count = std::ptrdiff_t(entries.size());
    std::ptrdiff_t gap = 4;
    while (gap < count) {
        gap += gap;
    }
    gap -= 1;
    for (;;) {
        gap /= 2;
        if (gap < 1) {
            break;
        }
        // Entries are numbered from 1 as in the procedure; index i - 1 holds entry i.
        for (std::ptrdiff_t i = 1; i <= count - gap; ++i) {
            for (std::ptrdiff_t j = i; j >= 1; j -= gap) {
                Entry& earlier = entries[std::size_t(j - 1)];
                Entry& later = entries[std::size_t(j + gap - 1)];
                if (greater(later, earlier)) {
                    break;
                }
                std::swap(earlier, later);
            }
        }
    }
}

} // namespace data
