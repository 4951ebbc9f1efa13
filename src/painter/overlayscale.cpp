/*
 * Places an overlay's price as a y on the price pane. overlayScaleOf picks the scale from the
 * chart type and the scale settings. overlayY and overlayExactY then apply the painter state
 * passed in, so overlays share the bars' formulas.
 */
#include "painter/overlayscale.h"

#include "frame/globals.h"
#include "painter/positions.h"
#include "platform/errors.h"
#include "platform/values.h"

#include <cmath>

namespace painter {

OverlayScale overlayScaleOf(const QString& chartType)
{
    const QString type = platform::UCase(platform::Trim(chartType));
    const frame::OscParams& osc = frame::oscParams();
    if (type == u"B" || type == u"C") {
        return osc.BCCalTp ? OverlayScale::Logarithmic : OverlayScale::Arithmetic;
    }
    if (type == u"L") {
        return osc.LCalTp ? OverlayScale::Logarithmic : OverlayScale::Arithmetic;
    }
    return OverlayScale::None;
}

namespace {

double logExpression(float price, const PainterState& s)
{
    // The natural log of the price, less the logarithmic base YScaleLog and times YScale, is added
    // to PaneBottom.
    return double(s.PaneBottom) + double(s.YScale) * (naturalLog(price) - double(s.YScaleLog));
}

} // namespace

std::optional<qint16> overlayY(OverlayScale scale, float price, bool singleFirst,
                               const PainterState& s)
{
    switch (scale) {
    case OverlayScale::Logarithmic: {
        const double e = logExpression(price, s);
        // Rounding the expression to float before flooring can move a value lying just under a
        // whole number onto it, so each caller picks the rounding it must match.
        return platform::Int16(std::floor(singleFirst ? double(float(e)) : e));
    }
    case OverlayScale::Arithmetic:
        return ArithPriceY(price, s);
    case OverlayScale::None:
        break;
    }
    return std::nullopt;
}

std::optional<double> overlayExactY(OverlayScale scale, float price, const PainterState& s)
{
    switch (scale) {
    case OverlayScale::Logarithmic:
        // The logarithmic case keeps no fraction: it is the same floored value overlayY gives
        // without singleFirst.
        return double(platform::Int16(std::floor(logExpression(price, s))));
    case OverlayScale::Arithmetic: {
        const double y = double(s.PaneBottom) - double(divide(price - s.ScaleBase, s.ScaleTop));
        // The range test is written negated so that a NaN position also fails it and raises 6, as
        // an overflow does.
        if (!(y >= -32768.0 && y <= 32767.0)) {
            platform::raiseError(6);
        }
        return y;
    }
    case OverlayScale::None:
        break;
    }
    return std::nullopt;
}

} // namespace painter
