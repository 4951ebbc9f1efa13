#include "calctest.h"
#include "oscillators/dmi.h"

#include <gtest/gtest.h>

#include <vector>

using namespace oscillators;
using calctest::bar;
using painter::ChartBar;

namespace {

// Bars 1 to 6 move up twice, down twice, up, then sideways.
std::vector<ChartBar> dmBars()
{
    return {bar(10, 8, 9), bar(12, 9, 11),  bar(13, 10, 12), bar(12, 8, 9),
            bar(11, 7, 8), bar(14, 10, 13), bar(14, 11, 12)};
}

TEST(DirectionalMovement, IndicatorsDxAndAdxByHand)
{
    const DirectionalMovement dm = directionalMovement(dmBars(), 2, 2);
    EXPECT_EQ(dm.n, 2);
    EXPECT_EQ(dm.m, 2);
    // Ratios (+, -): 2/3,0  1/3,0  0,1/2  0,1/4  1/2,0  0,0.
    EXPECT_EQ(dm.plusDI, (std::vector<qint32>{0, 0, 50, 16, 0, 25, 25}));
    EXPECT_EQ(dm.minusDI, (std::vector<qint32>{0, 0, 0, 25, 37, 12, 0}));
    // -9/41 x 100 = -21.95 rounds down to -22 before the sign goes.
    EXPECT_EQ(dm.dx, (std::vector<qint32>{0, 0, 100, 22, 100, 35, 100}));
    // The ADX starts at bar 4 from (22 + 100) / 2 = 61, stored from bar 5:
    // 2/3 x 35 + 1/3 x 61 = 43.67, then 2/3 x 100 + 1/3 x 43.67 = 81.2.
    EXPECT_EQ(dm.adx, (std::vector<qint32>{0, 0, 0, 0, 0, 44, 81}));
    EXPECT_EQ(dm.largestDI, 37.0f);
    EXPECT_EQ(dm.largestADX, 81.0f);
    EXPECT_EQ(dm.smallestADX, 44.0f);

    const DirectionalScale scale = directionalScale(dm, 100, 74);
    EXPECT_FLOAT_EQ(scale.perUnitDI, 0.5f);
    EXPECT_FLOAT_EQ(scale.diY(37), 26.0f);
    EXPECT_FLOAT_EQ(scale.diY(0), 100.0f);
    EXPECT_FLOAT_EQ(scale.adxY(44), 100.0f);
    EXPECT_FLOAT_EQ(scale.adxY(81), 26.0f);
}

TEST(DirectionalMovement, OneBarMovesWithPeriodOne)
{
    struct Case
    {
        const char* what;
        ChartBar before, now;
        qint32 plus, minus;
    };
    const Case cases[] = {
        {"up move", bar(10, 8, 9), bar(12, 9, 11), 66, 0},
        {"down move", bar(10, 8, 9), bar(10, 6, 7), 0, 50},
        {"equal moves", bar(10, 8, 9), bar(11, 7, 9), 0, 0},
        {"inside bar", bar(10, 8, 9), bar(9.5f, 8.6f, 9), 0, 0},
        {"no true range", bar(9, 9, 9), bar(9, 9, 9), 0, 0},
        // Down move 8 (the previous low) over a true range of 9 (the previous close).
        {"zero prices", bar(10, 8, 9), bar(0, 0, 0), 0, 88},
    };
    for (const auto& c : cases) {
        const DirectionalMovement dm = directionalMovement(std::vector{c.before, c.now}, 1, 1);
        ASSERT_EQ(dm.plusDI.size(), 2u) << c.what;
        EXPECT_EQ(dm.plusDI[1], c.plus) << c.what;
        EXPECT_EQ(dm.minusDI[1], c.minus) << c.what;
    }
}

TEST(DirectionalMovement, PeriodsAndShortSeries)
{
    const DirectionalMovement tens = directionalMovement(dmBars(), 0, 0);
    EXPECT_EQ(tens.n, 10);
    EXPECT_EQ(tens.m, 10);
    EXPECT_EQ(tens.largestDI, -100.0f); // fewer than n + 1 bars: no indicator
    EXPECT_TRUE(directionalMovement(dmBars(), -1, 2).plusDI.empty());
    EXPECT_TRUE(directionalMovement(dmBars(), 2, -1).plusDI.empty());
    EXPECT_TRUE(directionalMovement(std::vector{bar(1, 1, 1)}, 2, 2).plusDI.empty());

    // Indicators but no ADX: n + m + 1 bars are not enough.
    const auto bars = dmBars();
    const DirectionalMovement noAdx = directionalMovement(std::span(bars).first(5), 2, 2);
    EXPECT_EQ(noAdx.adx, (std::vector<qint32>(5, 0)));
    EXPECT_EQ(noAdx.largestADX, -100.0f);
    EXPECT_EQ(noAdx.smallestADX, 10000.0f);
}

TEST(DirectionalMovement, FlatPricesHaveNothingToDraw)
{
    const DirectionalMovement dm =
        directionalMovement(std::vector<ChartBar>(15, bar(5, 5, 5)), 2, 2);
    EXPECT_EQ(dm.largestDI, 0.0f);
    EXPECT_EQ(directionalScale(dm, 100, 74).perUnitDI, 0.0f);
    // A band without height has no scale either.
    EXPECT_EQ(directionalScale(directionalMovement(dmBars(), 2, 2), 100, 0).perUnitDI, 0.0f);
}

TEST(DirectionalMovement, SteadyRiseHasAnAdxWithoutRange)
{
    // Each bar one higher with a range of 2: +DI 50, -DI 0, DX and ADX 100 throughout.
    std::vector<ChartBar> bars;
    for (int i = 0; i < 10; ++i) {
        bars.push_back(bar(10.0f + i, 8.0f + i, 9.0f + i));
    }
    const DirectionalMovement dm = directionalMovement(bars, 2, 2);
    EXPECT_EQ(dm.plusDI[9], 50);
    EXPECT_EQ(dm.adx[9], 100);
    const DirectionalScale scale = directionalScale(dm, 100, 50);
    EXPECT_FLOAT_EQ(scale.perUnitDI, 1.0f);
    EXPECT_EQ(scale.perUnitADX, 1.0f); // no ADX range: one unit per pane unit
}

} // namespace
