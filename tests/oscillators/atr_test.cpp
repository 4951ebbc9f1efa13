#include "calctest.h"
#include "oscillators/atr.h"

#include <gtest/gtest.h>

using namespace oscillators;
using calctest::bar;
using calctest::money;
using painter::ChartBar;
using platform::Currency;

TEST(AverageTrueRange, RangesAndTheirAverage)
{
    const std::vector<ChartBar> bars = {
        bar(10, 9, 9.5f),           bar(11, 10, 10.5f), // high - previous close: 1.5
        bar(10.75f, 10.25f, 10.5f),                     // high - low: 0.5
        bar(12, 10.5f, 11.75f),                         // 1.5
        bar(11.75f, 11, 11.5f),                         // previous close - low: 0.75
        bar(11.5f, 11.5f, 11.5f),                       // none: 0
    };
    const AtrSeries a = averageTrueRange(bars, 2);
    EXPECT_EQ(a.trueRange.first, 1);
    EXPECT_EQ(a.trueRange.values, (std::vector<float>{0, 1.5f, 0.5f, 1.5f, 0.75f, 0}));
    EXPECT_EQ(a.rangeHigh, money(1.5));
    EXPECT_EQ(a.rangeLow, money(0.5)); // the 0 takes no part

    // Seed at bar 2 is 1 (not kept); then (previous x 2 + range) / 3 to four decimals.
    EXPECT_EQ(a.average.first, 3);
    const std::vector<Currency> expected = {money(0),      money(0),      money(0),
                                            money(1.1667), money(1.0278), money(0.6852)};
    EXPECT_EQ(a.average.values, expected);
    EXPECT_EQ(a.high, money(1.1667));
    EXPECT_EQ(a.low, money(0.6852));
}

TEST(AverageTrueRange, AnAverageOfZeroStopsTheNextBar)
{
    const std::vector<ChartBar> bars = {
        bar(1, 1, 1), bar(1.0001f, 1, 1), // a range of 0.0001
        bar(1, 1, 1), bar(1, 1, 1),       // none
        bar(2, 1, 1), bar(2, 1, 1),       // 1 each
    };
    // Seed at bar 3: 0.0001 / 3 rounds to 0, so bar 4's 0.25 is not kept; bar 5 is.
    const AtrSeries a = averageTrueRange(bars, 3);
    EXPECT_EQ(a.average.first, 5);
    EXPECT_EQ(a.average.values[4], money(0));
    EXPECT_EQ(a.average.values[5], money(0.4375));
    EXPECT_EQ(a.high, money(0.4375));
    EXPECT_EQ(a.low, money(0.4375));
}
