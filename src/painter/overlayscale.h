// Where a price of an overlay stands on the chart on show.
//
// The overlays drawn over the prices (bands, the parabolic stop, target lines, the stop loss,
// stored trendlines and notes) place a price by the chart type chosen, not by the body drawn:
// bar and candle charts by the bar scale setting (frame::oscParams().BCCalTp), line charts by
// the line scale setting (LCalTp). Point-and-figure and any other type have no price scale for
// them, and the overlays then place nothing. The positions follow the painter's own rules, so
// an overlay lands exactly where the bar of the same price stands.
#pragma once

#include "painter/bars.h"

#include <QString>

#include <optional>

namespace painter {

enum class OverlayScale { Logarithmic, Arithmetic, None };

// The scale the overlays of a chart of type `chartType` ("B", "C", "L", "P"; any case) use.
OverlayScale overlayScaleOf(const QString& chartType);

// The y of `price` on the scale: the logarithmic position rounded down (the expression first
// rounded to single precision when `singleFirst`), or the arithmetic position rounded to the
// nearest whole number, halves to even. No value on OverlayScale::None. A price not above 0 on
// a logarithmic scale raises 5; a position beyond 16 bits raises 6.
std::optional<qint16> overlayY(OverlayScale scale, float price, bool singleFirst = false,
                               const PainterState& state = painterState());

// The same position kept with its fraction on an arithmetic scale (stored trendlines and notes
// are drawn where their price falls, not on a whole unit).
std::optional<double> overlayExactY(OverlayScale scale, float price,
                                    const PainterState& state = painterState());

} // namespace painter
