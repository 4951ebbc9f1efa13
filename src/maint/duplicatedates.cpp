/*
 * Drops date duplicates from a price file: the pure function chooses the records to keep and
 * removeDuplicateDates reads the file, applies it and rewrites the file through filejobs.
 */
#include "maint/duplicatedates.h"


#include "maint/filejobs.h"
#include "platform/values.h"


namespace maint {

using data::PriceRecord;

std::vector<PriceRecord> withoutDuplicateDates(const std::vector<PriceRecord>& records)
{
    std::vector<PriceRecord> kept;
    kept.reserve(records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        // The last record has no neighbour to compare with, so it is always kept.
        if (i + 1 == records.size()) {
            kept.push_back(records[i]);
            break;
        }
        const PriceRecord& next = records[i + 1];
        if (records[i].TradeDate.trimmedBytes() != next.TradeDate.trimmedBytes()) {
            kept.push_back(records[i]);
            continue;
        }
        // Example: (D1, volume 0), (D1, volume 50), (D2) keeps the second D1 record, then skips
        // past it; D2 is then the last record and is kept, giving D1 (50), D2.
        kept.push_back(records[i].Volume != 0 ? records[i] : next);
        ++i; // the second of the pair has been handled
    }
    return kept;
}

void removeDuplicateDates(const QString& path)
{
    std::vector<PriceRecord> records;
    onFile(path, [&] { records = data::readAllRecords<PriceRecord>(path); });
    // With zero or one record no pair can exist, so no scratch file is written.
    if (records.size() < 2) {
        return;
    }
    replacePriceFile(path, withoutDuplicateDates(records));
}

} // namespace maint
