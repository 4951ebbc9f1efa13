// The chart window `Chts`: the frame's child window that shows one security's chart at a time
// and steps through the current list.
//
// It holds the price pane (Picture1) the painter draws on, the oscillator pane under it
// (element 0 of Picture2), the legend strip, the status bar of eight panels, the code box, the
// date-limit frame with its six buttons, and the hidden buttons other windows press: Command2
// shows the chart at the next list position, Command3(2) the chart on show again. Its inner
// area has a scale of its own, 640 by 454 units, whatever its real size, so a chart keeps its
// proportions when the window is resized.
//
// What it promises: chart display and resize handling stay idle until the first activation
// has laid out the panes; ListPos is 0 from loading until the first chart is shown; closing
// the window from its close box re-enables the frame's menus; no file stays open between two
// events (the stepping and the painter open and close their files within each chart).
#pragma once

#include "chartwin/stepping.h"
#include "chartwin/toolfigures.h"
#include "chartwin/toolmodes.h"
#include "painter/drawchart.h"
#include "platform/ui/controls.h"
#include "platform/ui/forms.h"
#include "platform/ui/picturebox.h"
#include "platform/ui/runtime.h"

#include <QPoint>
#include <QPointer>

#include <map>

namespace chartwin {

class Chts : public platform::Form, public ChartWindowSide
{
    Q_OBJECT
public:
    Chts();
    static Chts& instance();

    // Inner scale of the window.
    static constexpr double InnerWidth = 640;
    static constexpr double InnerHeight = 454;
    static constexpr int StatusPanelCount = 8;

    QPointer<platform::PictureBox> Picture1;                           // price pane
    platform::ControlArray<platform::PictureBox> Picture2{"Picture2"}; // oscillator pane (0)
    QPointer<platform::PictureBox> Picture4;                           // reversal legend strip
    QPointer<platform::StatusBar> StatusBar1;
    QPointer<platform::Frame> Frame1; // date-limit buttons
    platform::ControlArray<platform::CommandButton> Command31{"Command31"};
    QPointer<platform::CommandButton> Command2;                           // "CS": the next chart
    platform::ControlArray<platform::CommandButton> Command3{"Command3"}; // (2): the same chart
    QPointer<platform::CommandButton> Command1;                           // "Clip"
    QPointer<platform::TextBox> Text2;                                    // code box
    QPointer<platform::TextBox> Text1;                                    // value box
    QPointer<platform::Label> Label1;                                     // mode label
    QPointer<platform::Toolbar> Toolbar1;                                 // main toolbar
    QPointer<platform::Frame> Frame2; // movable holder of the oscillator toolbar
    QPointer<platform::Toolbar> Toolbar2;
    QPointer<platform::Timer> Timer1; // automatic display

    // Window-level flags (FirstActivate, DateFrameRestore, DateStepPending, ClipState).
    WindowFlags Flags;
    // The line tool and the oscillator pane's line.
    LineToolState Tools;
    // The window's inner height less the status bar, set by SetPanesPriceOnly.
    float PaneAreaHeight = 0;
    // The text-note and trendline tools' fields.
    ToolFields Tool;
    // BarSpacing as it was when swing charts were switched on.
    qint16 SavedSpacing = 0;

    // Sizes the status-bar panels to the window: panels 1 to 7 a ninth of the inner width,
    // the last one and a quarter of that.
    void SetStatusBar();
    // Empties panels 3 to 8.
    void ClearStatusBar();
    // Presses main-toolbar button `index` and releases the others; 0 releases them all.
    void SetTB(qint16 index);
    // Shows the oscillator toolbar when it is hidden, hides it when it is shown.
    void SetTB2();
    // Opens the chart scroll view on the chart on show (not for point and figure).
    void SetScrollBar();
    // The window's menu element `name`, or null.
    QAction* menu(const QString& name) const;
    // What choosing menu item `name` does; the routing table of the window's menus.
    void runCommand(const QString& name);
    // Draws the reversal legend into the legend strip (Picture4), scaled 113 by 51.
    void P4Legend();
    // The status bar's modes: "GRID" in panel 2 with every panel shown, or every panel hidden;
    // "FIBONACCI" in panel 2 with the panels a ninth of the window wide, or panels 2 to the
    // last emptied and hidden.
    void GridON();
    void GridOFF();
    void FibON();
    void FibOFF();
    // The Gann angle fan from the clicked point (x, y) of the price pane, rising (1) or falling
    // (2); drawn only, never recorded. A bar spacing of 0 becomes 1 for good.
    void DrawGAngles(double x, double y, qint16 direction);
    // Cancels the tool or command in progress: the mouse tools' state, the toolbar buttons, a
    // superimposition, the automatic display and a note being typed; the pens back to normal.
    // The status bar leaves the tools' modes and shows the details of the chart on show.
    void ResetChartTools();

    // Fits the window to the frame's inner area while its state is normal, then shows the
    // chart on show again (Command3(2)) when there is one. The frame's fitter for "Chts".
    void FitToFrame();

    // The code box and the two floating frames lie over the price pane, and their stored
    // places are measured from its top edge (in the window's units), so the toolbar above the
    // pane never hides them. A place set is the place read back, whatever sizes the window
    // takes meanwhile: each keeps its place in the window's units and moves with them when the
    // window is resized, so a place stored at closing brings the control back to the same
    // spot over the chart at the next opening. A control moved by other means reads where it
    // stands.
    double paneTop(const platform::Control& control) const;
    double paneLeft(const platform::Control& control) const;
    void setPaneTop(platform::Control& control, double top);
    void setPaneLeft(platform::Control& control, double left);

