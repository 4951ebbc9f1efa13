/*
 * Draws the line chart body: once the scales and titles are set up, it walks every loaded bar from
 * left to right. For each bar it stores the close's y in MA1Y, feeds the ten-bar close average and
 * steps the date axis. It joins successive closes with segments on the picture and in the display
 * list, and hangs the average dots and volume lines on each segment after the first.
 */
#include "painter/linechart.h"

#include "frame/globals.h"
#include "painter/barchart.h"
#include "painter/dateaxis.h"
#include "painter/positions.h"
#include "painter/titles.h"
#include "platform/errors.h"
#include "platform/ui/surface.h"

namespace painter {

using platform::Int16;
using platform::Int32;

BranchEnd DrawLineChart(ChartRun& run)
{
    PainterState& s = run.s;
    ChartState& cs = run.cs;
    const frame::OscParams& osc = frame::oscParams();
    run.lineChart = true;
    // The same flag picks logCloseY or ArithCloseY for every close below.
    run.logScale = osc.LCalTp;
    if (!SetUpChartScales(run)) {
        return BranchEnd::Stopped;
    }
    TitlesAndPriceAxis(run);

    const qint32 lineColour = run.colour(18);
    const qint32 dotColour = run.colour(19);
    const qint32 volumeColour = run.colour(22);
    const QString& oscCode = run.sel.OscCode;
    // The ten-bar close average is fed on every bar unless the oscillator is PARA, or MACD while
    // NoClassicMACD is set.
    const bool averageRuns = !(oscCode == u"PARA" || (oscCode == u"MACD" && osc.NoClassicMACD));
    const bool dotsShown = oscCode != u"MACD" && osc.NoClassicMACD && (osc.AvOne || osc.AvTwo);
    LogCloseY logCloseY;
    bool started = false;
    qint16 previousX = s.FirstBarX;
    qint16 previousY = 0;
    qint32 points = 0;

    run.x = s.FirstBarX;
    for (run.i = 0; run.i <= s.LastIdx; ++run.i) {
        const ChartBar& bar = s.Bars.at(std::size_t(run.i));
        // The point: a bar without a close repeats the last plotted close and keeps yClose.
        const float close = bar.Close;
        run.lastClose = close;
        // WorkCount counts this drawing's bars, so MA1Y entry w belongs to bar i. A bar without a
        // close copies entry w - 1, and yClose keeps the last plotted y, which is what the ten-bar
        // average gets again.
        const qint32 w = ++cs.WorkCount;
        if (close == 0) {
            cs.MA1Y.at(std::size_t(w)) = cs.MA1Y.at(std::size_t(w - 1));
        } else {
            run.yClose = osc.LCalTp ? logCloseY(close, s) : ArithCloseY(close, s);
            cs.MA1Y.at(std::size_t(w)) = run.yClose;
        }

        placeVolume(run, bar);
        if (run.callerCode == 0 && bar.AdjRecNo != 0) {
            DrawAdjustmentMarker(run);
        }
        if (averageRuns) {
            TenBarCloseAverage(run.yClose, s);
        }
        if (platform::Left(bar.BarDate, 6) > run.PrevYM) {
            DateAxisStep(run);
        }

        if (close != 0) {
            // The first point with a close only starts the line.
            if (started) {
                run.pic.line(previousX, previousY, run.x, run.yClose, run.normalColour);
                run.list.line(LineCode::H, previousX, previousY, run.x, run.yClose, lineColour);
                if (run.callerCode == 0) {
                    if (dotsShown) {
                        // points counts segments while dots are shown and is tested before it
                        // grows, so the first dot falls on the eleventh segment, at the twelfth
                        // point with a close.
                        if (s.CloseAvgCount >= 10 && points > 9) {
                            run.pic.pset(run.x, s.CloseAvgY, dotColour);
                            if (!run.cmdN) {
                                run.list.point(PointCode::P, run.x, s.CloseAvgY, dotColour);
                            }
                        }
                        ++points;
                    }
                    if (run.yVol > 0 && run.yVol < s.PaneFloor && run.volumesOn && s.HasVolume) {
                        run.pic.line(run.x, s.PaneFloor, run.x, run.yVol, volumeColour);
                        run.list.line(LineCode::H, run.x, s.PaneFloor, run.x, float(run.yVol),
                                      volumeColour);
                    }
                }
            }
            started = true;
            previousX = run.x;
            previousY = run.yClose;
        }
        // x moves on for every bar, with or without a close, so a gap keeps its width along the
        // time axis.
        run.x = Int16(Int32(run.x) + run.sel.BarSpacing);
    }
    return BranchEnd::Drawn;
}

} // namespace painter
