// The price overlays as a drawing records them: each one switched on adds exactly its lines to
// the display list, with its code and colour, while target lines stay on the screen only; and
// a point-and-figure chart records its own boxes, caption and frame.
#include "chartfixture.h"

#include "painter/overlayset.h"
#include "painter/parabolicoverlay.h"
#include "painter/trendfiles.h"
#include "platform/recordfile.h"

#include "support/testutil.h"

#include <algorithm>
#include <functional>

using namespace chartfixture;
using painter::chartSelection;
using painter::chartState;
using painter::painterState;

namespace {

// An invented share charted with the fixture's prices.
class OverlayList : public ChartTest
{
protected:
    void SetUp() override
    {
        ChartTest::SetUp();
        painter::InstallPriceOverlays();
        data::NameRecord& name = data::current().NameRec;
        name.Code = QStringLiteral("QZT");
        name.Name = QStringLiteral("QUARTZTON MINERALS");
        data::rewriteRecords(folder + "QZT.WDT", fixtureDays());
    }

    // The lines of the list whose last field is colour-table entry `entry`.
    QStringList inColour(const QStringList& lines, int entry) const
    {
        QStringList out;
        const QString end = QStringLiteral(",%1").arg(1000 + entry);
        for (const QString& line : lines) {
            if (line.endsWith(end)) {
                out.append(line);
            }
        }
        return out;
    }

