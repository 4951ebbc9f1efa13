/*
 * Recomputes the running totals of an advance/decline price file. recomputeTotalsOfFile reads
 * every record inside onFile, recomputeTotals rewrites Close and Open in memory, and only then
 * does replacePriceFile write the whole vector back. A read failure therefore stops the job before
 * the file is replaced.
 */
#include "maint/advancedecline.h"

#include "maint/filejobs.h"
#include "platform/values.h"

#include <limits>

namespace maint {

float advanceDeclineBase(const data::PriceRecord& first)
{
    return first.Close + first.Low - first.High;
}

TotalsResult recomputeTotals(std::vector<data::PriceRecord>& records, qint32 base)
{
    TotalsResult result;
    qint32 total = base;
    for (std::size_t i = 0; i < records.size(); ++i) {
        data::PriceRecord& r = records[i];
        // The sum is taken in double so that a total beyond 32 bits is caught rather than wrapped.
        // For example, base 100 with High 30 and Low 10 gives 120. The negated range test also
        // stops on a NaN.
        const double next = platform::Round(double(r.High) + double(total) - double(r.Low));
        if (!(next >= std::numeric_limits<qint32>::min() &&
              next <= std::numeric_limits<qint32>::max())) {
            result.overflowRecord = qint32(i + 1);
            break;
        }
        total = qint32(next);
        r.Close = float(total);
        r.Open = 0;
    }
    result.finalTotal = total;
    return result;
}

TotalsResult recomputeTotalsOfFile(const QString& path, qint32 base)
{
    std::vector<data::PriceRecord> records;
    onFile(path, [&] { records = data::readAllRecords<data::PriceRecord>(path); });
    const TotalsResult result = recomputeTotals(records, base);
    replacePriceFile(path, records);
    return result;
}

} // namespace maint
