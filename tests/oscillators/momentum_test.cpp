#include "calctest.h"
#include "oscillators/momentum.h"
#include "support/testutil.h"

#include <gtest/gtest.h>

using namespace oscillators;
using calctest::closeBars;
using painter::ChartBar;
using testutil::errorOf;

TEST(Swing, MomentumInHundredths)
{
    // 1.50 to 1.75 gives 25; a zero close repeats the value before; values start after bar p.
    const SwingSeries s = momentum(closeBars({1.0f, 1.5f, 1.2f, 1.75f, 0, 1.1f}), 2);
    EXPECT_EQ(s.first, 2);
    EXPECT_EQ(s.values, (std::vector<qint32>{0, 0, 0, 25, 25, -65}));
    EXPECT_EQ(s.largest, 65);
    EXPECT_EQ(s.smallest, -65);

    // Halves go to the even neighbour; the range mirrors the larger side.
    const SwingSeries h = momentum(closeBars({2, 2, 2.125f, 2.375f}), 1);
    EXPECT_EQ(h.values, (std::vector<qint32>{0, 0, 12, 25}));
    const SwingSeries r = momentum(closeBars({2, 2, 2, 2.375f, 2}), 2);
    EXPECT_EQ(r.values, (std::vector<qint32>{0, 0, 0, 38, 0}));
    EXPECT_EQ(r.largest, 38);
    EXPECT_EQ(r.smallest, -38);
}

TEST(Swing, RateOfChangeOnTheLaterClose)
{
    const SwingSeries s = rateOfChange(closeBars({2, 2, 1, 2, 0.01f}), 1);
    EXPECT_EQ(s.first, 1);
    // A fall 2 -> 1 gives -100, a rise 1 -> 2 gives 50; 2 -> 0.01 needs more than 16 bits.
    EXPECT_EQ(s.values, (std::vector<qint32>{0, 0, -100, 50, -19900}));
    EXPECT_EQ(s.largest, 19900);
    EXPECT_EQ(s.smallest, -19900);
}

TEST(Swing, ValuesBeyond32BitsRaiseOverflow)
{
    EXPECT_EQ(errorOf([] { momentum(closeBars({1, 1, 1.0e8f}), 1); }), 6);
    EXPECT_EQ(errorOf([] { rateOfChange(closeBars({1, 1.0e8f, 1.0e-3f}), 1); }), 6);
}
