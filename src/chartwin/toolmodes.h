// The chart window's tool modes as logic: the fields of the text-note and trendline tools, the
// conversions between a price and a y on the price picture that the mouse tools use, and the
// Gann angle fan a click draws.
#pragma once

#include <QString>

#include <vector>

namespace chartwin {

// The chart window's tool fields (one set per window). Positions are the price pane's units.
// The line tool's flags (LineTool, LinePending, RubberFresh) are shared with the oscillator
// pane's line tool and live in LineToolState.
struct ToolFields
{
    bool NoteMode = false;        // a note is being placed or typed on the chart
    QString NoteText;             // the note's text typed so far
    qint16 TextEntryStage = 0;    // the note's progress; 1 when the Text command starts it
    bool TrendSelectMode = false; // a stored trendline is selected; its ends can be dragged
    bool FibCalendarDays = false; // Fibonacci time lines count calendar days, else trading days
    bool AutoDisplayOn = false;   // the automatic display of the list is running

    qint16 GridMode = 0; // 1 while the crosshair grid is on
    qint16 ZoomTool = 0; // 1 while the zoom drag is armed
    // First point of the line or zoom box in progress (the crosshair's last position in grid
    // mode), the band's current end, and the last position the move event saw.
    float LineX1 = 0, LineY1 = 0, LineX2 = 0, LineY2 = 0;
    float MouseX = 0, MouseY = 0;
    QString GridFormat; // number format of the point-and-figure price read-outs
    qint16 GridLeft = 0, GridBottom = 0, OscGridTop = 0, OscGridBottom = 0;
    qint16 FibClicks = 0; // clicks so far of the two-click Fibonacci tools
    float FibStart = 0;   // price of the retracement's first click
    qint16 FibY[3] = {0, 0, 0};
    float NoteX = 0, NoteY = 0;
    bool TrendCopyMode = false;
    bool TrendDeleteMode = false;
    float GrabX = 0, GrabY = 0, GrabDX1 = 0, GrabDY1 = 0, GrabDX2 = 0, GrabDY2 = 0;
    float CopyX1 = 0, CopyY1 = 0, CopyX2 = 0, CopyY2 = 0;
    float SelX1 = 0, SelY1 = 0, SelX2 = 0, SelY2 = 0;
    qint32 SelRecord = 0; // record of the selected line, 0 none
    QString SelEnd;       // "S" or "E": the end being dragged
    bool GannMode = false;
    bool DayCountMode = false;
    bool DayCountStarted = false;
    float DayCountX = 0, DayCountX2 = 0;
    bool FibLinesMode = false;
    bool FibTargetsMode = false;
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
std::vector<GannLine> GannFan(double x, double y, qint16 direction, qint16 spacing, qint16 paneLeft,
                              qint16 paneRight, qint16 paneTop, qint16 paneBottom);

} // namespace chartwin
