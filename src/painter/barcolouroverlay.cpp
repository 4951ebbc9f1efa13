/*
 * Joins the pure colour rules to the chart run. Each step copies the run's current and previous y
 * positions into BarPlaces, calls the matching rule, then writes run.barColour or paints on
 * run.pic. The stop state lives in run.stopLoss, so it reflects every earlier outside-day step
 * when LastBarStopLoss reads it.
 */
#include "painter/barcolouroverlay.h"

#include "frame/globals.h"
#include "painter/positions.h"
#include "platform/ui/surface.h"
#include "platform/values.h"

namespace painter {

namespace {

BarPlaces placesOf(const ChartRun& run)
{
    BarPlaces p;
    p.high = run.yHigh;
    p.open = run.yOpen;
    p.low = run.yLow;
    p.close = run.yClose;
    p.prevHigh = run.prevHigh;
    p.prevLow = run.prevLow;
    p.prevClose = run.prevClose;
    p.prev2High = run.prev2High;
    p.prev2Low = run.prev2Low;
    return p;
}

// A text that ends at the pane's right edge, at y 30, in `colour` (which the picture keeps).
void rightAlignedText(ChartRun& run, const QString& text, qint32 colour)
{
    run.pic.setForeColor(colour);
    // Right alignment: the text starts its own width to the left of PaneRight.
    run.pic.setCurrentX(double(run.s.PaneRight) - run.pic.textWidth(text));
    run.pic.setCurrentY(30);
    run.pic.print(text);
}

} // namespace

void ReversalColourStep(ChartRun& run)
{
    const ReversalColouring c = ReversalColour(run.i, placesOf(run));
    if (c.pivot) {
        // The pivot is the bar before, one spacing to the left. It is skipped if that x falls left
        // of FirstBarX.
        const platform::Int16 previousX = platform::Int16(run.x) - run.sel.BarSpacing;
        if (previousX >= run.s.FirstBarX) {
            run.pic.line(previousX, run.prevHigh, previousX, run.prevLow, run.colour(PivotPointEntry));
        }
    }
    // barColour is set on every call, so a bar matching no rule goes back to colour 18.
    run.barColour = run.colour(c.entry);
}

void OutsideDaysAndStopLoss(ChartRun& run)
{
    if (!run.modes.OutsideDays) {
        run.barColour = run.normalColour;
        return;
    }
    // The first bar has no bar before it to compare with, so it keeps whatever barColour holds.
    if (run.i == 0) {
        return;
    }
    const ChartBar& bar = run.s.Bars.at(std::size_t(run.i));
    const frame::ChartDefaults& d = frame::chartDefaults();
    // The stop is worked in prices (the bar's close and low), while the outside test uses
    // positions.
    OutsideDayStep(run.stopLoss, placesOf(run), bar.Close, bar.Low, run.x, d.StopLoss,
                   d.SLPercent, run.normalColour, run.colour(OutsideDayEntry),
                   run.colour(StopBrokenEntry), run.barColour);
}

void LastBarStopLoss(ChartRun& run)
{
    const StopLossState& stop = run.stopLoss;
    if (stop.StopBroken) {
        rightAlignedText(run, StopBrokenText, run.colour(StopBrokenTextEntry));
    } else if (stop.StopPrice > 0) {
        // This uses the same scale switch as prepareBar, so the line lands where the stop price
        // sits on the chart.
        const qint16 y = frame::oscParams().BCCalTp ? LogPriceY(stop.StopPrice, run.s)
                                                    : ArithPriceY(stop.StopPrice, run.s);
        const qint32 colour = run.colour(StopLossEntry);
        run.pic.line(stop.StopX, y, run.s.PaneRight, y, colour);
        rightAlignedText(run,
                         CurrentStopText + platform::Format(stop.StopPrice, QStringLiteral("0.00#")),
                         colour);
    }
}

} // namespace painter
