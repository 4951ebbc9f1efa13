// The chart window's tool modes as logic: the fields of the text-note and trendline tools, the
// conversions between a price and a y on the price picture that the mouse tools use, and the
// Gann angle fan a click draws.
#pragma once

#include <QString>

#include <vector>

namespace chartwin {

// The chart window's tool fields (one set per window).
struct ToolFields
{
    bool TextEntryOn = false;       // a note is being placed or typed on the chart
    QString TextEntry;              // the note's text typed so far
    qint16 TextEntryStage = 0;      // the note's progress; 1 when the Text command starts it
    bool SelectTrendlineOn = false; // the next click on a stored trendline selects it
    bool FibCalendarDays = false;   // Fibonacci time lines count calendar days, else trading days
    bool AutoDisplayOn = false;     // the automatic display of the list is running
};

// The y of `price` on the chart on show, by its chart type's scale: the logarithmic position
// rounded down, or the arithmetic one rounded to the nearest whole number (halves to even).
// A point-and-figure chart leaves `y` as it is; any fault gives 0. Not limited to the pane.
void PriceToY(float price, qint16& y);

// The price at `y` by the same scale, rounded for display: three decimals below 0.30
// ("0.00#"), else two. A point-and-figure chart leaves `price` as it is; any fault gives 0.
void YToPrice(qint16 y, float& price);

// One line of the Gann fan: its ends and its colour-table entry.
struct GannLine
{
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int colourEntry = 0;

    bool operator==(const GannLine&) const = default;
};

// The six lines of the fan from (x, y), rising 8, 4, 3, 2, 1 and 0.5 units a bar of `spacing`
// (the first three in entry 16, the last three in entry 45) to the top of the price scale
// (`direction` 1) or to its base (2), each cut at the pane's right edge. None for a point
// outside the pane or another direction. Requires a spacing above 0.
std::vector<GannLine> GannFan(double x, double y, qint16 direction, qint16 spacing,
                              qint16 paneLeft, qint16 paneRight, qint16 paneTop,
                              qint16 paneBottom);

} // namespace chartwin
