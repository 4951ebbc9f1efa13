// The chart bodies as the display list records them: the fixture security drawn as a bar, a
// candle and a line chart, daily, weekly and monthly, with the frame, the volume zone, the
// date axis, the titles, the price labels and the last-price panel.
#include "chartfixture.h"

#include "painter/positions.h"
#include "painter/titles.h"

#include <cmath>

using namespace chartfixture;
using painter::chartSelection;
using painter::chartState;
using painter::painterState;

namespace {

class ChartBodies : public ChartTest
{
};

TEST_F(ChartBodies, BarChartRecordsEveryElement)
{
    writePrices(fixtureDays());
    draw();
    const QStringList lines = listLines();

    const QMap<QChar, int> counts = countByCode(lines);
    // Titles 2, price labels 14 (levels 0-6, then every second), month letters N and F, the
    // year 2008, last date, closing price.
    EXPECT_EQ(counts.value(u'T'), 21);
    EXPECT_EQ(counts.value(u'S'), 9);   // the title line, four letters and four volumes
    EXPECT_EQ(counts.value(u'B'), 2);   // price pane and volume zone
    EXPECT_EQ(counts.value(u'L'), 24);  // 21 price ticks, 3 month ticks
    EXPECT_EQ(counts.value(u'V'), 3);   // volume scale ticks
    EXPECT_EQ(counts.value(u'D'), 1);   // end-of-year marker
    EXPECT_EQ(counts.value(u'H'), 192); // 55 range lines, 110 ticks, 27 volume lines
    EXPECT_EQ(counts.value(u'Z'), 1);
    EXPECT_EQ(counts.value(u'P'), 0);
    EXPECT_EQ(lines.size(), 253);

    ASSERT_GE(lines.size(), 3);
    EXPECT_EQ(lines[0], "T, 8,20,2,BQM       BQM MINERALS                       ,1026");
    EXPECT_TRUE(lines[1].startsWith("T,8.25,20,")) << lines[1].toStdString();
    EXPECT_TRUE(lines[1].endsWith("," + QString(15, u' ') + "MINING         ,1026"));
    EXPECT_EQ(lines[2], "B,4,40,591,342,1016");
    EXPECT_EQ(lines[3], "B,4,342,591,380,1016");
    for (const char* expected : {
             "S,8,7,28,DAILY - ARITHMETIC -,1027",
             "L,591,342,595,342,1016", // level 0 (10) and level 20 (20) of the price axis
             "L,591,40,595,40,1016",
             // Bar 0: 13 / 11 / 10 / 12 at x 5; bar 1: 15 / 14 / 12 / 13 at x 8.
             "H,5,251,5,342,1018",
             "H,5,312,3.5,312,1018",
             "H,5,282,6.5,282,1018",
             "H,8,191,8,282,1018",
             "H,8,221,6.5,221,1018",
             "H,8,251,9.5,251,1018",
             "H,8,380,8,361,1022", // 3000 against a low of 1000 and an average of 1982
             // The date axis: N at the first bar, a crowded December tick, January's year.
             "T,8.25,5,382,N,1027",
             "L,20,380,20,385,1027",
             "L,83,380,83,385,1027",
             "D,83,382,83,40,1027",
             "T,8.25,83,382,2008,1027",
             "L,152,380,152,385,1027",
             "T,8.25,152,382,F,1027",
             "T,8.25,380,2,Last date processed 08-02-08,1027",
             "T,8.25,380,20,Closing Price : 14.00  (13.00),1027",
             "Z,7,561,30,MERU,1027",
         }) {
        EXPECT_TRUE(lines.contains(QString::fromLatin1(expected))) << expected;
    }
    // Even days carry the low volume, which stands on the floor: no line.
    EXPECT_FALSE(lines.contains("H,5,380,5,380,1022"));
    EXPECT_EQ(lines.last(), "Z,7,561,30,MERU,1027");

    // The labels: the first and last levels, right-aligned at PaneRight + 45.
    const QStringList labels = withPrefix(lines.mid(1), "T, 8,"); // after the title
    ASSERT_EQ(labels.size(), 14);
    picture->setFontName("Arial");
    picture->setFontSize(8);
    picture->setFontBold(true);
    const int w10 = platform::CInt(picture->textWidth("10.00"));
    EXPECT_EQ(labels[0], QStringLiteral("T, 8,%1,336,10.00,1027").arg(636 - w10));
    EXPECT_TRUE(labels.last().endsWith(",34,20.00,1027")) << labels.last().toStdString();
    EXPECT_TRUE(labels[7].endsWith(",215,14.00,1027")) << labels[7].toStdString(); // level 8

    // The volume scale from the floor up: the units label (none here), then L, O and V, each
    // with its volume; then the title line.
    const QStringList scale = withCode(lines, u'S');
    ASSERT_EQ(scale.size(), 9);
    EXPECT_TRUE(scale[0].startsWith("S,6,")) << scale[0].toStdString();
    EXPECT_TRUE(scale[0].endsWith(",376,,1027"));
    EXPECT_TRUE(scale[1].endsWith(",376,1000,1027"));
    EXPECT_TRUE(scale[2].endsWith(",366,L,1027"));
    EXPECT_TRUE(scale[3].endsWith(",366,2100,1027"));
    EXPECT_TRUE(scale[4].endsWith(",356,O,1027"));
    EXPECT_TRUE(scale[5].endsWith(",356,3100,1027"));
    EXPECT_TRUE(scale[6].endsWith(",346,V,1027"));
    EXPECT_TRUE(scale[7].endsWith(",346,4200,1027"));
    EXPECT_EQ(scale[8], "S,8,7,28,DAILY - ARITHMETIC -,1027");
}

TEST_F(ChartBodies, BarChartLeavesTheLayoutAndPlottedCloses)
{
    writePrices(fixtureDays());
    draw();
    const painter::PainterState& s = painterState();
    EXPECT_EQ(s.PaneLeft, 5);
    EXPECT_EQ(s.PaneRight, 591);
    EXPECT_EQ(s.PaneTop, 40);
    EXPECT_EQ(s.PaneBottom, 342);
    EXPECT_EQ(s.VolumeTop, 342);
    EXPECT_EQ(s.PaneFloor, 380);
    EXPECT_EQ(s.FirstBarX, 5);
    EXPECT_EQ(s.LastIdx, 54);
    const painter::ChartState& cs = chartState();
    EXPECT_EQ(cs.WorkCount, 55);
    ASSERT_GE(cs.MA1Y.size(), 56u);
    EXPECT_EQ(cs.MA1Y[1], 282);
    EXPECT_EQ(cs.MA1Y[2], 251);
    EXPECT_EQ(cs.MA1Y[55], fixtureY(14));
    EXPECT_EQ(cs.LastClose, 14.0f);
    EXPECT_EQ(cs.DrawForm, "CHTS");
    EXPECT_EQ(platform::screenMousePointer(), platform::PointerDefault);
}

TEST_F(ChartBodies, CandleChartRecordsWicksAndBodies)
{
    chartSelection().ChartType = "C";
    writePrices(fixtureDays());
    draw();
    const QStringList lines = listLines();
    const QMap<QChar, int> counts = countByCode(lines);
    EXPECT_EQ(counts.value(u'H'), 82); // 55 wicks and 27 volume lines
    EXPECT_EQ(counts.value(u'C'), 27); // falling days
    EXPECT_EQ(counts.value(u'B'), 30); // rising days, and the two frames
    EXPECT_EQ(counts.value(u'P'), 0);
    for (const char* expected : {
             "H,5,251,5,342,1018",
             "B,3.5,312,6.5,282,1018", // rising: an outline box recorded in the bar colour
             "H,8,191,8,282,1018",
             "C,6.5,221,9.5,251,1028", // falling: a filled box in colour 28
         }) {
        EXPECT_TRUE(lines.contains(QString::fromLatin1(expected))) << expected;
    }
}

TEST_F(ChartBodies, LineChartJoinsTheCloses)
{
    chartSelection().ChartType = "L";
    writePrices(fixtureDays());
    draw();
    const QStringList lines = listLines();
    const QMap<QChar, int> counts = countByCode(lines);
    EXPECT_EQ(counts.value(u'H'), 54 + 27); // segments and volume lines
    EXPECT_EQ(counts.value(u'B'), 2);
    EXPECT_TRUE(lines.contains("H,5,282,8,251,1018"));
    EXPECT_TRUE(lines.contains("H,8,251,11,221,1018"));
    EXPECT_TRUE(lines.contains("H,8,380,8,369,1022")); // the average counts 3 times here
    EXPECT_TRUE(lines.contains("S,8,7,28,DAILY - ARITHMETIC -,1027"));
}

// Records with closes only are drawn as lines whatever chart type was chosen.
TEST_F(ChartBodies, CloseOnlySecurityIsDrawnAsALine)
{
    data::current().NameRec.RecordType = 2;
    writePrices(fixtureDays());
    draw();
    const QStringList lines = listLines();
    EXPECT_TRUE(lines.contains("H,5,282,8,251,1018"));
    EXPECT_FALSE(lines.contains("H,5,312,3.5,312,1018"));
    // Close-only securities label their axis with whole numbers.
    EXPECT_EQ(withPrefix(lines.mid(1), "T, 8,").first().section(u',', 4, 4), "10");
}

TEST_F(ChartBodies, LineChartStartsAtTheFirstClose)
{
    chartSelection().ChartType = "L";
    std::vector<data::PriceRecord> days = fixtureDays();
    days[0].Open = days[0].High = days[0].Low = days[0].Close = 0;
    writePrices(days);
    draw();
    const QStringList lines = listLines();
    EXPECT_TRUE(withPrefix(lines, "H,5,").isEmpty());
    EXPECT_TRUE(lines.contains("T,8.25,5,382,N,1027")); // the month step still runs
    // Day 1 only starts the line: no volume line even with its 3000.
    EXPECT_FALSE(lines.contains("H,8,380,8,369,1022"));
    EXPECT_TRUE(lines.contains("H,8,251,11,221,1018"));
    EXPECT_TRUE(lines.contains("H,14,380,14,369,1022"));
    EXPECT_EQ(chartState().MA1Y[1], 0);
}

TEST_F(ChartBodies, LineChartGoesOnAcrossADayWithoutAClose)
{
    chartSelection().ChartType = "L";
    std::vector<data::PriceRecord> days = fixtureDays();
    days[2].Open = days[2].High = days[2].Low = days[2].Close = 0;
    writePrices(days);
    draw();
    const QStringList lines = listLines();
    // The series carries day 1's close into day 2: a flat segment, then on to day 3.
    EXPECT_TRUE(lines.contains("H,8,251,11,251,1018"));
    EXPECT_TRUE(lines.contains("H,11,251,14,191,1018"));
}

TEST_F(ChartBodies, BarSpacingOfTwoRecordsPointsAndZeroBecomesTwo)
{
    chartSelection().BarSpacing = 0;
    writePrices(fixtureDays());
    draw();
    EXPECT_EQ(chartSelection().BarSpacing, 2);
    const QStringList lines = listLines();
    EXPECT_TRUE(lines.contains("P,4,312,1018"));
    EXPECT_TRUE(lines.contains("P,6,282,1018"));
    EXPECT_TRUE(lines.contains("H,7,191,7,282,1018"));
    EXPECT_EQ(countByCode(lines).value(u'P'), 110);
}

TEST_F(ChartBodies, BarSpacingOfOneDrawsRangeLinesOnly)
{
    chartSelection().BarSpacing = 1;
    writePrices(fixtureDays());
    draw();
    const QMap<QChar, int> counts = countByCode(listLines());
    EXPECT_EQ(counts.value(u'H'), 55 + 27);
    EXPECT_EQ(counts.value(u'P'), 0);
}

TEST_F(ChartBodies, BarWithoutAPriceLeavesAGap)
{
    std::vector<data::PriceRecord> days = fixtureDays();
    days[0].Open = days[0].High = days[0].Low = days[0].Close = 0;
    writePrices(days);
    draw();
    const QStringList lines = listLines();
    EXPECT_TRUE(withPrefix(lines, "H,5,").isEmpty());
    EXPECT_TRUE(lines.contains("H,8,191,8,282,1018")); // day 1 still stands at x 8
    // The month step comes with the first bar drawn, which is not the first bar's place.
    EXPECT_TRUE(lines.contains("L,8,380,8,385,1027"));
    EXPECT_TRUE(lines.contains("T,8.25,8,382,N,1027"));
    EXPECT_EQ(chartState().MA1Y[1], 0);
    EXPECT_EQ(chartState().MA1Y[2], 251);
}

TEST_F(ChartBodies, AverageDotsFollowTheTenBarAverage)
{
    frame::oscParams().AvOne = true;
    writePrices(fixtureDays());
    draw();
    const QStringList dots = withCode(listLines(), u'P');
    // The average is ready at bar 9, which only arms the dots; bars 10 to 54 carry one.
    ASSERT_EQ(dots.size(), 45);
    EXPECT_EQ(dots.first(), "P,35,236,1019"); // the mean of the close positions of bars 1-10
}

TEST_F(ChartBodies, WeeklyChart)
{
    chartSelection().Period = "W";
    writePrices(fixtureDays());
    draw();
    const painter::PainterState& s = painterState();
    EXPECT_EQ(s.LastIdx, 10); // eleven calendar weeks
    const QStringList lines = listLines();
    EXPECT_TRUE(lines.contains("S,8,7,28,WEEKLY - ARITHMETIC -,1027"));
    // Week 0 (26-30 November): open 11, high 17, low 10, close 12.
    EXPECT_TRUE(lines.contains(QStringLiteral("H,5,%1,5,342,1018").arg(fixtureY(17))));
    EXPECT_TRUE(lines.contains(QStringLiteral("H,5,%1,3.5,%1,1018").arg(fixtureY(11))));
    // No month letters on a weekly chart: ticks at December, January (with its year: the week
    // of 31 December is dated 4 January) and February.
    EXPECT_EQ(withPrefix(lines, "T,8.25,").size(), 1 + 1 + 2); // details, year, panel
    EXPECT_TRUE(lines.contains("L,8,380,8,385,1027"));
    EXPECT_TRUE(lines.contains("D,20,382,20,40,1027"));
    EXPECT_TRUE(lines.contains("T,8.25,20,382,2008,1027"));
    EXPECT_TRUE(lines.contains("L,32,380,32,385,1027"));
    EXPECT_TRUE(lines.contains("T,8.25,380,2,Last date processed 08-02-08,1027"));
}

TEST_F(ChartBodies, MonthlyChart)
{
    chartSelection().Period = "M";
    writePrices(fixtureDays());
    draw();
    const painter::PainterState& s = painterState();
    EXPECT_EQ(s.LastIdx, 3); // November to February
    EXPECT_EQ(s.Bars[0].BarDate, "20071130");
    const QStringList lines = listLines();
    EXPECT_TRUE(lines.contains("S,8,7,28,MONTHLY - ARITHMETIC -,1027"));
    EXPECT_TRUE(lines.contains("T,8.25,11,382,2008,1027"));
    EXPECT_TRUE(lines.contains("T,8.25,380,2,Last date processed 08-02-08,1027"));
    // Bars with their ticks; volume lines for all but November's, the lowest volume.
    EXPECT_EQ(countByCode(lines).value(u'H'), 4 * 3 + 3);
}

TEST_F(ChartBodies, LogarithmicBarChart)
{
    frame::oscParams().BCCalTp = true;
    writePrices(fixtureDays());
    draw();
    const QStringList lines = listLines();
    EXPECT_TRUE(lines.contains("S,8,7,28,DAILY - LOGARITHMIC -,1027"));
    EXPECT_NE(painterState().YScale, 0);
    const int high = painter::LogPriceY(13);
    const int low = painter::LogPriceY(10);
    EXPECT_NEAR(high, 342 + (std::log(13.0) - std::log(10.0)) * -302 / std::log(2.0), 1);
    EXPECT_TRUE(lines.contains(QStringLiteral("H,5,%1,5,%2,1018").arg(high).arg(low)));
}

TEST_F(ChartBodies, UpsideDownChartMirrorsThePrices)
{
    painter::chartModes().UpsideDownChart = true;
    frame::runState().UpsideDown = false; // the volumes go off with it
    writePrices(fixtureDays());
    draw();
    const painter::PainterState& s = painterState();
    EXPECT_EQ(s.PaneTop, 380);
    EXPECT_EQ(s.PaneBottom, 40);
    const QStringList lines = listLines();
    EXPECT_TRUE(lines.contains("B,4,380,591,40,1016"));
    // Without the volume zone the pane is 340 units; 13 stands 102 below the top.
    EXPECT_TRUE(lines.contains("H,5,142,5,40,1018"));
    EXPECT_EQ(countByCode(lines).value(u'B'), 1); // no volume zone
}

TEST_F(ChartBodies, GridLinesOnADailyChart)
{
    frame::ChartDefaults& d = frame::chartDefaults();
    d.Grid = true;
    d.VGSpaceW = true; // a grid line at each month start
    d.MidGrid = 1;
    writePrices(fixtureDays());
    draw();
    const QStringList lines = listLines();
    const QStringList grid = withCode(lines, u'V');
    // December is inside the year: a month grid line instead of its tick; January and February
    // (a new year, and a month after it) get ticks.
    EXPECT_TRUE(lines.contains("V,20,40,20,385,1035"));
    EXPECT_FALSE(lines.contains("L,20,380,20,385,1027"));
    EXPECT_TRUE(lines.contains("L,83,380,83,385,1027"));
    EXPECT_TRUE(lines.contains("V,152,40,152,385,1035"));
    // Levels 1 to 20 each with a line and a half-step line; 3 volume ticks; 2 month lines.
    EXPECT_EQ(grid.size(), 20 * 2 + 3 + 2);
    EXPECT_TRUE(lines.contains("V,5,40,591,40,1035"));
}

TEST_F(ChartBodies, FixedVerticalGrid)
{
    frame::ChartDefaults& d = frame::chartDefaults();
    d.Grid = true;
    d.VGSpace = 50;
    writePrices(fixtureDays());
    draw();
    const QStringList lines = listLines();
    // Every 150 units from the left edge: 5, 155, 305, 455.
    for (int x : {5, 155, 305, 455}) {
        EXPECT_TRUE(lines.contains(QStringLiteral("V,%1,40,%1,342,1035").arg(x))) << x;
    }
    EXPECT_FALSE(lines.contains("V,605,40,605,342,1035"));
    // Inside the year, December keeps only its place: no tick, no line.
    EXPECT_FALSE(lines.contains("L,20,380,20,385,1027"));
}

TEST_F(ChartBodies, SuperimposedChartsDrawTheirBarsInTheirOwnColour)
{
    writePrices(fixtureDays());
    draw();
    frame::frameState().CallerCode = 2;
    painter::chartModes().ActionCode = 20;
    picture->setRecording(true);
    draw();
    const QStringList lines = listLines();
    // The second chart appends: its code, in the list in colour 26, beside the first.
    EXPECT_TRUE(lines.contains("T,9.75, 60,2,BQM   ,1026"));
    EXPECT_TRUE(chartState().SuperimposeShown);
    // No volume zone, no axis, no date axis, no panel; the bars are recorded in its colour.
    EXPECT_EQ(withPrefix(lines, "B,4,342,").size(), 1);
    // Its pane has no volume zone: 13 to 10 over 340 units.
    EXPECT_TRUE(lines.contains("H,5,278,5,380,1022"));
    EXPECT_EQ(lines.count("Z,7,561,30,MERU,1027"), 2);
    EXPECT_EQ(lines.count("T,8.25,380,2,Last date processed 08-02-08,1027"), 1);
    EXPECT_TRUE(picture->recordedLog().contains("line 5 278 5 380 1022"));
}

TEST_F(ChartBodies, AdjustmentMarker)
{
    std::vector<data::PriceRecord> days = fixtureDays();
    days[3].AdjFactor = 0.5f;
    days[3].AdjDesc = "SPLIT 2:1, NEW";
    writePrices(days);
    draw();
    const QStringList lines = listLines();
    EXPECT_TRUE(lines.contains("V,14,40,14,342,1024"));
    // The text as stored, its comma made safe.
    EXPECT_TRUE(lines.contains("T,8.25,14,42,SPLIT 2:1; NEW,1024"));
}

TEST_F(ChartBodies, AdjustmentMarkerUnderADateLimitKeepsTheChartsLastRecord)
{
    std::vector<data::PriceRecord> days = fixtureDays();
    days[3].AdjFactor = 0.5f;
    days[3].AdjDesc = "BONUS";
    writePrices(days);
    frame::runState().FinDateOn = true;
    chartSelection().LimitDateYmd = "20080104";
    draw();
    EXPECT_EQ(painterState().PriceRecCount, 30); // 4 January 2008
    EXPECT_EQ(painterState().LastIdx, 29);
    EXPECT_TRUE(listLines().contains("T,8.25,380,2,Last date processed 04-01-08,1027"));
    EXPECT_TRUE(listLines().contains("V,14,40,14,342,1024"));
}

} // namespace
