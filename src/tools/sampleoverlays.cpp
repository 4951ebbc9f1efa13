/*
 * Writes the chart overlay files for two sample shares from their own price records, so each line
 * and note lands on real bars. writeSampleOverlayFiles opens the targets file once, then for each
 * share reads its prices through samplePrices, writes two target lines and hands the same records
 * to writeTrendlines and writeNotes. Those two pick their anchor points with lowestLow and
 * highestHigh over windows counted back from the last record.
 */
#include "tools/sampleoverlays.h"

#include "data/records.h"
#include "painter/targetprices.h"
#include "painter/trendfiles.h"
#include "platform/errors.h"
#include "platform/paths.h"
#include "platform/recordfile.h"
#include "platform/textfile.h"

#include <QDir>

#include <algorithm>
#include <vector>

namespace tools {

namespace {

// Returns every price record of `code`. When there is no price file the vector is empty, and fewer
// than 200 records (that case included) raises error 5 instead of returning.
std::vector<data::PriceRecord> samplePrices(const QString& dataFolder, const QString& code)
{
    const std::optional<QString> path = data::priceFileName(dataFolder, code);
    std::vector<data::PriceRecord> records =
        path ? data::readAllRecords<data::PriceRecord>(*path) : std::vector<data::PriceRecord>();
    if (records.size() < 200) {
        platform::raiseError(5, QStringLiteral("Too few sample prices for ") + code);
    }
    return records;
}

// The lowest low of records first..last, with its record.
const data::PriceRecord& lowestLow(const std::vector<data::PriceRecord>& records,
                                   std::size_t first, std::size_t last)
{
    // The range is half-open, so record `last` itself is not searched, and it must not be empty
    // since the result is dereferenced; among equal lows the earliest record wins.
    return *std::min_element(records.begin() + qsizetype(first), records.begin() + qsizetype(last),
                             [](const data::PriceRecord& a, const data::PriceRecord& b) {
                                 return a.Low < b.Low;
                             });
}

const data::PriceRecord& highestHigh(const std::vector<data::PriceRecord>& records,
                                     std::size_t first, std::size_t last)
{
    // Same rule for highs: records first to last-1, and the earliest of equal highs.
    return *std::max_element(records.begin() + qsizetype(first), records.begin() + qsizetype(last),
                             [](const data::PriceRecord& a, const data::PriceRecord& b) {
                                 return a.High < b.High;
                             });
}

QString priceText(float price)
{
    // Three decimals, so 1.5 becomes "1.500".
    return QString::number(double(price), 'f', 3);
}

// A support line under two lows and a resistance line from a high running a fixed number of
// bars on, both drawn on daily charts, and one line on the weekly chart.
void writeTrendlines(const QString& path, const std::vector<data::PriceRecord>& days)
{
    const std::size_t n = days.size();
    // With n records, the support's first point is the lowest low of records n-90 to n-51 and its
    // second that of n-40 to n-6, so the line runs from an older low to a newer one.
    const data::PriceRecord& low1 = lowestLow(days, n - 90, n - 50);
    const data::PriceRecord& low2 = lowestLow(days, n - 40, n - 5);
    const data::PriceRecord& high = highestHigh(days, n - 70, n - 30);

    std::vector<painter::TrendlineRecord> lines(3);
    lines[0].LineNo = 1;
    lines[0].Period = QStringLiteral("A");
    lines[0].Date1 = low1.TradeDate;
    lines[0].Price1 = low1.Low;
    lines[0].Date2 = low2.TradeDate;
    lines[0].Price2 = low2.Low;

    lines[1].LineNo = 2;
    lines[1].Period = QStringLiteral("A");
    lines[1].Date1 = high.TradeDate;
    lines[1].Price1 = high.High;
    lines[1].Date2 = QStringLiteral("X25");
    // The resistance ends at 97% of the high, e.g. a high of 2.00 gives 1.94.
    lines[1].Price2 = high.High * 0.97f;

    // Weekly bars are dated by the last day of their week: a Friday of the sample.
    const data::PriceRecord& weekLow = lowestLow(days, n - 400, n - 300);
    const data::PriceRecord& weekEnd = days[n - 3];
    lines[2].LineNo = 3;
    lines[2].Period = QStringLiteral("W");
    lines[2].Date1 = weekLow.TradeDate;
    lines[2].Price1 = weekLow.Low;
    lines[2].Date2 = weekEnd.TradeDate;
    lines[2].Price2 = weekEnd.Low;

    platform::RecordFile file = platform::RecordFile::open(path, painter::TrendlineRecord::Size,
                                                           platform::RecordFile::CreateIfMissing);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Record numbers start at 1, so the three lines go to records 1, 2 and 3 in order.
        file.put(qint64(i + 1), lines[i].encode());
    }
    file.close();
}

void writeNotes(const QString& path, const std::vector<data::PriceRecord>& days)
{
    const std::size_t n = days.size();
    // Same windows as the support's second point and the resistance, so each note sits at a
    // trendline's anchor.
    const data::PriceRecord& low = lowestLow(days, n - 40, n - 5);
    const data::PriceRecord& high = highestHigh(days, n - 70, n - 30);
    platform::TextFile notes = platform::TextFile::open(path, platform::TextFile::Output);
    notes.printLine(QStringLiteral("T,8.25,%1,%2,Buy,255").arg(low.TradeDate, priceText(low.Low)));
    notes.printLine(
        QStringLiteral("T,8.25,%1,%2,Sell,16711680").arg(high.TradeDate, priceText(high.High)));
    notes.close();
}

} // namespace

void writeSampleOverlayFiles(const QString& programFolder, const QString& dataFolder)
{
    const QString program = platform::withTrailingSlash(programFolder);
    const QString misc = program + QStringLiteral("chtmisc/");
    // The chtmisc folder must exist before the trendline and note files are opened in it.
    QDir().mkpath(misc);

    platform::TextFile targets =
        platform::TextFile::open(program + painter::TargetsFileName, platform::TextFile::Output);
    for (const char* code : {"ACM", "BRX"}) {
        const QString name = QString::fromLatin1(code);
        const std::vector<data::PriceRecord> days = samplePrices(dataFolder, name);
        const float last = days.back().Close;
        // Targets bracket the last close by 6% either way: a close of 2.000 gives "ACM,2.120,U"
        // and "ACM,1.880,D".
        targets.printLine(name + QLatin1Char(',') + priceText(last * 1.06f) + QStringLiteral(",U"));
        targets.printLine(name + QLatin1Char(',') + priceText(last * 0.94f) + QStringLiteral(",D"));
        writeTrendlines(*painter::trendlineFile(misc, name), days);
        writeNotes(*painter::noteFile(misc, name), days);
    }
    targets.close();
}

} // namespace tools
