// The moving averages drawn over the prices, as numbers.
//
// They are averages of the plotted close positions (MA1Y), not of prices: each point is a y on
// the picture, rounded to a whole unit (halves to even), so on a logarithmic chart the line is
// the average of the logarithms. The values are 1-based as MA1Y holds them (entry 0 unused).
#pragma once

#include <QtGlobal>

#include <span>
#include <vector>

namespace painter {

// One point of an average line: the plotted bar it belongs to (1 upwards) and its y.
struct AveragePoint
{
    qint32 bar = 0;
    qint16 y = 0;

    bool operator==(const AveragePoint&) const = default;
};

// The simple average of `period` values, one point for each bar from bar `period` to bar
// `count`: the rounded mean of that bar's value and the period - 1 before it. A period of 0
// (or below), or fewer bars than the period, give no point. Requires values[1 .. count].
std::vector<AveragePoint> SimpleAveragePoints(std::span<const qint16> values, qint32 count,
                                              qint16 period);

// The exponential average: bar `period` takes the simple average of the first `period`
// values, each later bar round(v * a + (1 - a) * previous) with a = 2 / (period + 1), worked
// in single precision from the previous rounded point. Same bars as the simple average.
std::vector<AveragePoint> ExpAveragePoints(std::span<const qint16> values, qint32 count,
                                           qint16 period);

// The periods the multiple moving averages draw of the twelve set, in order, with the colour
// group each belongs to (entries 0 to 5 the short group, 6 to 11 the long one); a period
// outside 1 to 500 is left out.
struct MultipleAverage
{
    qint16 period = 0;
    bool longGroup = false;

    bool operator==(const MultipleAverage&) const = default;
};
std::vector<MultipleAverage> MultipleAveragePeriods(std::span<const qint16> set);

} // namespace painter
