/*
 * Checks the on-balance volume series and how it maps into a pane. onBalanceVolume turns bars into
 * running totals with their highest and lowest values, obvScale turns a total or a percentage
 * level into a y position, and obvLevelLabel formats a level's total. The cases cover skipped zero
 * closes, bars without volume, too few bars, a flat total and a total past 32 bits.
 */
#include "calctest.h"
#include "oscillators/obv.h"
#include "platform/errors.h"

#include <gtest/gtest.h>

#include <vector>

using namespace oscillators;
using calctest::bar;
using calctest::closeBars;
using painter::ChartBar;

namespace {

TEST(OnBalanceVolume, TotalsAddOnRisesSubtractOnFallsAndSkipZeroCloses)
{
    const std::vector<ChartBar> bars{
        bar(10, 10, 10, 999), bar(11, 11, 11, 100), bar(11, 11, 11, 50), bar(10, 10, 10, 300),
        bar(0, 0, 0, 500),    bar(12, 12, 12, 70),  bar(13, 13, 13, 20),
    };
    const OnBalanceVolume obv = onBalanceVolume(bars);
    // The first total is 0, and the rise to 11 adds 100 to 100000. The fall to 10 takes 300 off.
    // The bar with close 0 leaves the total as it is, and so does the next bar, whose previous
    // close is 0.
    EXPECT_EQ(obv.total, (std::vector<qint32>{0, 100100, 100100, 99800, 99800, 99800, 99820}));
    EXPECT_EQ(obv.highest, 100100);
    EXPECT_EQ(obv.lowest, 99800);
    EXPECT_FALSE(obv.noVolume());

    // A 100-unit pane keeps a margin of 10 at each end, which leaves 80 units for the range of
    // 300, so each unit is 3.75 of volume.
    const ObvScale scale = obvScale(obv, 0, 100);
    EXPECT_FLOAT_EQ(scale.margin, 10.0f);
    EXPECT_EQ(scale.height, 80);
    EXPECT_DOUBLE_EQ(scale.perUnit, 300.0 / 80);
    EXPECT_EQ(scale.y(99800), 90);
    EXPECT_EQ(scale.y(100100), 10);
    EXPECT_EQ(scale.y(99820), 85); // 90 - 20 / 3.75 = 84.67
    EXPECT_FLOAT_EQ(scale.levelY(0), 10.0f);
    EXPECT_FLOAT_EQ(scale.levelY(25), 30.0f);
    EXPECT_FLOAT_EQ(scale.levelY(100), 90.0f);
}

TEST(OnBalanceVolume, NoVolumeFewBarsAndNoRange)
{
    EXPECT_TRUE(onBalanceVolume(closeBars({10, 11, 12, 11})).noVolume());
    EXPECT_TRUE(onBalanceVolume(closeBars({10, 11})).total.empty());

    // Every close 0: nothing compared, the extremes keep their starting values.
    const OnBalanceVolume zero = onBalanceVolume(closeBars({0, 0, 0}));
    EXPECT_FALSE(zero.noVolume());
    EXPECT_EQ(obvScale(zero, 0, 100).perUnit, 0.0);

    // One move, then flat: highest equals lowest, so no scale.
    std::vector<ChartBar> once{bar(1, 1, 1), bar(2, 2, 2, 10), bar(2, 2, 2, 10)};
    const OnBalanceVolume moved = onBalanceVolume(once);
    EXPECT_EQ(moved.highest, moved.lowest);
    EXPECT_EQ(obvScale(moved, 0, 100).perUnit, 0.0);
}

TEST(OnBalanceVolume, TotalBeyond32BitsIsAnOverflow)
{
    std::vector<ChartBar> bars{bar(1, 1, 1), bar(2, 2, 2, 2147000000), bar(3, 3, 3, 2147000000)};
    try {
        onBalanceVolume(bars);
        FAIL() << "no overflow";
    } catch (const platform::RuntimeError& e) {
        EXPECT_EQ(e.number(), 6);
    }
}

TEST(OnBalanceVolume, LevelLabelsInTenthsOfThousands)
{
    OnBalanceVolume obv;
    obv.highest = 105000;
    obv.lowest = 95000;
    // Level 0 labels the highest total and 100 the lowest, in units of 10000; the midpoint 100000
    // keeps its point with no digit after it.
    EXPECT_EQ(obvLevelLabel(obv, 0), "10.5k");
    EXPECT_EQ(obvLevelLabel(obv, 50), "10.k");
    EXPECT_EQ(obvLevelLabel(obv, 100), "9.5k");
}

} // namespace
