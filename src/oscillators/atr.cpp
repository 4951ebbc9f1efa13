#include "oscillators/atr.h"

#include <algorithm>

namespace oscillators {

namespace {

using platform::Currency;

Currency fixed(float value)
{
    return Currency(static_cast<double>(value));
}

// `amount` x `whole`: the product of an amount and a whole number needs no rounding, so it is
// the one Currency's product gives, without its division.
Currency times(Currency amount, qint64 whole)
{
    qint64 raw;
    if (__builtin_mul_overflow(amount.tenThousandths(), whole, &raw)) {
        platform::detail::overflow();
    }
    return Currency::fromTenThousandths(raw);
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
    out.average = zeros<Currency>(count, count);
    out.high = -start;
    out.low = start;

    // One pass: each bar's true range, then the average it makes.
    const Currency n(period);
    const Currency nPlusOne(qint64(period) + 1);
    Currency seed; // the true ranges of bars 1 to N
    Currency previous;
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
        // The true range is held in single precision, and read back from there.
        const float held = static_cast<float>(range.toDouble());
        const Currency trueRange = fixed(held);
        out.trueRange.values[i] = held;
        if (held != 0) {
            out.rangeHigh = std::max(out.rangeHigh, trueRange);
            out.rangeLow = std::min(out.rangeLow, trueRange);
        }

        if (i < period) {
            // Summed only when there is a bar N to take the sum.
            if (period < count) {
                seed = seed + trueRange;
            }
            continue;
        }
        Currency current;
        if (i == period) {
            seed = seed + trueRange;
            current = Currency(seed / n);
        } else {
            current = Currency((times(previous, period) + trueRange) / nPlusOne);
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
