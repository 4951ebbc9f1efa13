#include "oscillators/rsi.h"

namespace oscillators {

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

} // namespace oscillators
