// The indicators that work window by window in one pass (window sums side by side, queues for
// the window's extremes, rings for the smoothing) give, value for value and bit for bit, what
// the plain loop over every window gives, over a long generated series with the awkward prices
// data files hold: closes, highs and lows of 0, flat runs, prices above 100,000, negative
// totals, and highs and lows that are not numbers.
#include "oscillators/atr.h"
#include "oscillators/averages.h"
#include "oscillators/momentum.h"
#include "oscillators/rsi.h"
#include "oscillators/stochastic.h"
#include "oscillators/volatility.h"
#include "oscillators/williams.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <deque>
#include <limits>
#include <optional>

#include <gtest/gtest.h>

using namespace oscillators;
using painter::ChartBar;

namespace {

// A quiet NaN: every ordered comparison with it is false, so in the plain loops it never becomes a
// window's highest or lowest value.
constexpr float NotANumber = std::numeric_limits<float>::quiet_NaN();

// Ten thousand bars: a random walk of two-decimal prices with the awkward ones mixed in.
std::vector<ChartBar> generatedBars(bool withNaNs)
{
    // A fixed seed of 77 and a fixed step make the series the same on every run, so a bar number
    // reported in a failure can be reproduced.
    std::vector<ChartBar> bars(10000);
    std::uint64_t state = 77;
    // next(below) advances the generator and maps its bits from bit 33 up into 0 to below - 1.
    const auto next = [&](int below) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return int((state >> 33) % std::uint64_t(below));
    };
    float close = 20;
    for (std::size_t i = 0; i < bars.size(); ++i) {
        ChartBar& b = bars[i];
        // Bars 650 to 689 of every 700 copy the bar before, volume included, giving 40-bar runs
        // with no range and no change; i - 1 is valid because i is at least 650 here.
        if (i % 700 >= 650 && i % 700 < 690) {
            b = bars[i - 1]; // a flat run: no range, no change
            continue;
        }
        // The close moves by -0.40 to +0.40 per bar and never goes below 1; high and low sit up to
        // 0.29 away, and the low is held at 0.5 or above.
        close = std::max(1.0f, close + float(next(81) - 40) / 100.0f);
        b.Open = close;
        b.Close = close;
        b.High = close + float(next(30)) / 100.0f;
        b.Low = std::max(0.5f, close - float(next(30)) / 100.0f);
        // The offset is added after the low's floor, so these bars lie above 150000, past the
        // 100000 that the plain stochastic and %R loops start their lowest from.
        if (i >= 4000 && i < 4300) { // above 100,000
            b.High += 150000;
            b.Low += 150000;
            b.Close += 150000;
        }
        // Negating reverses the order, so the low also drops one further: a high of 20.2 and a low
        // of 19.9 become a high of -20.2 and a low of -20.9, which keeps the low under the high.
        if (i >= 6000 && i < 6200) { // an advance/decline total below 0
            b.High = -b.High;
            b.Low = -b.Low - 1;
            b.Close = -b.Close;
        }
        // These three draws are made on every bar, hit or miss, so zero closes, highs and lows
        // also land inside the lifted and negated stretches.
        if (next(97) == 0) {
            b.Close = 0;
        }
        if (next(89) == 0) {
            b.High = 0;
        }
        if (next(83) == 0) {
            b.Low = 0;
        }
        // These draws happen only when withNaNs is set, so the two series take different random
        // sequences from the first bar's NaN checks on; they are separate walks, not one walk with
        // NaNs added.
        if (withNaNs && next(101) == 0) {
            b.High = NotANumber;
        }
        if (withNaNs && next(103) == 0) {
            b.Low = NotANumber;
        }
        b.Volume = 1000 + next(5000);
    }
    return bars;
}

const std::vector<ChartBar>& prices()
{
    // Built on first use and kept for the whole test program, so every test compares against the
    // same ten thousand bars.
    static const std::vector<ChartBar> bars = generatedBars(false);
    return bars;
}

const std::vector<ChartBar>& pricesWithNaNs()
{
    static const std::vector<ChartBar> bars = generatedBars(true);
    return bars;
}

std::uint32_t bits(float v)
{
    // Comparing bit patterns makes identical NaNs equal and tells 0 from -0, which == would not.
    return std::bit_cast<std::uint32_t>(v);
}

