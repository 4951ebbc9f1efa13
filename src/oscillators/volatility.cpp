#include "oscillators/volatility.h"

#include <algorithm>

namespace oscillators {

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

    // The average of a bar is the mean of the percentages of the `period` bars ending there,
    // from the `period`-th bar with a percentage on: all the window sums first, then the
    // bars without an average go back to 0.
    out.average = zeros<float>(count, count);
    windowSums(out.percent.values, period, out.average.values);
    const float divisor = static_cast<float>(period);
    int taken = 0;
    for (int i = 0; i < count; ++i) {
        if (out.percent.values[i] != 0 && taken != period) {
            ++taken;
        }
        if (out.percent.values[i] != 0 && taken == period) {
            out.average.values[i] = out.average.values[i] / divisor;
            out.average.first = std::min(out.average.first, i);
        } else {
            out.average.values[i] = 0;
        }
    }
    return out;
}

} // namespace oscillators
