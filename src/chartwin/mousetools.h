// What the chart window's mouse tools share: the buttons, pens and tool codes they name, the
// price pane's edges, and the conversions between the pane's units, prices and bars.
#pragma once

#include "frame/colours.h"
#include "painter/chartselection.h"
#include "platform/values.h"

#include <QString>

namespace chartwin::mousetools {

constexpr int LeftButton = 1;
constexpr int RightButton = 2;
constexpr int XorPen = 7;
constexpr int CopyPen = 13;
constexpr int MergePen = 15;
constexpr int DottedStyle = 2;

constexpr qint16 FibRetracementAction = 22;
constexpr qint16 FibLinesAction = 23;
constexpr qint16 FibTargetsAction = 24;

inline const QString ReadoutFormat = QStringLiteral("#####.00#");
inline const QString TrendlinesTitle = QStringLiteral("Trendlines");

inline qint32 colour(int entry)
{
    return frame::colourTable().Colours[std::size_t(entry)];
}

inline bool isPointAndFigure()
{
    return platform::UCase(painter::chartSelection().ChartType) == QLatin1String("P");
}

// The price pane's edges by the names the tools use.
struct Pane
{
    double top, right, bottom, left, mid; // ChtTop, ChtRight, ChtBottom, ChtLeft, ChtMid
};

Pane pane();
bool inPriceArea(double x, double y);
// The price at y: the box row's price on a point-and-figure chart, else the scale's price
// rounded for display; 0 when there is none.
float priceAt(double y);
// The y of a price; 0 when it cannot be placed (a price of 0 or below, or a failed
// conversion, never lands on an earlier line's place).
qint16 yOfPrice(double price);
qint32 barAt(double x);
QString readout(float value);

} // namespace chartwin::mousetools
