/*
 * Draws the bar or candle body by walking run.s.Bars once, starting at FirstBarX. For each bar,
 * prepareBar fills the run's y positions and volume top, and the drawing steps then read them from
 * run. At the end of each bar the loop shifts those positions into the prev and prev2 fields that
 * the colour hooks compare against. The shared BarChartHooks are read on every bar, so they must
 * be filled before DrawBarChart runs. SetUpChartScales must succeed first, since every y comes
 * from the scales it sets.
 */
#include "painter/barchart.h"

#include "data/current.h"
#include "frame/globals.h"
#include "frame/runstate.h"
#include "painter/dateaxis.h"
#include "painter/positions.h"
#include "painter/pricescale.h"
#include "painter/titles.h"
#include "platform/errors.h"
#include "platform/ui/surface.h"

namespace painter {

using platform::Int16;
using platform::Int32;

BarChartHooks& barChartHooks()
{
    // A function-local static gives one set of hooks for the whole program, built on first use and
    // empty until a caller fills it.
    static BarChartHooks hooks;
    return hooks;
}

bool SetUpChartScales(ChartRun& run)
{
    PainterState& s = run.s;
    const data::NameRecord& name = data::current().NameRec;
    // The scale limits are taken from the current security's name record, before the price scale
    // is built from them.
    SetPriceScale(name.ChartBase, name.ChartTop, s);
    const PriceScaleSetUp setUp = SetUpPriceScale(run.logScale, run.lineChart, s);
    // Only Ready goes on. Both other outcomes show their message and leave run.priceRange as it
    // was.
    switch (setUp.outcome) {
    case ScaleSetUp::Refused:
        ShowNegativeValuesMessage(run);
        return false;
    case ScaleSetUp::NoScale:
        ShowManualScalingMessage(run);
        return false;
    case ScaleSetUp::Ready:
        break;
    }
    run.priceRange = setUp.range;
    SetUpVolumeScale(!run.lineChart, run.volumesOn, s);
    return true;
}

void TenBarAverageDot(ChartRun& run, bool& armed)
{
    const frame::OscParams& osc = frame::oscParams();
    // Dots are drawn only for caller code 0, and only after ten closes have gone into the average.
    if (run.callerCode != 0 || run.s.CloseAvgCount < 10) {
        return;
    }
    if (run.sel.OscCode == u"MACD" && osc.NoClassicMACD) {
        return;
    }
    if (!osc.AvOne && !osc.AvTwo) {
        return;
    }
    // The first qualifying bar only arms the dots. If bars from bar 3 on qualify, the first dot is
    // on bar 4.
    if (!armed) {
        armed = true;
        return;
    }
    const qint32 dotColour = run.colour(19);
    run.pic.pset(run.x, run.s.CloseAvgY, dotColour);
    // Under the N start switch the dot is painted but not put in the display list.
    if (!run.cmdN) {
        run.list.point(PointCode::P, run.x, run.s.CloseAvgY, dotColour);
    }
}

void placeVolume(ChartRun& run, const ChartBar& bar)
{
    const PainterState& s = run.s;
    // With volumes off, or a series without volume, run.yVol is left untouched. DrawBarChart
    // zeroes it after every bar, so it is 0 here.
    if (run.volumesOn && s.HasVolume) {
        if (bar.Volume > 0) {
            run.yVol = VolumeY(bar.Volume, s);
            // A smaller y is higher on the picture, so this stops a large volume's line from
            // rising above VolumeTop.
            if (frame::oscParams().CutVols && run.yVol < s.VolumeTop) {
                run.yVol = s.VolumeTop;
            }
        } else {
            run.yVol = 0;
        }
    }
}

namespace {

// The y positions of the bar; the step of the close average and the bar colour rules. False
// for a bar without a price, which only moves x on and repeats the last plotted close.
bool prepareBar(ChartRun& run, const ChartBar& bar)
{
    PainterState& s = run.s;
    ChartState& cs = run.cs;
    const frame::OscParams& osc = frame::oscParams();
    // WorkCount goes up for every bar, gaps included, so MA1Y gets one entry per bar walked. at()
    // throws once the count passes MA1Y's size.
    const qint32 w = ++cs.WorkCount;
    if (bar.High == 0) {
        // A gap bar moves x here because DrawBarChart steps x only for bars that return true. MA1Y
        // repeats the previous entry so the line stays level across the gap.
        run.x = Int16(Int32(run.x) + run.sel.BarSpacing);
        cs.MA1Y.at(std::size_t(w)) = cs.MA1Y.at(std::size_t(w - 1));
        return false;
    }
    // This is the same BCCalTp switch that chose the logarithmic scale in DrawBarChart, so the
    // positions match the scale.
    if (osc.BCCalTp) {
        run.yHigh = LogPriceY(bar.High, s);
        run.yOpen = LogPriceY(bar.Open, s);
        run.yLow = LogPriceY(bar.Low, s);
        run.yClose = LogPriceY(bar.Close, s);
    } else {
        run.yHigh = ArithPriceY(bar.High, s);
        run.yOpen = ArithPriceY(bar.Open, s);
        run.yLow = ArithPriceY(bar.Low, s);
        run.yClose = ArithPriceY(bar.Close, s);
    }
    cs.MA1Y.at(std::size_t(w)) = run.yClose;

    placeVolume(run, bar);

    const QString& oscCode = run.sel.OscCode;
    // These oscillators stop here: the ten-bar average is not advanced and no colour hook runs, so
    // the bar keeps the run.barColour it already had.
    if (oscCode == u"PARA" || oscCode == u"PARAV" || (oscCode == u"MACD" && osc.NoClassicMACD)) {
        return true;
    }
    TenBarCloseAverage(run.yClose, s);
    if (run.chartType == u"B") {
        const BarChartHooks& hooks = barChartHooks();
        if (hooks.OutsideDaysAndStopLoss) {
            hooks.OutsideDaysAndStopLoss(run);
        }
        // The stop-loss hook runs on the last bar only, after the outside-day hook has updated the
        // stop for that bar.
        if (run.i == s.LastIdx && frame::chartDefaults().StopLoss && hooks.LastBarStopLoss) {
            hooks.LastBarStopLoss(run);
        }
    }
    return true;
}

void drawBar(ChartRun& run)
{
    platform::Surface& pic = run.pic;
    const qint16 spacing = run.sel.BarSpacing;
    const qint32 colour = run.barColour;
    const double x = run.x;
    pic.line(x, run.yHigh, x, run.yLow, colour);
    run.list.line(LineCode::H, run.x, run.yHigh, run.x, run.yLow, colour);
    // Spacing 3 or more draws ticks, and spacing 2 draws a single point on each side. Spacing 1 or
    // less draws the range line only.
    if (spacing > 2) {
        pic.line(x, run.yOpen, Int16(Int16(run.x) - 3), run.yOpen, colour);
        pic.line(x, run.yClose, Int16(Int16(run.x) + 3), run.yClose, colour);
        run.list.line(LineCode::H, run.x, run.yOpen, float(run.x) - 1.5f, run.yOpen, colour);
        run.list.line(LineCode::H, run.x, run.yClose, float(run.x) + 1.5f, run.yClose, colour);
    } else if (spacing == 2) {
        pic.pset(Int16(Int16(run.x) - 1), run.yOpen, colour);
        pic.pset(Int16(Int16(run.x) + 1), run.yClose, colour);
        run.list.point(PointCode::P, float(run.x) - 1, run.yOpen, colour);
        run.list.point(PointCode::P, float(run.x) + 1, run.yClose, colour);
    }
}

void drawCandle(ChartRun& run)
{
    platform::Surface& pic = run.pic;
    // The wick is painted in colour 18 but recorded in run.barColour, so the list and the picture
    // can differ in colour.
    const qint32 lineColour = run.colour(18);
    const double x = run.x;
    const double left = Int16(Int16(run.x) - 1);
    const double right = Int16(Int16(run.x) + 1);
    pic.line(x, run.yHigh, x, run.yLow, lineColour);
    run.list.line(LineCode::H, run.x, run.yHigh, run.x, run.yLow, run.barColour);
    // y grows downward. Equal open and close take the else branch: a zero-height box in colour 18.
    if (run.yClose > run.yOpen) {
        // The close under the open: a falling day.
        const qint32 fallColour = run.colour(28);
        pic.line(left, run.yOpen, right, run.yClose, fallColour,
                 platform::Surface::Shape::BoxFilled);
        // Falling candles are recorded as box code C in colour 28, the others as code B in
        // run.barColour.
        run.list.box(BoxCode::C, float(run.x) - 1.5f, run.yOpen, float(run.x) + 1.5f, run.yClose,
                     fallColour);
    } else {
        pic.line(left, run.yOpen, right, run.yClose, lineColour,
                 platform::Surface::Shape::BoxFilled);
        run.list.box(BoxCode::B, float(run.x) - 1.5f, run.yOpen, float(run.x) + 1.5f, run.yClose,
                     run.barColour);
    }
}

} // namespace

BranchEnd DrawBarChart(ChartRun& run)
{
    PainterState& s = run.s;
    const frame::RunState& runState = frame::runState();
    const BarChartHooks& hooks = barChartHooks();
    run.lineChart = false;
    // The log setting follows BCCalTp so that it matches the position function prepareBar chooses.
    run.logScale = frame::oscParams().BCCalTp;
    // When the scale fails nothing more is drawn, not even the titles.
    if (!SetUpChartScales(run)) {
        return BranchEnd::Stopped;
    }
    TitlesAndPriceAxis(run);

    const qint32 volumeColour = run.colour(22);
    // The dots are armed afresh for each chart, so each chart's first qualifying bar has no dot.
    bool dotsArmed = false;
    run.x = s.FirstBarX;
    for (run.i = 0; run.i <= s.LastIdx; ++run.i) {
        const ChartBar& bar = s.Bars.at(std::size_t(run.i));
        if (prepareBar(run, bar)) {
            if (run.callerCode == 0 && bar.AdjRecNo != 0) {
                DrawAdjustmentMarker(run);
            }
            if (platform::Left(bar.BarDate, 6) > run.PrevYM) {
                DateAxisStep(run);
            }
            // A volume line is drawn up from PaneFloor only when y lies strictly between 0 and
            // PaneFloor. A 0 from placeVolume means no line.
            if (run.callerCode == 0 && run.volumesOn && s.HasVolume && run.yVol > 0 &&
                run.yVol < s.PaneFloor) {
                run.pic.line(run.x, s.PaneFloor, run.x, run.yVol, volumeColour);
                run.list.line(LineCode::H, run.x, s.PaneFloor, run.x, float(run.yVol),
                              volumeColour);
            }
            if (run.chartType == u"B") {
                // The reversal hook runs before drawBar so that the colour it sets is the one
                // drawn.
                if (run.modes.Reversals && hooks.ReversalColour) {
                    hooks.ReversalColour(run);
                }
                drawBar(run);
            } else {
                drawCandle(run);
            }
            TenBarAverageDot(run, dotsArmed);
            if (runState.SwingOn && hooks.DrawSwingChart) {
                hooks.DrawSwingChart(run);
                // This is cleared after the first call, so every later call of the chart sees
                // false.
                run.swingLayout = false;
            }
            run.x = Int16(Int32(run.x) + run.sel.BarSpacing);
        }
        // This also runs for gap bars: a gap's zeroed positions become prevHigh, prevLow and
        // prevClose, so the next bar compares against 0.
        run.lastClose = bar.Close;
        run.prev2High = run.prevHigh;
        run.prev2Low = run.prevLow;
        run.prevHigh = run.yHigh;
        run.prevLow = run.yLow;
        run.prevClose = run.yClose;
        // Zeroing here means a following gap bar leaves 0 positions, since prepareBar returns
        // before setting them.
        run.yHigh = 0;
        run.yOpen = 0;
        run.yLow = 0;
        run.yClose = 0;
        run.yVol = 0;
    }
    return BranchEnd::Drawn;
}

} // namespace painter
