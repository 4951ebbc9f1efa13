/*
 * Draws moving averages over the price chart by turning the plotted closes into average points and
 * joining them in bar order, on the picture and in the display list. The simple and exponential
 * drawers differ only in the points they pass to drawAverageLine. DrawMultipleAverages runs one of
 * the two once per period of the set.
 */
#include "painter/averageoverlay.h"

#include "frame/globals.h"
#include "painter/movingaverages.h"
#include "platform/errors.h"
#include "platform/ui/surface.h"
#include "platform/values.h"

namespace painter {

namespace {

// The line of `points` over the chart's bars.
void drawAverageLine(ChartRun& run, const std::vector<AveragePoint>& points, qint32 colour,
                     qint16 number)
{
    const ChartState& cs = run.cs;
    // Average 1 is recorded as "L"; any other number is recorded as "H".
    const LineCode code = number == 1 ? LineCode::L : LineCode::H;
    const qint16 spacing = run.sel.BarSpacing;
    // x starts one spacing before FirstBarX so that bar 1 lands on FirstBarX. Int16 arithmetic
    // raises on overflow.
    platform::Int16 x = platform::Int16(run.s.FirstBarX) - spacing;
    qint16 prevX = 0;
    qint16 prevY = 0;
    auto next = points.begin();
    for (qint32 i = 1; i <= cs.WorkCount; ++i) {
        x += spacing;
        // Points are matched in order, and bars without a point only move x along.
        if (next == points.end() || next->bar != i) {
            continue;
        }
        const qint16 y = next->y;
        ++next;
        // prevY is 0 until the first point, so that point starts the line without a segment.
        if (prevY != 0) {
            run.pic.line(prevX, prevY, x, y, colour);
            run.list.line(code, prevX, prevY, x, y, colour);
        }
        prevX = x;
        prevY = y;
    }
}

} // namespace

void DrawMovingAverage(ChartRun& run, const MovingAverageCall& call)
{
    drawAverageLine(run, SimpleAveragePoints(run.cs.MA1Y, run.cs.WorkCount, call.period),
                    call.colour, call.MANumber);
}

void DrawExpMovingAverage(ChartRun& run, const MovingAverageCall& call)
{
    drawAverageLine(run, ExpAveragePoints(run.cs.MA1Y, run.cs.WorkCount, call.period),
                    call.colour, call.MANumber);
}

void DrawMultipleAverages(ChartRun& run)
{
    const frame::OscParams& osc = frame::oscParams();
    try {
        const qint32 shortColour = run.colour(43);
        const qint32 longColour = run.colour(44);
        for (const MultipleAverage& m : MultipleAveragePeriods(osc.MMASet)) {
            // MANumber is set to 1 before each period.
            run.cs.MANumber = 1;
            const MovingAverageCall call{m.period, m.longGroup ? longColour : shortColour, 1};
            // AvCalc chooses the exponential average; otherwise the simple one is used.
            if (osc.AvCalc) {
                DrawExpMovingAverage(run, call);
            } else {
                DrawMovingAverage(run, call);
            }
        }
    } catch (const platform::RuntimeError&) {
        // The averages drawn so far stay; the chart goes on without the rest.
    } catch (const std::out_of_range&) {
    }
}

} // namespace painter
