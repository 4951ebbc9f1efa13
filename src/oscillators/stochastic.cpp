#include "oscillators/stochastic.h"

#include "platform/values.h"

#include <algorithm>
#include <deque>

namespace oscillators {

using platform::CLng;
using platform::Int32;

StochasticSeries stochasticValues(std::span<const painter::ChartBar> bars, qint16 recordType,
                                  qint16 p1, qint16 p2, bool slow, bool reversed)
{
    StochasticSeries series;
    if (p1 < 1 || p2 < 0) {
        return series;
    }
    series.p1 = p1;
    series.p2 = p2;
    series.slow = slow;
    series.raw.assign(bars.size(), 0);
    series.smooth.assign(bars.size(), 0);
    series.average.assign(bars.size(), 0);
    const bool highsAndLows = recordType > 3;
    // Both windows start full of zeros.
    std::deque<std::pair<float, float>> pairs(std::size_t(p2), {0.0f, 0.0f});
    std::deque<qint32> smoothed(std::size_t(p2), 0);

    series.first = qint32(std::min<std::size_t>(std::size_t(p1) + 1, bars.size()));
    for (std::size_t i = std::size_t(p1) + 1; i < bars.size(); ++i) {
        float highest = 0;
        float lowest = 100000;
        for (std::size_t j = i - std::size_t(p1); j <= i; ++j) {
            const auto& bar = bars[j];
            const float high = highsAndLows && bar.High != 0 ? bar.High : bar.Close;
            const float low = highsAndLows && bar.Low != 0 ? bar.Low : bar.Close;
            if (high != 0 && high > highest) {
                highest = high;
            }
            if (low != 0 && low < lowest) {
                lowest = low;
            }
        }
        const float close = bars[i].Close;
        const float range = highest - lowest;
        Int32 raw =
            CLng(range != 0 ? (close - lowest) / range * 100.0f : (close - lowest) * 100.0f);
        Int32 smooth = 0;
        if (p2 > 0) {
            pairs.pop_front();
            pairs.emplace_back(close - lowest, range);
            float numerator = 0;
            float denominator = 0;
            for (const auto& [n, d] : pairs) {
                numerator += n;
                denominator += d;
            }
            smooth = CLng(denominator != 0 ? numerator / denominator * 100.0f : 100.0f * numerator);
            if (slow) {
                smoothed.pop_front();
                smoothed.push_back(smooth);
                Int32 sum = 0;
                for (const qint32 value : smoothed) {
                    sum += value;
                }
                series.average[i] = CLng(double(sum.value()) / p2).value();
            }
        }
        if (reversed) {
            raw = 100 - raw;
            if (p2 > 0) {
                smooth = 100 - smooth;
            }
        }
        series.raw[i] = raw;
        series.smooth[i] = smooth;
    }
    return series;
}

qint16 StochasticScale::levelY(int value) const
{
    return platform::CInt(float(base) - float(value) / kf).value();
}

qint32 StochasticScale::pointY(qint32 value) const
{
    return CLng(double(base) - double(value) / double(kf)).value();
}

StochasticScale stochasticScale(double scaleHeight)
{
    StochasticScale scale;
    scale.oscTop = qint16(platform::IntDiv(scaleHeight * 2, 100).value());
    scale.oscBottom = qint16(platform::IntDiv(scaleHeight * 98, 100).value());
    scale.base = qint16(scale.oscBottom - 20);
    scale.range = qint16(scale.base - (scale.oscTop + 20));
    if (scale.range > 0) {
        scale.kf = float(100.0 / scale.range);
    }
    return scale;
}

StochasticPoints stochasticPoints(const StochasticSeries& series, const StochasticScale& scale)
{
    StochasticPoints points;
    const std::size_t count = series.raw.size();
    points.y1.assign(count, 0);
    points.y2.assign(count, 0);
    points.y3.assign(count, 0);
    if (!scale.valid()) {
        return points;
    }
    qint32 y1 = 0;
    qint32 y2 = 0;
    qint32 y3 = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (qint32(i) >= series.first) {
            y1 = scale.pointY(series.raw[i]);
            if (series.p2 > 0) {
                y2 = scale.pointY(series.smooth[i]);
                if (series.slow) {
                    y3 = scale.pointY(series.average[i]);
                }
            }
        }
        points.y1[i] = y1;
        points.y2[i] = y2;
        points.y3[i] = y3;
    }
    return points;
}

RmZones rmZones(const StochasticSeries& series, const StochasticPoints& points,
                const StochasticScale& scale)
{
    RmZones zones;
    const std::size_t count = series.raw.size();
    zones.zone.assign(count, 0);
    if (series.p2 < 1 || !scale.valid() || points.y2.size() != count) {
        return zones;
    }
    const qint32 lowerLimit = scale.levelY(20) + 3;
    const qint32 upperLimit = scale.levelY(90);
    const auto start = std::size_t(series.slow ? series.p1 + series.p2 + 1 : series.first);
    for (std::size_t i = start; i < count; ++i) {
        if (!series.slow && points.y2[i - 1] == 0) {
            continue;
        }
        const qint32 y = points.y2[i];
        const qint16 zone = y > lowerLimit ? 3 : (y < upperLimit ? 1 : 2);
        zones.zone[i] = zone;
        if (zone == 2 && zones.zone[i - 1] == 1) {
            zones.marks.push_back({qint32(i), RmSignalKind::Sell});
        } else if (zone == 2 && zones.zone[i - 1] == 3) {
            zones.marks.push_back({qint32(i), RmSignalKind::Buy});
        }
    }
    return zones;
}

std::vector<qint16>& RMZones()
{
    static std::vector<qint16> zones;
    return zones;
}

} // namespace oscillators
