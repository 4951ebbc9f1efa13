/*
 * Works out the chart page preview's geometry. chartPanesOnShow reads the pane sizes from the
 * chart target. sizeChartPreview turns those sizes and a scale factor into ChartW and ChartH. The
 * drag, placement and page tests then move or check the origin of the same ChartPreview, so the
 * size must be set before pressTakesChart or the page tests read it. Every conversion to whole
 * units goes through CLng, so a result beyond 32 bits raises 6.
 */
#include "print/chartpagepreview.h"

#include "painter/drawchart.h"
#include "platform/ui/surface.h"
#include "platform/values.h"

namespace print {

using platform::CLng;

ChartPanes chartPanesOnShow()
{
    const painter::ChartTarget& target = painter::chartTarget();
    ChartPanes panes;
    // The target's pictureSize callback wins over Picture1's scale size; with neither, both stay 0
    // and the rectangle gets no size.
    if (target.pictureSize) {
        const QSizeF size = target.pictureSize();
        panes.pictureWidth = size.width();
        panes.pictureHeight = size.height();
    } else if (target.Picture1) {
        panes.pictureWidth = target.Picture1->scaleWidth();
        panes.pictureHeight = target.Picture1->scaleHeight();
    }
    // The oscillator counts only when Picture2 exists and the visibility callback is present and
    // true; its height falls back to Picture2's scale height.
    if (target.Picture2 && target.oscPaneVisible && target.oscPaneVisible()) {
        panes.oscillatorShown = true;
        panes.oscillatorHeight =
            target.oscPaneSize ? target.oscPaneSize().height() : target.Picture2->scaleHeight();
    }
    return panes;
}

void sizeChartPreview(ChartPreview& preview, double twipsPerDotX, double twipsPerDotY, float efact,
                      const ChartPanes& panes)
{
    double height = panes.pictureHeight;
    if (panes.oscillatorShown) {
        height += panes.oscillatorHeight;
    }
    // For example, 15 twips per dot, efact 1.2 and width 600 give 15 x 1.2 x 600 / 3 = 3600 units.
    preview.ChartW = CLng(twipsPerDotX * efact * panes.pictureWidth / 3);
    preview.ChartH = CLng(twipsPerDotY * efact * height / 3);
}

float smallestEFact(bool switchN)
{
    return switchN ? 0.5F : 1.2F;
}

float smallerEFact(float efact, bool switchN, bool& atFloor)
{
    // The step is taken in double and kept as a float, so 1.3 - 0.1 lands just below 1.2;
    // landing on the floor itself also sounds it (0.6 - 0.1 is 0.5 exactly as a float).
    const float next = float(double(efact) - 0.1);
    atFloor = next <= smallestEFact(switchN);
    return atFloor ? smallestEFact(switchN) : next;
}

float largerEFact(float efact)
{
    return float(double(efact) + 0.1);
}

bool pressTakesChart(const ChartPreview& preview, double x, double y)
{
    return y >= 0 && y <= preview.ChartH && x >= 0 && x <= preview.ChartW;
}

int dragChart(ChartPreview& preview, const ChartDragPoint& grab, double x, double y)
{
    int beeps = 0;
    // The pointer is rounded first, halves to even. With grab.X 100, OriginX -50 and the pointer
    // at 130, the origin becomes -50 - (130 - 100) = -80.
    const qint32 moveX = CLng(x);
    const qint32 moveY = CLng(y);
    preview.OriginX = CLng(double(preview.OriginX) - (double(moveX) - grab.X));
    if (preview.OriginX >= 0) {
        ++beeps;
        preview.OriginX = 0;
    }
    preview.OriginY = CLng(double(preview.OriginY) - (double(moveY) - grab.Y));
    if (preview.OriginY >= 0) {
        ++beeps;
        preview.OriginY = 0;
    }
    return beeps;
}

void placeChartNearCorner(ChartPreview& preview, double windowWidth, double windowHeight)
{
    // A window 1000 wide gives OriginX -20.
    preview.OriginX = CLng(-(windowWidth * 0.02));
    preview.OriginY = CLng(-(windowHeight * 0.02));
}

bool chartOffPage(const ChartPreview& preview, double scaleWidth, double scaleHeight)
{
    // Since -OriginX is the chart's offset into the page, ChartW - OriginX is its right edge in
    // scale units.
    return double(preview.ChartW) - preview.OriginX > scaleWidth ||
           double(preview.ChartH) - preview.OriginY > scaleHeight;
}

bool chartBeyondShrinkLimit(const ChartPreview& preview, double scaleWidth, double scaleHeight)
{
    return double(preview.ChartW) - preview.OriginX > scaleWidth * 0.02 ||
           double(preview.ChartH) - preview.OriginY > scaleHeight * 0.02;
}

} // namespace print
