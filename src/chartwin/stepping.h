// Moving through the current list and showing a chart: the next chart (what the chart
// window's hidden button, the automatic display and every redisplay go through), stepping
// forward and backward, and drawing the chart with its oscillator.
//
// What it promises:
// - The name file and the chart list are opened for reading only, counted afresh before each
//   chart (so lists changed elsewhere are followed) and closed again; nothing is ever created.
// - A step past the end of the list goes back to its first entry with a beep, and a step back
//   from the first entry to the last one with a beep.
// - A look-up that fails (a file that cannot be read, an empty list, a list entry whose name
//   record is not in the name file, a file of too many records) shows a message titled "Chart
//   Display" and changes nothing: the list position, the current records and the price file
//   stay those of the chart on show, and nothing is drawn. The current security only moves
//   together with the position.
// - A bar or candle chart type becomes a line chart for a security without open, high and low
//   (record types 1 to 3), and stays so for the securities after it.
// The window side (panes, status bar, date-limit frame) is reached through ChartWindowSide,
// so this unit holds no widgets.
#pragma once

#include "data/records.h"

#include <QLatin1String>
#include <QString>

#include <optional>
#include <vector>

namespace painter {
struct ChartTarget;
}
namespace platform {
class Surface;
}

namespace chartwin {

// The stepping's share of the program-wide variables; the oscillator kept between charts
// (SavedOscCode), the class stepping (ICStepOn, ICStepCode, GICSStepOn, GICSStepCode) and
// FinDateSet are the chart selection's (chartsel::selectionState()). Every member starts as
// the empty text, 0 or false (StepDir and ScrollPos 1); tests reset the group with
// `steppingState() = {}`.
struct SteppingState
{
    qint16 StepDir = 1; // 1 forward (next), 0 backward (previous)
    QString ScrollFile; // the price file and position last chosen in the scroll window
    qint16 ScrollPos = 1;
    qint32 ShownListPos = 0;         // the list position of the chart on show; 0: none yet
    std::vector<qint32> ScrollDates; // trade dates of the scrolled price file, oldest first
    bool ScrollOpening = false; // the scroll view is up and draws the chart itself: no repaints
};

SteppingState& steppingState();

// The chart window's own flags, one set per window.
struct WindowFlags
{
    bool FirstActivate = false;    // loading: showing and drawing do nothing
    bool DateFrameRestore = false; // the date-limit frame is yet to be placed from the registry
    bool DateStepPending = false;  // a date-limit button has moved the chart's end date
    qint16 ClipState = 0;
};

// The chart window's line tool and the points of the oscillator pane's line. LinePending is -1
// while the next click takes a first point and 0 while it ends the line; RubberFresh is 1 until
// the first band is drawn after the first point.
struct LineToolState
{
    qint16 LineTool = 0; // 1: the line tool is on
    qint16 LinePending = 0;
    qint16 RubberFresh = 0;
    float OscLineX1 = 0; // first point
    float OscLineY1 = 0;
    float OscLineX2 = 0; // end of the band drawn last
    float OscLineY2 = 0;
    float OscMouseX = 0; // last mouse position on the oscillator pane
    float OscMouseY = 0;
};

// What the stepping needs of the chart window.
class ChartWindowSide
{
public:
    virtual ~ChartWindowSide() = default;

