// The average true range behind its panel.
#pragma once

#include "oscillators/calculations.h"

namespace oscillators {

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

} // namespace oscillators
