#include "calctest.h"
#include "oscillators/coppock.h"

#include <gtest/gtest.h>

using namespace oscillators;
using calctest::closeBars;
using painter::ChartBar;

TEST(Coppock, SmoothedSumOfTwoRatesOfChange)
{
    // n 2: bar 3 175 (150 + 25), bar 4 -20, bar 5 160; k 2/3, rounded at every bar.
    const CoppockSeries c = coppock(closeBars({1, 2, 4, 5, 4, 8}), 2);
    EXPECT_EQ(c.change.first, 3);
    EXPECT_EQ(c.change.values, (std::vector<float>{0, 0, 0, 175, -20, 160}));
    EXPECT_EQ(c.smoothed.first, 2);
    EXPECT_EQ(c.smoothed.values, (std::vector<float>{0, 0, 0, 117, 26, 115}));
    EXPECT_EQ(c.high, 117);
    EXPECT_EQ(c.low, 0); // bar 2's 0 counts

    // n 1: the one-bar rate of change, rounded.
    const CoppockSeries one = coppock(closeBars({1, 2, 3, 1.5f}), 1);
    EXPECT_EQ(one.smoothed.values, (std::vector<float>{0, 0, 50, -50}));

    // A zero close among the three read gives no change, and the average decays.
    const CoppockSeries gap = coppock(closeBars({1, 2, 4, 5, 0, 8, 10}), 2);
    EXPECT_EQ(gap.change.values[4], 0.0f);
    EXPECT_EQ(gap.change.values[5], 0.0f); // the close one bar back is 0
    EXPECT_EQ(gap.smoothed.values[4], 39.0f);
    EXPECT_EQ(gap.smoothed.values[5], 13.0f);
}

TEST(Coppock, AveragesBeyond16BitsStillCount)
{
    // From 0.01 to 100 in one bar: about 1,000,000 per cent.
    const CoppockSeries c = coppock(closeBars({1, 0.01f, 0.01f, 100}), 1);
    EXPECT_GT(c.smoothed.values[3], 32767.0f);
    EXPECT_EQ(c.high, c.smoothed.values[3]);
}
