// The line chart body: the closes joined by straight lines, for chart type "L" and for every
// security whose records carry closes only, whatever chart type was chosen.
//
// A bar without a close breaks nothing: the line goes on from the last point with a close to
// the next one, across the gap. The first point only starts the line (no volume line, no
// dot). Adjustment markers, month steps and volume lines are drawn as on a bar chart; the
// segments are recorded in colour 18 even when a superimposed chart shows its own colour.
#pragma once

#include "painter/drawchart.h"

namespace painter {

// Requires the bars loaded and the panes laid out.
BranchEnd DrawLineChart(ChartRun& run);

} // namespace painter
