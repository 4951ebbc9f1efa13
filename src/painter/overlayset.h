// The price overlays, bar colours, swing chart and point-and-figure body joined to the
// painter's hooks. The chart window installs them when it loads; tests and tools that draw
// charts install them the same way.
#pragma once

namespace painter {

// Fills overlayPainters(), barChartHooks() and pointAndFigureBranch() with the painter's own.
void InstallPriceOverlays();

} // namespace painter