    virtual WindowFlags& flags() = 0;
    virtual LineToolState& lineTools() = 0;
    // The price pane alone, and the price pane with the oscillator pane under it.
    virtual void SetPanesPriceOnly() = 0;
    virtual void SetPanesWithOscillator() = 0;
    // What the painter draws into.
    virtual painter::ChartTarget& chartTarget() = 0;
    // The oscillator pane (element 0 of Picture2) with its scale set to its size in the
    // window's units, and the price pane's height in those units.
    virtual platform::Surface& oscillatorPane() = 0;
    virtual bool oscillatorPaneVisible() const = 0;
    virtual double pricePaneHeight() const = 0;
    // Shows the date-limit frame, its buttons and the "Date Limit ON" panel, or hides them.
    virtual void showDateLimit(bool on) = 0;
    // Drops a date limit that came from the scroll window: hides the date-limit frame and sets
    // the chart selection's finish-date box to "LATEST".
    virtual void hideDateFrame() = 0;
};

// The chart scroll view: a scroll bar over the records of the chart's price file and a label
// with the date of its position. Its OK sets the finish date, ScrollFile and ScrollPos.
class ScrollView
{
public:
    virtual ~ScrollView() = default;
    virtual qint32 minimum() const = 0;
    virtual qint32 maximum() const = 0;
    virtual void setValue(qint32 value) = 0;
    virtual void setDateLabel(const QString& text) = 0;
    virtual void showModal() = 0;
};

// Texts of the stepping.
inline constexpr QLatin1String ChartDisplayTitle("Chart Display");
inline constexpr QLatin1String RmoDailyOnlyMessage("RMO only available on Daily Charts");
inline constexpr QLatin1String RmoTitle("RMO");
inline constexpr QLatin1String NoGicsMessage("No records on file for that GICS classification");
inline constexpr QLatin1String NoGicsTitle("GICS Classification");
inline constexpr QLatin1String
    NoIndustryMessage("No records on file for that Industry classification or group");
inline constexpr QLatin1String NoIndustryTitle("Industry Classification");
inline constexpr QLatin1String DrawnLinesFileName("ChtLns.Tmp");
inline constexpr QLatin1String TooFewRecordsMessage("Too few records to show scroll bar");
inline constexpr QLatin1String ChartScrollTitle("Chart Scroll");
// Start of the message for a list position without a valid name record; the position follows.
inline constexpr QLatin1String NoSecurityMessage("There is no security to show at list position ");

// The chart list file of list number `curList` (2 to 12: SubListA.Dat ... SubListK.Dat without
// I, then SubListZ.Dat); empty for 1 (the name file) and numbers outside the lists.
QString chartListFile(qint16 curList);

// Whether name record `name` belongs to the class of the stepping: an industry code ending in
// "0" names its group (the first two characters), another code the class itself; an empty
// code never matches. Codes are compared trimmed.
bool matchesIndustry(const data::NameRecord& name, const QString& icStepCode);
bool matchesGics(const data::NameRecord& name, const QString& gicsStepCode);

// The next chart: ListPos + 1 (wrapping to 1 with a beep), the records read, the date limit
// shown or hidden, then DrawChartWithOscillator. Does nothing while the window is loading.
void ShowNextChart(ChartWindowSide& window);

// The previous or next chart by StepDir, with class stepping on the name file.
void StepChart(ChartWindowSide& window);

// Lays out the panes, draws the chart and then the oscillator of SavedOscCode.
void DrawChartWithOscillator(ChartWindowSide& window);

// Draws the oscillator `code` into the oscillator pane as it is laid out now, appending it to
// the display list unless NoPlotFile is on; "R/F" draws the FX half over the rate of change.
// A code without a panel ("PARA", "PARAV", "") draws nothing.
void DrawOscillator(ChartWindowSide& window, const QString& code);

// Opens the scroll view on the chart on show: loads the trade dates of its price file when the
// file or its length changed since the last time (a file of 100 records or fewer is refused
// with a message), otherwise puts the bar back at ScrollPos; then shows the view modal with the
// date limit marked as the scroll view's, and shows the chart again when it closes. Does
// nothing for a point-and-figure chart.
void SetScrollBar(ChartWindowSide& window, ScrollView& view);

// Moves LimitDateText by one unit for the date-limit button `index` (0 a day later, 1 a week
// later, 2 a month later, 3 to 5 the same earlier) and sets LimitDateYmd to match. Requires a
// readable LimitDateText; returns false (nothing changed) for one that cannot be read.
bool MoveLimitDate(int index);

} // namespace chartwin
