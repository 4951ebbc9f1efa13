// The numbers behind the first group of oscillator panels: relative strength index, momentum,
// rate of change, MACD (with its classic lines on the price chart), Elder Ray, average true
// range, volatility and Coppock. The panel painters draw them and the scans test them.
//
// Each function takes the loaded bars (index 0 the oldest, see loadedBars) and the period in
// use (the caller picks the daily or the weekly setting) and returns its series, one value per
// bar, with the bar where they begin. The arithmetic is the one these panels have always used,
// single precision step by step (fixed point with four decimals for the average true range),
// so that values match the ones users know. A period below 1 gives an empty result; no function
// divides by zero or reads outside the bars. Too few bars is no error: the series then has no
// value (first = the number of bars). A value beyond its 32-bit or fixed-point range raises
// RuntimeError 6, for the caller's error handler to report.
#pragma once

#include "oscillators/averages.h"
#include "painter/bars.h"
#include "platform/values.h"

#include <span>

namespace oscillators {

using BarSpan = std::span<const painter::ChartBar>;

// The loaded series of the chart on show: bars 0 to LastIdx (none when nothing is loaded).
BarSpan loadedBars(const painter::PainterState& state = painter::painterState());

// Relative strength index, 0 to 100. Bar i (from bar `period` on) is computed from the
// period - 1 changes of the close between bars i - period and i - 1, its own change not
// included: 100 - 100 / (1 + RS), RS being the average rise over the average fall, both sums
// divided by `period`. A pair whose earlier close is 0 counts for nothing; a later close of 0
// is a fall of the whole earlier close. A bar whose window holds no fall repeats the value
// before it. first = the first bar whose window held a fall. The panel's line joins its points
// from bar period + 1 on.
Series rsi(BarSpan bars, int period);

// A series of whole numbers on a scale symmetric about 0: `largest` = -`smallest` = the largest
// size of a value either way (0 when every value is 0).
struct SwingSeries : BarSeries<qint32>
{
    qint64 largest = 0;
    qint64 smallest = 0;
};

// Momentum: the change of the close over `period` bars in hundredths, rounded to a whole
// number (halves to even). Bars 0 to `period` hold 0; a bar whose close or the close `period`
// bars back is 0 repeats the value before it. first = bar `period`, where the line starts.
// Raises RuntimeError 6 for a value beyond 32 bits.
SwingSeries momentum(BarSpan bars, int period);

// Rate of change: the change of the close over `period` bars as a whole percentage of the
// later close, (close(i) - close(i - period)) / close(i) x 100, rounded halves to even. Bars
// 0 to `period` hold 0 and a zero close repeats the value before, as for momentum; values and
// range are 32-bit, so a steep fall (2.00 to 0.01 gives -19900) keeps its panel. Raises
// RuntimeError 6 for a value beyond 32 bits.
SwingSeries rateOfChange(BarSpan bars, int period);

// MACD with fast, slow and signal periods p1, p2, p3. Every average is the seeded exponential
// average (averages.h):
//  - fast: of the closes from bar p1 - 1;
//  - slow: of the closes from bar p1 + p2 - 1 (seeded with the closes of bars p1 to
//    p1 + p2 - 1), so that it begins with the MACD;
//  - macd = fast - slow, from bar p1 + p2 - 1;
//  - signal: of the MACD from bar p1 + p2 + p3 - 1;
//  - histogram = macd - signal, from the signal's first bar (the panel draws it from the bar
//    after), its extent made symmetric: histogramMax = -histogramMin = the largest size (0
//    when there is no histogram value);
//  - the classic lines on the price chart: classicFast = slow + macd and classicSignal =
//    slow + signal; a bar whose macd (signal) is 0, or whose line value is not above 0, has no
//    point and holds 0.
// Bars before a row's first bar hold 0. Empty (every row) when a period is below 1.
struct MacdSeries
{
    Series fast, slow, macd, signal, histogram;
    float histogramMax = 0;
    float histogramMin = 0;
    Series classicFast, classicSignal;

    bool empty() const { return fast.empty(); }
};
MacdSeries macd(BarSpan bars, int p1, int p2, int p3);

// Elder Ray: the seeded exponential average of the closes from bar period - 1, bull power =
// high - average and bear power = low - average from bar `period` on. With `closesOnly` (a
// security of record type 1, 2 or 3) the close stands for both high and low. Each power's
// extent is made symmetric about 0 (max = -min = its largest size); with no value at all the
// extents keep their start values, max -1000 and min 1000.
struct ElderRaySeries
{
    Series average, bull, bear;
    float bullMax = 0, bullMin = 0, bearMax = 0, bearMin = 0;

    bool empty() const { return average.empty(); }
};
ElderRaySeries elderRay(BarSpan bars, int period, bool closesOnly);

// Average true range over `period` (N) bars, in fixed point with four decimals.
//  - trueRange, bars 1 on: the largest of high - low, previous close - low and high - previous
//    close, each rounded to four decimals (no absolute values), held in single precision;
//    rangeHigh and rangeLow are the highest and lowest one that is not 0 (start -100000 and
//    100000).
//  - average: bar N takes the mean of the true ranges of bars 1 to N, each later bar
//    (previous x N + true range) / (N + 1), rounded to four decimals; a bar's average is kept
//    only when the previous bar's average is not 0, so none is kept before bar N + 1. Bars
//    without one hold 0; first = the first bar with one. high and low are the highest and
//    lowest kept average that is not 0 (start -100000 and 100000).
// The panel draws its line from bar N + 3 on. Raises RuntimeError 6 for a price beyond the
// fixed-point range.
struct AtrSeries
{
    Series trueRange;
    platform::Currency rangeHigh, rangeLow;
    BarSeries<platform::Currency> average;
    platform::Currency high, low;

    bool empty() const { return trueRange.empty(); }
};
AtrSeries averageTrueRange(BarSpan bars, int period);

// Volatility: each bar's range as a percentage of its close, (high - low) / close x 100, and
// the simple average of the percentages over `period` bars.
//  - percent: a close of 0 or below repeats the percentage before it; a bar whose percentage
//    is not above 0 counts as 1, except bar 0, which then has none (0 and first = 1). high
//    and low are the highest and lowest percentage above 0 (start -100000 and 100000); the
//    1s take no part.
//  - average: from the `period`-th bar with a percentage on.
struct VolatilitySeries
{
    Series percent, average;
    float high = 0, low = 0;

    bool empty() const { return percent.empty(); }
};
VolatilitySeries volatility(BarSpan bars, int period);

// Coppock over n = `period`:
//  - change, bars n + 1 on: the n-bar plus the (n - 1)-bar rate of change of the close, in
//    percent; 0 when any of the three closes read is 0.
//  - smoothed, bars n on: an exponential average with k = 2 / (n + 1) rounded to a whole
//    number at every bar (halves to even) and carried as one; it starts at 0 on bar n.
//  - high and low: the largest and smallest smoothed value (start 0 and 100000).
// Bar 0 is never used. The panel plots only the values that are not 0. Raises RuntimeError 6
// when the average leaves 32 bits.
struct CoppockSeries
{
    Series change, smoothed;
    float high = 0, low = 0;

    bool empty() const { return change.empty(); }
};
CoppockSeries coppock(BarSpan bars, int period);

} // namespace oscillators
