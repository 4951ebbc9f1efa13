// What the second group of oscillator calculations shares: the choice between the daily and the
// weekly period, and the pane segment that the plot steps hand to a painter. The bars they take
// are the loaded series (loadedBars, macd.h).
//
// The calculations themselves (relmove.h, dmi.h, obv.h, holygrail.h, williams.h, stochastic.h)
// are plain functions of the bars and the periods; they draw nothing and read no program-wide
// state. They never divide by zero and never index outside the bars: a period that cannot be
// used gives an empty result, and a range of 0 gives no scale. Per-bar results hold one entry
// per bar and name their first bar with a value (the number of bars when none has one).
#pragma once

#include "oscillators/macd.h"

#include <QString>

#include <span>

namespace oscillators {

// The period a painter works with: `daily` when the chart period, trimmed of blanks, is "A",
// else `weekly` (monthly charts take the weekly setting). A setting below 0 counts as 0, "not
// set".
qint16 chosenPeriod(const QString& chartPeriod, qint16 daily, qint16 weekly);

// One line segment in pane units, ready to draw and record.
struct Segment
{
    qint32 x1 = 0;
    qint32 y1 = 0;
    qint32 x2 = 0;
    qint32 y2 = 0;

    bool operator==(const Segment&) const = default;
};

} // namespace oscillators
