// Momentum and rate of change: the two swing oscillators, whole numbers on a scale symmetric
// about 0.
#pragma once

#include "oscillators/calculations.h"

namespace oscillators {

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

} // namespace oscillators
