#include "tools/sampleadjust.h"

#include "adjust/adjustlist.h"
#include "adjust/capitaladjust.h"
#include "adjust/pricehistory.h"
#include "adjust/trendlines.h"
#include "data/records.h"
#include "platform/atomicfile.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/textfile.h"
#include "platform/values.h"

#include <QDir>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace tools {

namespace {

using data::PriceRecord;

// The smallest move a share price trades in: a tenth of a cent below ten cents, half a cent
// below two dollars, a cent from two dollars up.
float onTick(double dollars)
{
    const double tick = dollars < 0.1 ? 0.001 : dollars < 2.0 ? 0.005 : 0.01;
    return float(std::round(dollars / tick) * tick);
}

// How the days before the item's ex-date stood against the days after it, in the prices the
// sample's walk gives both: the inverse of the factor of a bonus issue or split; for a dividend,
// the last close before the ex-date raised by the dividend. No value for an item that moves no
// price, or whose terms give no factor.
std::optional<double> stepBeforeExDate(const adjust::AdjustItem& item, float lastClose)
{
    const QString action = item.action();
    if (action == adjust::Action::BonusIssue || action == adjust::Action::Split) {
        const std::optional<platform::Currency> factor = adjust::itemBonusFactor(
            platform::Currency(adjust::itemNumber(item.cell(adjust::Value1Column))),
            platform::Currency(adjust::itemNumber(item.cell(adjust::Value2Column))));
        return factor ? std::optional(1.0 / factor->toDouble()) : std::nullopt;
    }
    if (action == adjust::Action::Dividend && lastClose > 0) {
        const double dividend = adjust::itemNumber(item.cell(adjust::Value3Column)) / 100;
        return dividend > 0 ? std::optional((lastClose + dividend) / lastClose) : std::nullopt;
    }
    return std::nullopt;
}

// Puts the item's event into the price history of its security in `dataFolder`, as the market
// traded it: every day before the ex-date is priced at its step (stepBeforeExDate) on the tick,
// so that the history moves by the event at the ex-date and the item's factor makes it smooth
// again. The days from the ex-date on keep their prices, and every volume stays. The last day
// before the ex-date, from 1, when the history was changed.
std::optional<qint32> tradeBeforeExDate(const QString& dataFolder, const adjust::AdjustItem& item)
{
    const std::optional<QString> path = data::priceFileName(dataFolder, item.code());
    const std::optional<QString> exDate =
        adjust::itemDateYmd(item.cell(adjust::NameColumn).trimmed());
    if (!path || !exDate || !platform::fileExists(*path)) {
        return std::nullopt;
    }
    std::vector<PriceRecord> records = data::readAllRecords<PriceRecord>(*path);
    const std::optional<qint32> lastDay = adjust::recordBeforeExDate(records, *exDate);
    if (!lastDay) {
        return std::nullopt;
    }
    const std::optional<double> step =
        stepBeforeExDate(item, records[std::size_t(*lastDay - 1)].Close);
    if (!step) {
        return std::nullopt;
    }
    for (qint32 i = 0; i < *lastDay; ++i) {
        PriceRecord& r = records[std::size_t(i)];
        if (r.Close != 0) {
            for (float* price : {&r.Open, &r.High, &r.Low, &r.Close}) {
                *price = onTick(double(*price) * *step);
            }
        }
    }
    data::rewriteRecords(*path, records);
    return lastDay;
}

// The record of `records` dated `dateYmd`.
const PriceRecord& day(const std::vector<PriceRecord>& records, const char* dateYmd)
{
    for (const PriceRecord& r : records) {
        if (r.TradeDate.toString() == QLatin1String(dateYmd)) {
            return r;
        }
    }
    platform::raiseError(5, QStringLiteral("No sample record of ") + QLatin1String(dateYmd));
}

} // namespace

void writeSampleAdjustments(const QString& dataFolder, const QString& miscFolder)
{
    // One item of every kind, some marked for the next run, some kept for the user to decide.
    const QStringList items = {
        QStringLiteral("NI,QLT,14JUN24,,N,QUILLTREE RESOURCES,030,,,"),
        QStringLiteral("NC,HBR,,,N,20JUN24,HBP,"),
        QStringLiteral("DC,NVF,,,N,,,"),
        QStringLiteral("BI,GLX,,,Y,17JUN24,1,4,,"),
        QStringLiteral("SP,KPW,,,N,10JUN24,-4,5,,"),
        QStringLiteral("DI,FTH,,,Y,12JUN24,,,45,"),
        QStringLiteral("PC,DNV,,,N,14JUN24,C:2.15,"),
        QStringLiteral("EN,CWL,,,N,,,"),
        QStringLiteral("DI,ACM,,,D,05JUN24,,,3,"),
    };
    adjust::writeAdjustLines(platform::joinPath(dataFolder, adjust::AdjustListFileName), items);

    // The securities of the issues and dividends were traded through them: their histories step
    // at the ex-dates, and only the list's adjustments make them smooth.
    for (const QString& line : items) {
        tradeBeforeExDate(dataFolder, adjust::parseItemLine(line));
    }

    // An earlier one-for-four bonus issue of CWL, ex 4 June 2024, traded through and adjusted
    // already: the adjusted history runs smoothly through it.
    const adjust::AdjustItem earlier =
        adjust::parseItemLine(QStringLiteral("BI,CWL,,,D,04JUN24,1,4,,"));
    if (const std::optional<qint32> record = tradeBeforeExDate(dataFolder, earlier)) {
        adjust::applyAdjustment(*data::priceFileName(dataFolder, earlier.code()), *record, 0.8,
                                QStringLiteral("bi1:4"));
    }

    if (!QDir().mkpath(miscFolder)) {
        platform::raiseError(76, miscFolder);
    }
    // GLX's notes and trendline stand on its history as traded: the range's top and the line
    // along the highs of its fall before the issue, which the issue's factor moves with the
    // prices, and a note over a day after it, which stays.
    const std::vector<PriceRecord> glx =
        data::readAllRecords<PriceRecord>(*data::priceFileName(dataFolder, QStringLiteral("GLX")));
    float rangeTop = 0;
    for (const PriceRecord& r : glx) {
        const QString date = r.TradeDate.toString();
        if (date >= QLatin1String("20240501") && date <= QLatin1String("20240614")) {
            rangeTop = std::max(rangeTop, r.High);
        }
    }
    const QString twoPlaces = QStringLiteral("#.00");
    platform::TextFile notes = platform::TextFile::open(
        platform::joinPath(miscFolder, QStringLiteral("GLX.Txt")), platform::TextFile::Output);
    notes.printLine(QStringLiteral("T,8.25,20240603,") +
                    platform::Format(rangeTop + 0.05, twoPlaces) +
                    QStringLiteral(",Range top,65535"));
    notes.printLine(QStringLiteral("T,8.25,20240624,") +
                    platform::Format(day(glx, "20240624").High + 0.1, twoPlaces) +
                    QStringLiteral(",After the issue,65535"));
    notes.close();
    adjust::TrendlineRecord line;
    line.LineNo = 1;
    line.Period = QStringLiteral("A");
    line.Date1 = QStringLiteral("20240513");
    line.Price1 = day(glx, "20240513").High;
    line.Date2 = QStringLiteral("20240614");
    line.Price2 = day(glx, "20240614").High;
    platform::writeFileAtomically(platform::joinPath(miscFolder, QStringLiteral("GLX.TND")),
                                  line.encode());
}

} // namespace tools
