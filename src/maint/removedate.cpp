/*
 * removalDateKey parses the typed text, rewrites it as dd/mm/yyyy, and passes that to
 * frame::DmyToPlainDate to make the key. withoutDate compares each record's TradeDate with the key
 * read as a number. removeDate reads the whole file through onFile, filters it, and calls
 * replacePriceFile only when something was dropped.
 */
#include "maint/removedate.h"

#include "frame/helpers.h"
#include "maint/filejobs.h"
#include "platform/dates.h"
#include "platform/values.h"


namespace maint {

using data::PriceRecord;

std::optional<QString> removalDateKey(const QString& typed)
{
    const QString text = platform::Trim(typed);
    // A time of day alone would read as a date at the start of the calendar.
    if (text.contains(QLatin1Char(':'))) {
        return std::nullopt;
    }
    const std::optional<double> date = platform::ParseDate(text);
    if (!date) {
        return std::nullopt;
    }
    // Formatting with a four-digit year before the conversion fixes the century before
    // DmyToPlainDate sees the date.
    return frame::DmyToPlainDate(platform::formatDate(*date, QStringLiteral("dd/mm/yyyy")));
}

std::vector<PriceRecord> withoutDate(const std::vector<PriceRecord>& records, const QString& key,
                                     bool all, qint32& dropped)
{
    // Key "19971201" reads as 19971201, and a record matches only when its TradeDate value equals
    // it exactly.
    const double wanted = platform::Val(key);
    auto matches = [&](const PriceRecord& r) { return r.TradeDate.value() == wanted; };
    dropped = 0;
    std::vector<PriceRecord> kept;
    kept.reserve(records.size());
    if (all) {
        for (const PriceRecord& r : records) {
            if (matches(r)) {
                ++dropped;
            } else {
                kept.push_back(r);
            }
        }
        return kept;
    }
    // latest starts past the end, so when nothing matches, no index equals it and every record is
    // kept with dropped at 0.
    std::size_t latest = records.size();
    // The scan runs backward from the end, so the first hit is the last record of that date in
    // file order.
    for (std::size_t i = records.size(); i-- > 0;) {
        if (matches(records[i])) {
            latest = i;
            break;
        }
    }
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (i == latest) {
            ++dropped;
        } else {
            kept.push_back(records[i]);
        }
    }
    return kept;
}

qint32 removeDate(const QString& path, const QString& key, bool all)
{
    std::vector<PriceRecord> records;
    onFile(path, [&] { records = data::readAllRecords<PriceRecord>(path); });
    qint32 dropped = 0;
    const std::vector<PriceRecord> kept = withoutDate(records, key, all, dropped);
    // With nothing dropped, the file is never rewritten.
    if (dropped > 0) {
        replacePriceFile(path, kept);
    }
    return dropped;
}

} // namespace maint
