// The finish every chart ends with: the last-price panel, the program's mark, the price
// overlays in their fixed order, and the closing steps (files closed, details panels, page
// layout, the split-screen continuation).
//
// The overlay painters plug into OverlayPainters; an empty one is skipped, so the sequence
// runs as the overlays come. The order and the conditions are fixed here:
//   1. DrawMultipleAverages when MMAOn, and then nothing else;
//   2. average 1, then average 2 (DrawMovingAverage, or DrawExpMovingAverage when AvCalc),
//      unless the oscillator is "PARA", or "MACD" without NoClassicMACD;
//   3. DrawPercentBands (BandType 1) or DrawBollingerBands (BandType 2);
//   4. not on a split screen: DrawTrendlines when the security's trendline file exists,
//      DrawChartTexts when its note file exists, and the target lines when Targets.txt holds
//      a target for it.
// No overlay is drawn on a point-and-figure chart or a superimposed one.
#pragma once

#include "painter/drawchart.h"

#include <QString>

#include <functional>

namespace painter {

// One of the two moving averages as the sequence asks for it. The painter reads the plotted
// closes from chartState().MA1Y (WorkCount entries) and the layout from painterState().
struct MovingAverageCall
{
    qint16 period = 0;   // Av1Period or Av2Period
    qint32 colour = 0;   // colour value of entry 20 (average 1) or 21 (average 2)
    qint16 MANumber = 0; // 1 or 2
};

struct OverlayPainters
{
    std::function<void(ChartRun&)> DrawMultipleAverages;
    std::function<void(ChartRun&, const MovingAverageCall&)> DrawMovingAverage;
    std::function<void(ChartRun&, const MovingAverageCall&)> DrawExpMovingAverage;
    std::function<void(ChartRun&)> DrawPercentBands;
    std::function<void(ChartRun&)> DrawBollingerBands;
    std::function<void(ChartRun&)> DrawTrendlines; // reads chartState().TrendFile
    std::function<void(ChartRun&)> DrawChartTexts;
    // Fills the two target texts of the trimmed code (both empty before the call).
    std::function<void(const QString& code, QString& target1, QString& target2)> GetTargetPrices;
    std::function<void(ChartRun&, const QString& target1, const QString& target2)> DrawTargetLines;
};

OverlayPainters& overlayPainters();

// The last date and the closing price at the top of the picture, the mark line and the
// overlays: the end of every chart body that drew its bars. Sets LastClose, Av1Period,
// Av2Period, TrendFlag and TrendFile.
void FinishChart(ChartRun& run);

// The steps every drawing ends with, after a drawn chart, the "No Data for " message or an
// error: files closed, the security details panels (data service 3, no split screen, a last
// close above 0; else, under data service 3, those of the chart before taken away), the default
// pointer, the default page layout while none is set, and the split-screen continuation.
void ClosingSteps(ChartRun& run);

} // namespace painter
