// The zoom window's view of the chart on show: the dragged rectangle turned into a range of bars
// and prices once per zoom, the zoom's own price scale, the layout figures, the grid prices and
// the bar colouring, and the points of its moving averages. Plain calculations over the
// painter's bars; the painter's own scale is only read, never changed.
#pragma once

#include "painter/bars.h"

#include <QString>

#include <optional>
#include <vector>

namespace chartwin {

// The rectangle dragged with the zoom tool, in the price pane's units: left, top, right,
// bottom (ZoomX1, ZoomY1, ZoomX2, ZoomY2).
struct ZoomRect
{
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};
ZoomRect& zoomRect();

// The bars and prices the rectangle covers: bars First + 1 to Last are drawn; High and Low are
// the prices at its top and bottom on the chart's scale (0 on a point-and-figure chart).
struct ZoomRange
{
    qint32 First = 0;
    qint32 Last = 0;
    float High = 0;
    float Low = 0;
};
ZoomRange zoomRangeOf(const ZoomRect& r, const QString& chartType, qint16 spacing,
                      const painter::PainterState& s = painter::painterState());

// The zoom's price scale on a picture `height` units high: the low price at 0.9 of the height,
// the high at 0.1; logarithmic or arithmetic.
struct ZoomScale
{
    bool logarithmic = false;
    float Top = 0;    // ZoomTop
    float Bottom = 0; // ZoomBottom
    float Low = 0;
    float High = 0;
    float LogLow = 0;
    float YScale = 0;
    float UnitsPerPixel = 0;
    bool valid = true; // false for a logarithmic zoom with a negative low: nothing is drawn

    // ZoomPriceToY; no value when the position cannot be worked out (the y then keeps the
    // caller's previous value).
    std::optional<qint32> y(double price) const;
};
ZoomScale zoomScaleOf(const ZoomRange& range, double height, bool logarithmic);

// Pen width of the bars and every how many bars a date is written, by the number of bars.
struct ZoomBarLayout
{
    int width = 0;
    int labelStep = 0;
};
ZoomBarLayout zoomBarLayout(qint32 bars);

// Where the bars stand across a picture `width` units wide, for `bars` bars after the zoom's
// first (ZoomLast - ZoomFirst): ZoomLeft, the spacing, and the x of the first bar drawn. The
// bars start one spacing right of ZoomLeft and leave a spacing free at the right, unless the
// price labels need more than a spacing, `labelRoom` units, left of the first bar: the first bar
// then stands that far right of ZoomLeft and the spacing narrows so that the bars still fit.
struct ZoomColumns
{
    qint32 left = 0;     // ZoomLeft
    qint32 spacing = 0;  // ZoomSpacing; 2 when the picture is too narrow for any
    qint32 firstBar = 0; // the x of bar ZoomFirst + 1
};
ZoomColumns zoomColumns(double width, qint32 bars, double labelRoom);

// The grid price of line k from the zoom's low by the chart's grid step, rounded for labels:
// one decimal from 0.2 to 10, whole above 10.
double zoomGridPrice(float low, float step, int k);
// Whether line k of `count` grid steps carries a label.
bool zoomGridLabelled(int k, int count);
// The label text of a grid price for a security of `recordType` over a price range `range`.
QString zoomGridLabel(double price, qint16 recordType, double range);

// One line of the zoom's price grid: line k of the chart's grid from the zoom's low, its price
// and its y on the zoom's scale.
struct ZoomGridLine
{
    int k = 0;
    double price = 0;
    qint32 y = 0;
    bool labelled = false;
};
// The lines of the price grid drawn on `scale`: `count` steps of `step` from the zoom's `low`,
// up to the zoom's top. A price that cannot be placed keeps the y of the line before. The lowest
// grid price, rounded down from the zoom's low, can fall under the bottom line, in the band of
// the dates: that line is left out, so no label is written over a date.
std::vector<ZoomGridLine> zoomGridLines(const ZoomScale& scale, float low, float step, int count);

// The colour-table entry of each drawn bar (ys of high, low, open, close), by the reversal
// rules and then the outside-day rule when those are on; 18 for a plain bar.
struct ZoomBarYs
{
    qint32 high = 0, low = 0, open = 0, close = 0;
};
std::vector<int> zoomBarColours(const std::vector<ZoomBarYs>& bars, bool reversals,
                                bool outsideDays);

// One point of an average: the bar it belongs to and the average there.
struct AveragePoint
{
    qint32 bar = 0;
    float value = 0;
};
// The simple or exponential average of the closes of `period` bars, from up to one period
// before `firstBar` (never before bar 1) to `lastBar`. None for a period of 0 or too few bars.
std::vector<AveragePoint> zoomSimpleAverage(const std::vector<painter::ChartBar>& bars,
                                            qint32 period, qint32 firstBar, qint32 lastBar);
std::vector<AveragePoint> zoomExponentialAverage(const std::vector<painter::ChartBar>& bars,
                                                 qint32 period, qint32 firstBar, qint32 lastBar);

} // namespace chartwin