void expectSameFloats(const std::vector<float>& ours, const std::vector<float>& plain,
                      const std::string& what)
{
    ASSERT_EQ(ours.size(), plain.size()) << what;
    int differences = 0;
    // At most five mismatches are reported for each series, so a difference that repeats on every
    // bar does not flood the output.
    for (std::size_t i = 0; i < ours.size() && differences < 5; ++i) {
        if (bits(ours[i]) != bits(plain[i])) {
            ADD_FAILURE() << what << ": bar " << i << " gives " << ours[i] << ", the plain loop "
                          << plain[i];
            ++differences;
        }
    }
}

template <class T>
void expectSame(const std::vector<T>& ours, const std::vector<T>& plain, const std::string& what)
{
    ASSERT_EQ(ours.size(), plain.size()) << what;
    for (std::size_t i = 0; i < ours.size(); ++i) {
        // ASSERT stops at the first mismatching bar.
        ASSERT_EQ(ours[i], plain[i]) << what << ": bar " << i;
    }
}

// ---------------------------------------------------------------------------------------------
// The plain loops: every window taken whole at every bar.

qint32 wholeNumber(double x)
{
    // nearbyint rounds in the current rounding mode, which rounds halves to even by default. A NaN
    // fails both comparisons and throws like an out-of-range value.
    const double r = std::nearbyint(x);
    if (!(r >= std::numeric_limits<qint32>::min() && r <= std::numeric_limits<qint32>::max())) {
        throw std::overflow_error("beyond 32 bits");
    }
    return qint32(r);
}

// From bar period on, each bar sums the close changes into bars i - period + 1 to i - 1 and
// divides the sums by period; a change after a close of 0 is skipped. The first bar with a nonzero
// average fall sets first, and after it a bar with no falls repeats the last value. With period 1
// the inner loop is empty, so no bar is computed and first stays at the bar count.
Series plainRsi(const std::vector<ChartBar>& bars, int period)
{
    const int count = int(bars.size());
    Series out{std::vector<float>(bars.size(), 0.0f), count};
    bool computed = false;
    float value = 0;
    for (int i = period; i < count; ++i) {
        float rises = 0;
        float falls = 0;
        for (int k = i - period + 1; k <= i - 1; ++k) {
            const float before = bars[k - 1].Close;
            const float after = bars[k].Close;
            if (before == 0) {
                continue;
            }
            if (before < after) {
                rises = rises + (after - before);
            } else if (before > after) {
                falls = falls + (before - after);
            }
        }
        const float averageRise = rises / float(period);
        const float averageFall = falls / float(period);
        if (averageFall != 0) {
            // Example: rises of 3 and falls of 1 over period 4 give averages of 0.75 and 0.25, a
            // ratio of 3, and 100 - 100 / 4 = 75.
            value = 100.0f - 100.0f / (1.0f + averageRise / averageFall);
            if (!computed) {
                computed = true;
                out.first = i;
            }
        }
        if (computed) {
            out.values[i] = value;
        }
    }
    return out;
}

