// The current chart selection and the chart window's modes: the program-wide variables the
// painter draws by, set by the chart selection window, the settings dialogs and the chart
// window's commands.
//
// The painter only reads these groups, with one exception: a bar, candle or line chart drawn
// with a BarSpacing of 0 keeps the spacing of 2 it was drawn with, and the end of a split
// screen switches SplitScreen off and SplitPart back to 0. Every member starts as the empty
// text, 0 or false; tests reset a group by assigning `{}` to its accessor's result.
//
// Other variables of the same groups already live with the frame and are read from there:
// frame::runState() holds FinDateOn, SwingOn, MMAOn and UpsideDown (which is the "Volumes"
// choice of the selection: true while the volume histogram is shown, false while the chart is
// drawn upside down); frame::frameState() holds CallerCode (0 for an ordinary chart, n for
// the n-th chart of a superimposition); frame::oscParams() the averages and scale flags.
#pragma once

#include <QString>

namespace painter {

// What the chart selection window chose.
struct ChartSelection
{
    QString ChartType;     // "B" bar, "C" candle, "L" line, "P" point and figure
    QString Period;        // "A" daily, "W" weekly, "M" monthly
    qint16 BarSpacing = 0; // x units per bar; for point and figure the reversal in boxes
    qint16 BandType = 0;   // 1 percentage bands, 2 Bollinger bands, else none
    QString FinDateYmd;    // the finish date, "yyyymmdd", and as the user typed it
    QString FinDateText;
    QString LimitDateYmd; // the date the chart ends at while frame::runState().FinDateOn
    QString LimitDateText;
    bool OscOn = false; // an oscillator pane is chosen for the chart (stored as AutoOsc)
    QString OscCode;    // its code ("MACD", "PARA", "RSI", ...)
    QString SwingType;  // "NORM", "XDay", "XPoint" or "XPointAuto"
    float SwingPoint = 0;
    qint16 Av1Period = 0; // periods of averages 1 and 2 for the chart's period
    qint16 Av2Period = 0;
};

ChartSelection& chartSelection();

// How the chart window shows the chart on show.
struct ChartModes
{
    bool NoPlotFile = false;      // record nothing in the display list while drawing
    bool SplitScreen = false;     // two charts, one above the other
    qint16 SplitPart = 0;         // which half is drawn next: 1 upper, 2 lower
    bool AutoRedrawMode = false;  // the wide picture that scrolls
    bool OscDrawn = false;        // an oscillator has been drawn under the chart
    qint16 ActionCode = 0;        // the chart window's current tool or command (20 superimpose)
    bool UpsideDownChart = false; // the chart is drawn upside down
    bool Reversals = false;       // bars coloured by the reversal rules
    bool OutsideDays = false;     // outside days coloured on bar charts
    bool OscPaneOn = false;       // "STO" is the slow stochastic; the FX displays clear it
    // The point-and-figure box value is computed by the painter, not asked for; the chart
    // window's menu item toggles it and shows it checked.
    bool PFAutoBox = false;
};

ChartModes& chartModes();

} // namespace painter
