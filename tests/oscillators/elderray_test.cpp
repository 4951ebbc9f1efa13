/*
 * Tests elderRay on five bars whose highs and lows lie one above and below the close. It checks
 * three cases: full bars, closes only, and a period that leaves no bar with power.
 */
#include "calctest.h"
#include "oscillators/elderray.h"

#include <gtest/gtest.h>

using namespace oscillators;
using calctest::bar;
using painter::ChartBar;

TEST(ElderRay, PowersAroundTheAverage)
{
    std::vector<ChartBar> bars;
    for (const float c : {4.0f, 2.0f, 6.0f, 4.0f, 8.0f}) {
        bars.push_back(bar(c + 1, c - 1, c));
    }
    // The average is seeded at bar 2 with the mean of 4, 2 and 6, then moves half-way to each
    // close: 4, then 6. Bar 4's bull power is its high 9 less 6, and its bear power its low 7 less
    // 6.
    const ElderRaySeries e = elderRay(bars, 3, false); // k 0.5
    EXPECT_EQ(e.average.first, 2);
    EXPECT_EQ(e.average.values, (std::vector<float>{0, 0, 4, 4, 6}));
    EXPECT_EQ(e.bull.first, 3);
    EXPECT_EQ(e.bull.values, (std::vector<float>{0, 0, 0, 1, 3}));
    EXPECT_EQ(e.bear.values, (std::vector<float>{0, 0, 0, -1, 1}));
    EXPECT_EQ(e.bullMax, 3);
    EXPECT_EQ(e.bullMin, -3);
    EXPECT_EQ(e.bearMax, 1);
    EXPECT_EQ(e.bearMin, -1);

    // Closes only: both powers are the close less the average.
    const ElderRaySeries c = elderRay(bars, 3, true);
    EXPECT_EQ(c.bull.values, (std::vector<float>{0, 0, 0, 0, 2}));
    EXPECT_EQ(c.bear.values, c.bull.values);

    // No power at all: the extents keep their start values.
    const ElderRaySeries none = elderRay(bars, 5, false);
    EXPECT_EQ(none.bull.first, 5);
    EXPECT_EQ(none.bullMax, -1000);
    EXPECT_EQ(none.bullMin, 1000);
    EXPECT_EQ(none.bearMax, -1000);
    EXPECT_EQ(none.bearMin, 1000);
}
