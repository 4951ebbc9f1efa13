// The bar and candle chart body, and the running ten-bar close average it shows as dots.
//
// The body sets the price and volume scales, has the frame, titles and price axis drawn, and
// walks the bars from left to right: adjustment marker, month step of the date axis, volume
// line, the bar (a range line with open and close ticks) or the candle (wick and a three-unit
// body, filled when the close is below the open), and a dot of the ten-bar close average when
// an average is switched on. A bar without a price leaves a gap of one bar spacing. Every
// element is recorded in the display list; the ticks and bodies are recorded 1.5 units wide
// each side, the adjustment marker and the average dots are not recorded under the "N"
// start switch.
#pragma once

#include "painter/drawchart.h"

#include <functional>

namespace painter {

// The units that colour bars and draw the swing chart join the bar body here. Each is called
// with the run's bar positions set; an empty one does nothing, so bars keep their normal
// colour and no swing chart is drawn.
struct BarChartHooks
{
    // Outside days and the trailing stop: run for each bar chart bar with a price (after its
    // positions), may set run.barColour.
    std::function<void(ChartRun&)> OutsideDaysAndStopLoss;
    // The stop-loss line or message, run on the last bar of a bar chart while the stop loss
    // setting is on.
    std::function<void(ChartRun&)> LastBarStopLoss;
    // The reversal colour of a bar chart bar, run before the bar is drawn while reversals are
    // on; sets run.barColour.
    std::function<void(ChartRun&)> ReversalColour;
    // One step of the swing chart, for each bar with a price while swing charts are on;
    // run.swingLayout is true for the first call of the chart and false afterwards.
    std::function<void(ChartRun&)> DrawSwingChart;
};

BarChartHooks& barChartHooks();

// The bar and candle body (chart type "B" or "C" for a security with open, high, low and
// close). Requires the bars loaded and the panes laid out.
BranchEnd DrawBarChart(ChartRun& run);

// The price scale of a bar, candle or line chart (run.lineChart and run.logScale set), with
// the volume scale when volumes are shown. False after the message of a scale that cannot be
// drawn (a logarithmic scale without a base above 0, manual scaling without a scale): the
// chart body then stops.
bool SetUpChartScales(ChartRun& run);

// The dot of the ten-bar close average for the bar at run.x, on an ordinary chart with
// average 1 or 2 on, once the average is ready (CloseAvgCount 10 or more) and not under the
// "MACD" oscillator without the classic MACD. The first bar that qualifies only arms the dots
// (`armed`); from the next one on each sets its dot at (run.x, CloseAvgY) in colour 19.
void TenBarAverageDot(ChartRun& run, bool& armed);

// The top of the volume line of `bar` in run.yVol, while volumes are shown and the series has
// them: 0 without a volume, and no higher than VolumeTop when volumes are cut (CutVols).
void placeVolume(ChartRun& run, const ChartBar& bar);

} // namespace painter
