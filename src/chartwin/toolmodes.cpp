/*
 * Converts between prices and y positions on the price pane by the scale of the chart type on
 * show, and lays out a Gann fan from a clicked point. Both conversions leave their output alone
 * when the chart type has no overlay scale and set it to 0 when a runtime error is raised.
 */
#include "chartwin/toolmodes.h"

#include "painter/bars.h"
#include "painter/chartselection.h"
#include "painter/overlayscale.h"
#include "painter/positions.h"
#include "platform/errors.h"
#include "platform/values.h"

#include <cmath>

namespace chartwin {

void PriceToY(float price, qint16& y)
{
    try {
        const painter::OverlayScale scale =
            painter::overlayScaleOf(painter::chartSelection().ChartType);
        if (const std::optional<qint16> placed = painter::overlayY(scale, price)) {
            y = *placed;
        }
    } catch (const platform::RuntimeError&) {
        y = 0;
    }
}

void YToPrice(qint16 y, float& price)
{
    try {
        const painter::OverlayScale scale =
            painter::overlayScaleOf(painter::chartSelection().ChartType);
        if (scale == painter::OverlayScale::None) {
            return;
        }
        const painter::PainterState& s = painter::painterState();
        double exact;
        if (scale == painter::OverlayScale::Logarithmic) {
            // Reverses the placement: logarithmic is ScaleBase times e to the units above
            // PaneBottom over YScale; arithmetic adds ScaleTop per unit above PaneBottom.
            exact = double(s.ScaleBase) *
                    std::exp(painter::divide(double(y) - s.PaneBottom, double(s.YScale)));
        } else {
            exact = double(s.ScaleTop) * (double(s.PaneBottom) - y) + s.ScaleBase;
        }
        const float value = platform::CSng(exact);
        // Formatting and reading back rounds to the digits shown: 0.2468 becomes 0.247.
        const QString shown = platform::Format(
            value, value < 0.30f ? QStringLiteral("0.00#") : QStringLiteral("0.00"));
        price = platform::CSng(platform::Val(shown));
    } catch (const platform::RuntimeError&) {
        price = 0;
    }
}

std::vector<GannLine> GannFan(double x, double y, qint16 direction, qint16 spacing,
                              qint16 paneLeft, qint16 paneRight, qint16 paneTop,
                              qint16 paneBottom)
{
    std::vector<GannLine> lines;
    if (x < paneLeft || x > paneRight || y < paneTop || y > paneBottom || spacing <= 0) {
        return lines;
    }
    double edge;
    double height;
    if (direction == 1) {
        edge = paneTop;
        height = y - paneTop;
    } else if (direction == 2) {
        edge = paneBottom;
        height = paneBottom - y;
    } else {
        return lines;
    }
    static const double rises[] = {8, 4, 3, 2, 1, 0.5};
    for (int k = 0; k < 6; ++k) {
        // run is height * spacing / rise: 100 units to the edge at spacing 5 gives 62.5 for rise 8
        // and 1000 for rise 0.5.
        const double slope = rises[k] / spacing;
        const double run = height / slope;
        GannLine line{x, y, x + run, edge, k < 3 ? 16 : 45};
        // Cut at the right edge at the y reached: from (300, 200) toward edge 100, run 1000 and
        // right 800 give y2 = 150.
        if (x + run > paneRight) {
            line.x2 = paneRight;
            line.y2 = run == 0 ? y : y + (edge - y) * (paneRight - x) / run;
        }
        lines.push_back(line);
    }
    return lines;
}

} // namespace chartwin
