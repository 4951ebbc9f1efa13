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
    out.average = zeros<Currency>(count, count);

    // The extremes, the first bar with an average and the series' values are worked on through
    // locals and stored in `out` once at the end: a store of an average could otherwise be one
    // into high or low for all the compiler knows, and every bar would read them back from
    // memory.
    float* const trueRanges = out.trueRange.values.data();
    Currency* const averages = out.average.values.data();
    Currency rangeHigh = -start;
    Currency rangeLow = start;
    Currency high = -start;
    Currency low = start;
    int first = count;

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
        trueRanges[i] = held;
        if (held != 0) {
            rangeHigh = std::max(rangeHigh, trueRange);
            rangeLow = std::min(rangeLow, trueRange);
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
            averages[i] = current;
            first = std::min(first, i);
            if (current != Currency()) {
                high = std::max(high, current);
                low = std::min(low, current);
            }
        }
        previous = current;
    }
    out.rangeHigh = rangeHigh;
    out.rangeLow = rangeLow;
    out.average.first = first;
    out.high = high;
    out.low = low;
    return out;
}

} // namespace oscillators
