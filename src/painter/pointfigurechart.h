// The point-and-figure chart body: the box value, the price labels, grid and frame of its own
// box scale, and the columns of boxes (pointfigure.h gives their rules), with the months marked
// on the date axis. It is always drawn upright.
//
// Only the most recent columns are drawn, from the first column that leaves room for about ten
// more. Should the columns still run past the right edge, the pane is cleared and the drawing
// starts again from the left: the display list then keeps only what was redrawn, so printed
// and saved charts show what the screen shows. No overlay is drawn on a point-and-figure chart.
#pragma once

#include "painter/drawchart.h"

#include <functional>

namespace painter {

// Asks the user for the box value (the box value question of the oscillator parameters
// dialog): leaves BoxValue, or turns PFAutoBox on. Empty: nothing is asked, the proposed value
// stays.
std::function<void()>& boxValueQuestion();

// The body, for chart type "P". Stops after the manual-scaling message when the scale has no
// base or top. A pane too low for one box row gets its frame only.
BranchEnd DrawPointAndFigure(ChartRun& run);

} // namespace painter
