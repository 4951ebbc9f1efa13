// Williams %R: where the close stands between the highest and the lowest price of the last p
// bars, 0 at the highest and 100 at the lowest, and its plotted line, a three-point mean of the
// plotted positions.
//
// Record types 1 to 3 carry closes only, so their windows take the closes; other types take the
// highs and lows. Prices of 0 take no part in a window, and a window without a range gives no
// value (never a division by 0).
#pragma once

#include "oscillators/calculations.h"

#include <span>
#include <vector>

namespace oscillators {

struct WilliamsSeries
{
    std::vector<float> value; // per bar, 0 to LastIdx: %R (single precision); 0 where none
    std::vector<bool> has;    // per bar: a value was computed
    qint32 first = 0;         // first bar with a value
};

// %R of every bar from bar p on, over bars i - p + 1 to i. The highest starts at -100,000 and
// the lowest at 100,000, so a window of zeros keeps both (a close of 0 then gives 50). Empty (no
// bars in the vectors) when p < 1.
WilliamsSeries williamsValues(std::span<const painter::ChartBar> bars, qint16 recordType, qint16 p);

// The panel's fixed scale: %R 0 at the top of the plotting area, 100 at its bottom.
struct WilliamsScale
{
    qint32 height = 0;     // H = OscBottom - OscTop - 20
    qint32 top = 0;        // T = OscTop + 10
    float unit = 0;        // u = H / 100, pane units per point of %R; 0: no levels and no curve
    qint16 overbought = 0; // y of the "o/b" line (10)
    qint16 oversold = 0;   // y of the "o/s" line (90)

    // R x u + T to the nearest whole number; one outside the 16-bit range raises 6.
    qint16 y(float r) const;
};

// unit is 0 (and the levels 0) when the plotting area has no height.
WilliamsScale williamsScale(qint32 oscTop, qint32 oscBottom);

struct WilliamsPlot
{
    std::vector<Segment> segments; // in bar order
    qint32 xPos = 0;               // the x of the last bar
};

// The line, bar i at oscLeft + i x barSpacing: each value's position enters a three-point mean,
// and the line joins the mean positions from the fourth value on (first from the third value's
// bar to the fourth's). Bars without a value take no place in the mean, and the next segment
// joins across them. No segments when scale.unit is 0.
WilliamsPlot williamsPlot(const WilliamsSeries& series, const WilliamsScale& scale, qint32 oscLeft,
                          qint32 barSpacing);

} // namespace oscillators
