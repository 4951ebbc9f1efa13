/*
 * Runs Chart Scan 1 over a scan source. runScan1 reads each security's name record and prices, and
 * drops those that the name filters, the price range or the tests turn away. Each match goes to
 * the caller as a ten-cell Scan1Row, through the Scan1Progress callbacks as it is found and in the
 * returned result at the end. testPrices does the tests for one security: the last close against
 * the one before it for a rise or fall, and the chosen oscillators over daily bars. It builds
 * those bars into the one PainterState that the run reuses for every security.
 */
#include "scans/pricescanengine.h"

#include "platform/errors.h"
#include "platform/values.h"

#include <span>

namespace scans {

using platform::Trim;

namespace {

// The measures read the last year of daily bars: 261 records, bar 0 only as a start.
constexpr qint32 OscillatorRecords = 260;

// What the price tests and the oscillator tests give for one security.
struct Scan1Tests
{
    qint32 percent = 0; // the whole percentage of a rise or fall that met its test, else 0
    bool fall = false;  // the percentage is of a fall
    std::array<QString, 5> texts;
};

// The tests of one security's prices, the oscillators on daily bars loaded into `bars`. Raises
// the overflow error (6) when a percentage or a panel row does not fit its whole number.
Scan1Tests testPrices(const data::PriceDays& prices, qint16 recordType,
                      const Scan1Criteria& criteria, painter::PainterState& bars)
{
    Scan1Tests tests;
    const qint32 count = prices.count();
    const float close = prices.day(count).Close;
    // A rise or fall needs at least three records. With only two, a security can still match on
    // its oscillators, but its percentage stays 0.
    if ((criteria.UseRise || criteria.UseFall) && count > 2) {
        const float previous = prices.day(count - 1).Close;
        // A zero close on either day leaves the percentage at 0, and runScan1 then turns the
        // security away whenever a rise or fall was chosen.
        if (previous != 0 && close != 0) {
            const auto change = [&] {
                // CLng rounds the change to a whole percent. Its overflow (error 6) is the error
                // that runScan1 catches to pass the security over.
                return platform::CLng((double(close) - previous) / previous * 100.0).value();
            };
            if (close > previous) {
                if (criteria.UseRise &&
                    float(previous * (criteria.RisePercent / 100.0 + 1)) <= close) {
                    // Example: a previous close of 2.00 and RisePercent 10 set the bar at 2.20. A
                    // close of 2.30 passes and gives CLng(15.0) = 15.
                    tests.percent = change();
                }
            } else if (criteria.UseFall &&
                       float(previous * ((100 - criteria.FallPercent) / 100.0)) >= close) {
                // An unchanged close reaches this branch but fails, since for any FallPercent of 1
                // or more the bar lies below the previous close. Example: previous 2.00 and
                // FallPercent 10 set the bar at 1.80, and a close of 1.70 gives -15, so fall is
                // set.
                tests.percent = change();
                tests.fall = tests.percent != 0;
            }
        }
    }

    if (criteria.anyOscillator()) {
        // Example: 300 records give FirstRec 40, so records 40 to 300 are read. A security with
        // fewer than 261 records starts at record 1.
        bars.FirstRec = std::max(count - OscillatorRecords, 1);
        bars.PriceRecCount = count;
        painter::BarRequest request;
        request.Period = QStringLiteral("A");
        request.RecordType = recordType;
        painter::MakeWeeklyMonthly(prices, request, bars);
        // The span stops at LastIdx. Bars that a longer, earlier security left further along the
        // reused array are never read for this one.
        const std::span<const painter::ChartBar> daily(bars.Bars.data(),
                                                       std::size_t(bars.LastIdx) + 1);
        const SignalWants& w = criteria.wants;
        std::array<QString, 5>& texts = tests.texts;
        if (criteria.UseStochastic) {
            texts[0] = stochasticSignal(daily, criteria.StochK, w, recordType < 4);
        }
        if (criteria.UseWilliams) {
            texts[1] = williamsSignal(daily, criteria.WmsA, w);
        }
        if (criteria.UseROC) {
            texts[2] = swingSignal(daily, criteria.RocP, SwingMeasure::RateOfChange, w);
        }
        if (criteria.UseMomentum) {
            texts[3] = swingSignal(daily, criteria.RocP, SwingMeasure::Momentum, w);
        }
        if (criteria.UseRSI) {
            texts[4] = rsiSignal(daily, criteria.RsiP, w);
        }
    }
    return tests;
}

} // namespace

// The cell order is the grid's column order, and scan1ListZ relies on it: column 9 holds the file
// record and column 10 the Names.dat record.
QStringList Scan1Row::cells() const
{
    QStringList c{code, lastClose, percent};
    for (const QString& s : signalTexts) {
        c << s;
    }
    c << fileRecNo << nameRecNo;
    return c;
}

QString closeText(float close)
{
    const QString text = platform::Str(close);
    return close != 0 ? platform::Format(text, QStringLiteral("####.00")) : text;
}

Scan1Result runScan1(const QString& dataFolder, const Scan1Criteria& criteria,
                     const Scan1Progress& progress)
{
    Scan1Result result;
    const std::optional<std::vector<ScanSecurity>> source =
        readScanSource(dataFolder, criteria.source);
    // A source that cannot be read, or is empty, gives an empty result without calling any
    // progress callback.
    if (!source || source->empty()) {
        return result;
    }
    if (progress.start) {
        progress.start(int(source->size()));
    }
    // Holds the newest last-record date met so far as a whole number. It is -1 until the first,
    // but is compared as 0, so any positive date replaces it.
    qint32 latest = -1;
    painter::PainterState bars;
    for (const ScanSecurity& security : *source) {
        const data::NameRecord& name = security.name;
        if (criteria.UseCategory && name.Category != criteria.ScanCategory) {
            continue;
        }
        if (criteria.ClassOnly && !classMatches(criteria.ClassCode, name.IndustryClass)) {
            continue;
        }
        // Records of this type are passed over before their prices are read or progress is
        // reported.
        if (name.RecordType == 3) {
            continue;
        }
        if (criteria.SkipWarrants && isWarrantCode(name.Code)) {
            continue;
        }
        // Only securities past the name filters are reported, so the progress position can jump
        // over record numbers.
        if (progress.at) {
            progress.at(security.recNo, name.Code);
        }
        const std::optional<data::PriceDays> prices = readScanPrices(dataFolder, name.Code);
        if (!prices || prices->count() < 2) {
            continue;
        }
        const qint32 count = prices->count();
        const data::PriceDay last = prices->day(count);
        const double lastDate = last.TradeDate.value();
        // The date is taken before the price-range test, so a security priced out of range still
        // counts towards the results' date.
        if (double(std::max(latest, 0)) < lastDate) {
            latest = qint32(lastDate);
            result.latestDate = last.TradeDate.toString();
        }
        const float close = last.Close;
        if (criteria.UsePriceRange && (close < criteria.MinPrice || close > criteria.MaxPrice)) {
            continue;
        }

        Scan1Tests tests;
        try {
            tests = testPrices(*prices, name.RecordType, criteria, bars);
        } catch (const platform::RuntimeError& e) {
            // Prices that take a percentage or a row beyond its whole number (the ends of the
            // float range, which a download can carry) pass the security over; the run goes on.
            if (e.number() != 6) {
                throw;
            }
            continue;
        }
        const qint32 percent = tests.percent;
        const std::array<QString, 5>& texts = tests.texts;

        // Together the three tests below list a security only when every chosen test gave a result
        // and at least one test did. With no rise, fall or oscillator chosen, nothing is ever
        // listed, whatever the price range.
        bool anyText = false;
        for (const QString& t : texts) {
            anyText = anyText || !t.isEmpty();
        }
        if (!anyText && percent == 0) {
            continue;
        }
        if ((criteria.UseRise || criteria.UseFall) && percent == 0) {
            continue;
        }
        const bool used[5] = {criteria.UseStochastic, criteria.UseWilliams, criteria.UseROC,
                              criteria.UseMomentum, criteria.UseRSI};
        bool missing = false;
        for (int k = 0; k < 5; ++k) {
            missing = missing || (used[k] && texts[std::size_t(k)].isEmpty());
        }
        if (missing) {
            continue;
        }

        Scan1Row row;
        row.code = Trim(name.Code);
        row.lastClose = closeText(close);
        row.percent = percent != 0 ? QString::number(percent) : QString();
        row.signalTexts = texts;
        row.fileRecNo = platform::Str(security.recNo);
        // Only a run over a chart list carries the Names.dat record number; a run over the name
        // file stores "0".
        row.nameRecNo = criteria.source.ScanFromList ? QString::number(security.nameRecNo)
                                                     : QStringLiteral("0");
        row.fall = tests.fall;
        result.rows.push_back(row);
        if (progress.match) {
            progress.match(row, result.latestDate);
        }
    }
    return result;
}

QString noScan1ResultMessage(const Scan1Criteria& criteria)
{
    const QString r = platform::Str(criteria.RisePercent);
    const QString f = platform::Str(criteria.FallPercent);
    const QString tail = QStringLiteral("\n or Buy/Sell Indications ");
    if (criteria.UseRise && criteria.UseFall) {
        return QStringLiteral("There were no rises of ") + r + QStringLiteral("% or falls of ") + f +
               QStringLiteral("%") + tail;
    }
    if (criteria.UseRise) {
        return QStringLiteral("There were no rises of ") + r + QStringLiteral("%") + tail;
    }
    if (criteria.UseFall) {
        return QStringLiteral("There were no falls of ") + f + QStringLiteral("%") + tail;
    }
    return QStringLiteral("There were no Buy/Sell Indications ");
}

} // namespace scans
