// The printing settings: how the printing group of program-wide variables (frame::pageLayout(),
// the heavy-line width in frame::chartDefaults() and the printer flags in frame::printerFlags())
// is read from and stored in meru.ini, and the rules every print shares about them: the list
// page's margins, the copy count, the display zooms on offer, and the margin lines of the text
// page window.
//
// Readers never raise: a missing key reads as 0 (Zoom as 100), a value that does not fit its
// variable leaves it at 0. Writers write each key in the settings file's number form (no blank in
// front, "." as the point, ".9" for nine tenths) and pass over a write that fails, so a settings
// file that cannot be written never stops a print or closes a window wrongly.
#pragma once

#include <QString>

#include <array>

namespace print {

// ---------------------------------------------------------------------------------------------
// Settings file

// Reads the group from meru.ini: [Charts] Cw, Ch, SW, SH, EFact and Line Width, [ChtPage] PPTop,
// PPBot, PPLft, PPRht and Orient, [ChartForms] Zoom, in that order. Whole-number keys take the
// nearest whole number (halves to even); PPBot, PPRht and EFact are 32-bit floats. Zoom outside
// 50 to 200, or missing, becomes 100; no other key is range-checked.
void readPrintSettings();

// Stores the chart page: [Charts] Sw, Sh, Cw, Ch, Efact, then [ChtPage] Orient.
void writeChartPageSettings();

// Stores the list page: [CHTPage] PPTop, PPBot, PPLft, PPRht, then Orient.
void writeTextPageSettings();

// Stores [ChartForms] Zoom.
void writeZoom();

// ---------------------------------------------------------------------------------------------
// Printed lists

// The margins a list prints with: the stored ones, or, while all four are 0 (a fresh install),
// top and left 5 % of the printable height and width, bottom 0.9 and right 0.94 (nothing is
// stored). Sizes in printer twips.
struct ListMargins
{
    qint32 PPTop = 0;
    float PPBot = 0;
    qint32 PPLft = 0;
    float PPRht = 0;
};
ListMargins listMargins(double printableWidth, double printableHeight);

// A list page laid out on the printer: the scale origin to set (the text area's top-left corner
// becomes 0, 0) and the text area's width and height in twips.
struct ListPageLayout
{
    qint32 scaleLeft = 0;
    qint32 scaleTop = 0;
    qint32 textWidth = 0;
    qint32 textHeight = 0;
};
// Lays a list page out with listMargins(): scale left -PPLft, scale top -PPTop, text width
// [printable width * PPRht - PPLft], text height [printable height * PPBot - PPTop]. Raises
// error 6 when a size does not fit 32 bits (hand-edited margins).
ListPageLayout listPageLayout(double printableWidth, double printableHeight);

// ---------------------------------------------------------------------------------------------
// Copies

// The most copies one print makes.
inline constexpr int MaxPrintCopies = 999;

// PrintCopies as the print dialog takes it from its copies box: the number typed, unrounded,
// when the whole entry is a number above 0; otherwise (empty, not a number, 0 or negative) 1.
double copiesFromEntry(const QString& text);

// How many times a print runs for `copies`: the nearest whole number (halves to even, so 2.5
// prints 2), at most MaxPrintCopies; 0 for a count that rounds to 0 or below.
int printCopyCount(double copies);

// ---------------------------------------------------------------------------------------------
// Display zoom of the spreadsheet grids

// The zooms the display dialog offers, in the order of its options.
inline constexpr std::array<int, 8> ZoomChoices = {80, 90, 100, 110, 120, 130, 150, 200};
// The option of the normal size.
inline constexpr int NormalZoomChoice = 2;

// The option showing `zoom`: the one of equal value, else the normal size.
int zoomChoiceFor(double zoom);

// The zoom a spreadsheet grid is shown at: frame::pageLayout().Zoom as a whole percent, or the
// normal size while it holds no zoom a grid can show (10 to 400).
int gridZoomPercent();

// ---------------------------------------------------------------------------------------------
// The text page window's margin lines

// The four margin lines, in the window's drawing units (screen twips; one unit stands for 3
// printer twips) from the top-left corner of its drawing area.
struct MarginLines
{
    double TopY = 0;
    double BottomY = 0;
    double LeftX = 0;
    double RightX = 0;
};

// The printer's page in twips: paper and printable area (taken as whole numbers of twips).
struct PaperSize
{
    double paperWidth = 0;
    double paperHeight = 0;
    double printableWidth = 0;
    double printableHeight = 0;
};

// The lines for the stored margins on a drawing area of `scaleWidth` x `scaleHeight`. A margin
// not set (0) comes from the printer: top and left at half the unprintable border, bottom and
// right 1000 units inside the printable size.
MarginLines marginLinesFor(const PaperSize& page, double scaleWidth, double scaleHeight);

// The default margins: top and left 5 %, bottom at 90 % and right at 94 % of the drawing area.
MarginLines defaultMarginLines(double scaleWidth, double scaleHeight);

// Keeps the lines as the list margins: PPTop = [3 * TopY], PPLft = [3 * LeftX], PPBot and PPRht
// the bottom and right lines as 32-bit fractions of the drawing area. A value that cannot be
// worked out (no drawing area, a 32-bit overflow) leaves its margin as it was.
void storeMarginLines(const MarginLines& lines, double scaleWidth, double scaleHeight);

// How near (inclusive, in drawing units) a press must be to take a line.
inline constexpr double MarginGrabDistance = 15;

// The line a press at (x, y) takes: "T", "B", "L", "R", or "" for none. A vertical line wins
// over a horizontal one, the top over the bottom, the left over the right.
QString pickMarginLine(const MarginLines& lines, double x, double y);

// A margin line being dragged: taken by a press, moved with the pointer while it stays inside the
// window, and left at the last place reached inside when the button is released.
struct MarginDrag
{
    QString DragLine; // "T", "B", "L", "R" or "" (none)
    float LineX1 = 0; // the ends of the line as last drawn
    float LineY1 = 0;
    float LineX2 = 0;
    float LineY2 = 0;
    bool Moving = false;

    // Takes the line under (x, y), if any, with its ends across a window of `windowWidth` x
    // `windowHeight`. Returns Moving.
    bool press(const MarginLines& lines, double x, double y, double windowWidth,
               double windowHeight);
    // Moves the line to the pointer while Moving and the pointer is inside the window (1 to the
    // window's width and height). Returns whether the line moved.
    bool move(double x, double y, double windowWidth, double windowHeight);
    // Puts the dragged line's last position into `lines` and ends the drag.
    void release(MarginLines& lines);
};

} // namespace print
