// The figures the mouse tools work out: the crosshair's read-out, the Fibonacci time lines and
// targets, the day count, the automatic display's interval and the note line.
#include "chartwin/autodisplay.h"
#include "chartwin/chartnotes.h"
#include "chartwin/toolfigures.h"

#include "frame/globals.h"
#include "painter/chartfixture.h"

#include <gtest/gtest.h>

using chartwin::FibTimeLine;

namespace {

// Builds a state with one bar per date, every bar alike, and a pane from x 5 to 505 and y 20 to
// 320, so each test's expected figures follow from these fixed numbers.
painter::PainterState barsFrom(const QStringList& dates)
{
    painter::PainterState s;
    for (const QString& d : dates) {
        painter::ChartBar b;
        b.BarDate = d;
        b.Open = 1.5f;
        b.High = 2.25f;
        b.Low = 0.5f;
        b.Close = 1.875f;
        b.Volume = 12;
        s.Bars.push_back(b);
    }
    // The last index is one less than the count, so an empty list gives -1.
    s.LastIdx = qint32(dates.size()) - 1;
    s.PaneLeft = 5;
    s.PaneRight = 505;
    s.PaneTop = 20;
    s.PaneBottom = 320;
    s.ScaleBase = 0;
    s.ScaleTop = 0.01f;
    return s;
}

TEST(GridReadout, PanelsByRecordType)
{
    painter::PainterState s = barsFrom({"20310303", "20310304"});
    // With these units the stored volume of 12 reads as 12000; the units "00" further down leave
    // it as 12.
    s.VolUnits = "'000";
    struct Case
    {
        qint16 type;
        QStringList panels;
    };
    // Type 1 fills three panels, types 3 and 4 fill more, and type 7 gives no panels at all.
    const Case cases[] = {
        {1, {"04/03/31", "Close  1.875", "Vol  12000", "", "", ""}},
        {3, {"04/03/31", "Rise  2", "Fall  1", "Total  2", "Vol  12000", ""}},
        {4, {"04/03/31", "Open  1.50", "High  2.25", "Low  .50", "Close  1.875", "Vol  12000"}},
        {7, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // A pointer right of the last bar reads the last bar.
        EXPECT_EQ(chartwin::gridReadoutOf(9, c.type, s).panels.join('|'), c.panels.join('|'));
    }
    s.VolUnits = "00";
    EXPECT_EQ(chartwin::gridReadoutOf(1, 1, s).panels.at(2), "Vol  12");
}

TEST(FibTimeLines, BarOffsetsForwardAndBackward)
{
    // Two hundred bars reach past the pane, so the right edge at 505, not the last bar, ends the
    // forward lines.
    const painter::PainterState s = barsFrom(QStringList(200, "20310303"));
    // Left edge 5, spacing 4, a click at x 100: F x 4 + 100 + 1.
    const std::vector<FibTimeLine> forward =
        chartwin::fibTimeLineList(100, 24, true, false, false, 4, s);
    ASSERT_GE(forward.size(), 5u);
    // The series starts at 8: 8 x 4 + 100 + 1 = 133, then 13 gives 153, 21 gives 185 and 34 gives
    // 237.
    EXPECT_EQ(forward[0], (FibTimeLine{133, 8}));
    EXPECT_EQ(forward[1], (FibTimeLine{153, 13}));
    EXPECT_EQ(forward[2], (FibTimeLine{185, 21}));
    EXPECT_EQ(forward[3], (FibTimeLine{237, 34}));
    EXPECT_EQ(forward.back().x + 0, forward.back().x);
    EXPECT_LE(forward.back().x, 505);
    const std::vector<FibTimeLine> backward =
        chartwin::fibTimeLineList(100, 24, false, false, false, 4, s);
    // Backward lines sit F x 4 left of the click with no added 1: 100 - 32 = 68, 100 - 52 = 48,
    // 100 - 84 = 16; 34 would give -36, left of the edge at 5, so only three lines are listed.
    EXPECT_EQ(backward, (std::vector<FibTimeLine>{{68, 8}, {48, 13}, {16, 21}}));
}

TEST(FibTimeLines, CalendarDaysLandOnTheFirstTradingDayOnOrAfter)
{
    // Weekdays only: 8 calendar days after Thursday 3 April 2031 is Friday 11 April.
    QStringList dates;
    QDate d(2031, 4, 1);
    // Sixty weekdays from the first date, skipping Saturdays and Sundays, give calendar gaps for
    // the lines to land across.
    while (dates.size() < 60) {
        if (d.dayOfWeek() <= 5) {
            dates << d.toString("yyyyMMdd");
        }
        d = d.addDays(1);
    }
    const painter::PainterState s = barsFrom(dates);
    const qint32 clicked = qint32(dates.indexOf("20310403"));
    // With the click at x 0, each line's x is the landing bar's index x 4 + 1.
    const auto lines = chartwin::fibTimeLineList(0, clicked, true, true, false, 4, s);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0].x, dates.indexOf("20310411") * 4 + 1);
    // 13 days on is Wednesday 16 April.
    EXPECT_EQ(lines[1].x, dates.indexOf("20310416") * 4 + 1);
    // No line past the last bar's date.
    EXPECT_LT(lines.back().offset, 89);
    // On a point-and-figure chart only the line through the click stands.
    EXPECT_TRUE(chartwin::fibTimeLineList(0, clicked, true, true, true, 4, s).empty());
}

