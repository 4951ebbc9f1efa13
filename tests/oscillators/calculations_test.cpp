/*
 * Runs every indicator through shared checks by way of the Indicator table, where each entry
 * reduces one calculation to an emptiness test and a float Series of what its panel draws. The
 * shared checks cover refused periods, too few bars and zero volumes. Further tests check each
 * indicator's result on flat prices, then how loadedBars cuts the bars at LastIdx and how
 * chosenPeriod picks the daily or weekly setting.
 */
#include "calctest.h"
#include "oscillators/atr.h"
#include "oscillators/calculations.h"
#include "oscillators/coppock.h"
#include "oscillators/elderray.h"
#include "oscillators/macd.h"
#include "oscillators/momentum.h"
#include "oscillators/rsi.h"
#include "oscillators/volatility.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace oscillators;
using calctest::bar;
using calctest::money;
using painter::ChartBar;
using platform::Currency;

namespace {

// Thirty bars that swing up and down, with ranges and volumes.
std::vector<ChartBar> normalBars(qint32 volume = 5000)
{
    std::vector<ChartBar> out;
    const float closes[] = {10.0f, 10.5f, 10.2f, 11.0f, 11.4f, 10.9f, 11.8f, 12.1f, 11.6f, 12.5f,
                            12.2f, 12.9f, 13.4f, 12.8f, 12.3f, 12.7f, 11.9f, 11.5f, 12.0f, 12.6f,
                            13.1f, 13.0f, 13.7f, 14.2f, 13.8f, 14.5f, 14.1f, 14.9f, 15.3f, 14.8f};
    for (const float c : closes) {
        // The high sits 0.3 above and the low 0.4 below each close, so every bar has a range for
        // the true range and volatility.
        out.push_back(bar(c + 0.3f, c - 0.4f, c, volume));
    }
    return out;
}

std::vector<ChartBar> flatBars(int count)
{
    // Identical bars: no range and no change from bar to bar.
    return std::vector<ChartBar>(static_cast<std::size_t>(count), bar(5, 5, 5));
}

// Each indicator by the series its panel is drawn from, for the checks every one must pass.
struct Indicator
{
    std::string name;
    // True when the indicator refuses the input.
    std::function<bool(BarSpan, int)> empty;
    std::function<Series(BarSpan, int)> main; // float view of the series the panel draws
    // With fewest - 1 bars the series has no value; with fewest bars its first value falls on the
    // last bar.
    int fewest;                               // bars needed for a first value with period 3
};

// Keeps `first` and converts each value, so the shared checks compare one type.
Series asFloat(const BarSeries<qint32>& s)
{
    Series out;
    out.first = s.first;
    out.values.assign(s.values.begin(), s.values.end());
    return out;
}

std::vector<Indicator> indicators()
{
    return {
        {"rsi", [](BarSpan b, int p) { return rsi(b, p).empty(); },
         [](BarSpan b, int p) { return rsi(b, p); }, 4},
        {"momentum", [](BarSpan b, int p) { return momentum(b, p).empty(); },
         [](BarSpan b, int p) { return asFloat(momentum(b, p)); }, 4},
        {"rateOfChange", [](BarSpan b, int p) { return rateOfChange(b, p).empty(); },
         [](BarSpan b, int p) { return asFloat(rateOfChange(b, p)); }, 4},
        {"macd", [](BarSpan b, int p) { return macd(b, p, p, p).empty(); },
         [](BarSpan b, int p) { return macd(b, p, p, p).histogram; }, 9},
        {"elderRay", [](BarSpan b, int p) { return elderRay(b, p, false).empty(); },
         [](BarSpan b, int p) { return elderRay(b, p, false).bull; }, 4},
        {"averageTrueRange", [](BarSpan b, int p) { return averageTrueRange(b, p).empty(); },
         [](BarSpan b, int p) {
             const AtrSeries s = averageTrueRange(b, p);
             Series out;
             out.first = s.average.first;
             for (const Currency c : s.average.values) {
                 // The ATR stores Currency amounts, so each is taken through double to float.
                 out.values.push_back(static_cast<float>(c.toDouble()));
             }
             return out;
         },
         5},
        {"volatility", [](BarSpan b, int p) { return volatility(b, p).empty(); },
         [](BarSpan b, int p) { return volatility(b, p).average; }, 3},
        {"coppock", [](BarSpan b, int p) { return coppock(b, p).empty(); },
         [](BarSpan b, int p) { return coppock(b, p).smoothed; }, 4},
    };
}

} // namespace

