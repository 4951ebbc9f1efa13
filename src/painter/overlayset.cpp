/*
 * Fills the shared hook tables with the painter's own overlay, bar-chart and point-and-figure
 * functions. The finish and the bar chart call through these tables, and an overlay entry left
 * empty is skipped by the finish.
 */
#include "painter/overlayset.h"

#include "frame/folders.h"
#include "painter/averageoverlay.h"
#include "painter/bandoverlay.h"
#include "painter/barchart.h"
#include "painter/barcolouroverlay.h"
#include "painter/pointfigurechart.h"
#include "painter/storedlines.h"
#include "painter/swingoverlay.h"
#include "painter/targetlines.h"
#include "painter/targetprices.h"
#include "platform/paths.h"

namespace painter {

void InstallPriceOverlays()
{
    OverlayPainters& o = overlayPainters();
    o.DrawMultipleAverages = &DrawMultipleAverages;
    o.DrawMovingAverage = &DrawMovingAverage;
    o.DrawExpMovingAverage = &DrawExpMovingAverage;
    o.DrawPercentBands = &DrawPercentBands;
    o.DrawBollingerBands = &DrawBollingerBands;
    o.DrawTrendlines = &DrawTrendlines;
    o.DrawChartTexts = &DrawChartTexts;
    // Adapts the file-based target lookup to the hook's out-parameter form. On each call the
    // targets file is read from the system folder, and its two texts are copied out.
    o.GetTargetPrices = [](const QString& code, QString& target1, QString& target2) {
        const TargetPrices found = GetTargetPrices(
            platform::joinPath(frame::folders().SystemPath, TargetsFileName), code);
        target1 = found.first;
        target2 = found.second;
    };
    o.DrawTargetLines = &DrawTargetLines;

    BarChartHooks& hooks = barChartHooks();
    hooks.OutsideDaysAndStopLoss = &OutsideDaysAndStopLoss;
    hooks.LastBarStopLoss = &LastBarStopLoss;
    hooks.ReversalColour = &ReversalColourStep;
    hooks.DrawSwingChart = &DrawSwingChart;

    pointAndFigureBranch() = &DrawPointAndFigure;
}

} // namespace painter