// The window at bar i covers bars i - p1 to i. Record types above 3 use highs and lows unless they
// are 0; other types use closes. The extremes start at 0 and 100000 and skip zeros, so negative
// highs leave the highest at 0, and lows above 100000 leave the lowest at 100000.
StochasticSeries plainStochastic(const std::vector<ChartBar>& bars, qint16 recordType, qint16 p1,
                                 qint16 p2, bool slow, bool reversed)
{
    StochasticSeries series;
    series.raw.assign(bars.size(), 0);
    series.smooth.assign(bars.size(), 0);
    series.average.assign(bars.size(), 0);
    // first is clamped to the bar count, so a window longer than the series gives no bars.
    series.first = qint32(std::min<std::size_t>(std::size_t(p1) + 1, bars.size()));
    // Both queues start with p2 zero entries, and each bar pushes one and drops the oldest. Zero
    // pairs add nothing to the smoothing sums, but zero smoothed values count in the mean until p2
    // real ones have arrived.
    std::deque<std::pair<float, float>> pairs(std::size_t(p2), {0.0f, 0.0f});
    std::deque<qint32> smoothed(std::size_t(p2), 0);
    for (std::size_t i = std::size_t(p1) + 1; i < bars.size(); ++i) {
        float highest = 0;
        float lowest = 100000;
        for (std::size_t j = i - std::size_t(p1); j <= i; ++j) {
            const float high = recordType > 3 && bars[j].High != 0 ? bars[j].High : bars[j].Close;
            const float low = recordType > 3 && bars[j].Low != 0 ? bars[j].Low : bars[j].Close;
            if (high != 0 && high > highest) {
                highest = high;
            }
            if (low != 0 && low < lowest) {
                lowest = low;
            }
        }
        const float close = bars[i].Close;
        const float range = highest - lowest;
        // With no range, the raw value falls back to (close - lowest) * 100. With a range, a close
        // of 20.5 between 20 and 21 gives 50.
        qint32 raw =
            wholeNumber(range != 0 ? (close - lowest) / range * 100.0f : (close - lowest) * 100.0f);
        qint32 smooth = 0;
        if (p2 > 0) {
            pairs.pop_front();
            pairs.emplace_back(close - lowest, range);
            float numerator = 0;
            float denominator = 0;
            for (const auto& [n, d] : pairs) {
                numerator += n;
                denominator += d;
            }
            // The smoothing divides the summed distances by the summed ranges rather than
            // averaging the bars' ratios.
            smooth =
                wholeNumber(denominator != 0 ? numerator / denominator * 100.0f : 100.0f * numerator);
            if (slow) {
                smoothed.pop_front();
                smoothed.push_back(smooth);
                qint64 sum = 0;
                for (const qint32 v : smoothed) {
                    sum += v;
                }
                // The mean is kept only for a slow stochastic, and it is computed before the
                // reversal below, so it is never reversed.
                series.average[i] = wholeNumber(double(sum) / p2);
            }
        }
        // Reversal turns 30 into 70; the smoothed value is reversed only when there is smoothing,
        // so with a p2 of 0 it stays 0.
        if (reversed) {
            raw = 100 - raw;
            if (p2 > 0) {
                smooth = 100 - smooth;
            }
        }
        series.raw[i] = raw;
        series.smooth[i] = smooth;
    }
    return series;
}

// %R over the p bars ending at bar i, from bar p on; types 1 to 3 use closes only, and the
// extremes start at -100000 and 100000 and skip zeros. A window with no range leaves its bar
// without a value, and first is the first bar with a value, or the bar count if there is none.
// Example: a highest of 21, a lowest of 20 and a close of 20.25 give 75.
WilliamsSeries plainWilliams(const std::vector<ChartBar>& bars, qint16 recordType, qint16 p)
{
    WilliamsSeries series;
    series.value.assign(bars.size(), 0.0f);
    series.has.assign(bars.size(), false);
    series.first = qint32(bars.size());
    const bool closesOnly = recordType >= 1 && recordType <= 3;
    for (std::size_t i = std::size_t(p); i < bars.size(); ++i) {
        float highest = -100000;
        float lowest = 100000;
        for (std::size_t j = 0; j < std::size_t(p); ++j) {
            const ChartBar& bar = bars[i - j];
            const float high = closesOnly ? bar.Close : bar.High;
            const float low = closesOnly ? bar.Close : bar.Low;
            if (high != 0 && high > highest) {
                highest = high;
            }
            if (low != 0 && low < lowest) {
                lowest = low;
            }
        }
        const float range = highest - lowest;
        if (range == 0) {
            continue;
        }
        series.value[i] = (highest - bars[i].Close) / range * 100.0f;
        series.has[i] = true;
        if (series.first == qint32(bars.size())) {
            series.first = qint32(i);
        }
    }
    return series;
}

// first is period - 1, clamped to the count, so a period longer than the series leaves every value
// at 0; each window is added oldest first.
Series plainSimpleAverage(const std::vector<float>& source, int period)
{
    const int count = int(source.size());
    Series out{std::vector<float>(source.size(), 0.0f), std::min(period - 1, count)};
    for (int i = out.first; i < count; ++i) {
        float sum = 0;
        for (int j = i - period + 1; j <= i; ++j) {
            sum = sum + source[j];
        }
        out.values[i] = sum / float(period);
    }
    return out;
}

// Zero percentages are skipped. Once period nonzero values have been seen, every later nonzero bar
// averages the period positions ending there, zeros included, while a zero bar keeps 0. taken
// reaches period only after at least period bars, so i - period + 1 is never negative.
Series plainVolatilityAverage(const std::vector<float>& percent, int period)
{
    const int count = int(percent.size());
    Series out{std::vector<float>(percent.size(), 0.0f), count};
    int taken = 0;
    for (int i = 0; i < count; ++i) {
        if (percent[i] == 0) {
            continue;
        }
        if (taken != period) {
            ++taken;
        }
        if (taken == period) {
            float sum = 0;
            for (int j = i - period + 1; j <= i; ++j) {
                sum = sum + percent[j];
            }
            out.values[i] = sum / float(period);
            out.first = std::min(out.first, i);
        }
    }
    return out;
}

