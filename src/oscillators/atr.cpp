#include "oscillators/atr.h"

#include <algorithm>

namespace oscillators {

namespace {

using platform::Currency;

Currency fixed(float value)
{
    return Currency(static_cast<double>(value));
}

} // namespace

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

} // namespace oscillators
