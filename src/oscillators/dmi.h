// Directional movement: the positive and negative directional indicators (+DI, -DI), the
// directional index DX and its average ADX, for the directional movement panel.
//
// Arithmetic is single precision throughout, as the panel has always computed it: each
// indicator is 100 times the simple mean of the bar ratios over the last n bars, rounded down;
// the ADX starts from the mean of the first m DX values and goes on as an exponential average
// with the factor 2 / (m + 1). A zero true range gives zero ratios and a zero indicator sum a
// zero DX, so nothing divides by zero. An indicator is a 16-bit whole number: one that has no
// value or lies beyond 16 bits (bars at the ends of the float range give infinite moves and
// ranges) stays 0, as the panel's failing statements leave their values.
#pragma once

#include "oscillators/calculations.h"

#include <span>
#include <vector>

namespace oscillators {

// A setting of 0 counts as this period.
inline constexpr qint16 DefaultDirectionalPeriod = 10;

struct DirectionalMovement
{
    qint16 n = 0; // the DM period used
    qint16 m = 0; // the ADX period used
    // Per bar, 0 to LastIdx, on a scale of 0 to 100; 0 until computed.
    std::vector<qint32> plusDI;  // from bar n on
    std::vector<qint32> minusDI; // from bar n on
    std::vector<qint32> dx;      // from bar n on
    std::vector<qint32> adx;     // from bar n + m + 1 on
    // Over bars n + 1 to LastIdx: the largest indicator, and the largest and smallest ADX that
    // is not 0, each at its starting value when there is none.
    float largestDI = -100;
    float largestADX = -100;
    float smallestADX = 10000;
};

// The directional movement of `bars` (bar 0 only serves as the predecessor of bar 1) with DM
// period n and ADX period m, a period of 0 counting as DefaultDirectionalPeriod. Empty (no bars
// in the vectors) when a period is below 0 or there are fewer than two bars.
DirectionalMovement directionalMovement(std::span<const painter::ChartBar> bars, qint16 n,
                                        qint16 m);

// How the panel maps the indicators and the ADX into its plotting band (PlotBottom with
// PlotHeight above it): the indicators from 0 up to their common maximum, the ADX from its
// smallest to its largest value.
struct DirectionalScale
{
    float perUnitDI = 0;  // sDI: indicator units per pane unit; 0: nothing to draw
    float perUnitADX = 1; // sA: ADX units per pane unit
    qint32 plotBottom = 0;
    float smallestADX = 0;

    // Not rounded. Requires perUnitDI != 0.
    float diY(qint32 value) const { return float(plotBottom) - float(value) / perUnitDI; }
    float adxY(qint32 value) const
    {
        return float(plotBottom) - (float(value) - smallestADX) / perUnitADX;
    }
};

// perUnitDI is 0 when every indicator is 0 or the band has no height; perUnitADX is 1 when the
// ADX has no range.
DirectionalScale directionalScale(const DirectionalMovement& dm, qint32 plotBottom,
                                  qint32 plotHeight);

} // namespace oscillators