// ---------------------------------------------------------------------------------------------
// What every indicator does with bad periods, few bars, flat prices and zero volumes

TEST(Indicators, PeriodsBelowOneAreRefused)
{
    const std::vector<ChartBar> bars = normalBars();
    for (const Indicator& ind : indicators()) {
        for (const int period : {0, -1, -32768}) {
            EXPECT_TRUE(ind.empty(bars, period)) << ind.name << " " << period;
        }
        EXPECT_FALSE(ind.empty(bars, 3)) << ind.name;
        // No bars are refused even with a valid period.
        EXPECT_TRUE(ind.empty({}, 3)) << ind.name << " without bars";
    }
    // The table passes one period to all three MACD periods, so the other two are refused here one
    // at a time.
    EXPECT_TRUE(macd(normalBars(), 12, 0, 9).empty());
    EXPECT_TRUE(macd(normalBars(), 12, 26, 0).empty());
}

TEST(Indicators, TooFewBarsGiveNoValue)
{
    const std::vector<ChartBar> all = normalBars();
    // Periods longer than the bars.
    struct Case
    {
        int bars;
        int period;
    };
    const Case cases[] = {{1, 2}, {3, 4}, {5, 40}, {3, 32767}};
    for (const Indicator& ind : indicators()) {
        for (const Case& c : cases) {
            // Too few bars still give one slot per bar, all zero, with `first` at the bar count.
            const Series s = ind.main(BarSpan(all).first(c.bars), c.period);
            ASSERT_EQ(s.values.size(), std::size_t(c.bars)) << ind.name;
            EXPECT_EQ(s.first, c.bars) << ind.name << " " << c.bars << " bars, period " << c.period;
            EXPECT_EQ(s.values, std::vector<float>(c.bars, 0)) << ind.name;
        }
        // With period 3, one bar fewer than the indicator needs gives no value; enough bars
        // give the first value on the last bar.
        const Series short1 = ind.main(BarSpan(all).first(ind.fewest - 1), 3);
        EXPECT_EQ(short1.first, ind.fewest - 1) << ind.name;
        const Series enough = ind.main(BarSpan(all).first(ind.fewest), 3);
        EXPECT_EQ(enough.first, ind.fewest - 1) << ind.name;
    }
}

TEST(Indicators, ZeroVolumesChangeNothing)
{
    const std::vector<ChartBar> with = normalBars(5000);
    const std::vector<ChartBar> without = normalBars(0);
    for (const Indicator& ind : indicators()) {
        const Series a = ind.main(with, 4);
        const Series b = ind.main(without, 4);
        EXPECT_EQ(a.values, b.values) << ind.name;
        EXPECT_EQ(a.first, b.first) << ind.name;
        // Makes sure the two runs compare real values and not two series without any.
        EXPECT_LT(a.first, int(a.values.size())) << ind.name << " has values";
    }
}

