#include "oscillators/macd.h"

#include <algorithm>

namespace oscillators {

namespace {

using platform::Currency;

int barCount(BarSpan bars)
{
    return static_cast<int>(bars.size());
}

std::vector<float> closes(BarSpan bars)
{
    std::vector<float> out;
    out.reserve(bars.size());
    for (const painter::ChartBar& bar : bars) {
        out.push_back(bar.Close);
    }
    return out;
}

// A series of `count` zeros whose values begin at `first` (at most `count`).
template <class T> BarSeries<T> zeros(int count, int first)
{
    BarSeries<T> out;
    out.values.assign(static_cast<std::size_t>(count), T{});
    out.first = std::clamp(first, 0, count);
    return out;
}

// Widens the smaller side of an extent to mirror the larger one, so that 0 lies in its middle.
template <class T> void makeSymmetric(T& max, T& min)
{
    if (-max > min) {
        max = -min;
    } else {
        min = -max;
    }
}

// The two-pass scheme of momentum and rate of change: `change` gives bar i's value from its
// close and the close `period` bars back, both not 0.
template <class Change> SwingSeries swingSeries(BarSpan bars, int period, Change change)
{
    SwingSeries out;
    if (period < 1) {
        return out;
    }
    const int count = barCount(bars);
    static_cast<BarSeries<qint32>&>(out) = zeros<qint32>(count, period);
    qint64 largest = -100;
    qint64 smallest = 10000;
    qint32 value = 0;
    for (int i = 0; i < count; ++i) {
        if (i > period) {
            const float now = bars[i].Close;
            const float then = bars[i - period].Close;
            if (now != 0 && then != 0) {
                value = platform::CLng(change(now, then)).value();
            }
        }
        out.values[i] = value;
        largest = std::max<qint64>(largest, value);
        smallest = std::min<qint64>(smallest, value);
    }
    makeSymmetric(largest, smallest);
    out.largest = largest;
    out.smallest = smallest;
    return out;
}

Currency fixed(float value)
{
    return Currency(static_cast<double>(value));
}

} // namespace

BarSpan loadedBars(const painter::PainterState& state)
{
    const qint64 count = std::min<qint64>(qint64(state.LastIdx) + 1, qint64(state.Bars.size()));
    if (count < 1) {
        return {};
    }
    return BarSpan(state.Bars).first(static_cast<std::size_t>(count));
}

Series rsi(BarSpan bars, int period)
{
    if (period < 1) {
        return {};
    }
    const int count = barCount(bars);
    Series out = zeros<float>(count, count);
    const float divisor = static_cast<float>(period);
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
        const float averageRise = rises / divisor;
        const float averageFall = falls / divisor;
        if (averageFall != 0) {
            const float rs = averageRise / averageFall;
            value = 100.0f - 100.0f / (1.0f + rs);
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

SwingSeries momentum(BarSpan bars, int period)
{
    return swingSeries(bars, period, [](float now, float then) { return (now - then) * 100.0f; });
}

SwingSeries rateOfChange(BarSpan bars, int period)
{
    return swingSeries(bars, period,
                       [](float now, float then) { return (now - then) / now * 100.0f; });
}

MacdSeries macd(BarSpan bars, int p1, int p2, int p3)
{
    MacdSeries out;
    if (p1 < 1 || p2 < 1 || p3 < 1) {
        return out;
    }
    const int count = barCount(bars);
    const std::vector<float> close = closes(bars);
    out.fast = exponentialAverage(close, p1, p1 - 1);
    out.slow = exponentialAverage(close, p2, p1 + p2 - 1);

    out.macd = zeros<float>(count, p1 + p2 - 1);
    for (int i = out.macd.first; i < count; ++i) {
        out.macd.values[i] = out.fast.values[i] - out.slow.values[i];
    }
    out.signal = exponentialAverage(out.macd.values, p3, p1 + p2 + p3 - 1);

    out.histogram = zeros<float>(count, out.signal.first);
    float max = 0;
    float min = 10000;
    for (int i = out.histogram.first; i < count; ++i) {
        const float h = out.macd.values[i] - out.signal.values[i];
        out.histogram.values[i] = h;
        max = std::max(max, h);
        min = std::min(min, h);
    }
    makeSymmetric(max, min);
    out.histogramMax = max;
    out.histogramMin = min;

    out.classicFast = zeros<float>(count, out.macd.first);
    out.classicSignal = zeros<float>(count, out.signal.first);
    for (int i = out.macd.first; i < count; ++i) {
        const float slow = out.slow.values[i];
        const float a = slow + out.macd.values[i];
        if (out.macd.values[i] != 0 && a > 0) {
            out.classicFast.values[i] = a;
        }
        const float b = slow + out.signal.values[i];
        if (out.signal.values[i] != 0 && b > 0) {
            out.classicSignal.values[i] = b;
        }
    }
    return out;
}

ElderRaySeries elderRay(BarSpan bars, int period, bool closesOnly)
{
    ElderRaySeries out;
    if (period < 1) {
        return out;
    }
    const int count = barCount(bars);
    out.average = exponentialAverage(closes(bars), period, period - 1);
    out.bull = zeros<float>(count, period);
    out.bear = zeros<float>(count, period);
    float bullMax = -1000, bullMin = 1000, bearMax = -1000, bearMin = 1000;
    for (int i = period; i < count; ++i) {
        const painter::ChartBar& bar = bars[i];
        const float high = closesOnly ? bar.Close : bar.High;
        const float low = closesOnly ? bar.Close : bar.Low;
        const float bull = high - out.average.values[i];
        const float bear = low - out.average.values[i];
        out.bull.values[i] = bull;
        out.bear.values[i] = bear;
        bullMax = std::max(bullMax, bull);
        bullMin = std::min(bullMin, bull);
        bearMax = std::max(bearMax, bear);
        bearMin = std::min(bearMin, bear);
    }
    makeSymmetric(bullMax, bullMin);
    makeSymmetric(bearMax, bearMin);
    out.bullMax = bullMax;
    out.bullMin = bullMin;
    out.bearMax = bearMax;
    out.bearMin = bearMin;
    return out;
}

AtrSeries averageTrueRange(BarSpan bars, int period)
{
    AtrSeries out;
    if (period < 1) {
        return out;
    }
    const int count = barCount(bars);
    const Currency start(100000);

    out.trueRange = zeros<float>(count, 1);
    out.rangeHigh = -start;
    out.rangeLow = start;
    for (int i = 1; i < count; ++i) {
        const painter::ChartBar& bar = bars[i];
        const float previousClose = bars[i - 1].Close;
        Currency range = fixed(bar.High - bar.Low);
        const Currency fromClose = fixed(previousClose - bar.Low);
        if (fromClose > range) {
            range = fromClose;
        }
        const Currency toClose = fixed(bar.High - previousClose);
        if (toClose > range) {
            range = toClose;
        }
        const float held = static_cast<float>(range.toDouble());
        out.trueRange.values[i] = held;
        if (held != 0) {
            out.rangeHigh = std::max(out.rangeHigh, fixed(held));
            out.rangeLow = std::min(out.rangeLow, fixed(held));
        }
    }

    out.average = zeros<Currency>(count, count);
    out.high = -start;
    out.low = start;
    const Currency n(period);
    const Currency nPlusOne(qint64(period) + 1);
    Currency previous;
    for (int i = period; i < count; ++i) {
        Currency current;
        if (i == period) {
            Currency sum;
            for (int j = 1; j <= period; ++j) {
                sum = sum + fixed(out.trueRange.values[j]);
            }
            current = Currency(sum / n);
        } else {
            current = Currency((previous * n + fixed(out.trueRange.values[i])) / nPlusOne);
        }
        if (previous != Currency()) {
            out.average.values[i] = current;
            out.average.first = std::min(out.average.first, i);
            if (current != Currency()) {
                out.high = std::max(out.high, current);
                out.low = std::min(out.low, current);
            }
        }
        previous = current;
    }
    return out;
}

VolatilitySeries volatility(BarSpan bars, int period)
{
    VolatilitySeries out;
    if (period < 1) {
        return out;
    }
    const int count = barCount(bars);
    out.percent = zeros<float>(count, 0);
    out.high = -100000;
    out.low = 100000;
    float current = 0;
    for (int i = 0; i < count; ++i) {
        const painter::ChartBar& bar = bars[i];
        if (bar.Close > 0) {
            current = (bar.High - bar.Low) / bar.Close * 100.0f;
        }
        if (current > 0) {
            out.percent.values[i] = current;
            out.high = std::max(out.high, current);
            out.low = std::min(out.low, current);
        } else if (i > 0) {
            out.percent.values[i] = 1;
        }
    }
    if (count > 0 && out.percent.values[0] == 0) {
        out.percent.first = 1;
    }

    out.average = zeros<float>(count, count);
    const float divisor = static_cast<float>(period);
    int taken = 0;
    for (int i = 0; i < count; ++i) {
        if (out.percent.values[i] == 0) {
            continue;
        }
        if (taken != period) {
            ++taken;
        }
        if (taken == period) {
            float sum = 0;
            for (int j = i - period + 1; j <= i; ++j) {
                sum = sum + out.percent.values[j];
            }
            out.average.values[i] = sum / divisor;
            out.average.first = std::min(out.average.first, i);
        }
    }
    return out;
}

CoppockSeries coppock(BarSpan bars, int period)
{
    CoppockSeries out;
    if (period < 1) {
        return out;
    }
    const int count = barCount(bars);
    out.change = zeros<float>(count, period + 1);
    for (int i = period + 1; i < count; ++i) {
        const float now = bars[i].Close;
        const float longAgo = bars[i - period].Close;
        if (now == 0 || longAgo == 0) {
            continue;
        }
        const float roc1 = (now - longAgo) / longAgo * 100.0f;
        const float shortAgo = bars[i - period + 1].Close;
        if (shortAgo == 0) {
            continue;
        }
        const float roc2 = (now - shortAgo) / shortAgo * 100.0f;
        out.change.values[i] = roc1 + roc2;
    }

    out.smoothed = zeros<float>(count, period);
    out.high = 0;
    out.low = 100000;
    const float k = smoothingConstant(period);
    const float rest = 1.0f - k;
    qint32 average = 0;
    for (int i = period; i < count; ++i) {
        if (i == period) {
            float sum = 0;
            for (int j = 1; j <= period; ++j) {
                sum = sum + out.change.values[j];
            }
            average = platform::CLng(sum / static_cast<float>(period)).value();
        } else {
            average = platform::CLng(k * out.change.values[i] + rest * static_cast<float>(average))
                          .value();
        }
        const float value = static_cast<float>(average);
        out.smoothed.values[i] = value;
        out.high = std::max(out.high, value);
        out.low = std::min(out.low, value);
    }
    return out;
}

} // namespace oscillators
