// The conversions the chart window's mouse tools share.
#include "chartwin/mousetools.h"

#include "chartwin/chts.h"
#include "painter/pointfigure.h"

namespace chartwin::mousetools {

Pane pane()
{
    const painter::PainterState& s = painter::painterState();
    // Fields fill Pane in declaration order, so top takes PaneLeft, right PaneRight, bottom
    // PaneTop, left PaneBottom and mid PaneFloor.
    return {double(s.PaneLeft), double(s.PaneRight), double(s.PaneTop), double(s.PaneBottom),
            double(s.PaneFloor)};
}

bool inPriceArea(double x, double y)
{
    const Pane p = pane();
    // Through that mapping x must lie in PaneLeft..PaneRight and y in PaneTop..PaneBottom, edges
    // included.
    return !(x < p.top || x > p.right || y < p.bottom || y > p.left);
}

float priceAt(double y)
{
    const painter::PainterState& s = painter::painterState();
    try {
        if (isPointAndFigure()) {
            // Whole box rows counted up from PaneBottom give the price as ScaleBase plus rows
            // times BoxValue; conversion errors read as 0.
            const double rows = platform::Int(double(s.PaneBottom) - y) / painter::PFBoxSize;
            return platform::CSng(double(s.ScaleBase) + platform::CInt(rows) * double(s.BoxValue));
        }
        float price = 0;
        YToPrice(platform::CInt(y), price);
        return price;
    } catch (const platform::RuntimeError&) {
        return 0;
    }
}

qint16 yOfPrice(double price)
{
    const painter::PainterState& s = painter::painterState();
    try {
        if (isPointAndFigure()) {
            const double boxes = platform::CInt((price - s.ScaleBase) / double(s.BoxValue));
            return platform::CInt(double(s.PaneBottom) - boxes * painter::PFBoxSize);
        }
        if (price <= 0) {
            return 0;
        }
        qint16 y = 0;
        PriceToY(platform::CSng(price), y);
        return y;
    } catch (const platform::RuntimeError&) {
        return 0;
    }
}

qint32 barAt(double x)
{
    const qint16 spacing = painter::chartSelection().BarSpacing;
    // Zero spacing returns bar 0 instead of dividing by zero; otherwise x 130, PaneLeft 10 and
    // spacing 6 give bar 20.
    if (spacing == 0) {
        return 0;
    }
    return platform::CLng((x - painter::painterState().PaneLeft) / spacing);
}

QString readout(float value)
{
    return platform::Format(platform::Str(value), ReadoutFormat);
}

} // namespace chartwin::mousetools
