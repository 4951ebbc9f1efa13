// The lines the user draws on the chart on show, and the chart window's repaints.
//
// The drawn-lines file ChtLns.Tmp of the data folder keeps every line the mouse tools leave on
// the chart, so that a pane repainted without rebuilding the display list gets them back. A
// line is a kind ("H" a trendline and "D" a dotted Fibonacci level, both on the price pane;
// "M" a line on the oscillator pane, its y values in whole-chart units: pane y plus the price
// pane's height) and x1, y1, x2, y2 and the colour, written as the display list writes the
// tools' numbers. Each line goes to the display list TCht.Tmp as well, so printed and saved
// charts show it.
//
// What it promises:
// - The file is only ever emptied (a new chart or oscillator) or appended to, one line at a
//   time, each file opened and closed for that line.
// - Reading never fails: a missing or unreadable file has no lines, and a line whose numbers
//   do not fit 32 bits is left out.
// - The three repaints do nothing while the window is loading or the scroll dialog is open;
//   the price pane and the oscillator are only drawn again while NoPlotFile is on (printing),
//   so they never touch the display list.
// - The oscillator pane's line tool ignores a second click before its band has been drawn, so
//   no line is ever recorded to a point the user never reached.
#pragma once

#include "chartwin/stepping.h"
#include "painter/displaylist.h"

#include <QString>

#include <optional>
#include <vector>

namespace chartwin {

// One line read back from the drawn-lines file, its numbers rounded (halves to even).
struct DrawnLine
{
    QString kind; // upper case
    qint32 x1 = 0;
    qint32 y1 = 0;
    qint32 x2 = 0;
    qint32 y2 = 0;
    qint32 colour = 0;

    bool operator==(const DrawnLine&) const = default;
};

// Colour table entry of trendlines and the oscillator pane's lines.
inline constexpr int DrawnLineColour = 23;

// ChtDataPath + ChtLns.Tmp.
QString drawnLinesPath();

// Empties the drawn-lines file (creating it when missing). A file that cannot be emptied keeps
// its old lines; the result says whether it was emptied.
bool EmptyDrawnLines();

// Appends the line to the display list and then to the drawn-lines file. Raises the files'
// errors; a failure on the second file leaves the line in the first.
void AppendDrawnLine(painter::LineCode kind, float x1, float y1, float x2, float y2, qint32 colour);

// One line of the file: split at the commas into up to six fields, blanks dropped, the kind
// in upper case and each number rounded to 32 bits, halves to even; missing fields read as 0.
// No value for a number beyond 32 bits.
std::optional<DrawnLine> parseDrawnLine(const QString& line);

// Every line of the drawn-lines file in order; none when the file cannot be read.
std::vector<DrawnLine> ReadDrawnLines();

// The repaints do nothing while the chart window is loading (FirstActivate) or the scroll
// dialog is open (it draws the chart itself).
bool repaintSkipped(ChartWindowSide& window);

// Repaint of the price pane (Picture1): while NoPlotFile is on, the chart again and the dotted
// "D" lines over it (the trendlines come with the chart); NoPlotFile is turned off unless the
// oscillator pane is shown, whose own repaint follows.
void Picture1_Paint(ChartWindowSide& window);

// Repaint of the oscillator pane (Picture2(0)): while NoPlotFile is on, the oscillator of
// OscCode again (MACD with the chart before it; average true range, Coppock, volatility, Holy
// Grail and the parabolic are not drawn again); then, always, the "M" lines.
void Picture2_Paint(ChartWindowSide& window);

// The oscillator pane's line tool, armed while LineTool is 1 (the first click then takes the
// last mouse position as the first point, moves draw the band in the pane's pen mode, and the
// second click records the band as an "M" line). Mouse positions are in the pane's units.
void Picture2_MouseMove(ChartWindowSide& window, double x, double y);
void Picture2_Click(ChartWindowSide& window);

} // namespace chartwin
