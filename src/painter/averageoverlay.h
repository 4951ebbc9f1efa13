// The moving averages drawn over the price chart: averages 1 and 2 and the multiple moving
// averages.
//
// Each average is a line through its points (movingaverages.h) at the x of their bars, drawn
// in the picture's current pen. The line starts at bar `period`; a point whose y is exactly 0
// is joined from the point before it but starts no segment. Every segment is recorded as an
// "L" line for average 1 and the multiple averages and as an "H" line (the printing width) for
// average 2.
#pragma once

#include "painter/overlays.h"

namespace painter {

// The simple and the exponential average of the plotted closes (chartState().MA1Y, WorkCount
// entries) with the call's period and colour, from FirstBarX at BarSpacing. A fault (an x
// beyond 16 bits) reaches the painter's handler.
void DrawMovingAverage(ChartRun& run, const MovingAverageCall& call);
void DrawExpMovingAverage(ChartRun& run, const MovingAverageCall& call);

// The multiple moving averages of frame::oscParams().MMASet: the first six periods in colour 43,
// the last six in colour 44, each simple or exponential by AvCalc, recorded as average 1.
// A fault ends them quietly; what was drawn stays. Leaves MANumber at 1.
void DrawMultipleAverages(ChartRun& run);

} // namespace painter
