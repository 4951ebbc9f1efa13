// The chart painter: DrawChart draws the current security (data::current().NameRec) as a bar,
// candle or line chart on the chart window's price picture and records every element it
// draws in the chart display list TCht.Tmp of the data folder.
//
// The painter works on the program-wide variables only: the chart selection and the chart
// window's modes (chartselection.h), the frame's settings, the current security, and the
// working state it leaves for the overlays, the oscillator painters, the mouse tools and
// chart printing (PainterState in bars.h, ChartState below). It draws on a platform::Surface,
// so the chart window's picture box, an offscreen picture and any other surface take the same
// drawing; what it would write into the chart window itself goes through a ChartTarget that
// the chart window fills in.
//
// What a drawing promises:
// - Price files are opened for reading only and never created: a missing file, an empty one,
//   or a code that cannot name a file ends with "No Data for " and the file's name, and
//   nothing of the chart body is drawn. A file of more than 32,767 records is refused with a
//   message naming it.
// - Every failure ends in a message box titled "Chart Display" (a logarithmic scale that
//   cannot be drawn gives "Negative Values", manual scaling without a scale a box with the
//   application's title); files are closed, the mouse pointer is the default one again, and
//   the display list keeps what was recorded before the failure.
//   A failure before the picture is ready (a font size that is not a number) leaves the old
//   display list as it was.
// - Free text (names, details, adjustment texts) is recorded with ";" in place of ",".
#pragma once

#include "painter/barcolours.h"
#include "painter/bars.h"
#include "painter/chartselection.h"
#include "painter/displaylist.h"
#include "platform/values.h"

#include <QLatin1String>
#include <QSizeF>
#include <QString>

#include <functional>
#include <vector>

namespace platform {
class Surface;
class Printer;
} // namespace platform

namespace painter {

// ---------------------------------------------------------------------------------------------
// Where the chart goes

// The chart window's side of a drawing. The chart window fills in chartTarget() when it
// loads; a test or a benchmark passes its own. Every callback may be left empty: it then does
// what the comment says.
struct ChartTarget
{
    // The price picture. DrawChart does nothing without one.
    platform::Surface* Picture1 = nullptr;
    // Its size in the chart window's units; empty: the picture's present scale width and
    // height. The drawing scale is set to this size, one unit per unit.
    std::function<QSizeF()> pictureSize;
    // Widens the picture for the wide scrolling chart; empty: the picture keeps its size.
    std::function<void(double width)> setPictureWidth;
    // The picture's AutoRedraw property; empty: nothing.
    std::function<void(bool on)> setAutoRedraw;

    // The oscillator pane under the chart (element 0 of Picture2) and whether it is shown;
    // empty: no pane.
    platform::Surface* Picture2 = nullptr;
    std::function<bool()> oscPaneVisible;
    // Its size in the chart window's units; empty: its present scale size.
    std::function<QSizeF()> oscPaneSize;

    // The code box (Text2): its text, selected whole when not empty; empty: nothing.
    std::function<void(const QString& code)> setCodeBox;
    // The price read-out box (Text1): background and text colours, and its place, its right
    // edge at `right` and its top at `top`; empty: nothing.
    std::function<void(qint32 backColour, qint32 textColour, double right, double top)>
        placeReadout;
    // The scroll window's bar: minimum, maximum and value; empty: nothing.
    std::function<void(qint32 min, qint32 max, qint32 value)> setScrollBar;
    // Shows the dialog that asks for the second chart of a split screen, without waiting;
    // empty: nothing.
    std::function<void()> showChart2;

    // The printer the default page layout is worked out for; null: the program's printer.
    platform::Printer* printer = nullptr;
};

// The chart window's target, which DrawChart() draws into.
ChartTarget& chartTarget();

// ---------------------------------------------------------------------------------------------
// What a drawing leaves behind

// Where a stored trendline stands on the chart on show: its end points rounded to whole units,
// all 0 for a line that is not drawn.
struct TrendLinePlace
{
    qint16 x1 = 0;
    qint16 y1 = 0;
    qint16 x2 = 0;
    qint16 y2 = 0;

