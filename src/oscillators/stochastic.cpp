/*
 * Computes a stochastic oscillator per chart bar and places it on a pane. The raw value comes from
 * a window of p1 + 1 prices. The smoothed value is the ratio of distances to ranges, each summed
 * over the last p2 bars. The slow average is the mean of the last p2 smoothed values. Calls run in
 * order: stochasticValues, stochasticScale, stochasticPoints, rmZones. rmZones sorts each bar's
 * smoothed y into zones 1 to 3 and marks buys and sells. RMZones hands out one shared zone vector.
 */
#include "oscillators/stochastic.h"

#include "platform/values.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace oscillators {

using platform::CLng;
using platform::Int32;

StochasticSeries stochasticValues(std::span<const painter::ChartBar> bars, qint16 recordType,
                                  qint16 p1, qint16 p2, bool slow, bool reversed)
{
    StochasticSeries series;
    // A p2 of 0 is allowed and means no smoothing. A p1 below 1 leaves every vector empty.
    if (p1 < 1 || p2 < 0) {
        return series;
    }
    series.p1 = p1;
    series.p2 = p2;
    series.slow = slow;
    const std::size_t count = bars.size();
    series.raw.assign(count, 0);
    series.smooth.assign(count, 0);
    series.average.assign(count, 0);
    // Bars 0 to p1 only fill the window. With p1 = 14, bars 0 to 14 are taken first and bar 15
    // gets the first value.
    series.first = qint32(std::min<std::size_t>(std::size_t(p1) + 1, count));
    // With too few bars, every value stays 0.
    if (count <= std::size_t(p1) + 1) {
        return series;
    }

    // The highest price above 0 of each window (0 when there is none) and the lowest that is
    // not 0 (100,000 when there is none or all are higher): a price that takes no part stands
    // in the queue as a value that never wins.
    const bool highsAndLows = recordType > 3;
    WindowHigh highs(p1 + 1);
    WindowLow lows(p1 + 1);
    float highest = 0;
    float lowest = 0;
    const auto take = [&](std::size_t j) {
        const auto& bar = bars[j];
        const float high = highsAndLows && bar.High != 0 ? bar.High : bar.Close;
        const float low = highsAndLows && bar.Low != 0 ? bar.Low : bar.Close;
        highest = highs.push(high > 0 ? high : 0.0f);
        // Lows of 0 or NaN enter as infinity, which never wins the minimum. The cap turns a window
        // with none into 100,000.
        lowest = std::min(
            lows.push(low != 0 && !std::isnan(low) ? low : std::numeric_limits<float>::infinity()),
            100000.0f);
    };
    for (std::size_t j = 0; j < std::size_t(series.first); ++j) {
        take(j);
    }

    // The smoothing sums the distances and ranges of the last P2 bars, oldest first, over
    // windows that start full of zeros; block by block, each block's sums side by side. The
    // first P2 - 1 places of a block hold the end of the block before.
    const std::size_t carried = p2 > 0 ? std::size_t(p2) - 1 : 0;
    constexpr std::size_t Block = 1024;
    std::vector<float> distances(carried + Block, 0.0f);
    std::vector<float> ranges(distances.size(), 0.0f);
    std::vector<float> distanceSums(distances.size());
    std::vector<float> rangeSums(distances.size());
    // The smoothed values of the last P2 bars before any reversal, for the slow mean; the
    // oldest at `oldest`.
    std::vector<qint32> smoothed(slow ? std::size_t(p2) : 0, 0);
    std::size_t oldest = 0;
    for (std::size_t from = std::size_t(series.first); from < count; from += Block) {
        const std::size_t to = std::min(count, from + Block);
        const std::size_t n = to - from;
        for (std::size_t i = from; i < to; ++i) {
            take(i);
            // With close 52, lowest 40 and highest 60, the distance is 12, the range is 20, and
            // the raw value is 60.
            distances[carried + i - from] = bars[i].Close - lowest;
            ranges[carried + i - from] = highest - lowest;
        }
        if (p2 > 0) {
            windowSums(std::span(distances).first(carried + n), p2,
                       std::span(distanceSums).first(carried + n));
            windowSums(std::span(ranges).first(carried + n), p2,
                       std::span(rangeSums).first(carried + n));
        }
        for (std::size_t i = from; i < to; ++i) {
            const std::size_t m = carried + i - from;
            const float distance = distances[m];
            const float range = ranges[m];
            // A range of 0 gives the distance times 100 instead of dividing.
            Int32 raw = CLng(range != 0 ? distance / range * 100.0f : distance * 100.0f);
            Int32 smooth = 0;
            if (p2 > 0) {
                const float numerator = distanceSums[m];
                const float denominator = rangeSums[m];
                // Distances 12, 8 and 10 over ranges 20, 20 and 20 give 30 / 60 x 100 = 50.
                smooth =
                    CLng(denominator != 0 ? numerator / denominator * 100.0f : 100.0f * numerator);
                if (slow) {
                    // After the write, oldest points at the oldest slot. Reading from oldest to
                    // the end, then from the start, sums oldest first.
                    smoothed[oldest] = smooth;
                    oldest = oldest + 1 == smoothed.size() ? 0 : oldest + 1;
                    // Oldest first, every partial sum within 32 bits.
                    qint64 sum = 0;
                    const auto add = [&sum](qint32 value) {
                        sum += value;
                        if (!std::in_range<qint32>(sum)) {
                            // Any partial sum outside 32 bits goes to the platform's overflow
                            // raise.
                            platform::detail::overflow();
                        }
                    };
                    for (std::size_t k = oldest; k < smoothed.size(); ++k) {
                        add(smoothed[k]);
                    }
                    for (std::size_t k = 0; k < oldest; ++k) {
                        add(smoothed[k]);
                    }
                    // Taken from the smoothed values before any reversal. Nothing below reverses
                    // series.average.
                    series.average[i] = CLng(double(sum) / p2).value();
                }
            }
            if (reversed) {
                // Mirrors the 0 to 100 range, so 60 becomes 40.
                raw = 100 - raw;
                if (p2 > 0) {
                    smooth = 100 - smooth;
                }
            }
            series.raw[i] = raw;
            series.smooth[i] = smooth;
        }
        // The last P2 - 1 distances and ranges start the next block.
        std::copy(distances.begin() + std::ptrdiff_t(n), distances.begin() + std::ptrdiff_t(n + carried),
                  distances.begin());
        std::copy(ranges.begin() + std::ptrdiff_t(n), ranges.begin() + std::ptrdiff_t(n + carried),
                  ranges.begin());
    }
    return series;
}

