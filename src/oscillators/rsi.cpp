#include "oscillators/rsi.h"

namespace oscillators {

Series rsi(BarSpan bars, int period)
{
    if (period < 1) {
        return {};
    }
    const int count = barCount(bars);
    Series out = zeros<float>(count, count);
    // Each bar's window holds the rises and falls into bars i - period + 1 to i - 1, summed
    // oldest first as ever. They are taken block by block: the changes into the block's
    // windows, then all its window sums side by side.
    const int length = period - 1;
    if (length < 1) {
        return out; // no change in the window, so no fall: no value
    }
    constexpr int Block = 1024;
    std::vector<float> rise(std::size_t(Block + length));
    std::vector<float> fall(rise.size());
    std::vector<float> rises(rise.size());
    std::vector<float> falls(rise.size());
    const float divisor = static_cast<float>(period);
    bool computed = false;
    float value = 0;
    for (int from = period; from < count; from += Block) {
        const int to = std::min(count, from + Block);
        // The changes into bars from - length to to - 1 (never bar 0: from - length is 1 or
        // more).
        const int oldest = from - length;
        const int n = to - oldest;
        for (int m = 0; m < n; ++m) {
            const int k = oldest + m;
            const float before = bars[k - 1].Close;
            const float after = bars[k].Close;
            rise[m] = 0;
            fall[m] = 0;
            // A change from a close of 0 counts for nothing.
            if (before == 0) {
                continue;
            }
            if (before < after) {
                rise[m] = after - before;
            } else if (before > after) {
                fall[m] = before - after;
            }
        }
        windowSums(std::span(rise).first(std::size_t(n)), length,
                   std::span(rises).first(std::size_t(n)));
        windowSums(std::span(fall).first(std::size_t(n)), length,
                   std::span(falls).first(std::size_t(n)));
        for (int i = from; i < to; ++i) {
            const int m = i - 1 - oldest; // the window ending at the change into bar i - 1
            const float averageRise = rises[m] / divisor;
            const float averageFall = falls[m] / divisor;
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
    }
    return out;
}

} // namespace oscillators
