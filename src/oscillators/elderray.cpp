/*
 * Computes Elder Ray bull and bear power, each bar's high and low (or its close) less an
 * exponential average of the closes, tracking each power's extent over the loop and then making it
 * symmetric about 0.
 */
#include "oscillators/elderray.h"

#include <algorithm>

namespace oscillators {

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
    // These start values stay when no bar reaches period; for bull values 2 and -5, makeSymmetric
    // turns the extent 2 / -5 into 5 / -5.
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

} // namespace oscillators