    // ChartWindowSide.
    WindowFlags& flags() override { return Flags; }
    LineToolState& lineTools() override { return Tools; }
    void SetPanesPriceOnly() override;
    void SetPanesWithOscillator() override;
    painter::ChartTarget& chartTarget() override { return painter::chartTarget(); }
    platform::Surface& oscillatorPane() override;
    bool oscillatorPaneVisible() const override;
    double pricePaneHeight() const override;
    void showDateLimit(bool on) override;
    void hideDateFrame() override;

protected:
    void build() override;
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Resize() override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;
    void Form_Unload(int& cancel) override;

private:
    // Where a floating control was put, in the window's units, and the pixel that gave.
    struct FloatingPlace
    {
        double top = 0;
        double left = 0;
        QPoint at;
    };
    std::map<platform::Control*, FloatingPlace> floatingPlaces_;
    const FloatingPlace* floatingPlace(const platform::Control& control) const;
    void placeFloating(platform::Control& control, double top, double left);
    // Puts each floating control back on its place, after the window changed size.
    void keepFloatingPlaces();

    void Command2_Click();
    void Command3_Click(int index);
    void Command31_Click(int index);
    void Command1_Click();
    void firstActivation();
    void fitToFrameArea();
    void defaultPageLayout();
    void placeCodeBox();
    void restoreDateFrame();
    void installTarget();
    void storeOscToolbarPlace();
    void storeOscToolbarShown();
    void redisplay();
    void Toolbar1_ButtonClick(int index, const QString& key);
    void Toolbar2_ButtonClick(int index, const QString& key);
    void chooseOscillator(const QString& item);
    // The details panels of the chart on show back in the status bar, after a tool's status
    // mode (grid, Fibonacci) emptied or hid them; with no chart on show, nothing.
    void showChartDetails();
    void closeFromMenu();
    // The legend strip as the pane layouts leave it: drawn over a bar chart while the reversal
    // indicators are on, else cleared and hidden.
    void showLegendStrip();
    // The price chart alone drawn again on a cleared price pane.
    void redraw();
    void showOnBalanceVolume();
    // The display options.
    void cmGridLines_Click();
    void cmInd_Click();
    void cmInsOuts_Click();
    void cmUDC_Click();
    void cmSwing_Click();
    void cmMMA_Click();
    void cmPFAuto_Click();
    void cmPara_Click();
    void cmParaAve_Click();
    void cmSplitScreen_Click();
    void cmSuperimpose_Click();
    bool runDisplayOption(const QString& name);
    bool runSettingsDialog(const QString& name);
    // The drawing-tool commands.
    void cmText_Click();
    void cmRText_Click();
    void cmRemAllTrend_Click();
    void cmFTL_Click();
    void cmSLInd_Click();
    void cmStkDetails_Click();
    bool runToolCommand(const QString& name);

    // The mouse tools on the price pane (chtsmouse.cpp).
public:
    void Picture1_MouseDown(int button, int shift, double x, double y);
    void Picture1_MouseMove(int button, int shift, double x, double y);
    void Picture1_MouseUp(int button, int shift, double x, double y);
    void Picture1_Click();
    void Picture1_KeyPress(int& keyAscii);
    // Stores the finished line LineX1..LineY2 in the security's trendline file; the record
    // number used, or 0 when nothing was stored (point and figure, left end off the bars, a
    // file error, which is shown).
    qint32 StoreTrendline();

private:
    void gridOn();
    void drawCross(double x, double y, double bottom, double left, double oscTop, double oscBottom);
    void gridMove(double x, double y);
    void gridReadout(double x, double y);
    void endGrid();
    void lineBandMove(double x, double y);
    void lineToolClick();
    void keepLine(double x1, double y1, double x2, double y2);
    void compactStoredTrendlines();
    void pickTrendlines(double x, double y);
    void drawHandle(double x, double y);
    void copyBandMove(double x, double y);
    void dropCopy();
    void selectedEndMove(double x, double y);
    void endSelectedLine();
    void zoomBandMove(double x, double y);
    void eraseZoomBand();
    void zoomRelease(double x, double y);
    void fibRetracementClick(double x, double y);
    void endFibLines();
    void fibTimeLines(double x, bool forward);
    void fibTargetsClick(double y, bool upward);
    void dayCountClick(double x);
    void dayCountMove(double x);
    void targetLineClick(double y);
    void printNote(int colourEntry);
    void storeNote();

    // The main toolbar's tool buttons and the automatic display (chtstoolbar.cpp).
    void armLineTool(int index);
    void armZoom(int index);
    void startAutoDisplay(int index);
    // The floating controls and the code box (chtsfloating.cpp).
public:
    void Picture1_DragDrop(platform::Control& source, double x, double y);
    void Text2_KeyPress(int& keyAscii);
    void floatingPressed(platform::Control& source);
    void floatingDoubleClicked(platform::Control& source);

private:
    void installFloatingDrags();
    void Text2_Click();
    void Frame2_DblClick();
    // File menu: Save Chart as and Show Saved Chart (savedcharts.cpp).
    void cmSaveAs_Click();
    void cmSSavedCht_Click();
};

// Places and shows the reversal legend strip over the top right of the price pane and draws
// it, for a bar chart; any other chart type leaves the strip as it is.
void ShowReversalLegend();

// Shows the chart selection window modal over the chart window; its OK presses Command2.
void showChartSelection();

// The chart scroll view the Chart Scroll Bar command opens; none until the scroll dialog is
// installed.
std::function<ScrollView*()>& scrollViewHook();

} // namespace chartwin
