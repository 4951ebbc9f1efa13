// The cumulative totals of an advance/decline series (record type 3: rises in High, falls in
// Low, the running total in Close), worked out again from a base.
#pragma once

#include "data/records.h"

#include <QString>

#include <optional>
#include <vector>

namespace maint {

// The base a series starts from: its first day's total with that day's rises taken off and
// its falls added back (Close + Low - High, in single precision).
float advanceDeclineBase(const data::PriceRecord& first);

struct TotalsResult
{
    qint32 finalTotal = 0;
    // The number (from 1) of the record whose total would not fit 32 bits; that record and the
    // ones after it are left as they were.
    std::optional<qint32> overflowRecord;
};

// Each record in turn: total = High + the total before - Low, from `base`, rounded to a whole
// number (halves to even); Close takes the total and Open 0. No other field changes.
TotalsResult recomputeTotals(std::vector<data::PriceRecord>& records, qint32 base);

// Works the totals of the price file at `path` out again and replaces the file in one step
// (also when a total overflows: the records before it keep their new totals). Raises
// maint::FileJobError, with the file as it was.
TotalsResult recomputeTotalsOfFile(const QString& path, qint32 base);

} // namespace maint