// ATR in ten-thousandths, the average kept from the bar after the first one, with the
// extremes of the true ranges and of the kept averages (0 left out) and the first kept bar.
struct PlainAtr
{
    // Each bar's true range, rounded to ten-thousandths; bar 0 keeps 0.
    std::vector<float> trueRange;
    std::vector<qint64> average;
    // These starting values remain when no nonzero true range or kept average is found.
    qint64 rangeHigh = -1000000000;
    qint64 rangeLow = 1000000000;
    qint64 high = -1000000000;
    qint64 low = 1000000000;
    // Set to the bar count when no average is kept.
    int first = 0;
};

PlainAtr plainAverageTrueRange(const std::vector<ChartBar>& bars, int period)
{
    // Rounds a value to a whole number of ten-thousandths.
    const auto fixed = [](double v) { return qint64(std::nearbyint(v * 10000.0)); };
    PlainAtr out;
    out.trueRange.assign(bars.size(), 0.0f);
    for (std::size_t i = 1; i < bars.size(); ++i) {
        const float previousClose = bars[i - 1].Close;
        // Each of the three candidates is rounded before the largest is taken, and the largest
        // goes back to a float.
        const qint64 range = std::max({fixed(bars[i].High - bars[i].Low),
                                       fixed(previousClose - bars[i].Low),
                                       fixed(bars[i].High - previousClose)});
        out.trueRange[i] = float(double(range) / 10000.0);
        if (out.trueRange[i] != 0) {
            out.rangeHigh = std::max(out.rangeHigh, fixed(out.trueRange[i]));
            out.rangeLow = std::min(out.rangeLow, fixed(out.trueRange[i]));
        }
    }
    out.average.assign(bars.size(), 0);
    out.first = int(bars.size());
    qint64 previous = 0;
    for (std::size_t i = std::size_t(period); i < bars.size(); ++i) {
        qint64 current;
        // The first average is the plain mean of true ranges 1 to period. After it, the previous
        // average times period plus the new range is divided by period + 1. Example with period 2:
        // ranges of 0.10 and 0.20 give 3000 / 20000 = 0.15, stored as 1500; a next range of 0.30
        // gives (3000 + 3000) / 30000 = 0.2, stored as 2000.
        if (i == std::size_t(period)) {
            qint64 sum = 0;
            for (int j = 1; j <= period; ++j) {
                sum += fixed(out.trueRange[j]);
            }
            current = fixed(double(sum) / double(qint64(period) * 10000));
        } else {
            current = fixed(double(previous * period + fixed(out.trueRange[i])) /
                            double((qint64(period) + 1) * 10000));
        }
        // An average is kept only when the one before it is nonzero. So the bar at period, whose
        // predecessor is the starting 0, is never kept, and neither is a bar that follows an
        // average of 0.
        if (previous != 0) {
            out.average[i] = current;
            out.first = std::min(out.first, int(i));
            if (current != 0) {
                out.high = std::max(out.high, current);
                out.low = std::min(out.low, current);
            }
        }
        previous = current;
    }
    return out;
}

// From bar period + 1, each close is compared with the close period bars back; if either is 0, the
// bar repeats the last value. Example: 20 against 19 gives 100 as momentum and 1 / 20 * 100 = 5 as
// the rate, which divides by the newer close.
std::vector<qint32> plainMomentum(const std::vector<ChartBar>& bars, int period, bool rate)
{
    std::vector<qint32> out(bars.size(), 0);
    qint32 value = 0;
    for (std::size_t i = std::size_t(period) + 1; i < bars.size(); ++i) {
        const float now = bars[i].Close;
        const float then = bars[i - std::size_t(period)].Close;
        if (now != 0 && then != 0) {
            value = wholeNumber(rate ? (now - then) / now * 100.0f : (now - then) * 100.0f);
        }
        out[i] = value;
    }
    return out;
}

std::vector<float> closesOf(const std::vector<ChartBar>& bars)
{
    std::vector<float> out;
    for (const ChartBar& b : bars) {
        out.push_back(b.Close);
    }
    return out;
}

} // namespace

