// The chart's title lines, its frame and price axis, the volume scale, and the stop for a
// manual scale that does not exist.
//
// The title lines at the top name the security (code and name, then its other details; the
// code alone on a split screen or a superimposed chart). The title line over the price pane
// names the period, the scale type and either the percentage bands or the security's
// classes, with a note on an upside-down chart. The price axis on the right carries a tick
// and a grid line at each grid step and a label at each step (only at every second step from
// the seventh on when there are 13 or more); the volume zone has its own frame and a scale of
// four levels with the letters "V", "O", "L" and the units label.
#pragma once

#include "painter/drawchart.h"

#include <QLatin1String>
#include <QString>

namespace painter {

// The title lines that open every chart (printed with font 1 at the chart font size) and the
// code box.
void ChartTitleLines(ChartRun& run);

// The frame, the volume scale, the title line and the price axis with its grid, after the
// scale is set and before the first bar. Leaves the picture with solid lines, font 1 bold and
// text colour 27. A superimposed chart gets its frames and title line only.
void TitlesAndPriceAxis(ChartRun& run);

// The volume at height `y` of the volume zone, rounded to hundreds from 1000 up and to tens
// from 100 to 999, as text with its leading blank; " " when it cannot be worked out.
QString YToScaleValue(qint16 y, const PainterState& s = painterState());

// The stop for manual scaling without a usable scale in the name file: a beep, the message
// below (its first line ends with the 6-character code) in a box with the application's
// title, then the display list closed and the default pointer. The caller ends the chart
// body with BranchEnd::Stopped.
void ShowManualScalingMessage(ChartRun& run);

inline constexpr QLatin1String ManualScalingLine1(
    " MANUAL SCALING has been selected but there are no chart scale definitions in the Name "
    "File for ");
inline constexpr QLatin1String ManualScalingLine2(
    "Use <Change Scales> in the Set Defaults window or add these scales directly to the Name "
    "File");
inline constexpr QLatin1String ManualScalingLine3("Do not use 0(zero) as chart base or ceiling");
inline constexpr QLatin1String ManualScalingLine4("OTHERWISE USE AUTOMATIC SCALING");

} // namespace painter
