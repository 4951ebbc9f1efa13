#include "calctest.h"
#include "oscillators/volatility.h"

#include <gtest/gtest.h>

using namespace oscillators;
using calctest::bar;
using painter::ChartBar;

TEST(Volatility, RangeAsAPercentageOfTheClose)
{
    const std::vector<ChartBar> bars = {
        bar(10, 10, 10),      // no range on the first bar: no percentage
        bar(11, 9, 10),       // 20
        bar(12, 9, 0),        // no close: the 20 before
        bar(10, 10, 10),      // no range: 1, outside the extent
        bar(10.5f, 9.5f, 10), // 10
    };
    const VolatilitySeries v = volatility(bars, 2);
    EXPECT_EQ(v.percent.first, 1);
    EXPECT_EQ(v.percent.values, (std::vector<float>{0, 20, 20, 1, 10}));
    EXPECT_EQ(v.high, 20);
    EXPECT_EQ(v.low, 10);
    // The average counts bars with a percentage, so the first falls on bar 2.
    EXPECT_EQ(v.average.first, 2);
    EXPECT_EQ(v.average.values, (std::vector<float>{0, 0, 20, 10.5f, 5.5f}));

    // With a percentage on bar 0 the first average falls on bar N - 1; N = 1 is the bar itself.
    const std::vector<ChartBar> ranged = {bar(11, 9, 10), bar(10.5f, 9.5f, 10)};
    EXPECT_EQ(volatility(ranged, 2).average.first, 1);
    EXPECT_EQ(volatility(ranged, 1).average.values, (std::vector<float>{20, 10}));
}