TEST(ReferenceLoops, RsiMatchesTheWindowByWindowSums)
{
    // Period 1 sums no change at all, and 1030 spans at least one flat run.
    for (const int period : {1, 2, 3, 14, 25, 1030}) {
        const Series ours = rsi(prices(), period);
        const Series plain = plainRsi(prices(), period);
        EXPECT_EQ(ours.first, plain.first) << period;
        expectSameFloats(ours.values, plain.values, "RSI " + std::to_string(period));
    }
}

TEST(ReferenceLoops, SimpleAveragesAndVolatilityMatchTheWindowByWindowSums)
{
    const std::vector<float> closes = closesOf(prices());
    // 20000 exceeds the ten thousand bars, so both sides must give no values.
    for (const int period : {1, 2, 3, 14, 17, 1030, 20000}) {
        const std::string name = std::to_string(period);
        const Series ours = simpleAverage(closes, period);
        const Series plain = plainSimpleAverage(closes, period);
        EXPECT_EQ(ours.first, plain.first) << period;
        expectSameFloats(ours.values, plain.values, "simple average " + name);

        const VolatilitySeries v = volatility(prices(), period);
        // The plain loop averages the library's own percentages, so only the averaging is compared
        // here.
        const Series plainAverage = plainVolatilityAverage(v.percent.values, period);
        EXPECT_EQ(v.average.first, plainAverage.first) << period;
        expectSameFloats(v.average.values, plainAverage.values, "volatility average " + name);
    }
}

TEST(ReferenceLoops, WindowSumsOfEveryLengthAddOldestFirst)
{
    // Values of very different sizes, so any other order of addition rounds differently.
    std::vector<float> values;
    for (int i = 0; i < 300; ++i) {
        // Every third value is 1e7 plus its index; the rest lie between -0.3 and 0.3.
        values.push_back(i % 3 == 0 ? 1e7f + float(i) : 0.1f * float(i % 7) - 0.3f);
    }
    // Length 0 must give all zeros; 300 and 301 reach and pass the number of values, where every
    // sum starts from the first value.
    for (const int length : {0, 1, 2, 15, 16, 17, 33, 299, 300, 301}) {
        std::vector<float> ours(values.size());
        windowSums(values, length, ours);
        std::vector<float> plain(values.size(), 0.0f);
        for (int i = 0; i < int(values.size()); ++i) {
            float sum = 0;
            // A window that would start before 0 is cut at the first value, and length 0 adds
            // nothing.
            for (int k = std::max(0, i - length + 1); k <= i && length > 0; ++k) {
                sum = sum + values[k];
            }
            plain[i] = sum;
        }
        expectSameFloats(ours, plain, "window sums " + std::to_string(length));
    }
}

TEST(ReferenceLoops, StochasticMatchesTheWindowScan)
{
    struct Case
    {
        qint16 recordType, p1, p2;
        bool slow, reversed;
    };
    // The cases include no smoothing (p2 of 0), a p1 of 1, closes-only type 2, reversal, and a
    // smoothing of 1030 bars, longer than any flat run.
    const Case cases[] = {
        {4, 14, 3, true, false}, {4, 14, 3, false, false}, {4, 5, 0, false, false},
        {4, 9, 1, true, true},   {4, 3, 20, true, false},  {2, 14, 3, true, false},
        {5, 1, 2, false, true},  {4, 40, 1030, true, false},
    };
    // Each case runs on both series, so windows that hold NaN highs and lows are compared too.
    for (const auto* bars : {&prices(), &pricesWithNaNs()}) {
        for (const Case& c : cases) {
            const std::string name = "stochastic " + std::to_string(c.p1) + "," +
                                     std::to_string(c.p2) + (c.slow ? " slow" : " fast") +
                                     (c.reversed ? " reversed" : "") + " type " +
                                     std::to_string(c.recordType);
            const StochasticSeries ours =
                stochasticValues(*bars, c.recordType, c.p1, c.p2, c.slow, c.reversed);
            const StochasticSeries plain =
                plainStochastic(*bars, c.recordType, c.p1, c.p2, c.slow, c.reversed);
            EXPECT_EQ(ours.first, plain.first) << name;
            expectSame(ours.raw, plain.raw, name + " raw");
            expectSame(ours.smooth, plain.smooth, name + " smoothed");
            expectSame(ours.average, plain.average, name + " mean");
        }
    }
}