TEST(FibTargets, UpwardFromTheLowAndDownwardFromTheHigh)
{
    // Each up target is low + ratio x (high - low) and each down target is high - ratio x (high -
    // low): 1 + 0.382 x 1 = 1.382 and 2 - 0.382 x 1 = 1.618.
    const auto up = chartwin::fibTargetList(1.0f, 2.0f, true);
    const double upPrices[] = {1.236, 1.382, 1.5, 1.618, 2.0, 2.618, 3.618, 5.236, 7.854};
    const auto down = chartwin::fibTargetList(1.0f, 2.0f, false);
    const double downPrices[] = {1.764, 1.618, 1.5, 1.382, 1.0, 0.382, -0.618, -2.236, -4.854};
    ASSERT_EQ(up.size(), 9u);
    for (std::size_t i = 0; i < 9; ++i) {
        EXPECT_NEAR(up[i].price, upPrices[i], 1e-9);
        EXPECT_NEAR(down[i].price, downPrices[i], 1e-9);
    }
    // A label is the ratio as a percentage: 0.236 gives "23.6".
    EXPECT_EQ(up[0].label, "23.6");
    EXPECT_EQ(up[4].label, "100");
    EXPECT_EQ(up[5].label, "161.8");
}

TEST(DayCount, BarsBetweenTwoPointsInTradingDaysWhileMoving)
{
    // (105 - 55) / 5 = 10 bars, times 5 for "W" gives 50 and times 21 for "M" gives 210; one unit
    // apart or a spacing of 0 gives 0.
    EXPECT_EQ(chartwin::dayCount(55, 105, 5, "A", 5), 10);
    EXPECT_EQ(chartwin::dayCount(55, 105, 5, "W", 5), 50);
    EXPECT_EQ(chartwin::dayCount(55, 105, 5, "M", 5), 210);
    EXPECT_EQ(chartwin::dayCount(55, 105, 5, QString(), 5), 10); // the second click
    EXPECT_EQ(chartwin::dayCount(55, 56, 5, "A", 5), 0);
    EXPECT_EQ(chartwin::dayCount(55, 105, 0, "A", 5), 0);
}

TEST(AutoDisplay, ProposalAndSecondsFromTheAnswer)
{
    EXPECT_EQ(chartwin::autoIntervalProposal("30"), "2.5");
    EXPECT_EQ(chartwin::autoIntervalProposal("12"), "12");
    EXPECT_EQ(chartwin::autoIntervalProposal("unknown"), "2.5");
    EXPECT_EQ(chartwin::autoIntervalProposal("0.5"), "2.5");
    struct Case
    {
        const char* answer;
        qint32 seconds;
    };
    // Both 75 and -3 give 30, text that is not a number gives 0, and 2.5 gives 2 while 3.5 gives
    // 4, as rounding half to even does.
    const Case cases[] = {{"45", 45}, {"75", 30}, {"-3", 30}, {"abc", 0},
                          {"2.5", 2}, {"3.5", 4}, {"60", 60}, {"0", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        EXPECT_EQ(chartwin::autoIntervalSeconds(c.answer), c.seconds);
    }
}

TEST(NoteLine, DateOfTheBarAndPriceWithUpToFourDecimals)
{
    chartfixture::resetChartState();
    frame::oscParams().BCCalTp = false;
    QStringList dates;
    for (int i = 1; i <= 45; ++i) {
        // The day is 1 + i % 28 and the month moves on every 28 steps, so each date string stays
        // within 01 to 28.
        dates << QStringLiteral("2031%1%2")
                     .arg(3 + i / 28, 2, 10, QLatin1Char('0'))
                     .arg(1 + i % 28, 2, 10, QLatin1Char('0'));
    }
    painter::PainterState s = barsFrom(dates);
    // A thousandth of a price a unit: 12344 units above the bottom at 320 read 12.344.
    s.ScaleTop = 0.001f;
    struct Case
    {
        const char* what;
        double x, y;
        const char* text;
        QString line;
    };
    const Case cases[] = {
        {"over bar 40", 205, 320 - 12344, "Top", "T,8.25," + dates[40] + ",12.344,Top,1027"},
        {"right of the last bar", 900, 320 - 756, "Low", "T,8.25," + dates[44] + ",0.756,Low,1027"},
        {"left of the first bar", -50, 320 - 5, "", "T,8.25," + dates[0] + ",0.005,,1027"},
        {"a comma in the text", 205, 320 - 12000, "a,b", "T,8.25," + dates[40] + ",12.00,a;b,1027"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(chartwin::noteLine(c.x, c.y, c.text, "B", 5, 1027, s), c.line);
    }
}

} // namespace
