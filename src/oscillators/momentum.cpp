#include "oscillators/momentum.h"

#include <algorithm>
#include <bit>

namespace oscillators {

namespace {

// x != 0 (a NaN included), tested on the bits without the sign: one integer test, where the
// float comparison takes three instructions to sort out NaN.
bool notZero(float x)
{
    return (std::bit_cast<quint32>(x) & 0x7FFFFFFFu) != 0;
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
    qint32* values = out.values.data();
    qint32 value = 0;
    for (int i = period + 1; i < count; ++i) {
        const float now = bars[i].Close;
        const float then = bars[i - period].Close;
        if (notZero(now) && notZero(then)) {
            value = platform::CLng(change(now, then)).value();
        }
        values[i] = value;
    }
    // The range in a pass of its own, which the compiler runs several values at a time; bars 0
    // to `period` hold 0, so the range takes in 0 whenever there are bars.
    qint64 largest = -100;
    qint64 smallest = 10000;
    if (count > 0) {
        qint32 high = 0;
        qint32 low = 0;
        for (int i = period + 1; i < count; ++i) {
            high = std::max(high, values[i]);
            low = std::min(low, values[i]);
        }
        largest = high;
        smallest = low;
    }
    makeSymmetric(largest, smallest);
    out.largest = largest;
    out.smallest = smallest;
    return out;
}

} // namespace

SwingSeries momentum(BarSpan bars, int period)
{
    return swingSeries(bars, period, [](float now, float then) { return (now - then) * 100.0f; });
}

SwingSeries rateOfChange(BarSpan bars, int period)
{
    return swingSeries(bars, period,
                       [](float now, float then) { return (now - then) / now * 100.0f; });
}

} // namespace oscillators
