// Reducing every pair of neighbouring price records that carry the same date to one record, in
// every price file of a data folder.
#pragma once

#include "data/records.h"

#include <QString>

#include <vector>

namespace maint {

// The records with each pair of neighbours of the same (trimmed) date reduced to one: the
// first of the pair when it has a volume, else the second. A third record of the date stays, as
// it is compared with the record after it; records of one date that are not neighbours all
// stay. Records are kept whole, in their order.
std::vector<data::PriceRecord> withoutDuplicateDates(const std::vector<data::PriceRecord>& records);

// Rewrites the price file at `path` without its duplicate dates through the scratch file
// Temp.Tmp beside it; a file of fewer than two records is left untouched. Raises
// maint::FileJobError, with the price file as it was.
void removeDuplicateDates(const QString& path);

} // namespace maint
