#include "oscillators/averages.h"
#include "oscillators/macd.h"

#include "platform/errors.h"

#include "support/testutil.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>

using namespace oscillators;
using painter::ChartBar;
using platform::Currency;

using testutil::errorOf;

namespace {

ChartBar bar(float high, float low, float close, qint32 volume = 5000)
{
    ChartBar b;
    b.BarDate = QStringLiteral("20240102");
    b.Open = close;
    b.High = high;
    b.Low = low;
    b.Close = close;
    b.Volume = volume;
    return b;
}

// Bars whose high and low are the close.
std::vector<ChartBar> closeBars(std::initializer_list<float> closes)
{
    std::vector<ChartBar> out;
    for (const float c : closes) {
        out.push_back(bar(c, c, c));
    }
    return out;
}

// Thirty bars that swing up and down, with ranges and volumes.
std::vector<ChartBar> normalBars(qint32 volume = 5000)
{
    std::vector<ChartBar> out;
    const float closes[] = {10.0f, 10.5f, 10.2f, 11.0f, 11.4f, 10.9f, 11.8f, 12.1f, 11.6f, 12.5f,
                            12.2f, 12.9f, 13.4f, 12.8f, 12.3f, 12.7f, 11.9f, 11.5f, 12.0f, 12.6f,
                            13.1f, 13.0f, 13.7f, 14.2f, 13.8f, 14.5f, 14.1f, 14.9f, 15.3f, 14.8f};
    for (const float c : closes) {
        out.push_back(bar(c + 0.3f, c - 0.4f, c, volume));
    }
    return out;
}

std::vector<ChartBar> flatBars(int count)
{
    return std::vector<ChartBar>(static_cast<std::size_t>(count), bar(5, 5, 5));
}

Currency money(double v)
{
    return Currency(v);
}

// Each indicator by the series its panel is drawn from, for the checks every one must pass.
struct Indicator
{
    std::string name;
    std::function<bool(BarSpan, int)> empty;
    std::function<Series(BarSpan, int)> main; // float view of the series the panel draws
    int fewest;                               // bars needed for a first value with period 3
};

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
// Averages

TEST(Averages, ExponentialStartsWithTheMeanAtItsSeed)
{
    const std::vector<float> source = {1, 2, 3, 5, 9, 1};
    const Series s = exponentialAverage(source, 3, 2); // k = 0.5
    EXPECT_EQ(s.first, 2);
    EXPECT_EQ(s.values, (std::vector<float>{0, 0, 2, 3.5f, 6.25f, 3.625f}));

    // A seed further on takes the mean of the values ending there.
    const Series later = exponentialAverage(source, 3, 4);
    EXPECT_EQ(later.first, 4);
    EXPECT_FLOAT_EQ(later.values[4], 17.0f / 3.0f);
    EXPECT_EQ(later.values[3], 0.0f);
}

TEST(Averages, BadPeriodsAndSeedsAreRefused)
{
    const std::vector<float> source = {1, 2, 3};
    EXPECT_TRUE(exponentialAverage(source, 0, 2).empty());
    EXPECT_TRUE(exponentialAverage(source, -1, 2).empty());
    EXPECT_TRUE(exponentialAverage(source, 3, 1).empty()); // seed before a full window
    EXPECT_TRUE(simpleAverage(source, 0).empty());

    const Series pastEnd = exponentialAverage(source, 2, 5);
    EXPECT_EQ(pastEnd.first, 3);
    EXPECT_EQ(pastEnd.values, (std::vector<float>{0, 0, 0}));
    const Series tooLong = simpleAverage(source, 4);
    EXPECT_EQ(tooLong.first, 3);
    EXPECT_FALSE(tooLong.hasValue(2));
}

TEST(Averages, SimpleAverageOfTheLastValues)
{
    const std::vector<float> source = {1, 2, 4, 8};
    const Series s = simpleAverage(source, 2);
    EXPECT_EQ(s.first, 1);
    EXPECT_EQ(s.values, (std::vector<float>{0, 1.5f, 3, 6}));
    EXPECT_TRUE(s.hasValue(1));
    EXPECT_FALSE(s.hasValue(0));
}

TEST(Averages, WindowsAverageWhatWasFed)
{
    AverageWindow values(3);
    EXPECT_FALSE(values.add(1));
    EXPECT_FALSE(values.add(2));
    EXPECT_TRUE(values.add(6));
    EXPECT_FLOAT_EQ(values.mean(), 3);
    EXPECT_TRUE(values.add(10)); // 1 leaves
    EXPECT_FLOAT_EQ(values.mean(), 6);

    // Plotted positions: the mean is rounded halves to even.
    struct Case
    {
        std::vector<qint32> ys;
        qint32 mean;
    };
    const Case cases[] = {
        {{1, 2}, 2}, {{2, 3}, 2}, {{-1, -2}, -2}, {{10, 11, 13}, 12}, {{7, 100, 1, 2}, 2}};
    for (const Case& c : cases) {
        PositionAverage window(2);
        for (const qint32 y : c.ys) {
            window.add(y);
        }
        ASSERT_TRUE(window.full());
        EXPECT_EQ(window.mean(), c.mean) << c.ys.front() << "," << c.ys.back();
    }
}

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
        EXPECT_TRUE(ind.empty({}, 3)) << ind.name << " without bars";
    }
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
        EXPECT_LT(a.first, int(a.values.size())) << ind.name << " has values";
    }
}