qint16 StochasticScale::levelY(int value) const
{
    // kf is 100 / range, so 0 lands on base and 100 lands on oscTop + 20. CInt rounds to 16 bits.
    return platform::CInt(float(base) - float(value) / kf).value();
}

qint32 StochasticScale::pointY(qint32 value) const
{
    return CLng(double(base) - double(value) / double(kf)).value();
}

StochasticScale stochasticScale(double scaleHeight)
{
    StochasticScale scale;
    // Integer parts of 2% and 98%. A scale height of 1000 gives oscTop 20, oscBottom 980, base 960
    // and range 920. A value of 50 then lands at y 500.
    scale.oscTop = qint16(platform::IntDiv(scaleHeight * 2, 100).value());
    scale.oscBottom = qint16(platform::IntDiv(scaleHeight * 98, 100).value());
    scale.base = qint16(scale.oscBottom - 20);
    scale.range = qint16(scale.base - (scale.oscTop + 20));
    // kf stays 0 when the range is 0 or less.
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
        // Bars before first get y 0. y2 stays 0 without smoothing, and y3 stays 0 unless the
        // series is slow.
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
    // y grows downward. Below the 20 level (plus 3) is zone 3, above the 90 level is zone 1, and
    // anything between is zone 2.
    const qint32 lowerLimit = scale.levelY(20) + 3;
    const qint32 upperLimit = scale.levelY(90);
    const auto start = std::size_t(series.slow ? series.p1 + series.p2 + 1 : series.first);
    for (std::size_t i = start; i < count; ++i) {
        // Outside slow mode, a bar whose previous smoothed y is 0 is passed over.
        if (!series.slow && points.y2[i - 1] == 0) {
            continue;
        }
        const qint32 y = points.y2[i];
        const qint16 zone = y > lowerLimit ? 3 : (y < upperLimit ? 1 : 2);
        zones.zone[i] = zone;
        // Entering zone 2 from zone 1 marks a sell; entering it from zone 3 marks a buy.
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
    // One vector for the whole program, returned by reference on every call.
    static std::vector<qint16> zones;
    return zones;
}

} // namespace oscillators
