// The chart window's menus and toolbars: what each command does, and the small procedures that
// keep the toolbar buttons and the oscillator toolbar in step with them.
#include "chartsel/chtsel.h"
#include "chartsel/selection.h"
#include "chartwin/chartdialogs.h"
#include "chartwin/chts.h"
#include "chartwin/chtsmenus.h"
#include "chartwin/drawnlines.h"
#include "chartwin/oscpane.h"
#include "chartwin/savedcharts.h"
#include "data/current.h"
#include "data/records.h"
#include "frame/chartsettings.h"
#include "frame/folders.h"
#include "frame/framestate.h"
#include "frame/mainmenus.h"
#include "frame/runstate.h"
#include "frame/settings.h"
#include "painter/bars.h"
#include "painter/chartselection.h"
#include "painter/drawchart.h"
#include "platform/errors.h"
#include "platform/ui/menus.h"
#include "platform/ui/runtime.h"
#include "platform/values.h"
#include "print/page.h"
#include "print/printchart.h"

namespace chartwin {

namespace {

// The current tool while the chart selection is up.
constexpr qint16 ChartSelectionAction = 4;

QString flagText(bool on)
{
    return on ? QStringLiteral("True") : QStringLiteral("False");
}

} // namespace

QAction* Chts::menu(const QString& name) const
{
    return isLoaded() ? platform::findMenu(*this, name) : nullptr;
}

void Chts::SetTB(qint16 index)
{
    for (int i = 1; i <= Toolbar1->buttonCount(); ++i) {
        Toolbar1->setButtonPressed(i, i == index);
    }
}

void Chts::SetTB2()
{
    if (!Frame2->visible()) {
        Frame2->setVisible(true);
        platform::setMenuChecked(menu(QStringLiteral("cmTBar2")), true);
        // A frame stored above the toolbar, or off the chart, comes back where it can be seen.
        try {
            if (platform::Val(frame::GetSetting(QStringLiteral("TBFTop"), QStringLiteral("0"))) <
                50) {
                setPaneTop(*Frame2, 50);
            }
            const double left =
                platform::Val(frame::GetSetting(QStringLiteral("TBFLeft"), QStringLiteral("0")));
            if (left < 0 || left > painter::painterState().PaneRight) {
                setPaneLeft(*Frame2, 10);
            }
        } catch (const platform::RuntimeError&) {
        }
    } else {
        Frame2->setVisible(false);
        platform::setMenuChecked(menu(QStringLiteral("cmTBar2")), false);
        storeOscToolbarPlace();
        if (!Flags.FirstActivate) {
            redisplay();
        }
    }
    storeOscToolbarShown();
}

void Chts::storeOscToolbarPlace()
{
    frame::SaveSetting(QStringLiteral("TBFTop"), platform::Str(paneTop(*Frame2)).trimmed());
    frame::SaveSetting(QStringLiteral("TBFLeft"), platform::Str(paneLeft(*Frame2)).trimmed());
}

// The oscillator toolbar's visibility, in the per-user store and in [Charts] alike.
void Chts::storeOscToolbarShown()
{
    const QString shown = flagText(Frame2->visible());
    frame::SaveSetting(QStringLiteral("TB2"), shown);
    qint16 result = 0;
    frame::WriteIni(frame::ChartsSection, frame::ChartsKey::TB2, shown, result);
}

// The chart on show drawn again; with none on show yet there is nothing to draw.
void Chts::redisplay()
{
    if (data::current().ListPos < 1) {
        return;
    }
    data::current().ListPos -= 1;
    ShowNextChart(*this);
}

void Chts::SetScrollBar()
{
    if (ScrollView* view = scrollViewHook() ? scrollViewHook()() : nullptr) {
        chartwin::SetScrollBar(*this, *view);
    }
}

void Chts::closeFromMenu()
{
    ResetChartTools();
    frame::frameState().CallerCode = 0;
    unload();
    if (chartsel::ChtSel::instance().isLoaded()) {
        chartsel::ChtSel::instance().unload();
    }
    frame::EnableMainMenus();
}

void Chts::runCommand(const QString& name)
{
    if (!oscillatorCodeOfMenuItem(name).isEmpty() || name == QLatin1String("cmStochastic") ||
        name == QLatin1String("cmSlowStoch") || name == QLatin1String("cmRMO")) {
        ResetChartTools();
        chooseOscillator(name);
    } else if (runDisplayOption(name) || runSettingsDialog(name) || runToolCommand(name)) {
        return;
    } else if (name == QLatin1String("cmChtSel")) {
        ResetChartTools();
        SetTB(0);
        painter::chartModes().NoPlotFile = false;
        EmptyDrawnLines();
        Picture1->setAutoRedraw(false);
        painter::chartModes().ActionCode = ChartSelectionAction;
        showChartSelection();
    } else if (name == QLatin1String("cmExit")) {
        closeFromMenu();
    } else if (name == QLatin1String("cmTBar2")) {
        SetTB2();
    } else if (name == QLatin1String("cmPrintChart")) {
        ResetChartTools();
        print::PrintChart(*this, savedChartFile());
    } else if (name == QLatin1String("cmSaveAs")) {
        cmSaveAs_Click();
    } else if (name == QLatin1String("cmSSavedCht")) {
        cmSSavedCht_Click();
    } else if (name == QLatin1String("cmPageSetup")) {
        // The page is laid out from the chart on show: a repaint while the page window is up
        // draws that chart again without touching its display list, and the next chart drawn
        // for the user records again.
        ResetChartTools();
        painter::chartModes().NoPlotFile = true;
        print::Page::instance().show();
    } else if (name == QLatin1String("cmChtScroll")) {
        if (painter::chartSelection().ChartType != QLatin1String("P")) {
            SetScrollBar();
        }
    }
}

void Chts::chooseOscillator(const QString& item)
{
    painter::ChartSelection& sel = painter::chartSelection();
    if (item == QLatin1String("cmRMO")) {
        if (ChooseRmo()) {
            SelectOscillator(*this);
        }
    } else if (item == QLatin1String("cmStochastic") || item == QLatin1String("cmSlowStoch")) {
        painter::chartModes().OscPaneOn = item == QLatin1String("cmSlowStoch");
        sel.OscCode = QStringLiteral("STO");
        SelectOscillator(*this);
    } else {
        sel.OscCode = oscillatorCodeOfMenuItem(item);
        if (item == QLatin1String("cmRMX")) {
            painter::chartModes().OscDrawn = false;
        }
        SelectOscillator(*this);
    }
}

void Chts::showChartDetails()
{
    if (data::current().ListPos >= 1) {
        painter::ShowChartDetails();
    }
}

void Chts::Toolbar2_ButtonClick(int index, const QString& key)
{
    Q_UNUSED(index);
    if (painter::chartSelection().ChartType == QLatin1String("P")) {
        platform::beep();
        return;
    }
    // Each button stands for a menu item of the window (the Oscillators menu's, and the Tools
    // menu's Upside-Down Chart) and takes the item's road.
    const QString item = oscillatorMenuItemOfKey(key);
    if (!item.isEmpty()) {
        runCommand(item);
    }
}

std::function<ScrollView*()>& scrollViewHook()
{
    static std::function<ScrollView*()> hook;
    return hook;
}

} // namespace chartwin
