/*
 * Draws up to two price target lines across the price pane and stores their y in the chart state
 * for the chart window; it only draws on the surface and never writes to the chart's list.
 */
#include "painter/targetlines.h"

#include "painter/overlayscale.h"
#include "painter/targetprices.h"
#include "platform/ui/surface.h"

namespace painter {

void DrawTargetLines(ChartRun& run, const QString& target1, const QString& target2)
{
    const PainterState& s = run.s;
    const OverlayScale scale = overlayScaleOf(run.sel.ChartType);
    const qint32 colour = run.colour(12);
    const QString* targets[2] = {&target1, &target2};
    qint32* stored[2] = {&run.cs.TargetY1, &run.cs.TargetY2};
    for (int k = 0; k < 2; ++k) {
        const float price = TargetPriceValue(*targets[k]);
        // The negated test also skips a price that is NaN, as well as 0 and negative prices.
        if (!(price > 0)) {
            continue;
        }
        const std::optional<qint16> y = overlayY(scale, price, true, s);
        // An empty y, or one outside the pane, draws nothing and leaves the stored y as it was.
        if (!y || *y < s.PaneTop || *y > s.PaneBottom) {
            continue;
        }
        run.pic.line(s.PaneLeft, *y, s.PaneRight, *y, colour);
        *stored[k] = *y;
    }
}

} // namespace painter