TEST(Indicators, FlatPrices)
{
    const std::vector<ChartBar> flat = flatBars(20);

    // No fall in any window: no RSI at all.
    EXPECT_EQ(rsi(flat, 5).first, 20);

    for (const SwingSeries& s : {momentum(flat, 5), rateOfChange(flat, 5)}) {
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
    EXPECT_EQ(a.rangeHigh, money(-100000));
    EXPECT_EQ(a.rangeLow, money(100000));
    EXPECT_EQ(a.average.first, 20);
    EXPECT_EQ(a.high, money(-100000));
    EXPECT_EQ(a.low, money(100000));

    // Bars without range count as 1 per cent, except the first, which has none.
    const VolatilitySeries v = volatility(flat, 3);
    EXPECT_EQ(v.percent.first, 1);
    EXPECT_EQ(v.percent.values[0], 0.0f);
    EXPECT_EQ(v.percent.values[1], 1.0f);
    EXPECT_EQ(v.high, -100000.0f);
    EXPECT_EQ(v.low, 100000.0f);
    EXPECT_EQ(v.average.first, 3);
    EXPECT_FLOAT_EQ(v.average.values[19], 1);

    const CoppockSeries c = coppock(flat, 4);
    EXPECT_EQ(c.smoothed.first, 4);
    EXPECT_EQ(c.smoothed.values, std::vector<float>(20, 0));
    EXPECT_EQ(c.high, 0.0f);
    EXPECT_EQ(c.low, 0.0f);
}

TEST(Indicators, LoadedBarsStopAtLastIdx)
{
    painter::PainterState state;
    EXPECT_TRUE(loadedBars(state).empty());
    state.Bars = normalBars();
    state.LastIdx = 4;
    EXPECT_EQ(loadedBars(state).size(), 5u);
    EXPECT_EQ(loadedBars(state).data(), state.Bars.data());
    state.LastIdx = 99; // never past the bars there are
    EXPECT_EQ(loadedBars(state).size(), 30u);
    state.LastIdx = -1;
    EXPECT_TRUE(loadedBars(state).empty());
}

// ---------------------------------------------------------------------------------------------
// Hand-computed values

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

TEST(Macd, SeededAveragesOfTheCloses)
{
    // p1 1 (k 1), p2 3 and p3 3 (k 0.5): every step exact.
    const MacdSeries m = macd(closeBars({4, 2, 6, 4, 8, 2, 10, 12, 6}), 1, 3, 3);
    EXPECT_EQ(m.fast.first, 0);
    EXPECT_EQ(m.fast.values, (std::vector<float>{4, 2, 6, 4, 8, 2, 10, 12, 6}));
    EXPECT_EQ(m.slow.first, 3); // seeded with bars 1 to 3, not 0 to 2
    EXPECT_EQ(m.slow.values, (std::vector<float>{0, 0, 0, 4, 6, 4, 7, 9.5f, 7.75f}));
    EXPECT_EQ(m.macd.first, 3);
    EXPECT_EQ(m.macd.values, (std::vector<float>{0, 0, 0, 0, 2, -2, 3, 2.5f, -1.75f}));
    EXPECT_EQ(m.signal.first, 6); // seeded with the MACD of bars 4 to 6
    EXPECT_EQ(m.signal.values, (std::vector<float>{0, 0, 0, 0, 0, 0, 1, 1.75f, 0}));
    EXPECT_EQ(m.histogram.first, 6);
    EXPECT_EQ(m.histogram.values, (std::vector<float>{0, 0, 0, 0, 0, 0, 2, 0.75f, -1.75f}));
    EXPECT_EQ(m.histogramMax, 2); // the smaller side mirrors the larger
    EXPECT_EQ(m.histogramMin, -2);

    // Classic lines: no point where the MACD (bar 3) or the signal (bar 8) is 0.
    EXPECT_EQ(m.classicFast.first, 3);
    EXPECT_EQ(m.classicFast.values, (std::vector<float>{0, 0, 0, 0, 8, 2, 10, 12, 6}));
    EXPECT_EQ(m.classicSignal.first, 6);
    EXPECT_EQ(m.classicSignal.values, (std::vector<float>{0, 0, 0, 0, 0, 0, 8, 11.25f, 0}));
}

TEST(Macd, UsualSettingsStartWhereThePanelsDo)
{
    std::vector<ChartBar> bars;
    for (int i = 0; i < 60; ++i) {
        bars.push_back(bar(0, 0, 10.0f + float(i % 7) * 0.25f));
    }
    const MacdSeries m = macd(bars, 12, 26, 9);
    EXPECT_EQ(m.fast.first, 11);
    EXPECT_EQ(m.macd.first, 37);
    EXPECT_EQ(m.signal.first, 46);
    float sum = 0;
    for (int i = 38; i <= 46; ++i) {
        sum = sum + m.macd.values[i];
    }
    EXPECT_EQ(m.signal.values[46], sum / 9);
    EXPECT_GT(m.histogramMax, 0);
    EXPECT_EQ(m.histogramMin, -m.histogramMax);

    // Fewer than p1 + p2 + p3 bars: a MACD but no histogram.
    const MacdSeries few = macd(std::span(bars).first(46), 12, 26, 9);
    EXPECT_EQ(few.macd.first, 37);
    EXPECT_EQ(few.histogram.first, 46);
    EXPECT_EQ(few.histogramMax, 0.0f);
    EXPECT_EQ(few.histogramMin, 0.0f);
}

TEST(ElderRay, PowersAroundTheAverage)
{
    std::vector<ChartBar> bars;
    for (const float c : {4.0f, 2.0f, 6.0f, 4.0f, 8.0f}) {
        bars.push_back(bar(c + 1, c - 1, c));
    }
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
