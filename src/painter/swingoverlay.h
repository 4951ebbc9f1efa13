// The swing chart drawn beside the bars of a bar or candle chart, in its own area at the right
// of the price pane and in the same price scale (swingrules.h gives its lines). The bar body
// calls it for every bar with a price while swing charts are on.
#pragma once

#include "painter/drawchart.h"

namespace painter {

// One bar of the swing chart: on the chart's first call its title (colour 27, recorded as a
// "T" line of the chart font size), then the bar handed to the routine of the selection's
// SwingType: "NORM" the standard swing (colours 38 and 40, steps of BarSpacing); "XDay",
// "XPoint" and "XPointAuto" the X-type swings (colours 20 and 21); any other type draws
// nothing. "XPointAuto" first sets SwingPoint to Int(0.75 * Int(CalcSwingAutoPoint)). Every
// line is recorded as an "H" line.
void DrawSwingChart(ChartRun& run);

} // namespace painter