    bool operator==(const TrendLinePlace&) const = default;
};

// The program-wide results of a drawing besides the bar series and the scale (PainterState):
// they keep their values until the next drawing. Tests reset them with `chartState() = {}`.
struct ChartState
{
    qint16 OscTop = 0;             // 2 for the lower half of a split screen
    qint32 RefLastIdx = 0;         // LastIdx of the first chart of a split screen or a pair
    bool SplitState = false;       // SplitScreen when the chart was drawn
    bool SuperimposeShown = false; // drawn while the superimpose command was active
    bool ShowingSaved = false;     // a saved chart is on show; false after every drawing
    QString DrawForm;              // "CHTS"
    qint16 MANumber = 0;           // the average last drawn (1 or 2); 0 as a chart starts
    qint32 TargetY1 = 0;           // y of the target lines, 0 while not drawn
    qint32 TargetY2 = 0;
    qint32 WorkCount = 0; // entries of MA1Y
    // For each bar of the chart, in drawing order from entry 1, the y of its close; a bar
    // without a price repeats the entry before it.
    std::vector<qint16> MA1Y;
    float LastClose = 0;     // the last close of the chart
    QString TrendFile;       // the security's trendline file
    bool TrendFlag = false;  // a stored trendline is on the chart
    // One entry per record of TrendFile, as the stored lines were last drawn.
    std::vector<TrendLinePlace> TrendLines;
    bool ScrollSync = false; // the scroll bar is being set by the painter
    qint16 YearMarkPF = 0;   // a year marker is due on the next point-and-figure box
    // The last close the details panels of the chart on show were filled at; 0 while it has
    // none. Unlike LastClose, which other windows set too, only the painter sets it.
    float DetailsClose = 0;
};

ChartState& chartState();

// ---------------------------------------------------------------------------------------------
// Messages

// The painter's message for the run-time error `number`, lines joined by line feeds. Reads
// CurDataFile, LoadRecNo and the name record's RecordType; `barIndex` is the bar being drawn
// when the error came, and `fontInUse` the font being set ("Font 1", "Font 2" or empty).
QString chartErrorMessage(int number, qint32 barIndex, const QString& fontInUse);

// ---------------------------------------------------------------------------------------------
// Hooks to the units that join the chart from elsewhere

// The security details panels and the class names of the title. The class names default to
// the class lists' look-ups; an empty member gives no panels and the name "unknown".
struct SecurityDetailsHooks
{
    std::function<void(platform::Currency price)> ShowSecurityDetails;
    std::function<QString(const QString& classId)> GetIndClassName;
    std::function<QString(const QString& gicsCode)> GetGicsName;
    // Takes the panels ShowSecurityDetails fills away again; empty: nothing.
    std::function<void()> HideSecurityDetails;
};

SecurityDetailsHooks& securityDetailsHooks();

// The details panels of the chart on show filled again, as the end of its drawing filled them
// (under data service 3, for a chart that is not a split screen, with a last close above 0):
// for a window whose panels were emptied while its chart stayed. A saved chart on show is no
// chart of the current security and gets none.
void ShowChartDetails();
// The details panels of the chart drawn before taken away, for a drawing that stopped before
// its finish with no chart to describe.
void DropChartDetails();

struct ChartRun;

// How a chart body ended: drawn to its last bar, or stopped after a message (a logarithmic
// scale that cannot be drawn, manual scaling without a scale) with nothing more to do.
enum class BranchEnd { Drawn, Stopped };

// The point-and-figure chart body: sets its own scale, draws the frame, the boxes and the
// date axis. Empty: a point-and-figure chart draws no body and goes on to the finish.
std::function<BranchEnd(ChartRun&)>& pointAndFigureBranch();

// ---------------------------------------------------------------------------------------------
// One drawing

// The working values of one DrawChart run, shared by the chart bodies, the date axis, the
// titles and the overlays it calls.
struct ChartRun
{
    ChartRun(ChartTarget& target, platform::Surface& picture);

    ChartTarget& target;
    platform::Surface& pic;
    PainterState& s;
    ChartState& cs;
    ChartSelection& sel;
    ChartModes& modes;
    // The display list; closed (writing nothing) while NoPlotFile is set.
    DisplayList list;

    // The chart as it is drawn.
    QString chartType; // upper case
    QString period;    // trimmed, upper case
    qint16 callerCode = 0;
    bool cmdN = false;
    bool volumesOn = false;
    bool lineChart = false;      // drawn as a line: chart type "L" or a close-only security
    bool logScale = false;       // the chart's price scale is logarithmic
    qint16 paneTopAsLaidOut = 0; // PaneTop and PaneBottom before the upside-down exchange
    qint16 paneBottomAsLaidOut = 0;
    qint16 barRoom = 0;
    qint16 swingStartX = 0;
    bool swingLayout = false; // the swing chart lays out its panel at its next call
    qint16 bandAbove = 5;     // the percentage bands of the title
    qint16 bandBelow = 5;
    QString indClassName; // "unknown" when not known
    QString gicsName;
    QString fontInUse;       // "Font 1" or "Font 2" while that font is being set
    float priceRange = 0;    // scale top - scale base, before the arithmetic set-up
    qint32 normalColour = 0; // the bars' colour: entry 18, or the superimposed chart's own

    // The bar being drawn.
    qint32 i = 0;
    qint16 x = 0;
    qint16 yHigh = 0;
    qint16 yOpen = 0;
    qint16 yLow = 0;
    qint16 yClose = 0;
    qint32 yVol = 0;
    qint32 barColour = 0;
    // High, low and close y of the bar before, high and low y of the bar before that.
    qint16 prevHigh = 0;
    qint16 prevLow = 0;
    qint16 prevClose = 0;
    qint16 prev2High = 0;
    qint16 prev2Low = 0;
    float lastClose = 0; // the close of the bar just drawn
    // The trailing stop that outside days set on a bar chart.
    StopLossState stopLoss;

    // The date axis.
    QString PrevYM;
    QString PrevYear;
    qint16 PrevCol = 0;
    bool Crowded = false;

    // A disk-not-ready question was already answered with Cancel.
    bool diskPromptShown = false;

    // The colour value of a colour-table entry.
    qint32 colour(int entry) const;
    // The y of a price by the chart's scale type.
    qint16 priceY(float price) const;
    // Chart font 1 and font 2 applied to the picture (a blank name is not applied).
    void applyFont1(bool bold);
    void applyFont2();
};

// Draws the chart of the current security into chartTarget().
void DrawChart();
// Draws it into `target`.
void DrawChart(ChartTarget& target);

// The adjustment marker of bar `run.i` at `run.x`: a dashed line over the price pane and the
// adjustment's text, read from the bar's price record (the chart's own record count stays).
void DrawAdjustmentMarker(ChartRun& run);

// The stop for a logarithmic scale that cannot be drawn: the "Negative Values" message, then
// the display list closed and the default pointer; the caller ends the chart body with
// BranchEnd::Stopped.
void ShowNegativeValuesMessage(ChartRun& run);

} // namespace painter