TEST(Indicators, FlatPrices)
{
    const std::vector<ChartBar> flat = flatBars(20);

    // No fall in any window: no RSI at all.
    EXPECT_EQ(rsi(flat, 5).first, 20);

    for (const SwingSeries& s : {momentum(flat, 5), rateOfChange(flat, 5)}) {
        // Values start at the period's bar and are all zero, so the largest and smallest are both
        // 0.
        EXPECT_EQ(s.first, 5);
        EXPECT_EQ(s.values, std::vector<qint32>(20, 0));
        EXPECT_EQ(s.largest, 0);
        EXPECT_EQ(s.smallest, 0);
    }

    const MacdSeries m = macd(flat, 3, 5, 2);
    EXPECT_EQ(m.histogram.first, 9);
    EXPECT_EQ(m.histogramMax, 0.0f);
    EXPECT_EQ(m.histogramMin, 0.0f);
    EXPECT_EQ(m.classicFast.values, std::vector<float>(20, 0)); // a MACD of 0 is no point
    EXPECT_EQ(m.classicSignal.values, std::vector<float>(20, 0));

    const ElderRaySeries e = elderRay(flat, 4, false);
    EXPECT_FLOAT_EQ(e.average.values[19], 5);
    EXPECT_EQ(e.bull.values, std::vector<float>(20, 0));
    EXPECT_EQ(e.bullMax - e.bullMin, 0.0f);
    EXPECT_EQ(e.bearMax - e.bearMin, 0.0f);

    // No range anywhere: no true range counts and no average is ever kept.
    const AtrSeries a = averageTrueRange(flat, 3);
    EXPECT_EQ(a.trueRange.values, std::vector<float>(20, 0));
    // With no range recorded, the high and low keep their starting extremes, the high below the
    // low.
    EXPECT_EQ(a.rangeHigh, money(-100000));
    EXPECT_EQ(a.rangeLow, money(100000));
    EXPECT_EQ(a.average.first, 20);
    EXPECT_EQ(a.high, money(-100000));
    EXPECT_EQ(a.low, money(100000));

    // Bars without range count as 1 per cent, except the first, which has none.
    const VolatilitySeries v = volatility(flat, 3);
    // Bar 0 has no previous close; from bar 1 every flat bar counts as 1 per cent, so the 3-bar
    // average from bar 3 is 1.
    EXPECT_EQ(v.percent.first, 1);
    EXPECT_EQ(v.percent.values[0], 0.0f);
    EXPECT_EQ(v.percent.values[1], 1.0f);
    // The high and low keep their starting extremes even though the percentages are 1.
    EXPECT_EQ(v.high, -100000.0f);
    EXPECT_EQ(v.low, 100000.0f);
    EXPECT_EQ(v.average.first, 3);
    EXPECT_FLOAT_EQ(v.average.values[19], 1);

    const CoppockSeries c = coppock(flat, 4);
    EXPECT_EQ(c.smoothed.first, 4);
    EXPECT_EQ(c.smoothed.values, std::vector<float>(20, 0));
    // The zeros of the smoothed series count, so the high and low are both 0.
    EXPECT_EQ(c.high, 0.0f);
    EXPECT_EQ(c.low, 0.0f);
}

TEST(Indicators, LoadedBarsStopAtLastIdx)
{
    painter::PainterState state;
    // A default state has no bars.
    EXPECT_TRUE(loadedBars(state).empty());
    state.Bars = normalBars();
    state.LastIdx = 4;
    EXPECT_EQ(loadedBars(state).size(), 5u);
    // The same data pointer: the result views the stored bars rather than copying them.
    EXPECT_EQ(loadedBars(state).data(), state.Bars.data());
    state.LastIdx = 99; // never past the bars there are
    EXPECT_EQ(loadedBars(state).size(), 30u);
    state.LastIdx = -1;
    EXPECT_TRUE(loadedBars(state).empty());
}

// ---------------------------------------------------------------------------------------------
// The period a painter works with

TEST(OscPeriod, DailySettingOnDailyChartsOnlyAndNegativeCountsAsUnset)
{
    struct Case
    {
        const char* period;
        qint16 daily, weekly, expected;
    };
    // A space-padded "A" still counts as daily; "W" and "M" use the weekly setting; a negative
    // setting gives 0.
    const Case cases[] = {
        {"A", 14, 20, 14}, {" A ", 14, 20, 14}, {"W", 14, 20, 20},
        {"M", 14, 20, 20}, {"A", -3, 20, 0},    {"W", 14, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(chosenPeriod(QString::fromLatin1(c.period), c.daily, c.weekly), c.expected)
            << c.period << " " << c.daily << " " << c.weekly;
    }
}
