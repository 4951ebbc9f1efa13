// The legend strip of the reversal indicators: five rows naming the reversal colours of a bar
// chart, each with a short key in its colour, inside a frame, on a surface scaled 113 by 51.
#pragma once

namespace platform {
class Surface;
}

namespace chartwin {

inline constexpr double LegendScaleWidth = 113;
inline constexpr double LegendScaleHeight = 51;
// The strip's height in the chart window's units.
inline constexpr double LegendHeight = 60;

// Draws the legend on `strip`, whose scale is already 113 by 51: the frame in colour 16, the
// texts in the strip's text colour, the keys in colours 29 to 33.
void DrawReversalLegend(platform::Surface& strip);

} // namespace chartwin
