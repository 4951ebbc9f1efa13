#include "oscillators/dmi.h"

#include "oscillators/averages.h"

#include "platform/errors.h"
#include "platform/values.h"

#include <cmath>

namespace oscillators {

namespace {

float largest(float a, float b, float c)
{
    float result = a;
    if (b > result) {
        result = b;
    }
    if (c > result) {
        result = c;
    }
    return result;
}

// 100 times a mean ratio, rounded down, as the 16-bit whole number the panel holds it in. A
// ratio with no value or one beyond that (prices at the ends of the float range) fails like
// any statement of the panel's calculation: it is abandoned and the indicator stays 0.
qint32 indicator(float meanRatio)
{
    try {
        return platform::CInt(std::floor(meanRatio * 100.0f));
    } catch (const platform::RuntimeError&) {
        return 0;
    }
}

} // namespace

DirectionalMovement directionalMovement(std::span<const painter::ChartBar> bars, qint16 n, qint16 m)
{
    DirectionalMovement dm;
    if (n < 0 || m < 0 || bars.size() < 2) {
        return dm;
    }
    dm.n = n == 0 ? DefaultDirectionalPeriod : n;
    dm.m = m == 0 ? DefaultDirectionalPeriod : m;
    const std::size_t count = bars.size();
    dm.plusDI.assign(count, 0);
    dm.minusDI.assign(count, 0);
    dm.dx.assign(count, 0);
    dm.adx.assign(count, 0);

    // The ratios of each bar to its true range.
    std::vector<float> plusRatio(count, 0.0f);
    std::vector<float> minusRatio(count, 0.0f);
    for (std::size_t i = 1; i < count; ++i) {
        const auto& bar = bars[i];
        const auto& before = bars[i - 1];
        const float up = bar.High - before.High;
        const float down = before.Low - bar.Low;
        float plusDM = 0;
        float minusDM = 0;
        if (up == down) {
            // no directional movement
        } else if (up > 0 && up > down) {
            plusDM = up;
        } else if (down > 0 && down > up) {
            minusDM = down;
        }
        const float trueRange =
            largest(std::fabs(bar.High - bar.Low), std::fabs(bar.High - before.Close),
                    std::fabs(bar.Low - before.Close));
        if (trueRange != 0) {
            plusRatio[i] = plusDM / trueRange;
            minusRatio[i] = minusDM / trueRange;
        }
    }

    // Each indicator is 100 times the mean ratio of the last n bars (from bar n on, so bar 0
    // never enters), rounded down; DX compares the two.
    const Series plusMean = simpleAverage(plusRatio, dm.n);
    const Series minusMean = simpleAverage(minusRatio, dm.n);
    std::vector<float> dx(count, 0.0f);
    for (std::size_t i = std::size_t(dm.n); i < count; ++i) {
        dm.plusDI[i] = indicator(plusMean.values[i]);
        dm.minusDI[i] = indicator(minusMean.values[i]);
        const qint32 difference = dm.plusDI[i] - dm.minusDI[i];
        const qint32 sum = dm.plusDI[i] + dm.minusDI[i];
        const float quotient =
            sum != 0 ? float(difference) / float(sum) * 100.0f : float(difference) * 100.0f;
        // Rounded down before the sign goes: -33.3 gives 34.
        dm.dx[i] = std::abs(qint32(std::floor(quotient)));
        dx[i] = float(dm.dx[i]);
    }

    // The ADX starts at bar n + m from the mean DX of bars n + 1 to n + m, and holds values
    // from the bar after.
    const Series average = exponentialAverage(dx, dm.m, dm.n + dm.m);
    for (std::size_t i = std::size_t(dm.n) + std::size_t(dm.m) + 1; i < count; ++i) {
        dm.adx[i] = platform::CLng(average.values[i]).value();
    }

    for (std::size_t i = std::size_t(dm.n) + 1; i < count; ++i) {
        if (float(dm.plusDI[i]) > dm.largestDI) {
            dm.largestDI = float(dm.plusDI[i]);
        }
        if (float(dm.minusDI[i]) > dm.largestDI) {
            dm.largestDI = float(dm.minusDI[i]);
        }
        if (dm.adx[i] != 0) {
            if (float(dm.adx[i]) > dm.largestADX) {
                dm.largestADX = float(dm.adx[i]);
            }
            if (float(dm.adx[i]) < dm.smallestADX) {
                dm.smallestADX = float(dm.adx[i]);
            }
        }
    }
    return dm;
}

DirectionalScale directionalScale(const DirectionalMovement& dm, qint32 plotBottom,
                                  qint32 plotHeight)
{
    DirectionalScale scale;
    scale.plotBottom = plotBottom;
    scale.smallestADX = dm.smallestADX;
    if (plotHeight <= 0 || dm.plusDI.empty()) {
        return scale;
    }
    const float height = float(plotHeight);
    scale.perUnitDI = dm.largestDI / height;
    scale.perUnitADX = (dm.largestADX - dm.smallestADX) / height;
    if (scale.perUnitADX == 0) {
        scale.perUnitADX = 1;
    }
    return scale;
}

} // namespace oscillators
