// Elder Ray: bull and bear power around an exponential average of the closes.
#pragma once

#include "oscillators/calculations.h"

namespace oscillators {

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

} // namespace oscillators
