// Volatility: each bar's range as a percentage of its close, and its average.
#pragma once

#include "oscillators/calculations.h"

namespace oscillators {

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

} // namespace oscillators
