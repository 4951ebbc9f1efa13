// The parabolic stop-and-reverse as numbers: the first trend, the trailing stop with its
// acceleration, the reversals and the legend.
#include "painter/parabolic.h"

#include <gtest/gtest.h>

#include <vector>

using painter::ParabolicLegend;
using painter::ParabolicStep;
using painter::ParabolicSteps;

namespace {

TEST(Parabolic, FlatSeriesFindsNoTrend)
{
    const std::vector<float> flat(30, 5.0f);
    for (const ParabolicStep& step : ParabolicSteps(flat, flat)) {
        EXPECT_FALSE(step.dot);
        EXPECT_EQ(step.stop, 0);
    }
}

TEST(Parabolic, RisingBarsStartAnUpTrendFromTheLowBar)
{
    // Highs 10..14, lows 9..13: the fourth new high (bar 3) decides "U"; the stop starts at the
    // low of bar 0 and the first dot comes from bar 1: 9 + 0.02 * (11 - 9).
    const std::vector<float> highs = {10, 11, 12, 13, 14};
    const std::vector<float> lows = {9, 10, 11, 12, 13};
    const std::vector<ParabolicStep> steps = ParabolicSteps(highs, lows);
    EXPECT_FALSE(steps[0].dot);
    EXPECT_TRUE(steps[1].dot);
    EXPECT_FLOAT_EQ(steps[1].stop, 9.04f);
    EXPECT_EQ(steps[1].direction, 'U');
    // Bar 2: factor 0.04, hi 12: 9.04 + 0.04 * (12 - 9.04).
    EXPECT_FLOAT_EQ(steps[2].stop, 9.04f + 0.04f * (12 - 9.04f));
}

TEST(Parabolic, AccelerationTopsOutAtTwentyHundredths)
{
    // A long steady rise: the stop's step from one bar to the next shows the factor, which
    // grows by 0.02 a bar to 0.20 and then stays.
    std::vector<float> highs;
    std::vector<float> lows;
    for (int b = 0; b < 40; ++b) {
        highs.push_back(100.0f + 10.0f * float(b));
        lows.push_back(99.0f + 10.0f * float(b));
    }
    const std::vector<ParabolicStep> steps = ParabolicSteps(highs, lows);
    float expectedFactor = 0;
    float stop = 99.0f;
    for (std::size_t b = 1; b < steps.size(); ++b) {
        if (expectedFactor < 0.18f) {
            expectedFactor += 0.02f;
        }
        stop = stop + expectedFactor * (highs[b] - stop);
        ASSERT_TRUE(steps[b].dot) << b;
        ASSERT_FLOAT_EQ(steps[b].stop, stop) << b;
    }
    EXPECT_NEAR(expectedFactor, 0.20f, 1e-6);
}

TEST(Parabolic, ACrossingReversesWithTheTrendsExtreme)
{
    // Up four bars, then a bar whose high falls under the stop: the trend turns down with the
    // stop at the up-trend's highest high, and that bar has its dot (down).
    const std::vector<float> highs = {10, 11, 12, 13, 14, 5};
    const std::vector<float> lows = {9, 10, 11, 12, 13, 4};
    const std::vector<ParabolicStep> steps = ParabolicSteps(highs, lows);
    EXPECT_EQ(steps[4].direction, 'U');
    EXPECT_TRUE(steps[5].dot);
    EXPECT_EQ(steps[5].direction, 'D');
    EXPECT_EQ(steps[5].stop, 14);
}

TEST(Parabolic, ExtremesHaveNoCeiling)
{
    // Index levels above 100,000 find their trend and their stops like any other series.
    std::vector<float> highs;
    std::vector<float> lows;
    for (int b = 0; b < 6; ++b) {
        highs.push_back(200000.0f - 1000.0f * float(b));
        lows.push_back(199000.0f - 1000.0f * float(b));
    }
    const std::vector<ParabolicStep> steps = ParabolicSteps(highs, lows);
    EXPECT_EQ(steps[5].direction, 'D');
    EXPECT_TRUE(steps[1].dot);
    EXPECT_GT(steps[1].stop, 199000.0f);
}

TEST(Parabolic, StopFromTheTurnBarForTheAverage)
{
    const std::vector<float> v = {300, 299, 298, 297, 296, 295};
    // Falling values make four new lows: "D" decided at bar 3. The average's parabolic starts
    // from the value there; the bars' parabolic from the high of the high bar (bar 0).
    EXPECT_EQ(ParabolicSteps(v, v, true).front().stop, 297);
    EXPECT_EQ(ParabolicSteps(v, v, false).front().stop, 300);
    EXPECT_FALSE(ParabolicSteps(v, v, true).front().dot);
}

TEST(Parabolic, LegendDecimals)
{
    EXPECT_EQ(ParabolicLegend(0.15f), QStringLiteral("Parabolic last stop : 0.150"));
    EXPECT_EQ(ParabolicLegend(1.5f), QStringLiteral("Parabolic last stop : 1.50"));
}

} // namespace
