// The price bands drawn over the chart: two lines in colour 41, one above and one below the
// recent prices (pricebands.h gives their values), from the first full window on, each
// starting with a one-unit stub. Bollinger bands are solid, percentage bands dash-dot-dot;
// both are recorded as "L" lines, upper band first. A band value of exactly 0 is not placed:
// it takes the y placed last. The picture is left with solid lines.
#pragma once

#include "painter/overlays.h"

namespace painter {

// The Bollinger bands with the period of BollingerPeriod (correcting BBA or BBW). A band
// value the scale cannot place (0 or below on a logarithmic chart) is passed over and the
// bands go on from the next bar; any other fault ends them quietly, what was drawn staying.
void DrawBollingerBands(ChartRun& run);

// The percentage bands of the security's BandAbove and BandBelow, filling zero closes in the
// bar series. A fault reaches the painter's handler.
void DrawPercentBands(ChartRun& run);

} // namespace painter
