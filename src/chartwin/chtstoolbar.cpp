// The chart window's main toolbar: choosing and stepping charts, chart type and period, the
// mouse tools' buttons, and the automatic display of the list on the window's timer.
#include "chartsel/selection.h"
#include "chartwin/autodisplay.h"
#include "chartwin/chartdialogs.h"
#include "chartwin/chts.h"
#include "chartwin/drawnlines.h"
#include "chartwin/mousetools.h"
#include "data/current.h"
#include "frame/chartsettings.h"
#include "frame/colours.h"
#include "frame/framestate.h"
#include "frame/runstate.h"
#include "frame/settings.h"
#include "painter/chartselection.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/runtime.h"
#include "platform/values.h"

namespace chartwin {

using namespace mousetools;

namespace {

// These are the action codes written to chartModes().ActionCode for the toolbar's tools.
constexpr qint16 ChartSelectionAction = 4;
constexpr qint16 LineToolAction = 7;
constexpr qint16 ZoomAction = 10;
constexpr qint16 AutoDisplayAction = 14;
constexpr qint16 SuperimposeAction = 20;

} // namespace

void Chts::Toolbar1_ButtonClick(int index, const QString& key)
{
    painter::ChartSelection& sel = painter::chartSelection();
    painter::ChartModes& modes = painter::chartModes();
    ToolFields& t = Tool;
    // Toolbar keys map to the chart type letters held in sel.ChartType, such as "pf" to "P".
    static const QHash<QString, QString> types = {{QStringLiteral("bar"), QStringLiteral("B")},
                                                  {QStringLiteral("cstick"), QStringLiteral("C")},
                                                  {QStringLiteral("lne"), QStringLiteral("L")},
                                                  {QStringLiteral("pf"), QStringLiteral("P")}};
    static const QHash<QString, QString> periods = {{QStringLiteral("dly"), QStringLiteral("A")},
                                                    {QStringLiteral("wky"), QStringLiteral("W")},
                                                    {QStringLiteral("mly"), QStringLiteral("M")}};
    if (key == QLatin1String("new")) {
        SetTB(0);
        // This is read before ResetChartTools sets the action code to 0.
        const bool superimposed = modes.ActionCode == SuperimposeAction;
        ResetChartTools();
        modes.NoPlotFile = false;
        EmptyDrawnLines();
        Picture1->setAutoRedraw(false);
        if (superimposed) {
            Picture1->cls();
        }
        modes.ActionCode = ChartSelectionAction;
        if (frame::frameState().CallerCode > 3) {
            modes.AutoRedrawMode = false;
        }
        showChartSelection();
    } else if (key == QLatin1String("auto")) {
        startAutoDisplay(index);
    } else if (key == QLatin1String("ref")) {
        SetTB(0);
        ResetChartTools();
        redisplay();
    } else if (key == QLatin1String("rev") || key == QLatin1String("fwd")) {
        SetTB(0);
        ResetChartTools();
        // "fwd" sets StepDir to 1 and "rev" sets it to 0.
        steppingState().StepDir = key == QLatin1String("fwd") ? 1 : 0;
        StepChart(*this);
    } else if (types.contains(key)) {
        // A point-and-figure chart is refused with a beep while the chart is upside down.
        if (key == QLatin1String("pf") && modes.UpsideDownChart) {
            platform::beep();
            return;
        }
        SetTB(0);
        ResetChartTools();
        sel.ChartType = types.value(key);
        redisplay();
    } else if (periods.contains(key)) {
        SetTB(0);
        ResetChartTools();
        sel.Period = periods.value(key);
        redisplay();
    } else if (key == QLatin1String("grid")) {
        // A running auto display is stopped first. Because that reset also zeroes GridMode, the
        // grid button then always arms the grid.
        if (t.AutoDisplayOn) {
            ResetChartTools();
        }
        if (t.GridMode == 0) {
            SetTB(qint16(index));
            gridOn();
        } else {
            GridOFF();
            SetTB(0);
            ResetChartTools();
        }
    } else if (key == QLatin1String("tline")) {
        // Gann mode is cleared before the upside-down check, so even a refused press ends it.
        t.GannMode = false;
        if (modes.UpsideDownChart) {
            platform::beep();
            return;
        }
        if (t.AutoDisplayOn) {
            ResetChartTools();
        }
        // After an auto-display reset LineTool is 0, so the line tool is armed.
        if (Tools.LineTool == 0) {
            armLineTool(index);
        } else {
            SetTB(0);
            ResetChartTools();
        }
    } else if (key == QLatin1String("terase")) {
        if (t.AutoDisplayOn) {
            ResetChartTools();
        }
        // This button only explains how to delete a trendline; it changes no state.
        if (!isPointAndFigure()) {
            platform::msgBox(QStringLiteral("To delete a trendline, click that trendline with "
                                            "your RIGHT mouse button the select DELETE"),
                             platform::MsgButtons::OK, QStringLiteral("Charts"));
        }
    } else if (key == QLatin1String("fib")) {
        if (t.AutoDisplayOn) {
            ResetChartTools();
        }
        platform::doEvents();
        modes.ActionCode = 22;
        // CallerCode decides on or off. ResetChartTools sets it to 0, so after an auto-display
        // reset the Fibonacci mode turns on, and the off branch's reset also undoes the action
        // code 22 set above.
        if (frame::frameState().CallerCode == 0) {
            SetTB(qint16(index));
            frame::frameState().CallerCode = 1;
            t.FibClicks = 0;
            FibON();
        } else {
            FibOFF();
            SetTB(0);
            ResetChartTools();
        }
    } else if (key == QLatin1String("cspace")) {
        if (!isPointAndFigure()) {
            openChartDialog(ChartDialog::ChtSp);
        }
    } else if (key == QLatin1String("sZoom")) {
        armZoom(index);
    } else if (key == QLatin1String("sGannAng")) {
        // Gann mode toggles without touching the action code; Picture1_MouseDown checks its flag
        // first.
        t.GannMode = !t.GannMode;
        SetTB(t.GannMode ? qint16(index) : 0);
    } else if (key == QLatin1String("sDayCount")) {
        t.DayCountMode = !t.DayCountMode;
        SetTB(t.DayCountMode ? qint16(index) : 0);
    } else if (key == QLatin1String("sFibLines")) {
        t.FibLinesMode = !t.FibLinesMode;
        SetTB(t.FibLinesMode ? qint16(index) : 0);
        modes.ActionCode = t.FibLinesMode ? 23 : 0;
    } else if (key == QLatin1String("sFibTargets")) {
        t.FibTargetsMode = !t.FibTargetsMode;
        SetTB(t.FibTargetsMode ? qint16(index) : 0);
        modes.ActionCode = t.FibTargetsMode ? 24 : 0;
        // Clearing FibClicks makes the target clicks start again at the high point the status bar
        // asks for.
        t.FibClicks = 0;
        ClearStatusBar();
        if (t.FibTargetsMode) {
            StatusBar1->setPanelVisible(3, true);
            StatusBar1->setPanelText(3, QStringLiteral("Click High Point"));
        } else {
            showChartDetails();
        }
    } else if (key == QLatin1String("mo1") || key == QLatin1String("mo2")) {
        // The multi-oscillator call is made only when a hook is set, with 1 for "mo1" and 2 for
        // "mo2".
        if (multiOscillatorHook()) {
            multiOscillatorHook()(key == QLatin1String("mo1") ? 1 : 2);
        }
    }
}

void Chts::armLineTool(int index)
{
    SetTB(qint16(index));
    platform::doEvents();
    // LinePending -1 means the first point is still to come; both panes get a solid XOR pen, so a
    // line drawn twice is removed.
    Tools.LinePending = -1;
    painter::chartModes().ActionCode = LineToolAction;
    for (platform::PictureBox* p : {Picture1.data(), Picture2.at(0)}) {
        if (p) {
            p->setDrawMode(XorPen);
            p->setDrawStyle(0);
            p->setForeColor(colour(DrawnLineColour));
        }
    }
    Tools.LineTool = 1;
    Tool.LineX1 = Tool.LineY1 = Tool.LineX2 = Tool.LineY2 = Tool.MouseX = Tool.MouseY = 0;
    Tools.OscLineX1 = Tools.OscLineY1 = Tools.OscLineX2 = Tools.OscLineY2 = 0;
    Tools.OscMouseX = Tools.OscMouseY = 0;
}

void Chts::armZoom(int index)
{
    const QString type = painter::chartSelection().ChartType;
    // Only bar ("B") and candlestick ("C") charts zoom; on any other type the tool stays off.
    if (type != QLatin1String("B") && type != QLatin1String("C")) {
        platform::msgBox(QStringLiteral("Zoom only available on Bar & Candlestick charts"),
                         platform::MsgButtons::OK, QStringLiteral("Zoom"));
        Tool.ZoomTool = 0;
        return;
    }
    // A second press disarms the zoom and puts the copy pen back on Picture1.
    if (Tool.ZoomTool == 0) {
        SetTB(qint16(index));
        Tools.LinePending = -1;
        painter::chartModes().ActionCode = ZoomAction;
        Picture1->setDrawMode(XorPen);
        Picture1->setDrawStyle(2);
        Picture1->setForeColor(colour(2));
        Tool.ZoomTool = 1;
        Tool.LineX1 = Tool.LineY1 = Tool.LineX2 = Tool.LineY2 = Tool.MouseX = Tool.MouseY = 0;
    } else {
        Tool.ZoomTool = 0;
        Picture1->setDrawMode(CopyPen);
        Picture1->setDrawStyle(0);
        Picture1->setForeColor(colour(18));
        SetTB(0);
        ResetChartTools();
    }
}

void Chts::startAutoDisplay(int index)
{
    // A press while the display runs stops it, since ResetChartTools disables Timer1.
    if (Tool.AutoDisplayOn) {
        SetTB(0);
        ResetChartTools();
        return;
    }
    SetTB(qint16(index));
    chartsel::SelectionState& selection = chartsel::selectionState();
    // Step modes are cleared so the timer steps through the list.
    selection.ICStepOn = false;
    selection.ICStepCode.clear();
    selection.GICSStepOn = false;
    selection.GICSStepCode.clear();
    painter::chartModes().ActionCode = AutoDisplayAction;
    const QString proposal =
        autoIntervalProposal(frame::ReadIni(frame::ChartsSection, frame::ChartsKey::Auto));
    QString prompt = QStringLiteral("Set interval between charts (0 - 60 seconds)\n\n");
    if (frame::runState().CurList == 1) {
        prompt += QStringLiteral("All charts");
    }
    const QString answer = platform::inputBox(prompt, QStringLiteral("Display Interval"), proposal);
    // An empty answer ends the tool without starting the timer.
    if (answer.isEmpty()) {
        ResetChartTools();
        return;
    }
    const qint32 seconds = autoIntervalSeconds(answer);
    qint16 result = 0;
    frame::WriteIni(frame::ChartsSection, frame::ChartsKey::Auto, QString::number(seconds), result);
    Tool.AutoDisplayOn = true;
    // The interval is in milliseconds, so an answer of 5 seconds gives 5000.
    Timer1->setInterval(int(seconds * 1000));
    Timer1->setEnabled(true);
    Label1->setText(QStringLiteral("AUTOMATIC SCROLL - TO STOP click AUTO"));
    Label1->setVisible(true);
}

} // namespace chartwin
