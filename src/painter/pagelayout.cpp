#include "painter/pagelayout.h"

#include "frame/globals.h"
#include "platform/ui/printer.h"
#include "platform/values.h"

#include <algorithm>
#include <cmath>

namespace painter {

namespace {

// The chart the default layout was worked out for; orientation 0: the page values are not the
// default layout.
struct DefaultLayout
{
    int orientation = 0;
    double width = 0;
    double height = 0;
};

DefaultLayout& defaultLayout()
{
    static DefaultLayout layout;
    return layout;
}

} // namespace

void SetDefaultPageLayout(platform::Printer& printer, double width, double height)
{
    const double across = printer.scaleWidth();
    const double down = printer.scaleHeight();
    const int orientation = printer.orientation();
    double unit = 1;
    if (width > 0 && height > 0) {
        unit = std::max(1.0, std::floor(std::min(across / width, down / height)));
    }
    frame::PageLayout page = frame::pageLayout();
    // The enlargement is kept in printer dots, as the chart page set-up and printing read it;
    // printing takes it back to whole twips per unit.
    page.EFact = static_cast<float>(unit / printer.twipsPerPixelX());
    page.Cw = platform::CLng(printer.twipsPerPixelX() * page.EFact * width).value();
    page.Ch = platform::CLng(printer.twipsPerPixelY() * page.EFact * height).value();
    page.PageW = platform::CLng(-(down - page.Ch) / 2).value();
    page.PageH = platform::CLng(-(across - page.Cw) / 2).value();
    page.SW = page.PageH;
    page.SH = page.PageW;
    printer.setScaleTop(page.PageW);
    printer.setScaleLeft(page.PageH);
    frame::pageLayout() = page;
    defaultLayout() = {orientation, width, height};
}

void FollowOrientation(platform::Printer& printer)
{
    const DefaultLayout layout = defaultLayout();
    if (layout.orientation != 0 && layout.orientation != printer.orientation()) {
        SetDefaultPageLayout(printer, layout.width, layout.height);
    }
}

} // namespace painter
