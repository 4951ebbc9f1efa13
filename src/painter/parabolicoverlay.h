// The parabolic stop-and-reverse drawn as dots over the chart on show, after the painter has
// finished it (the chart window calls these; they are not overlays of the painter's finish).
//
// Each reopens the display list TCht.Tmp of the data folder for appending (unless NoPlotFile),
// records its dots as "K" points, and closes the list again on every path. The dots are drawn
// two pixels wide; the pen is back at width 1 and solid afterwards. The stop worked out from a
// bar is drawn at the x of the bar after it.
#pragma once

#include "painter/drawchart.h"

namespace painter {

// The parabolic on the bars' highs and lows: up-trend dots in colour 38, down-trend dots in
// colour 40, placed by the chart type's scale (no dot on a chart type without one, such as
// point and figure); when the last bar has a dot, the legend "Parabolic last stop : ..." at
// the right of the price pane in colour 45 (up) or 46 (down), recorded at (380, 0). A fault
// is reported as the painter reports it ("Chart Display") and ends the drawing.
void DrawParabolic(ChartTarget& target);

// The parabolic on a 21-bar simple average of the plotted close positions: its stops are
// positions already, drawn as they are in colour 45, from the 22nd plotted bar on; no legend.
void DrawParabolicOnAve(ChartTarget& target);

// The first plotted bar the parabolic on the average considers.
inline constexpr qint32 ParabolicAverageFirstBar = 22;
inline constexpr qint16 ParabolicAveragePeriod = 21;

} // namespace painter
