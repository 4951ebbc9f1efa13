// The chart window's display options: the switches that change what the chart shows and draw
// it again, the commands that draw something on it once, and the settings dialogs they open.
#include "chartwin/chartdialogs.h"
#include "chartwin/chts.h"
#include "chartwin/drawnlines.h"
#include "chartwin/reversallegend.h"
#include "data/current.h"
#include "frame/chartsettings.h"
#include "frame/colours.h"
#include "frame/framestate.h"
#include "frame/globals.h"
#include "frame/runstate.h"
#include "frame/settings.h"
#include "painter/chartselection.h"
#include "painter/drawchart.h"
#include "painter/parabolicoverlay.h"
#include "platform/ui/menus.h"
#include "platform/ui/runtime.h"

namespace chartwin {

namespace {

// The current tool while a command of the window is under way.
constexpr qint16 ColoursAction = 3;
// Each command stores its constant in ChartModes::ActionCode when it starts. The split and
// superimpose commands and runSettingsDialog set these values.
constexpr qint16 SuperimposeAction = 20;
constexpr qint16 SplitScreenAction = 22;
constexpr qint16 ChartDefaultsAction = 888;
// The oscillator toolbar's upside-down button.
constexpr int UpsideDownButton = 22;

// Compares ChartType with "P" exactly, so any other spelling counts as not a point and figure
// chart. The OBV command, the spacing dialog and the Fibonacci time lines test this.
bool isPointAndFigure()
{
    return painter::chartSelection().ChartType == QLatin1String("P");
}

} // namespace

// Places the legend strip and shows it, but only for chart type "B". It also needs the window to
// be loaded and both Picture4 and Picture1 to exist; otherwise it returns and changes nothing. The
// strip is given LegendHeight, set just below Toolbar1 and coloured from colour-table entries 17
// and 27, and then P4Legend draws into it.
void ShowReversalLegend()
{
    if (painter::chartSelection().ChartType != QLatin1String("B")) {
        return;
    }
    Chts& chts = Chts::instance();
    if (!chts.isLoaded() || !chts.Picture4 || !chts.Picture1) {
        return;
    }
    platform::PictureBox& strip = *chts.Picture4;
    strip.setUnitsHeight(LegendHeight);
    strip.setUnitsTop(chts.Toolbar1->unitsHeight());
    // The left edge is the pane width less twice the strip's width. Example: a pane 1000 units
    // wide and a strip 80 wide put the strip's left edge at 840, which leaves 80 units clear to
    // its right.
    strip.setUnitsLeft(chts.Picture1->unitsWidth() - 2 * strip.unitsWidth());
    strip.scale(0, 0, LegendScaleWidth, LegendScaleHeight);
    strip.setVisible(true);
    strip.setBackColor(frame::colourTable().Colours[17]);
    strip.setForeColor(frame::colourTable().Colours[27]);
    chts.P4Legend();
}

// Sets the legend scale again before drawing, so that DrawReversalLegend works in the same units
// whether it is called here directly or through ShowReversalLegend. Without Picture4 it does
// nothing.
void Chts::P4Legend()
{
    if (!Picture4) {
        return;
    }
    Picture4->scale(0, 0, LegendScaleWidth, LegendScaleHeight);
    DrawReversalLegend(*Picture4);
}

// Clears the price pane and shows the hourglass pointer, then runs the full chart drawing on the
// window's target.
void Chts::redraw()
{
    Picture1->cls();
    platform::setScreenMousePointer(platform::PointerHourglass);
    painter::DrawChart(chartTarget());
}

// Flips the stored Grid default and ticks the menu item to match. It then writes "True" or "False"
// under the charts section of the settings and redraws, so the choice carries over to later
// charts.
void Chts::cmGridLines_Click()
{
    bool& grid = frame::chartDefaults().Grid;
    grid = !grid;
    platform::setMenuChecked(menu(QStringLiteral("cmGridLines")), grid);
    qint16 result = 0;
    frame::WriteIni(frame::ChartsSection, frame::ChartsKey::Grid,
                    grid ? QStringLiteral("True") : QStringLiteral("False"), result);
    redraw();
}

// Turning reversals on calls ShowReversalLegend and makes the strip visible; turning them off
// hides it. For a type other than "B", ShowReversalLegend returns at once, yet the strip is still
// made visible, and the chart is not redrawn.
void Chts::cmInd_Click()
{
    bool& reversals = painter::chartModes().Reversals;
    reversals = !reversals;
    if (reversals) {
        ShowReversalLegend();
        Picture4->setVisible(true);
    } else {
        Picture4->setVisible(false);
    }
    platform::setMenuChecked(menu(QStringLiteral("cmInd")), reversals);
    if (painter::chartSelection().ChartType == QLatin1String("B")) {
        redraw();
    }
}

void Chts::cmInsOuts_Click()
{
    bool& outside = painter::chartModes().OutsideDays;
    outside = !outside;
    platform::setMenuChecked(menu(QStringLiteral("cmInsOuts")), outside);
    redraw();
}

// runState().UpsideDown is kept as the opposite of this mode, so true there means an upright
// chart, which is what showOnBalanceVolume tests. This switch calls redisplay rather than redraw.
void Chts::cmUDC_Click()
{
    bool& upsideDown = painter::chartModes().UpsideDownChart;
    upsideDown = !upsideDown;
    // The volumes cannot hang from an upside-down chart; they come back with the upright one.
    frame::runState().UpsideDown = !upsideDown;
    Toolbar2->setButtonPressed(UpsideDownButton, upsideDown);
    platform::setMenuChecked(menu(QStringLiteral("cmUDC")), upsideDown);
    redisplay();
}

// Turning swing on forces a bar chart and raises the bar spacing to at least 3, keeping the old
// value in SavedSpacing. Turning it off restores that spacing but leaves the type at "B". Example:
// a spacing of 1 becomes 3 while swing is on and returns to 1 when it is off; a spacing of 5 stays
// 5.
void Chts::cmSwing_Click()
{
    bool& swing = frame::runState().SwingOn;
    painter::ChartSelection& sel = painter::chartSelection();
    const int button = Toolbar2->indexOf(QStringLiteral("tbSWG"));
    if (!swing) {
        swing = true;
        sel.ChartType = QStringLiteral("B");
        SavedSpacing = sel.BarSpacing;
        if (sel.BarSpacing < 3) {
            sel.BarSpacing = 3;
        }
    } else {
        swing = false;
        sel.BarSpacing = SavedSpacing;
    }
    platform::setMenuChecked(menu(QStringLiteral("cmSwing")), swing);
    Toolbar2->setButtonPressed(button, swing);
    // The trimmed value is only compared. "XDay" and "XPoint" keep their type and get a SwingPoint
    // of 3 when it is below 1. Any other value except "NORM" is replaced with "NORM", so an
    // unknown type falls back to the normal swing.
    const QString type = platform::Trim(sel.SwingType);
    if (type == QLatin1String("XDay") || type == QLatin1String("XPoint")) {
        if (sel.SwingPoint < 1) {
            sel.SwingPoint = 3;
        }
    } else if (type != QLatin1String("NORM")) {
        sel.SwingType = QStringLiteral("NORM");
    }
    redisplay();
}

// Flips the MMA switch and finds the toolbar button by its key "tbMMA", so the button's pressed
// state always mirrors the flag and the menu tick.
void Chts::cmMMA_Click()
{
    bool& on = frame::runState().MMAOn;
    on = !on;
    platform::setMenuChecked(menu(QStringLiteral("cmMMA")), on);
    Toolbar2->setButtonPressed(Toolbar2->indexOf(QStringLiteral("tbMMA")), on);
    redisplay();
}

// After flipping the automatic box-value mode, it goes through ShowNextChart rather than redrawing
// the current picture.
void Chts::cmPFAuto_Click()
{
    bool& automatic = painter::chartModes().PFAutoBox;
    automatic = !automatic;
    platform::setMenuChecked(menu(QStringLiteral("cmPFAuto")), automatic);
    ShowNextChart(*this);
}

// Sets code "PARA" and drops to a price-only pane, then draws the chart. The parabolic is drawn
// after the chart, on top of it.
void Chts::cmPara_Click()
{
    painter::chartSelection().OscCode = QStringLiteral("PARA");
    SetPanesPriceOnly();
    painter::DrawChart(chartTarget());
    painter::DrawParabolic(chartTarget());
}

// Works the same way as cmPara_Click but with code "PARAV" and the overlay drawn on the average.
void Chts::cmParaAve_Click()
{
    painter::chartSelection().OscCode = QStringLiteral("PARAV");
    SetPanesPriceOnly();
    painter::DrawChart(chartTarget());
    painter::DrawParabolicOnAve(chartTarget());
}

// Does nothing for an upside-down chart or a security without volume. It clears NoPlotFile and the
// drawn-line lists. On a point and figure chart OscCode is left as it was, and that oscillator is
// drawn instead of OBV.
void Chts::showOnBalanceVolume()
{
    // Only an upright chart of a security with volumes has a volume line to follow.
    if (frame::runState().UpsideDown && painter::painterState().HasVolume) {
        painter::ChartSelection& sel = painter::chartSelection();
        painter::chartModes().NoPlotFile = false;
        EmptyDrawnLines();
        if (!isPointAndFigure()) {
            sel.OscCode = QStringLiteral("OBV");
        }
        // Only when the oscillator pane is hidden does it rearrange the panes, let pending events
        // run and redraw the chart, before the oscillator is drawn.
        if (!oscillatorPaneVisible()) {
            SetPanesWithOscillator();
            platform::doEvents();
            painter::DrawChart(chartTarget());
        }
        DrawOscillator(*this, sel.OscCode);
    }
}

// ActionCode is set even when split screen is already on, and the call then returns without
// drawing. The first call turns split screen on at part 1 and draws.
void Chts::cmSplitScreen_Click()
{
    painter::ChartModes& modes = painter::chartModes();
    modes.ActionCode = SplitScreenAction;
    if (modes.SplitScreen) {
        return;
    }
    modes.SplitScreen = true;
    modes.SplitPart = 1;
    painter::DrawChart(chartTarget());
}

// Turns the oscillator off and draws the first chart alone on an auto-redraw pane while CallerCode
// is 1. Pending events then run, and CallerCode becomes 2 before the Chart2 dialog opens.
void Chts::cmSuperimpose_Click()
{
    painter::chartSelection().OscOn = false;
    SetPanesPriceOnly();
    painter::chartModes().ActionCode = SuperimposeAction;
    qint16& caller = frame::frameState().CallerCode;
    caller = 1;
    Picture1->cls();
    Picture1->setAutoRedraw(true);
    platform::setScreenMousePointer(platform::PointerHourglass);
    painter::DrawChart(chartTarget());
    platform::doEvents();
    caller = 2;
    openChartDialog(ChartDialog::Chart2);
}

// Looks up a menu item name in a fixed table and calls its handler on this window, returning true.
// A name not in the table does nothing and returns false. Rows with cancelsTool set reset the
// chart tools first; the four rows cmUDC, cmPFAuto, cmPara and cmParaAve leave any active tool in
// place.
bool Chts::runDisplayOption(const QString& name)
{
    using Handler = void (Chts::*)();
    struct Option
    {
        const char* item;
        Handler handler;
        bool cancelsTool;
    };
    static const Option options[] = {
        {"cmGridLines", &Chts::cmGridLines_Click, true},
        {"cmInd", &Chts::cmInd_Click, true},
        {"cmInsOuts", &Chts::cmInsOuts_Click, true},
        {"cmUDC", &Chts::cmUDC_Click, false},
        {"cmSwing", &Chts::cmSwing_Click, true},
        {"cmMMA", &Chts::cmMMA_Click, true},
        {"cmPFAuto", &Chts::cmPFAuto_Click, false},
        {"cmPara", &Chts::cmPara_Click, false},
        {"cmParaAve", &Chts::cmParaAve_Click, false},
        {"cmOBV", &Chts::showOnBalanceVolume, true},
        {"cmSplitScreen", &Chts::cmSplitScreen_Click, true},
        {"cmSuperimpose", &Chts::cmSuperimpose_Click, true},
    };
    for (const Option& option : options) {
        if (name == QLatin1String(option.item)) {
            if (option.cancelsTool) {
                ResetChartTools();
            }
            (this->*option.handler)();
            return true;
        }
    }
    return false;
}

// Opens the settings dialog for a menu item name and returns true, or returns false for any other
// name. Only the chart defaults and colours items set an ActionCode, and only colours resets the
// chart tools first.
bool Chts::runSettingsDialog(const QString& name)
{
    painter::ChartModes& modes = painter::chartModes();
    if (name == QLatin1String("cmChtDef")) {
        modes.ActionCode = ChartDefaultsAction;
        openChartDialog(ChartDialog::ChtDef);
    } else if (name == QLatin1String("cmColours")) {
        ResetChartTools();
        modes.ActionCode = ColoursAction;
        openChartDialog(ChartDialog::ColNew);
    } else if (name == QLatin1String("cmfonts")) {
        frame::frameState().FontsFromChart = false;
        openChartDialog(ChartDialog::ChtFonts);
    } else if (name == QLatin1String("cmChtSpaces")) {
        // Chart spacing is not offered for point and figure charts; the item beeps instead of
        // opening a dialog.
        if (isPointAndFigure()) {
            platform::beep();
        } else {
            openChartDialog(ChartDialog::ChtSp);
        }
    } else if (name == QLatin1String("cmGLSpaces")) {
        openChartDialog(ChartDialog::GLSpaces);
    } else if (name == QLatin1String("cmVHeight")) {
        openChartDialog(ChartDialog::VHeight);
    } else if (name == QLatin1String("cmLineWidth")) {
        openChartDialog(ChartDialog::PLW);
    } else if (name == QLatin1String("cmBSpaces")) {
        openChartDialog(ChartDialog::BlankSpc);
    } else if (name == QLatin1String("cmMMASet")) {
        openChartDialog(ChartDialog::MMASet);
    } else if (name == QLatin1String("cmuSwingsettings")) {
        openChartDialog(ChartDialog::SwingSet);
    } else if (name == QLatin1String("cmuMOS")) {
        openChartDialog(ChartDialog::MultiOsc);
        // After the multi-oscillator dialog opens, a current list position above 0 presses
        // Command3[2].
        if (data::current().ListPos > 0) {
            Command3[2]->press();
        }
    } else {
        return false;
    }
    return true;
}

} // namespace chartwin
