/*
 * Runs Chart Scan 2 over the securities of the chosen source. Each security of record type 4 that
 * passes the class and warrant filters has its daily prices read. Its latest day is then tested
 * against the price range, the volume rise over the reference volume and the close-to-close
 * change, in that order, and the first failure passes it over. Each match becomes a VolumeMatch,
 * is reported through the progress callbacks and is collected. referenceVolume applies the same
 * reference rule to plain volumes by encoding them as price records.
 */
#include "scans/volumescan.h"

#include "scans/pricescanengine.h"

#include "platform/errors.h"
#include "platform/values.h"

namespace scans {

using platform::Trim;

// The columns follow the list headings: code, price, volume excess, change.
QString VolumeMatch::listRow() const
{
    const QChar tab(QLatin1Char('\t'));
    return code + tab + priceText + tab + volumeText + tab + changeText;
}

QString VolumeMatch::textLine() const
{
    return scanTextLine(code, Trim(industryClass), priceText, Trim(name));
}

namespace {

// Days are read as day(1) to day(n), with day(n) the latest. The window ends on the day before the
// latest and holds N + 1 days, yet the sum is divided by N. With n = 30 and d = 25, N is 25 and
// days 4 to 29 are summed. With n = 10 and d = 25, N is 1 and days 8 and 9 are summed. With n = 3,
// the result is 0.
qint64 referenceVolumeOf(const data::PriceDays& days, qint32 n, qint32 d)
{
    const qint32 N = n >= d + 3 ? d : 1;
    if (n < N + 3) {
        return 0;
    }
    qint64 sum = 0;
    for (qint32 k = n - 1; k >= n - N - 1; --k) {
        sum += days.day(k).Volume;
    }
    return qint64(platform::Round(double(sum) / N));
}

} // namespace

qint64 referenceVolume(const std::vector<qint32>& volumes, qint32 dayCount)
{
    // The records are zero-filled and each gets only its volume, so the rule can be checked
    // without a price file; buffer index i becomes day i + 1.
    QByteArray bytes(qsizetype(volumes.size()) * data::PriceRecord::Size, '\0');
    for (std::size_t i = 0; i < volumes.size(); ++i) {
        data::PriceRecord record;
        record.Volume = volumes[i];
        bytes.replace(qsizetype(i) * data::PriceRecord::Size, data::PriceRecord::Size, record.encode());
    }
    return referenceVolumeOf(data::PriceDays(bytes), qint32(volumes.size()), dayCount);
}

std::optional<std::vector<VolumeMatch>> runVolumeScan(const QString& dataFolder,
                                                      const VolumeCriteria& criteria,
                                                      const MatchProgress<VolumeMatch>& progress)
{
    const std::optional<std::vector<ScanSecurity>> source =
        readScanSource(dataFolder, criteria.source);
    // With no source or an empty one, no value is returned and no progress is started.
    if (!source || source->empty()) {
        return std::nullopt;
    }
    if (progress.start) {
        // The start count is the whole source, including securities the filters later pass over.
        progress.start(int(source->size()));
    }
    std::vector<VolumeMatch> matches;
    for (const ScanSecurity& security : *source) {
        const data::NameRecord& name = security.name;
        if (name.RecordType != 4) {
            continue;
        }
        if (criteria.ClassOnly && !classMatches(criteria.ClassCode, name.IndustryClass)) {
            continue;
        }
        if (criteria.SkipWarrants && isWarrantCode(name.Code)) {
            continue;
        }
        // Only securities past the three filters are reported as reached, so the reported record
        // numbers can skip.
        if (progress.at) {
            progress.at(security.recNo, name.Code);
        }
        const std::optional<data::PriceDays> prices = readScanPrices(dataFolder, name.Code);
        // Criterion C needs at least two days for its previous close. The volume rule gives a
        // reference of 0, and so fails, below N + 3 days.
        if (!prices || prices->count() < 2) {
            continue;
        }
        const qint32 n = prices->count();
        const data::PriceDay lastDay = prices->day(n);
        const float last = lastDay.Close;
        // Both range bounds are inclusive.
        if (criteria.UsePriceRange && (last < criteria.MinPrice || last > criteria.MaxPrice)) {
            continue;
        }
        qint64 excess = 0;
        if (criteria.UseVolume) {
            const qint64 reference = referenceVolumeOf(*prices, n, criteria.DayCount);
            const qint64 volume = lastDay.Volume;
            // For example, a reference of 1000 and 600% give a threshold of 7000. A volume of 7500
            // passes with an excess of 500. A volume of exactly 7000 passes with an excess of 0,
            // which lists as one blank, the same as when B is not chosen.
            const double threshold = (1 + double(criteria.VolumePercent) / 100) * double(reference);
            if (volume == 0 || reference == 0 || double(volume) < threshold) {
                continue;
            }
            excess = qint64(platform::Round(double(volume) - threshold));
        }
        QString changeText;
        if (criteria.UsePriceChange) {
            const float previous = prices->day(n - 1).Close;
            // Zero closes are refused before the percentage tests.
            if (previous == 0 || last == 0) {
                continue;
            }
            bool holds = false;
            // An unchanged close goes to the down test, which it fails for any positive percentage
            // and positive close. With 10% and a previous close of 2.00, a rise needs 2.20 or more
            // and a fall 1.80 or less.
            if (last > previous) {
                holds = last >= float((1 + double(criteria.PricePercent) / 100) * previous);
            } else {
                holds = last <= float(((100 - double(criteria.PricePercent)) / 100) * previous);
            }
            if (!holds) {
                continue;
            }
            platform::Int32 change;
            try {
                change = platform::CLng((double(last) - previous) / previous * 100);
            } catch (const platform::RuntimeError&) {
                // A change beyond 32 bits (prices at the ends of the float range, which a
                // download can carry) passes the security over; the run goes on.
                continue;
            }
            changeText = platform::Str(change) + QStringLiteral("%");
        }
        VolumeMatch match;
        match.code = name.Code;
        match.priceText = platform::Format(platform::Str(last), QStringLiteral("####.00"));
        match.volumeText = excess == 0 ? QStringLiteral(" ") : platform::Str(excess);
        match.changeText = changeText;
        // A list source carries its name record's number separately; otherwise the source record
        // is itself the name record.
        match.nameRecNo = criteria.source.ScanFromList ? security.nameRecNo : security.recNo;
        match.industryClass = name.IndustryClass;
        match.name = name.Name;
        matches.push_back(match);
        if (progress.match) {
            progress.match(matches.back());
        }
    }
    return matches;
}

} // namespace scans
