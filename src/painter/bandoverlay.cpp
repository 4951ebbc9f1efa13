#include "painter/bandoverlay.h"

#include "data/current.h"
#include "frame/globals.h"
#include "painter/overlayscale.h"
#include "painter/pricebands.h"
#include "platform/errors.h"
#include "platform/ui/surface.h"
#include "platform/values.h"

namespace painter {

namespace {

enum class BandKind { Bollinger, Percent };

// Draws the two band lines of `points`. With `skipUnplaceable` a bar whose band value cannot
// be placed is passed over; otherwise the fault goes on to the caller.
void drawBands(ChartRun& run, const std::vector<BandPoint>& points, BandKind kind)
{
    const OverlayScale scale = overlayScaleOf(run.sel.ChartType);
    const bool bollinger = kind == BandKind::Bollinger;
    const qint32 colour = run.colour(41);
    const qint16 spacing = run.sel.BarSpacing;
    platform::Int16 x = platform::Int16(run.s.FirstBarX) - spacing;
    qint16 lastY = 0;
    bool first = true;
    qint16 prevX = 0;
    qint16 prevUpper = 0;
    qint16 prevLower = 0;

    // The y of a band value; 0 keeps the y placed last, and a chart type without a scale
    // places nothing.
    auto place = [&](float value) {
        if (value != 0) {
            if (const std::optional<qint16> y = overlayY(scale, value, bollinger, run.s)) {
                lastY = *y;
            }
        }
        return lastY;
    };

    auto next = points.begin();
    for (qint32 i = 1; i <= run.cs.WorkCount && next != points.end(); ++i) {
        x += spacing;
        if (next->bar != i) {
            continue;
        }
        const BandPoint& p = *next;
        ++next;
        qint16 upper = 0;
        qint16 lower = 0;
        const qint16 keptY = lastY;
        try {
            upper = place(p.upper);
            lower = place(p.lower);
        } catch (const platform::RuntimeError& e) {
            // A band at or below 0 has no place on a logarithmic scale: this bar is left out.
            if (!bollinger || e.number() != 5) {
                throw;
            }
            lastY = keptY;
            continue;
        }
        if (first) {
            prevX = platform::Int16(x) - 1;
            prevUpper = upper;
            prevLower = lower;
            first = false;
        }
        run.pic.setDrawStyle(bollinger ? 0 : 4);
        run.pic.line(prevX, prevUpper, x, upper, colour);
        run.pic.line(prevX, prevLower, x, lower, colour);
        run.list.line(LineCode::L, prevX, prevUpper, x, upper, colour);
        run.list.line(LineCode::L, prevX, prevLower, x, lower, colour);
        prevX = x;
        prevUpper = upper;
        prevLower = lower;
    }
    run.pic.setDrawStyle(0);
}

} // namespace

void DrawBollingerBands(ChartRun& run)
{
    frame::OscParams& osc = frame::oscParams();
    try {
        const qint16 n = BollingerPeriod(run.period, osc.BBA, osc.BBW);
        drawBands(run, BollingerBandPoints(run.s.Bars, run.cs.WorkCount, n), BandKind::Bollinger);
    } catch (const platform::RuntimeError&) {
        // The bands drawn so far stay; the chart and its other overlays go on.
    }
}

void DrawPercentBands(ChartRun& run)
{
    const data::NameRecord& name = data::current().NameRec;
    drawBands(run,
              PercentBandPoints(run.s.Bars, run.cs.WorkCount, name.BandAbove, name.BandBelow),
              BandKind::Percent);
}

} // namespace painter
