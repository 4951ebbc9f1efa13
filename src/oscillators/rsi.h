// The relative strength index behind the RSI panel.
#pragma once

#include "oscillators/calculations.h"

namespace oscillators {

// Relative strength index, 0 to 100. Bar i (from bar `period` on) is computed from the
// period - 1 changes of the close between bars i - period and i - 1, its own change not
// included: 100 - 100 / (1 + RS), RS being the average rise over the average fall, both sums
// divided by `period`. A pair whose earlier close is 0 counts for nothing; a later close of 0
// is a fall of the whole earlier close. A bar whose window holds no fall repeats the value
// before it. first = the first bar whose window held a fall. The panel's line joins its points
// from bar period + 1 on.
Series rsi(BarSpan bars, int period);

} // namespace oscillators