TEST(ReferenceLoops, WilliamsMatchesTheWindowScan)
{
    for (const auto* bars : {&prices(), &pricesWithNaNs()}) {
        // Type 4 reads highs and lows; type 2 reads closes only.
        for (const qint16 recordType : {qint16(4), qint16(2)}) {
            for (const qint16 p : {qint16(1), qint16(3), qint16(14), qint16(40)}) {
                const std::string name =
                    "%R " + std::to_string(p) + " type " + std::to_string(recordType);
                const WilliamsSeries ours = williamsValues(*bars, recordType, p);
                const WilliamsSeries plain = plainWilliams(*bars, recordType, p);
                EXPECT_EQ(ours.first, plain.first) << name;
                expectSameFloats(ours.value, plain.value, name);
                expectSame(ours.has, plain.has, name + " has");
            }
        }
    }
}

TEST(ReferenceLoops, AverageTrueRangeAndMomentumMatchTheLibraryRounding)
{
    for (const int period : {1, 2, 14, 40}) {
        const AtrSeries ours = averageTrueRange(prices(), period);
        const PlainAtr plain = plainAverageTrueRange(prices(), period);
        ASSERT_EQ(ours.average.values.size(), plain.average.size());
        ASSERT_EQ(ours.trueRange.values.size(), plain.trueRange.size());
        for (std::size_t i = 0; i < plain.average.size(); ++i) {
            // Averages are compared as whole ten-thousandths and true ranges bit for bit, stopping
            // at the first mismatch.
            ASSERT_EQ(ours.average.values[i].tenThousandths(), plain.average[i])
                << "ATR " << period << ": bar " << i;
            ASSERT_EQ(bits(ours.trueRange.values[i]), bits(plain.trueRange[i]))
                << "true range " << period << ": bar " << i;
        }
        EXPECT_EQ(ours.average.first, plain.first) << period;
        EXPECT_EQ(ours.rangeHigh.tenThousandths(), plain.rangeHigh) << period;
        EXPECT_EQ(ours.rangeLow.tenThousandths(), plain.rangeLow) << period;
        EXPECT_EQ(ours.high.tenThousandths(), plain.high) << period;
        EXPECT_EQ(ours.low.tenThousandths(), plain.low) << period;
        // Momentum and rate of change share one plain loop, and its flag picks the division by the
        // newer close.
        expectSame(momentum(prices(), period).values, plainMomentum(prices(), period, false),
                   "momentum " + std::to_string(period));
        expectSame(rateOfChange(prices(), period).values, plainMomentum(prices(), period, true),
                   "rate of change " + std::to_string(period));
    }
}

TEST(ReferenceLoops, AverageWindowsKeepTheirOrderOfAddition)
{
    // The plain windows: a vector whose oldest value leaves from the front.
    for (const int period : {1, 3, 14}) {
        // Both windows must report full on the same adds, exactly when the reference vector holds
        // period values.
        AverageWindow window(period);
        PositionAverage positions(period);
        std::vector<float> values;
        std::vector<qint32> ys;
        std::uint64_t state = 5;
        for (int i = 0; i < 2000; ++i) {
            state = state * 6364136223846793005ULL + 1442695040888963407ULL;
            // Every fifth value is 1e6 among values below about 168, so the float sum depends on
            // the order of addition; the positions run from -4000 to 12383.
            const float v = i % 5 == 0 ? 1e6f : float(state >> 40) / 1e5f;
            const qint32 y = qint32(state >> 50) - 4000;
            values.push_back(v);
            ys.push_back(y);
            if (int(values.size()) > period) {
                values.erase(values.begin());
                ys.erase(ys.begin());
            }
            const bool full = window.add(v);
            ASSERT_EQ(positions.add(y), full);
            ASSERT_EQ(full, int(values.size()) == period);
            if (!full) {
                continue;
            }
            float sum = 0;
            qint64 ySum = 0;
            for (std::size_t k = 0; k < values.size(); ++k) {
                sum = sum + values[k];
                ySum += ys[k];
            }
            // The float mean must match the oldest-first sum bit for bit, and the whole-number
            // mean must match the rounded 64-bit sum.
            ASSERT_EQ(bits(window.mean()), bits(sum / float(period))) << period << " at " << i;
            ASSERT_EQ(positions.mean(), wholeNumber(double(ySum) / period)) << period << " at " << i;
        }
    }
}
