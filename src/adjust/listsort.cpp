#include "adjust/listsort.h"

#include "platform/values.h"

#include <utility>

namespace adjust {

namespace {

struct SortEntry
{
    int Index = 0; // the row of the working copy, from 0
    QString Key;   // the tagged code in 12 characters
};

constexpr int KeyWidth = 12;
constexpr int CodeIndex = 1; // column 2

// The diminishing-gap insertion sort the list has always been put in order with: the gap
// starts one below the smallest power of two that is at least 4 and not below the count and is
// halved before every pass; equal keys change places too.
void shellSort(std::vector<SortEntry>& entries)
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
            return;
        }
        for (std::ptrdiff_t k = 1; k <= count - gap; ++k) {
            for (std::ptrdiff_t m = k; m >= 1; m -= gap) {
                SortEntry& earlier = entries[std::size_t(m - 1)];
                SortEntry& later = entries[std::size_t(m + gap - 1)];
                if (later.Key > earlier.Key) {
                    break;
                }
                std::swap(earlier, later);
            }
        }
    }
}

bool sameRow(const QStringList& a, const QStringList& b)
{
    if (a.size() != b.size()) {
        return false;
    }
    for (qsizetype c = 0; c < a.size(); ++c) {
        if (platform::Trim(a[c]) != platform::Trim(b[c])) {
            return false;
        }
    }
    return true;
}

} // namespace

QChar actionRank(const QString& action)
{
    static const char* const ranked[] = {"NI", "NC", "DC", "SP", "BI", "PC", "DI"};
    const QString code = platform::Trim(action);
    for (int i = 0; i < 7; ++i) {
        if (code == QLatin1String(ranked[i])) {
            return QChar('1' + i);
        }
    }
    return QLatin1Char('8');
}

std::vector<QStringList> sortedAdjustRows(const std::vector<QStringList>& rows)
{
    if (rows.size() < 2) {
        return rows;
    }
    std::vector<QStringList> working = rows;
    std::vector<SortEntry> entries;
    entries.reserve(working.size());
    for (std::size_t i = 0; i < working.size(); ++i) {
        QStringList& row = working[i];
        while (row.size() <= CodeIndex) {
            row.append(QString());
        }
        row[CodeIndex] = actionRank(row[0]) + platform::Trim(row[CodeIndex]);
        entries.push_back({int(i), row[CodeIndex].leftJustified(KeyWidth, QLatin1Char(' '), true)});
    }
    shellSort(entries);

    std::vector<QStringList> sorted;
    sorted.reserve(working.size());
    for (const SortEntry& entry : entries) {
        const QStringList& row = working[std::size_t(entry.Index)];
        if (!sorted.empty() && sameRow(row, sorted.back())) {
            continue;
        }
        sorted.push_back(row);
    }
    for (QStringList& row : sorted) {
        const QString code = platform::Trim(row[CodeIndex]);
        row[CodeIndex] = code.isEmpty() ? code : code.mid(1);
    }
    return sorted;
}

} // namespace adjust