    void writeTrendline(const painter::TrendlineRecord& rec)
    {
        platform::RecordFile file = platform::RecordFile::open(
            tmp.path() + "/prog/chtmisc/QZT.TND", painter::TrendlineRecord::Size,
            platform::RecordFile::CreateIfMissing);
        file.put(1, rec.encode());
        file.close();
    }
};

TEST_F(OverlayList, EachOverlayRecordsItsLinesInItsColour)
{
    struct Case
    {
        const char* what;
        std::function<void()> switchOn;
        int colour;         // colour-table entry of the overlay's lines
        QChar code;         // their code
        qsizetype expected; // how many
    };
    const Case cases[] = {
        // 55 bars: the first average point is at bar 10, the first segment ends at bar 11.
        {"average 1", [] { frame::oscParams().AvOne = true; }, 20, 'L', 55 - 10},
        {"average 2 in H lines", [] { frame::oscParams().AvTwo = true; }, 21, 'H', 55 - 30},
        {"exponential average 1",
         [] {
             frame::oscParams().AvOne = true;
             frame::oscParams().AvCalc = true;
         },
         20, 'L', 55 - 10},
        {"multiple averages",
         [] {
             frame::runState().MMAOn = true;
             frame::oscParams().MMASet = {10, 20, 0, 600, 0, 0, 40, 0, 0, 0, 0, 0};
         },
         43, 'L', (55 - 10) + (55 - 20)},
        // Two lines a bar from the first full window on, the first a one-unit stub.
        {"Bollinger bands",
         [] {
             chartSelection().BandType = 2;
             frame::oscParams().BBA = 5;
         },
         41, 'L', 2 * (55 - 5 + 1)},
        {"percentage bands", [] { chartSelection().BandType = 1; }, 41, 'L', 2 * (55 - 10 + 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resetState();
        SetUp();
        c.switchOn();
        draw();
        const QStringList lines = inColour(listLines(), c.colour);
        EXPECT_EQ(lines.size(), c.expected);
        EXPECT_EQ(withCode(lines, c.code).size(), c.expected);
    }
}

TEST_F(OverlayList, NothingSwitchedOnRecordsNoOverlayColour)
{
    draw();
    const QStringList lines = listLines();
    for (const int entry : {12, 20, 21, 23, 41, 43, 44}) {
        EXPECT_TRUE(inColour(lines, entry).isEmpty()) << entry;
    }
}

TEST_F(OverlayList, StoredLineNoteAndTargetsOnTheChart)
{
    const std::vector<data::PriceRecord> days = fixtureDays();
    painter::TrendlineRecord line;
    line.LineNo = 1;
    line.Period = "A";
    line.Date1 = days[10].TradeDate;
    line.Price1 = 11;
    line.Date2 = "X20";
    line.Price2 = 19;
    writeTrendline(line);
    testutil::writeBytes(tmp.path() + "/prog/chtmisc/QZT.Txt",
                         "T,8.25," + days[40].TradeDate.toString().toLatin1() +
                             ",14.00,Buy,255\r\n");
    testutil::writeBytes(tmp.path() + "/prog/Targets.txt", "OTHER,13,U\r\nqzt,15,U\r\n");
    draw();

    const QStringList lines = listLines();
    const int x1 = painterState().PaneLeft + 1 + 10 * 3;
    // Stored lines and notes keep the fraction of their arithmetic position.
    const QStringList stored = inColour(lines, 23);
    ASSERT_EQ(stored.size(), 1);
    const QStringList f = stored[0].split(',');
    EXPECT_EQ(f[0], "H");
    EXPECT_EQ(f[1].toInt(), x1);
    EXPECT_NEAR(f[2].toDouble(), 342 - 1 * 30.2, 1e-3);
    EXPECT_EQ(f[3].toInt(), x1 + 20 * 3); // 20 bars on
    EXPECT_NEAR(f[4].toDouble(), 342 - 9 * 30.2, 1e-3);
    EXPECT_TRUE(chartState().TrendFlag);
    // The note is placed by its bar and price and recorded in its own colour.
    const QStringList notes = withPrefix(lines, "T,8.25,");
    const auto note = std::find_if(notes.begin(), notes.end(),
                                   [](const QString& l) { return l.contains(",Buy,"); });
    ASSERT_NE(note, notes.end());
    const QStringList n = note->split(',');
    EXPECT_EQ(n[2].toInt(), painterState().PaneLeft + 1 + 40 * 3);
    EXPECT_NEAR(n[3].toDouble(), 342 - 4 * 30.2, 1e-3);
    EXPECT_EQ(n[5], "255");
    // The target line is drawn on the screen only.
    EXPECT_EQ(chartState().TargetY1, fixtureY(15));
    EXPECT_EQ(chartState().TargetY2, 0);
    EXPECT_TRUE(inColour(lines, 12).isEmpty());
}

TEST_F(OverlayList, ABarCountIsReadWithItsXEitherSide)
{
    // The line tools write the count first ("20X"); files of another writer hold "X20".
    const std::vector<data::PriceRecord> days = fixtureDays();
    for (const char* count : {"20X", "X20"}) {
        SCOPED_TRACE(count);
        painter::TrendlineRecord line;
        line.LineNo = 1;
        line.Period = "A";
        line.Date1 = days[10].TradeDate;
        line.Price1 = 11;
        line.Date2 = count;
        line.Price2 = 19;
        writeTrendline(line);
        draw();
        const QStringList stored = inColour(listLines(), 23);
        ASSERT_EQ(stored.size(), 1);
        EXPECT_EQ(stored[0].split(',')[3].toInt(), painterState().PaneLeft + 1 + 30 * 3);
    }
}

TEST_F(OverlayList, StoredOverlaysStayOffASplitScreen)
{
    painter::TrendlineRecord line;
    line.Period = "A";
    line.Date1 = fixtureDays()[10].TradeDate;
    line.Price1 = 11;
    line.Date2 = "X5";
    line.Price2 = 12;
    writeTrendline(line);
    testutil::writeBytes(tmp.path() + "/prog/Targets.txt", "QZT,15,U\r\n");
    painter::chartModes().SplitScreen = true;
    painter::chartModes().SplitPart = 1;
    frame::oscParams().AvOne = true;
    draw();
    const QStringList lines = listLines();
    EXPECT_FALSE(inColour(lines, 20).isEmpty());
    EXPECT_TRUE(inColour(lines, 23).isEmpty());
    EXPECT_EQ(chartState().TargetY1, 0);
}

TEST_F(OverlayList, ParabolicAppendsItsDotsAndLegendAfterTheChart)
{
    // A steady climb: four new highs set an up-trend at once.
    std::vector<data::PriceRecord> days = fixtureDays();
    for (std::size_t i = 0; i < days.size(); ++i) {
        days[i].Low = 10.0f + 0.15f * float(i);
        days[i].High = days[i].Low + 0.5f;
        days[i].Open = days[i].Low + 0.1f;
        days[i].Close = days[i].High - 0.1f;
    }
    data::rewriteRecords(folder + "QZT.WDT", days);
    draw();
    const qsizetype chartLines = listLines().size();
    painter::DrawParabolic(target);
    const QStringList lines = listLines().mid(chartLines);
    ASSERT_FALSE(lines.isEmpty());
    // Dots for every bar after the start bar, all in the up-trend colour, then the legend.
    EXPECT_EQ(withCode(lines, 'K').size(), inColour(lines, 38).size());
    EXPECT_GE(withCode(lines, 'K').size(), 50);
    EXPECT_TRUE(lines.last().startsWith("T,8.25,380,0,Parabolic last stop : "));
    EXPECT_TRUE(lines.last().endsWith(",1045"));
}

TEST_F(OverlayList, PointAndFigureRecordsBoxesCaptionAndFrameOnly)
{
    chartSelection().ChartType = "P";
    chartSelection().BarSpacing = 2;
    painter::chartModes().PFAutoBox = true;
    frame::oscParams().AvOne = true;
    chartSelection().BandType = 2;
    draw();
    const QStringList lines = listLines();
    const QStringList caption = withPrefix(lines, "T,8.25,300,");
    ASSERT_EQ(caption.size(), 1);
    EXPECT_TRUE(caption[0].contains(",Box Value = "));
    // Closes climb 12, 13, 14, 15 and fall back: rising boxes in colour 18 and falling boxes
    // recorded as X lines in colour 28, a box 4 units square.
    const QStringList falling = withCode(lines, 'X');
    ASSERT_FALSE(falling.isEmpty());
    EXPECT_EQ(inColour(falling, 28), falling);
    const QStringList f = falling[0].split(',');
    EXPECT_EQ(f[3].toInt() - f[1].toInt(), 4);
    EXPECT_EQ(f[4].toInt() - f[2].toInt(), 4);
    EXPECT_GT(inColour(withCode(lines, 'B'), 18).size(), 1);
    // No overlay on a point-and-figure chart.
    EXPECT_TRUE(inColour(lines, 20).isEmpty());
    EXPECT_TRUE(inColour(lines, 41).isEmpty());
}

TEST_F(OverlayList, BollingerBandBelowZeroOnALogScaleLeavesTheListOpen)
{
    // A close of 1.5 among closes of 12 puts the two-bar lower band below 0 on its own bar and
    // the next: those two bars are left out of both bands, the others are drawn.
    std::vector<data::PriceRecord> days = fixtureDays();
    for (std::size_t i = 0; i < days.size(); ++i) {
        const float close = i == 20 ? 1.5f : 12.0f;
        days[i].Open = days[i].Close = close;
        days[i].High = close + 0.5f;
        days[i].Low = close - 0.5f;
    }
    data::rewriteRecords(folder + "QZT.WDT", days);
    data::current().NameRec.ChartBase = 1;
    frame::oscParams().BCCalTp = true;
    chartSelection().BandType = 2;
    frame::oscParams().BBA = 2;
    painter::TrendlineRecord line;
    line.Period = "A";
    line.Date1 = days[10].TradeDate;
    line.Price1 = 2;
    line.Date2 = "X5";
    line.Price2 = 3;
    writeTrendline(line);
    draw();
    const QStringList lines = listLines();
    EXPECT_EQ(inColour(lines, 41).size(), 2 * (55 - 2 + 1 - 2));
    // The overlays after the bands still reach the list.
    EXPECT_EQ(inColour(lines, 23).size(), 1);
    EXPECT_TRUE(chartState().TrendFlag);
}

TEST_F(OverlayList, PointAndFigureIsDrawnUprightOnAnUpsideDownChart)
{
    chartSelection().ChartType = "P";
    painter::chartModes().PFAutoBox = true;
    painter::chartModes().UpsideDownChart = true;
    draw();
    const QStringList lines = listLines();
    EXPECT_EQ(withPrefix(lines, "T,8.25,300,").size(), 1);
    EXPECT_FALSE(withCode(lines, 'X').isEmpty());
    // Rising boxes stand above the first point: y grows downwards on an upright chart.
    const QStringList boxes = inColour(withCode(lines, 'B'), 18);
    ASSERT_GT(boxes.size(), 2);
    EXPECT_LT(boxes[1].split(',')[2].toInt(), boxes[0].split(',')[2].toInt());
}

} // namespace
