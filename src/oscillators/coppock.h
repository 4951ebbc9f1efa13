// The Coppock curve: a smoothed sum of two rates of change of the close.
#pragma once

#include "oscillators/calculations.h"

namespace oscillators {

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
