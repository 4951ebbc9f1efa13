/*
 * Tests how williamsValues, williamsScale and williamsPlot turn bars into a Williams %R curve.
 * Each value is (highest - close) / (highest - lowest) x 100 over the window, with `has` marking
 * the bars that got one. The scale maps a value to a pane position, and the plot joins three-point
 * means of those positions as segments. The cases cover record types, highs and lows of 0, flat
 * windows, gaps, bad periods and panes too low to plot.
 */
#include "calctest.h"
#include "oscillators/williams.h"

#include <gtest/gtest.h>

#include <vector>

using namespace oscillators;
using calctest::bar;
using calctest::closeBars;
using painter::ChartBar;

namespace {

std::vector<ChartBar> williamsBars()
{
    return {bar(10, 8, 9),   bar(11, 9, 10),  bar(12, 10, 11),       bar(12, 9, 9),
            bar(13, 11, 13), bar(13, 11, 12), bar(12.5f, 11.5f, 12), bar(12.5f, 11.5f, 12)};
}

TEST(Williams, ValuesByHand)
{
    const WilliamsSeries s = williamsValues(williamsBars(), 4, 3);
    // Values start at bar 3 here, even though bar 2 already has three bars behind it.
    EXPECT_EQ(s.first, 3);
    EXPECT_EQ(s.has, (std::vector<bool>{false, false, false, true, true, true, true, true}));
    // Bar 3: 12..9, close 9; bar 4: 13..9, close 13; bar 5: 13..9, close 12; bars 6 and 7:
    // 13..11, close 12.
    EXPECT_EQ(s.value, (std::vector<float>{0, 0, 0, 100, 0, 25, 50, 50}));
}

TEST(Williams, WindowCases)
{
    struct Case
    {
        const char* what;
        std::vector<ChartBar> bars;
        qint16 recordType;
        bool has;
        float value;
    };
    // Worked values: closes 10, 12, 11 give 12..10 and (12 - 11) / 2 = 50; highs 12, 14 and lows
    // 10, 12 give 14..10 and (14 - 13) / 4 = 25; a close of 0 against 12..10 gives (12 - 0) / 2 =
    // 600.
    const Case cases[] = {
        {"closes only for record types 1 to 3",
         {bar(20, 1, 10), bar(20, 1, 12), bar(20, 1, 11)},
         2,
         true,
         50},
        {"highs and lows of 0 are ignored",
         {bar(0, 0, 10), bar(12, 10, 11), bar(14, 12, 13)},
         4,
         true,
         25},
        {"a window of zeros keeps the starting extremes", closeBars({0, 0, 0}), 4, true, 50},
        {"a flat window has no value", closeBars({7, 7, 7}), 2, false, 0},
        {"a close of 0 among prices lies beyond 100",
         {bar(12, 10, 11), bar(12, 10, 0)},
         4,
         true,
         600},
    };
    for (const auto& c : cases) {
        // The window is the case's bars, after a bar 0 that takes no part.
        std::vector<ChartBar> bars{bar(99, 1, 50)};
        bars.insert(bars.end(), c.bars.begin(), c.bars.end());
        const WilliamsSeries s = williamsValues(bars, c.recordType, qint16(c.bars.size()));
        EXPECT_EQ(s.has.back(), c.has) << c.what;
        EXPECT_FLOAT_EQ(s.value.back(), c.value) << c.what;
    }
}

TEST(Williams, ScalePlotAndSmoothing)
{
    // A position is top + value x unit, so overbought 20 is the 10 level and oversold 100 is the
    // 90 level.
    const WilliamsScale scale = williamsScale(0, 120);
    EXPECT_EQ(scale.height, 100);
    EXPECT_EQ(scale.top, 10);
    EXPECT_FLOAT_EQ(scale.unit, 1.0f);
    EXPECT_EQ(scale.overbought, 20);
    EXPECT_EQ(scale.oversold, 100);

    // Positions 110, 10, 35, 60, 60; the three-point means from the third on: 52, 35, 52.
    const WilliamsPlot plot = williamsPlot(williamsValues(williamsBars(), 4, 3), scale, 5, 10);
    // X is 5 + 10 x bar: the mean at bar 5 only starts the line at x 55, and xPos ends at bar 7's
    // x.
    EXPECT_EQ(plot.segments, (std::vector<Segment>{{55, 52, 65, 35}, {65, 35, 75, 52}}));
    EXPECT_EQ(plot.xPos, 75);
}

TEST(Williams, GapsPeriodsAndLowPanes)
{
    // Bar 5 has no value: the mean goes on with bar 6, and bar 4's point joins bar 6.
    WilliamsSeries s;
    s.value = {0, 0, 10, 20, 30, 0, 40, 50};
    s.has = {false, false, true, true, true, false, true, true};
    // With an x offset of 0, bars 4, 6 and 7 stand at x 40, 60 and 70.
    const WilliamsPlot plot = williamsPlot(s, williamsScale(0, 120), 0, 10);
    // Positions 20, 30, 40, 50, 60: means 30 (bar 4), 40 (bar 6), 50 (bar 7).
    EXPECT_EQ(plot.segments, (std::vector<Segment>{{40, 30, 60, 40}, {60, 40, 70, 50}}));

    EXPECT_TRUE(williamsValues(williamsBars(), 4, 0).value.empty());
    const WilliamsSeries tooLong = williamsValues(williamsBars(), 4, 9);
    // A period of 9 is longer than the eight bars, so first is the bar count.
    EXPECT_EQ(tooLong.first, 8);
    // A pane 20 high gives a unit of 0, and then the plot has no segments.
    EXPECT_EQ(williamsScale(0, 20).unit, 0.0f);
    EXPECT_TRUE(williamsPlot(s, williamsScale(0, 20), 0, 10).segments.empty());
}

} // namespace
