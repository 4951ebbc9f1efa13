// The security's stored trendlines and notes placed again on each chart by their dates and
// prices (trendfiles.h reads them), so they follow the chart's period, time range and scale.
//
// Trendlines are drawn in colour 23 and recorded as "H" lines; TrendLines and TrendFlag tell
// the chart window's trendline tools where they stand. Notes are printed in colour 26 at their
// size and recorded as "T" lines in their own stored colour, so a printed or saved chart shows
// them as they were written. Neither is drawn on a point-and-figure chart; a stored line with
// a point far outside the price scale (or any point on an upside-down chart) is not drawn.
#pragma once

#include "painter/drawchart.h"

namespace painter {

// The lines of chartState().TrendFile that belong to the chart's period, start on or after its
// first bar and fit the pane; fills chartState().TrendLines and TrendFlag. A record that cannot be placed
// is passed over.
void DrawTrendlines(ChartRun& run);

// The notes of the security's note file whose bar is on the chart (on weekly and monthly
// charts only a bar of exactly the note's date takes it). The file is read once; a file that
// cannot be read shows nothing.
void DrawChartTexts(ChartRun& run);

} // namespace painter
