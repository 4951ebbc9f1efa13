/*
 * Computes Williams %R from sliding-window highs and lows, then places the values on the pane's
 * fixed scale and joins them through a three-point running mean. williamsValues fills the value
 * and has vectors that williamsPlot reads together with the scale from williamsScale. A scale unit
 * of 0 stops the plot.
 */
#include "oscillators/williams.h"

#include "oscillators/averages.h"

#include "platform/values.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace oscillators {

WilliamsSeries williamsValues(std::span<const painter::ChartBar> bars, qint16 recordType, qint16 p)
{
    WilliamsSeries series;
    if (p < 1) {
        return series;
    }
    const std::size_t count = bars.size();
    series.value.assign(count, 0.0f);
    series.has.assign(count, false);
    series.first = qint32(count);
    // With p + 1 bars or fewer, every bar keeps 0 with no value, and first stays at count.
    if (count <= std::size_t(p)) {
        return series;
    }
    // A price of 0 takes no part: it stands in the queues as a value that never wins.
    const bool closesOnly = recordType >= 1 && recordType <= 3;
    // Negative infinity never wins a highest and positive infinity never wins a lowest. A window
    // of only zeros or NaNs therefore comes out as ±100,000 after the clamp below.
    constexpr float never = std::numeric_limits<float>::infinity();
    WindowHigh highs(p);
    WindowLow lows(p);
    for (std::size_t i = 0; i < count; ++i) {
        const auto& bar = bars[i];
        const float barHigh = closesOnly ? bar.Close : bar.High;
        const float barLow = closesOnly ? bar.Close : bar.Low;
        const float highest = highs.push(barHigh != 0 && !std::isnan(barHigh) ? barHigh : -never);
        const float lowest = lows.push(barLow != 0 && !std::isnan(barLow) ? barLow : never);
        // The first p bars only fill the windows.
        if (i < std::size_t(p)) {
            continue;
        }
        const float high = std::max(highest, -100000.0f);
        const float low = std::min(lowest, 100000.0f);
        const float range = high - low;
        if (range == 0) {
            continue;
        }
        // For example, high 12, low 8 and close 11 give (12 - 11) / 4 x 100 = 25.
        series.value[i] = (high - bars[i].Close) / range * 100.0f;
        series.has[i] = true;
        if (series.first == qint32(count)) {
            series.first = qint32(i);
        }
    }
    return series;
}

qint16 WilliamsScale::y(float r) const
{
    return platform::CInt(r * unit + float(top)).value();
}

WilliamsScale williamsScale(qint32 oscTop, qint32 oscBottom)
{
    WilliamsScale scale;
    // For example, OscTop 2 and OscBottom 141 give height 119, top 12, unit 1.19, overbought 24
    // and oversold 119.
    scale.height = oscBottom - oscTop - 20;
    scale.top = oscTop + 10;
    if (scale.height <= 0) {
        return scale;
    }
    scale.unit = float(scale.height) / 100.0f;
    scale.overbought = platform::CInt(scale.height * 0.1 + scale.top).value();
    scale.oversold = platform::CInt(scale.height * 0.9 + scale.top).value();
    return scale;
}

WilliamsPlot williamsPlot(const WilliamsSeries& series, const WilliamsScale& scale, qint32 oscLeft,
                          qint32 barSpacing)
{
    WilliamsPlot plot;
    // xPos starts one spacing to the left so that bar 0 lands at oscLeft.
    plot.xPos = oscLeft - barSpacing;
    PositionAverage smoothing(3);
    qint32 y = 0; // the smoothed position; it keeps its value until three positions came in
    qint32 previousX = 0;
    qint32 previousY = 0;
    qint32 points = 0;
    for (std::size_t i = 0; i < series.value.size(); ++i) {
        plot.xPos += barSpacing;
        // A bar without a value still moves xPos along.
        if (!series.has[i] || scale.unit == 0) {
            continue;
        }
        if (smoothing.add(scale.y(series.value[i]))) {
            y = smoothing.mean();
        }
        // The first three points only fill the mean, so the first segment runs from the third
        // point to the fourth.
        if (points > 2) {
            plot.segments.push_back(Segment{previousX, previousY, plot.xPos, y});
        }
        previousX = plot.xPos;
        previousY = y;
        ++points;
    }
    return plot;
}

} // namespace oscillators
