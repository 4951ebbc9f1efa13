// The zoom window's figures: the rectangle's bars and prices, its scale, layout, grid labels,
// bar colours and moving averages.
#include "chartwin/zoomscale.h"

#include "frame/globals.h"
#include "painter/chartfixture.h"

#include <gtest/gtest.h>

namespace {

std::vector<painter::ChartBar> closes(int count)
{
    std::vector<painter::ChartBar> bars(std::size_t(count + 1));
    for (int i = 0; i <= count; ++i) {
        bars[std::size_t(i)].Close = float(i);
    }
    return bars;
}

TEST(ZoomRange, RectangleToBarsAndPricesClampedToTheChart)
{
    chartfixture::resetChartState();
    frame::oscParams().BCCalTp = false;
    painter::PainterState s;
    s.LastIdx = 50;
    s.PaneLeft = 5;
    s.PaneBottom = 320;
    s.ScaleBase = 0;
    s.ScaleTop = 0.01f;
    const chartwin::ZoomRange inside = chartwin::zoomRangeOf({55, 120, 105, 220}, "B", 5, s);
    EXPECT_EQ(inside.First, 10);
    EXPECT_EQ(inside.Last, 20);
    EXPECT_FLOAT_EQ(inside.High, 2.0f);
    EXPECT_FLOAT_EQ(inside.Low, 1.0f);
    const chartwin::ZoomRange wide = chartwin::zoomRangeOf({0, 120, 900, 220}, "B", 5, s);
    EXPECT_EQ(wide.First, 1);
    EXPECT_EQ(wide.Last, 50);
}

TEST(ZoomScale, ArithmeticAndLogarithmicPositions)
{
    const chartwin::ZoomScale lin = chartwin::zoomScaleOf({0, 10, 11, 9}, 1000, false);
    EXPECT_EQ(lin.y(9), 900);
    EXPECT_EQ(lin.y(11), 100);
    EXPECT_EQ(lin.y(10), 500); // halfway between the bottom and the top
    const chartwin::ZoomScale log = chartwin::zoomScaleOf({0, 10, 100, 1}, 1000, true);
    EXPECT_EQ(log.y(1), 900);
    EXPECT_EQ(log.y(10), 500);
    EXPECT_TRUE(log.y(0).has_value()); // never fails on a price of 0
    EXPECT_FALSE(chartwin::zoomScaleOf({0, 10, 100, -1}, 1000, true).valid);
    EXPECT_FALSE(chartwin::zoomScaleOf({0, 10, 5, 5}, 1000, false).y(5).has_value());
}

TEST(ZoomLayout, BarWidthAndDateStepByTheNumberOfBars)
{
    EXPECT_EQ(chartwin::zoomBarLayout(10).width, 8);
    EXPECT_EQ(chartwin::zoomBarLayout(10).labelStep, 1);
    EXPECT_EQ(chartwin::zoomBarLayout(11).width, 6);
    EXPECT_EQ(chartwin::zoomBarLayout(30).width, 4);
    EXPECT_EQ(chartwin::zoomBarLayout(30).labelStep, 5);
    EXPECT_EQ(chartwin::zoomBarLayout(41).labelStep, 10);
}

TEST(ZoomLayout, TheBarsStandClearOfTheLabelsAndStillFitThePicture)
{
    const struct
    {
        double width;
        qint32 bars;
        double labelRoom;
        chartwin::ZoomColumns expected;
    } cases[] = {
        // Labels within a spacing: a spacing each side and between the bars.
        {12000, 10, 0, {1000, 1000, 2000}},
        {12000, 10, 999.5, {1000, 1000, 2000}},
        // Labels wider: the first bar stands their room right of ZoomLeft, the spacing narrows.
        {12000, 10, 1000.5, {999, 999, 999 + 1001}},
        {15360, 180, 700, {80, 80, 80 + 700}},
        // A picture too narrow for any spacing.
        {100, 180, 0, {0, 2, 2}},
        {100, 180, 300, {0, 2, 300}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.width << " wide, " << c.bars << " bars, room " << c.labelRoom);
        const chartwin::ZoomColumns got = chartwin::zoomColumns(c.width, c.bars, c.labelRoom);
        EXPECT_EQ(got.left, c.expected.left);
        EXPECT_EQ(got.spacing, c.expected.spacing);
        EXPECT_EQ(got.firstBar, c.expected.firstBar);
        // The last bar drawn leaves a spacing free at the right.
        if (got.left > 0) {
            EXPECT_LE(got.firstBar + (c.bars - 1) * got.spacing + got.spacing, c.width);
        }
    }
}

TEST(ZoomGrid, PricesRoundedAndLabelled)
{
    EXPECT_NEAR(chartwin::zoomGridPrice(3.456f, 1, 0), 3.5, 1e-6);
    EXPECT_NEAR(chartwin::zoomGridPrice(123.4f, 1, 0), 123, 1e-6);
    EXPECT_NEAR(chartwin::zoomGridPrice(0.125f, 1, 0), 0.125, 1e-6);
    EXPECT_NEAR(chartwin::zoomGridPrice(0.001f, 0.05f, 2), 0.1, 1e-6);
    EXPECT_EQ(chartwin::zoomGridLabel(0.125, 4, 1), ".125");
    EXPECT_EQ(chartwin::zoomGridLabel(12.5, 4, 1), "12.50");
    EXPECT_EQ(chartwin::zoomGridLabel(12.25, 1, 1), "12");
    int labelled = 0;
    for (int k = 0; k <= 20; ++k) {
        labelled += chartwin::zoomGridLabelled(k, 20) ? 1 : 0;
    }
    EXPECT_EQ(labelled, 7 + 7); // 0 to 6, then 8, 10, ..., 20
    EXPECT_TRUE(chartwin::zoomGridLabelled(7, 12));
}

TEST(ZoomBars, ReversalAndOutsideDayColours)
{
    using Y = chartwin::ZoomBarYs;
    // Bar 2 is an outside bar (a higher high and a lower low) closing above the first's high.
    const std::vector<Y> bars = {{100, 200, 150, 150}, {90, 210, 150, 95}};
    EXPECT_EQ(chartwin::zoomBarColours(bars, false, false), (std::vector<int>{18, 18}));
    EXPECT_EQ(chartwin::zoomBarColours(bars, true, false), (std::vector<int>{18, 30}));
    EXPECT_EQ(chartwin::zoomBarColours(bars, true, true), (std::vector<int>{18, 28}));
}

TEST(ZoomAverages, StartUpToOnePeriodBeforeTheZoom)
{
    const std::vector<painter::ChartBar> bars = closes(100);
    const auto simple = chartwin::zoomSimpleAverage(bars, 21, 50, 60);
    ASSERT_FALSE(simple.empty());
    EXPECT_EQ(simple.front().bar, 49); // closes from bar 29 on
    EXPECT_FLOAT_EQ(simple.front().value, 39.0f);
    const auto fromOne = chartwin::zoomSimpleAverage(bars, 10, 5, 60);
    EXPECT_EQ(fromOne.front().bar, 10);
    const auto exponential = chartwin::zoomExponentialAverage(bars, 10, 5, 60);
    EXPECT_EQ(exponential.front().bar, 10);
    EXPECT_FLOAT_EQ(exponential.front().value, 5.5f);
    EXPECT_TRUE(chartwin::zoomSimpleAverage(bars, 0, 5, 60).empty());
    EXPECT_TRUE(chartwin::zoomExponentialAverage(bars, 30, 5, 20).empty());
}

} // namespace
