// Stored trendlines as the line tools change them: the record a finished line makes, where it
// goes in the file, blanking and compacting, and which drawn lines a right click hits.
#include "chartwin/trendlinestore.h"

#include "frame/globals.h"
#include "painter/chartfixture.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using chartwin::TrendlineDraft;
using painter::TrendLinePlace;
using painter::TrendlineRecord;

namespace {

// Twenty daily bars from 1 March 2031, a pane from x 5 with 5 units a bar, an arithmetic scale
// of a sixteenth of a price a unit with price 0 at y 320.
painter::PainterState twentyBars()
{
    painter::PainterState s;
    for (int i = 0; i < 20; ++i) {
        painter::ChartBar b;
        b.BarDate = QStringLiteral("203103%1").arg(i + 1, 2, 10, QLatin1Char('0'));
        b.Close = 1.0f + 0.1f * float(i);
        s.Bars.push_back(b);
    }
    s.LastIdx = 19;
    s.PaneLeft = 5;
    s.PaneRight = 505;
    s.PaneTop = 20;
    s.PaneBottom = 320;
    s.ScaleBase = 0;
    s.ScaleTop = 0.0625f;
    return s;
}

TrendlineRecord line(const char* date1, float price)
{
    TrendlineRecord r;
    r.LineNo = 6;
    r.Period = "A";
    r.Date1 = date1;
    r.Price1 = price;
    r.Date2 = "20310310";
    r.Price2 = price;
    return r;
}

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(TrendlineDraft, RecordsOfFinishedLines)
{
    chartfixture::resetChartState();
    frame::oscParams().BCCalTp = false;
    const painter::PainterState s = twentyBars();
    struct Case
    {
        const char* what;
        double x1, y1, x2, y2;
        const char* type;
        std::optional<TrendlineRecord> expected;
    };
    TrendlineRecord ends;
    ends.LineNo = 6;
    ends.Period = "A";
    ends.Date1 = "20310303";
    ends.Price1 = 13.75f;
    ends.Date2 = "20310311";
    ends.Price2 = 10.625f;
    TrendlineRecord beyond = ends;
    beyond.Date1 = "20310319";
    beyond.Date2 = "7X";
    beyond.Price2 = 13.75f;
    beyond.Price1 = 10.625f;
    const Case cases[] = {
        {"left to right", 15, 100, 55, 150, "B", ends},
        {"right to left keeps the left end first", 55, 150, 15, 100, "B", ends},
        {"a right end 7 bars on, beyond the last bar", 95, 150, 130, 100, "B", beyond},
        {"a left end left of the first bar", 2, 100, 55, 150, "B", std::nullopt},
        {"a left end right of the last bar", 110, 100, 150, 150, "B", std::nullopt},
        {"point and figure", 15, 100, 55, 150, "P", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<TrendlineDraft> d =
            chartwin::draftTrendline(c.x1, c.y1, c.x2, c.y2, c.type, "A", 5, s);
        ASSERT_EQ(d.has_value(), c.expected.has_value());
        if (d) {
            EXPECT_EQ(d->record.encode(), c.expected->encode());
        }
    }
    // The bar spacing in force, plus one.
    EXPECT_EQ(chartwin::draftTrendline(15, 100, 55, 150, "B", "A", 6, s)->record.LineNo, 7);
}

TEST(TrendlineDraft, LogarithmicScaleStoresTheLogarithmicPrice)
{
    chartfixture::resetChartState();
    frame::oscParams().BCCalTp = true;
    painter::PainterState s = twentyBars();
    s.ScaleBase = 1;
    s.YScale = -100; // one unit of ln(price) is 100 units up
    const auto d = chartwin::draftTrendline(15, 320 - 100, 55, 320, "B", "A", 5, s);
    ASSERT_TRUE(d);
    EXPECT_FLOAT_EQ(d->record.Price1, float(std::exp(1.0)));
    EXPECT_FLOAT_EQ(d->record.Price2, 1.0f);
    frame::oscParams().BCCalTp = false;
}

TEST(TrendlineFile, NewLinesFillTheFirstFreeRecordElseAppend)
{
    QTemporaryDir tmp;
    const QString path = tmp.path() + "/NVX.TND";
    EXPECT_EQ(chartwin::putTrendline(path, line("20310301", 1)), 1);
    EXPECT_EQ(fileBytes(path).size(), 27);
    for (int i = 2; i <= 5; ++i) {
        EXPECT_EQ(chartwin::putTrendline(path, line("20310302", float(i))), i);
    }
    chartwin::blankTrendline(path, 3);
    EXPECT_EQ(fileBytes(path).mid(2 * 27, 27), TrendlineRecord{}.encode());
    EXPECT_EQ(chartwin::putTrendline(path, line("20310309", 9)), 3);
    EXPECT_EQ(fileBytes(path).size(), 5 * 27);
    EXPECT_EQ(fileBytes(path).mid(2 * 27, 27), line("20310309", 9).encode());
    // A record the file no longer holds is never written.
    chartwin::blankTrendline(path, 9);
    EXPECT_EQ(fileBytes(path).size(), 5 * 27);
}

TEST(TrendlineFile, CompactingDropsDeletedLinesAndSaysWhereTheOthersWent)
{
    QTemporaryDir tmp;
    const QString path = tmp.path() + "/NVX.TND";
    for (int i = 1; i <= 4; ++i) {
        chartwin::putTrendline(path, line("20310301", float(i)));
    }
    EXPECT_TRUE(chartwin::compactTrendlines(path).empty()); // nothing deleted: untouched
    chartwin::blankTrendline(path, 2);
    const std::vector<qint32> moved = chartwin::compactTrendlines(path);
    EXPECT_EQ(moved, (std::vector<qint32>{1, 0, 2, 3}));
    const QByteArray bytes = fileBytes(path);
    ASSERT_EQ(bytes.size(), 3 * 27);
    EXPECT_EQ(bytes.mid(27, 27), line("20310301", 3).encode());
    EXPECT_TRUE(chartwin::compactTrendlines(tmp.path() + "/NONE.TND").empty());
}

TEST(TrendlineHits, StrictlyWithinTwoUnitsOfTheUnboundedLine)
{
    // Record 1 rises from (100, 200) to (200, 100); record 2 is flat at y 150; record 3 has not
    // been drawn; record 4 is vertical at x 300.
    const std::vector<TrendLinePlace> lines = {
        {100, 200, 200, 100}, {50, 150, 400, 150}, {0, 0, 0, 0}, {300, 50, 300, 250}};
    struct Case
    {
        double x, y;
        std::vector<qint32> hits;
    };
    const Case cases[] = {
        {150, 151, {1, 2}}, // both lines, the lower record first
        {150, 148, {}},     // exactly 2 above both lines is no hit
        {160, 148.5, {2}},  // 1.5 above the flat line
        {120, 181, {1}},    // 1 below the rising line is a hit
        {120, 182, {}},     // 2 below is not
        {400, -99, {1}},    // the extension beyond the line's end
        {301, 20, {4}},     // the vertical line, by its x
        {302, 20, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        EXPECT_EQ(chartwin::trendlinesUnder(c.x, c.y, lines), c.hits);
    }
}

} // namespace
