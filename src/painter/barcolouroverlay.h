// The bar colours of a bar chart joined to the bar body: the reversal colours (with the pivot
// bar drawn again), outside days with their trailing stop, and the stop shown at the last bar.
// None of what they add to the picture (the pivot redraw, the stop line and its text) is
// recorded in the display list.
#pragma once

#include "painter/drawchart.h"

namespace painter {

// The reversal colour of run's bar into run.barColour; a confirmed pivot draws the bar before
// again in colour 33 when it lies on the chart.
void ReversalColourStep(ChartRun& run);

// The outside-day and stop steps of run's bar while outside days are shown (the first bar of
// the chart keeps its colour); with outside days off every bar takes the normal colour.
void OutsideDaysAndStopLoss(ChartRun& run);

// At the last bar: "PREVIOUS STOP BROKEN" in colour 13 when that bar broke the stop, else the
// stop's line from the outside day to the right edge and "Current Stop Loss : " with the stop
// in colour 10, both texts ending at the pane's right edge at y 30.
void LastBarStopLoss(ChartRun& run);

inline constexpr QLatin1String StopBrokenText("PREVIOUS STOP BROKEN");
inline constexpr QLatin1String CurrentStopText("Current Stop Loss : ");

} // namespace painter
