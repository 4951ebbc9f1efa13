#include "calctest.h"
#include "oscillators/rsi.h"

#include <gtest/gtest.h>

using namespace oscillators;
using calctest::closeBars;
using painter::ChartBar;

TEST(Rsi, WindowsOfChangesBeforeTheBar)
{
    struct Case
    {
        const char* what;
        std::vector<ChartBar> bars;
        int period;
        int first;
        std::vector<float> values;
    };
    const Case cases[] = {
        // Bar 3: +1 -1 gives 50; bar 4: -1 +0.5 gives 33.3; bar 5: no fall, repeats.
        {"mixed",
         closeBars({10, 11, 10, 10.5f, 12, 11}),
         3,
         3,
         {0, 0, 0, 50, 100.0f / 3, 100.0f / 3}},
        // Each window one change: rises keep the height of the fall before them (0).
        {"period 2", closeBars({1, 2, 3, 2, 3, 4}), 2, 4, {0, 0, 0, 0, 0, 0}},
        // A zero close: the fall into it is the whole earlier close, the pair after it skipped.
        {"zero close", closeBars({10, 0, 5, 4, 6}), 3, 3, {0, 0, 0, 0, 0}},
        // A period of 1 has no change in its window.
        {"period 1", closeBars({3, 1, 2, 1}), 1, 4, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        const Series s = rsi(c.bars, c.period);
        EXPECT_EQ(s.first, c.first) << c.what;
        ASSERT_EQ(s.values.size(), c.values.size()) << c.what;
        for (std::size_t i = 0; i < c.values.size(); ++i) {
            EXPECT_FLOAT_EQ(s.values[i], c.values[i]) << c.what << " bar " << i;
        }
    }
}

TEST(Rsi, TheBarsOwnChangeIsLeftOut)
{
    // Bar 4 (period 4) sees 11 -> 10.5 -> 11.5 -> 11: rises 1, falls 1; its own rise to 12 is
    // not in it. Bar 5 sees 10.5 -> 11.5 -> 11 -> 12: rises 2, falls 0.5.
    const Series s = rsi(closeBars({11, 10.5f, 11.5f, 11, 12, 13}), 4);
    EXPECT_EQ(s.first, 4);
    EXPECT_FLOAT_EQ(s.values[4], 50);
    EXPECT_FLOAT_EQ(s.values[5], 80);
}
