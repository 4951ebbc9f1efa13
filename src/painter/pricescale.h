// The price scale of a chart: the base and top prices, the step of the price grid, and the
// set-up that turns base and top into the mapping every price position is worked out by.
//
// The automatic scale rounds the loaded series' extremes outwards to readable prices; the
// manual scale is the security's own pair from the name file. A manual pair that is missing or
// not rising gives no scale, which the painter reports instead of drawing. A logarithmic chart
// needs a base above 0: the set-up refuses the others, and the caller shows
// NegativeValuesMessage. All arithmetic follows the single-precision rules of the
// Windows edition's charts, so the same data gives the same scale to the last bit.
#pragma once

#include "painter/bars.h"

#include <QLatin1String>

namespace painter {

inline constexpr QLatin1String NegativeValuesTitle("Negative Values");
inline constexpr QLatin1String NegativeValuesMessage(
    "You cannot display a Logarithmic chart when there are NEGATIVE values. Display the chart "
    "as an Arithmetic chart.");

// Chooses ScaleBase and ScaleTop, and GridStep and GridCount, for the chart about to be drawn.
// With frame::oscParams().ScMethod set the scale is automatic: PriceHigh and PriceLow (the
// series' extremes) are rounded outwards in place and become the top and the base. Otherwise
// `chartBase` and `chartTop` (the name record's scale) are taken as they are; when either is 0
// or the base is not below the top, ScaleBase and ScaleTop become 0, nothing else changes, and
// the result is false. GridCount keeps its value when the step comes out as 0.
bool SetPriceScale(float chartBase, float chartTop, PainterState& state = painterState());

enum class ScaleSetUp {
    Ready,   // the mapping is set
    NoScale, // ScaleBase and ScaleTop are both 0: the manual-scaling message, nothing drawn
    Refused, // logarithmic with a base (or, on a line chart, a top) not above 0: the
             // NegativeValuesMessage, nothing drawn
};

struct PriceScaleSetUp
{
    ScaleSetUp outcome = ScaleSetUp::Ready;
    float range = 0; // top price - base price, for the price-axis labels
};

// Turns the scale into the mapping of a bar or candle chart (`lineChart` false) or a line
// chart, logarithmic or arithmetic. Logarithmic: sets YScaleLog and YScale. Arithmetic:
// ScaleTop becomes the price per drawing unit. Requires PaneTop and PaneBottom. A
// logarithmic bar chart whose top is not above 0 raises 5; a scale or pane of no height raises
// 11 (6 when both sides are 0).
PriceScaleSetUp SetUpPriceScale(bool logarithmic, bool lineChart,
                                PainterState& state = painterState());

} // namespace painter
