// The date axis and the grid of the price chart.
//
// At the first bar of each month the axis gets a tick and, on a daily chart, the month's
// letter; at a new January a dashed end-of-year marker and the year. With the grid on, the
// months inside a year get a full-height grid line instead of a tick (month grid) or the
// chart gets vertical lines every VGSpace bars (fixed grid), and each price level above the
// base a horizontal line, with a second line half a step lower when MidGrid is on. The
// second and later charts of a superimposition draw no date axis. Everything drawn is also
// recorded; the year marker and the month grid are recorded dotted or dashed in their own
// codes, as the printer draws them.
#pragma once

#include "painter/drawchart.h"

namespace painter {

// The month step for bar run.i at run.x; callers run it when the bar's "yyyymm" is greater,
// as text, than run.PrevYM (always at the first bar). A bar whose month digits are 0 or not
// digits raises 5.
void DateAxisStep(ChartRun& run);

// The horizontal grid line of price level `n` (0 upwards) at `y`, and its half-step line;
// nothing for level 0 or with the grid off.
void DrawLevelGrid(ChartRun& run, int n, qint16 y);

// The fixed vertical grid, every BarSpacing * VGSpace units from PaneLeft, when the grid is
// on without the month grid.
void DrawFixedVerticalGrid(ChartRun& run);

} // namespace painter
