// The sorts of the name file window: the rows are written to a scratch file, sorted there by
// one of four keys, and read back into the grid.
#pragma once

#include "data/records.h"

#include <QString>

#include <array>
#include <functional>

namespace data {

// The keys of the sorts (the window's NameSortKey).
enum NameSortKind : qint16 {
    SortByCategory = 1,
    SortByCode = 2,
    SortByIndustryClass = 3,
    SortByGics = 4,
};

// The twelve-character key of a record as the file holds it (its NameRecord::Size bytes at
// `record`), blank-padded and cut to 12: the trimmed code; the trimmed industry class or GICS
// code followed by the trimmed code; or, for the category key (and any other value), the
// category as three digits, the record type's digits and the trimmed code ("0054BQM" for
// category 5, type 4, code BQM). Keys compare byte by byte in the program's code page (as
// unsigned bytes, memcmp), so blanks sort first, digits before letters, upper case before lower
// case.
using NameSortKey = std::array<char, 12>;
NameSortKey nameSortKey(const char* record, int sortKey);

// Sorts the scratch file ScratchFileName2 of `folder` by `sortKey`: records marked 1 are left
// out; the rest are ordered by shellSort on their keys and written, each byte for byte as it
// stood, to ScratchFileName1, which then takes the name ScratchFileName2 (the old one deleted). A
// file of no record or of one record is left as it is. Returns the number of records in the sorted
// file. `progress`, when given, hears 40 once the keys are built and 60 once they are sorted.
// Raises the file errors (RuntimeError, TooManyRecords); the scratch files are then as far as the
// sort got.
qint32 sortNameScratchFile(const QString& folder, int sortKey,
                           const std::function<void(int)>& progress = {});

} // namespace data
