#include "calctest.h"
#include "oscillators/stochastic.h"

#include <gtest/gtest.h>

#include <vector>

using namespace oscillators;
using calctest::bar;
using calctest::closeBars;
using painter::ChartBar;

namespace {

std::vector<ChartBar> stochBars()
{
    return {bar(10, 8, 9), bar(11, 9, 10),  bar(12, 10, 11),
            bar(12, 9, 9), bar(13, 11, 13), bar(13, 11, 12)};
}

TEST(Stochastic, ValuesByHand)
{
    // K = 3, D = 2. Bar 4: 13..9, close 13; bar 5: 13..9, close 12. The pair windows:
    // (4, 4) after a zero pair, then (4, 4) and (3, 4): 87.5 rounds to 88.
    const StochasticSeries fast = stochasticValues(stochBars(), 4, 3, 2, false, false);
    EXPECT_EQ(fast.first, 4);
    EXPECT_EQ(fast.raw, (std::vector<qint32>{0, 0, 0, 0, 100, 75}));
    EXPECT_EQ(fast.smooth, (std::vector<qint32>{0, 0, 0, 0, 100, 88}));
    EXPECT_EQ(fast.average, (std::vector<qint32>(6, 0)));

    const StochasticSeries slow = stochasticValues(stochBars(), 4, 3, 2, true, false);
    EXPECT_EQ(slow.average, (std::vector<qint32>{0, 0, 0, 0, 50, 94}));

    const StochasticSeries reversed = stochasticValues(stochBars(), 4, 3, 2, false, true);
    EXPECT_EQ(reversed.raw, (std::vector<qint32>{0, 0, 0, 0, 0, 25}));
    EXPECT_EQ(reversed.smooth, (std::vector<qint32>{0, 0, 0, 0, 0, 12}));
}

TEST(Stochastic, WindowCases)
{
    struct Case
    {
        const char* what;
        std::vector<ChartBar> bars;
        qint16 recordType;
        qint32 raw;
    };
    const Case cases[] = {
        {"closes only for record types 1 to 3",
         {bar(20, 1, 10), bar(20, 1, 12), bar(20, 1, 11)},
         3,
         50},
        {"highs and lows of 0 fall back to the close",
         {bar(0, 0, 10), bar(12, 10, 11), bar(14, 12, 13)},
         4,
         75},
        {"a window of zeros gives 100 for a close of 0", closeBars({0, 0, 0}), 4, 100},
        {"no range: (close - lowest) x 100", closeBars({7, 7, 7}), 2, 0},
    };
    for (const auto& c : cases) {
        // The window is the case's three bars, after a bar 0 that takes no part.
        std::vector<ChartBar> bars{bar(99, 1, 50)};
        bars.insert(bars.end(), c.bars.begin(), c.bars.end());
        const StochasticSeries s = stochasticValues(bars, c.recordType, 2, 0, false, false);
        EXPECT_EQ(s.raw.back(), c.raw) << c.what;
        EXPECT_EQ(s.smooth.back(), 0) << c.what; // no second period
    }
}

TEST(Stochastic, PeriodsAndShortSeries)
{
    EXPECT_TRUE(stochasticValues(stochBars(), 4, 0, 2, false, false).raw.empty());
    EXPECT_TRUE(stochasticValues(stochBars(), 4, -1, 2, false, false).raw.empty());
    EXPECT_TRUE(stochasticValues(stochBars(), 4, 3, -1, false, false).raw.empty());
    const StochasticSeries shortSeries = stochasticValues(stochBars(), 4, 5, 2, false, false);
    EXPECT_EQ(shortSeries.first, 6); // LastIdx not above K: nothing computed
    EXPECT_EQ(shortSeries.raw, (std::vector<qint32>(6, 0)));
}

TEST(Stochastic, ScaleOfThePane)
{
    const StochasticScale fresh = stochasticScale(144);
    EXPECT_EQ(fresh.oscTop, 2);
    EXPECT_EQ(fresh.oscBottom, 141);
    EXPECT_EQ(fresh.base, 121);
    EXPECT_EQ(fresh.range, 99);
    struct Level
    {
        int value;
        qint16 y;
    };
    for (const Level l : {Level{0, 121}, Level{100, 22}, Level{25, 96}, Level{75, 47},
                          Level{10, 111}, Level{20, 101}, Level{90, 32}}) {
        EXPECT_EQ(fresh.levelY(l.value), l.y) << l.value;
    }
    // 50 units lie 49.500002 pane units up with the single-precision factor: y 71, not 72.
    EXPECT_EQ(fresh.pointY(50), 71);
    EXPECT_EQ(fresh.pointY(100), 22);

    const StochasticScale tall = stochasticScale(175);
    EXPECT_EQ(tall.oscTop, 3);
    EXPECT_EQ(tall.oscBottom, 171);
    EXPECT_FALSE(stochasticScale(30).valid()); // too low for a band
}

TEST(Stochastic, PointsKeepTheirValueUntilComputed)
{
    const StochasticSeries slow = stochasticValues(stochBars(), 4, 3, 2, true, false);
    const StochasticPoints p = stochasticPoints(slow, stochasticScale(144));
    EXPECT_EQ(p.y1, (std::vector<qint32>{0, 0, 0, 0, 22, 47}));
    EXPECT_EQ(p.y2, (std::vector<qint32>{0, 0, 0, 0, 22, 34}));
    EXPECT_EQ(p.y3, (std::vector<qint32>{0, 0, 0, 0, 71, 28}));
}

// A smoothed line rising above the 90 level, falling back, dropping below 20 and coming back.
StochasticSeries zoneSeries(qint16 p2, bool slow)
{
    StochasticSeries s;
    s.p1 = 1;
    s.p2 = p2;
    s.slow = slow;
    s.first = 2;
    s.smooth = {0, 0, 50, 95, 92, 80, 10, 15, 50, 50};
    s.raw.assign(s.smooth.size(), 0);
    s.average.assign(s.smooth.size(), 0);
    return s;
}

TEST(Stochastic, RmZonesAndSignals)
{
    const StochasticScale scale = stochasticScale(144);
    const StochasticSeries fast = zoneSeries(1, false);
    const RmZones zones = rmZones(fast, stochasticPoints(fast, scale), scale);
    // Bar 2 has no point before it; 95 and 92 lie above the 90 level (y below 32), 10 and 15
    // more than 3 units below the 20 level (y above 104).
    EXPECT_EQ(zones.zone, (std::vector<qint16>{0, 0, 0, 1, 1, 2, 3, 3, 2, 2}));
    EXPECT_EQ(zones.marks,
              (std::vector<RmSignal>{{5, RmSignalKind::Sell}, {8, RmSignalKind::Buy}}));

    // The slow line takes zones only after bar P1 + P2.
    const StochasticSeries slow = zoneSeries(2, true);
    const RmZones slowZones = rmZones(slow, stochasticPoints(slow, scale), scale);
    EXPECT_EQ(slowZones.zone, (std::vector<qint16>{0, 0, 0, 0, 1, 2, 3, 3, 2, 2}));

    const StochasticSeries noD = zoneSeries(0, false);
    EXPECT_TRUE(rmZones(noD, stochasticPoints(noD, scale), scale).marks.empty());
}

TEST(Stochastic, LowerZoneStartsMoreThanThreeUnitsBelowTheTwentyLevel)
{
    const StochasticScale scale = stochasticScale(144);
    StochasticSeries s = zoneSeries(1, false);
    s.smooth = {0, 0, 50, 17, 16};
    s.raw.assign(5, 0);
    s.average.assign(5, 0);
    // 17 lies at y 104 (20 level 101 + 3): still zone 2; 16 at y 105: zone 3.
    EXPECT_EQ(rmZones(s, stochasticPoints(s, scale), scale).zone,
              (std::vector<qint16>{0, 0, 0, 2, 3}));
}

} // namespace
