// Taking the records of one date out of every price file of a data folder: all of them, or
// only the latest one in each file.
#pragma once

#include "data/records.h"

#include <QString>

#include <optional>
#include <vector>

namespace maint {

// The date key "yyyymmdd" of a date typed day first ("1/12/97" gives 19971201, a two-digit
// year 30-99 falling in the 1900s and 00-29 in the 2000s); no value for a text that is no
// valid date.
std::optional<QString> removalDateKey(const QString& typed);

// The records without the ones whose date, read as a number, equals the key's: every one, or
// (`all` false) only the last one in the file. Sets `dropped` to the number taken out.
std::vector<data::PriceRecord> withoutDate(const std::vector<data::PriceRecord>& records,
                                           const QString& key, bool all, qint32& dropped);

// Takes the date out of the price file at `path` through the scratch file Temp.Tmp beside it;
// a file without the date is left untouched. Returns the records taken out. Raises
// maint::FileJobError, with the price file as it was.
qint32 removeDate(const QString& path, const QString& key, bool all);

} // namespace maint
