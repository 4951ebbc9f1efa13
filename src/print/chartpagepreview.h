// The chart page window's arithmetic: the printed chart as a rectangle on a preview of the
// printable area at a third of its size, the steps of its scale factor, dragging it, and whether
// it still lies on the page.
//
// Preview units stand for 3 printer twips. The rectangle is drawn from (0, 0); the preview's
// scale origin (OriginX, OriginY, 0 or less) places it -OriginX units right of and -OriginY units
// below the printable area's top-left corner, which is what the chart print's SW and SH hold in
// printer twips.
#pragma once

#include <QtGlobal>

namespace print {

struct ChartPreview
{
    qint32 ChartW = 0; // the rectangle's width and height
    qint32 ChartH = 0;
    qint32 OriginX = 0; // the preview's scale left and top
    qint32 OriginY = 0;
};

// The chart window's panes as the chart prints them, in their drawing units.
struct ChartPanes
{
    double pictureWidth = 0;
    double pictureHeight = 0;
    bool oscillatorShown = false;
    double oscillatorHeight = 0;
};

// The panes of the chart window on show (nothing when it has none).
ChartPanes chartPanesOnShow();

// The rectangle's size for a scale factor: [twips per dot across x efact x picture width / 3]
// and the same down over the picture and, when shown, the oscillator pane. Raises 6 beyond
// 32 bits.
void sizeChartPreview(ChartPreview& preview, double twipsPerDotX, double twipsPerDotY, float efact,
                      const ChartPanes& panes);

// The smallest scale factor: 1.2, or 0.5 under the start switch "N".
float smallestEFact(bool switchN);

// One step smaller (0.1 less, kept as a 32-bit float); at or below the smallest it becomes the
// smallest and `atFloor` is set (the window beeps).
float smallerEFact(float efact, bool switchN, bool& atFloor);
// One step larger, without limit.
float largerEFact(float efact);

// The grab point of a drag: the point of the rectangle the pointer took, whole units.
struct ChartDragPoint
{
    qint32 X = 0;
    qint32 Y = 0;
};

// Whether a press at (x, y) takes the rectangle: inside it, its edges included.
bool pressTakesChart(const ChartPreview& preview, double x, double y);

// Moves the origin so the grabbed point follows the pointer at (x, y). An origin that would
// come to 0 or more (the chart at or past the printable area's left or top edge) stays at 0
// and counts one beep per axis. Returns the beeps.
int dragChart(ChartPreview& preview, const ChartDragPoint& grab, double x, double y);

// The origin 2 % of the preview's width and height in from the printable area's corner.
void placeChartNearCorner(ChartPreview& preview, double windowWidth, double windowHeight);

// The chart's right or bottom edge lies beyond the preview's scale width or height.
bool chartOffPage(const ChartPreview& preview, double scaleWidth, double scaleHeight);

// The chart's right or bottom edge lies beyond 2 % of the scale width or height: the test the
// shrinking after RESET makes.
bool chartBeyondShrinkLimit(const ChartPreview& preview, double scaleWidth, double scaleHeight);

} // namespace print
