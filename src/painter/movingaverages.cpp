/*
 * Turns the 1-based plotted close positions into average-line points: a simple average from the
 * mean of each bar's last `period` values, and an exponential one seeded with the first window's
 * mean. It also picks the multiple-average periods with their colour group. Any read outside the
 * values raises run-time error 9.
 */
#include "painter/movingaverages.h"

#include "platform/errors.h"
#include "platform/values.h"

namespace painter {

namespace {

qint16 valueAt(std::span<const qint16> values, qint32 i)
{
    if (i < 0 || std::size_t(i) >= values.size()) {
        platform::raiseError(9);
    }
    return values[std::size_t(i)];
}

// The rounded mean of values[from .. from + period - 1].
qint16 windowMean(std::span<const qint16> values, qint32 from, qint16 period)
{
    qint64 sum = 0;
    for (qint32 k = 0; k < period; ++k) {
        sum += valueAt(values, from + k);
    }
    // The sum is held in 64 bits so that a long window cannot overflow, and CInt rounds the mean
    // to a whole unit.
    return platform::CInt(double(sum) / period);
}

} // namespace

std::vector<AveragePoint> SimpleAveragePoints(std::span<const qint16> values, qint32 count,
                                              qint16 period)
{
    std::vector<AveragePoint> points;
    if (period <= 0) {
        return points;
    }
    for (qint32 i = period; i <= count; ++i) {
        // With period 3 and count 5, bars 3, 4 and 5 get the means of values 1–3, 2–4 and 3–5.
        points.push_back({i, windowMean(values, i - period + 1, period)});
    }
    return points;
}

std::vector<AveragePoint> ExpAveragePoints(std::span<const qint16> values, qint32 count,
                                           qint16 period)
{
    std::vector<AveragePoint> points;
    if (period <= 0) {
        return points;
    }
    // Period 3 gives alpha 0.5. With values 10, 20, 30, 40, bar 3 takes 20 and bar 4 takes
    // round(40 × 0.5 + 0.5 × 20) = 30.
    const float alpha = 2.0f / float(period + 1);
    qint16 previous = 0;
    for (qint32 i = period; i <= count; ++i) {
        if (i == period) {
            previous = windowMean(values, 1, period);
        } else {
            // Each product is a single-precision value before the two are added.
            const float p1 = float(valueAt(values, i)) * alpha;
            const float p2 = (1.0f - alpha) * float(previous);
            previous = platform::CInt(double(p1 + p2));
        }
        points.push_back({i, previous});
    }
    return points;
}

std::vector<MultipleAverage> MultipleAveragePeriods(std::span<const qint16> set)
{
    std::vector<MultipleAverage> out;
    // The group comes from the entry's index, not its place in the output, so a skipped entry
    // moves no later one into the other group.
    for (std::size_t j = 0; j < set.size() && j < 12; ++j) {
        if (set[j] >= 1 && set[j] <= 500) {
            out.push_back({set[j], j >= 6});
        }
    }
    return out;
}

} // namespace painter
