/*
 * Builds the Coppock curve in two passes. The first sums two rates of change of the close. The
 * second smooths that sum into a rounded exponential average and tracks its extremes.
 */
#include "oscillators/coppock.h"

#include <algorithm>

namespace oscillators {

CoppockSeries coppock(BarSpan bars, int period)
{
    CoppockSeries out;
    if (period < 1) {
        return out;
    }
    const int count = barCount(bars);
    out.change = zeros<float>(count, period + 1);
    // Bar i reads the closes of bars i, i - n and i - n + 1. For n = 10, bar 11 reads bars 11, 1
    // and 2, so bar 0 is never read.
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
        // The seed sums the change of bars 1 to n, all still 0 since change starts at bar n + 1,
        // so the average begins at 0.
        if (i == period) {
            float sum = 0;
            for (int j = 1; j <= period; ++j) {
                sum = sum + out.change.values[j];
            }
            average = platform::CLng(sum / static_cast<float>(period)).value();
        } else {
            // For n = 10, k = 2/11. A change of 55 on an average of 0 gives CLng(10.0) = 10, which
            // the next bar carries on.
            average = platform::CLng(k * out.change.values[i] + rest * static_cast<float>(average))
                          .value();
        }
        const float value = static_cast<float>(average);
        out.smoothed.values[i] = value;
        // The zero seed on bar n is counted, so high stays at least 0 and low at most 0.
        out.high = std::max(out.high, value);
        out.low = std::min(out.low, value);
    }
    return out;
}

} // namespace oscillators
