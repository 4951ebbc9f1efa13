// The price target lines: up to two of the security's targets (targetprices.h) drawn across
// the price pane in colour 12, on the screen only. They are not recorded, so printed and saved
// charts do not show them; TargetY1 and TargetY2 keep their y so that the chart window can
// open the target list from a press on a line.
#pragma once

#include "painter/drawchart.h"

namespace painter {

// Draws a line for each of the two target texts whose price is above 0 and whose y lies in
// the price pane (PaneTop <= y <= PaneBottom, so none on an upside-down chart), storing its y
// in TargetY1 or TargetY2. A chart type without a price scale draws none.
void DrawTargetLines(ChartRun& run, const QString& target1, const QString& target2);

} // namespace painter
