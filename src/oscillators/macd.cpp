/*
 * Builds the MACD rows from the closes in order of dependence: both averages, their difference,
 * its signal average, the histogram with a symmetric extent, then the classic price-chart lines
 * from the slow average.
 */
#include "oscillators/macd.h"

#include <algorithm>

namespace oscillators {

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
    // With p1 = 12, p2 = 26 and p3 = 9 the MACD starts at bar 37 and the signal and histogram at
    // bar 46.
    for (int i = out.macd.first; i < count; ++i) {
        out.macd.values[i] = out.fast.values[i] - out.slow.values[i];
    }
    out.signal = exponentialAverage(out.macd.values, p3, p1 + p2 + p3 - 1);

    out.histogram = zeros<float>(count, out.signal.first);
    float max = 0;
    // max starts at 0, so it never ends below 0, while min starts at 10000 and falls to the
    // smallest histogram value.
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

} // namespace oscillators
