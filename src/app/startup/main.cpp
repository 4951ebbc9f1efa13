/*
 * Runs the program's MDI frame window. It builds the menu tree from mainMenuTree and routes each
 * chosen item through a static table from element name to handler, so an item whose row is missing
 * or null does nothing. Form_Load installs the services other windows call (menu disabling and
 * enabling, child fitting, download settings, pickers, chart dialogs) as lambdas that reach the
 * frame through Main::instance(). It then sizes the frame from the per-user store and applies the
 * download-menu changes computed in menus.cpp. Resizes refit the child named in
 * FrameState::CurrentForm and save the frame's normal size. Closing unloads the other windows
 * newest first and ends the program only when all of them close.
 */
#include "app/startup/main.h"

#include "app/startup/about.h"
#include "app/startup/initsettings.h"
#include "app/startup/menus.h"
#include "chartsel/chtoptions.h"
#include "chartsel/chtsel.h"
#include "chartsel/selection.h"
#include "chartsettings/anal.h"
#include "chartsettings/chartredraw.h"
#include "chartwin/chartdialogs.h"
#include "chartwin/chts.h"
#include "dataeditors/chartlisteditor.h"
#include "dataeditors/chartlistimport.h"
#include "dataeditors/chartlistutilities.h"
#include "dataeditors/clnames.h"
#include "dataeditors/dataform.h"
#include "dataeditors/entercode.h"
#include "dataeditors/namecheckwindow.h"
#include "dataeditors/nameform.h"
#include "frame/datafolders.h"
#include "frame/folders.h"
#include "frame/framestate.h"
#include "frame/globals.h"
#include "frame/helpers.h"
#include "frame/mainmenus.h"
#include "frame/pathdetails.h"
#include "frame/printercolour.h"
#include "frame/runstate.h"
#include "frame/settings.h"
#include "maint/adtotals.h"
#include "maint/asxchg.h"
#include "maint/dataentry.h"
#include "maint/datastat.h"
#include "maint/dumpold.h"
#include "maint/movefiles.h"
#include "maint/remdate.h"
#include "maint/remdupst.h"
#include "maint/resetfa.h"
#include "maint/volmod.h"
#include "markets/statistics.h"
#include "markets/targets.h"
#include "oscillators/oscsettings.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/menus.h"
#include "platform/ui/runtime.h"
#include "platform/values.h"
#include "print/chtpage.h"
#include "print/textdata.h"
#include "print/textfull.h"
#include "refdata/securitydetails.h"
#include "refdatawindows/classlists.h"
#include "refdatawindows/fundmnt.h"
#include "refdatawindows/stockinf.h"
#include "scans/pricescanwindow.h"
#include "snapshots/watchlist.h"

#include <QAction>
#include <QHash>

#include <algorithm>
#include <functional>

namespace frame {

namespace {

// Frame dimensions in the same units as height() and width(), which fitChild compares against them
// directly. The defaults replace any size found unusable.
constexpr int defaultHeight = 6645;
constexpr int defaultWidth = 9045;
// Any stored or measured dimension below this is unusable: storedSize and fitChild both swap it
// for the matching default.
constexpr int smallestSize = 3000;
// Beyond these a frame on a scaled screen is kept at the default size.
constexpr int largestScaledHeight = 7100;
constexpr int largestScaledWidth = 9045;

// Keys shared by the per-user store and the CHTForms section of the ini file, so the size fitChild
// writes is the one storedSize reads at the next load.
const QString heightName = QStringLiteral("Height");
const QString widthName = QStringLiteral("Width");
const QString chtFormsSection = QStringLiteral("CHTForms");

// The five top menus a job disables; Help always stays.
const char* const jobMenus[] = {"mnuFile", "mnuData", "mnuAComms", "mnTools", "mnuAnalysis"};

// How each child window fits itself to the frame's inner area, by the name it puts in
// CurrentForm while it is the active child. The name file window ("NameForm"), the data file
// window ("DataForm"), the chart window ("Chts", which also redraws its chart at the current
// list position), the multi-oscillator window ("Anal") and Chart Scan 1 ("Scan1") join here
// as they are built; any other child is left as it is.
const QHash<QString, std::function<void()>>& childFitters()
{
    // Built once, on first use. Each lambda looks up its window only when it runs, so holding the
    // table touches no window. A name missing here, such as Main, gets no fitting.
    static const QHash<QString, std::function<void()>> fitters = {
        {QStringLiteral("Chts"), [] { chartwin::Chts::instance().FitToFrame(); }},
        {QStringLiteral("Anal"), [] { chartsettings::fitMultiOscillatorWindow(); }},
        {QStringLiteral("NameForm"), [] { data::NameForm::instance().FitToFrame(); }},
        {QStringLiteral("DataForm"), [] { data::DataForm::instance().FitToFrame(); }},
        {QStringLiteral("Scan1"), [] { scans::chtScan1::instance().FitToFrame(); }},
    };
    return fitters;
}

// A size read from the per-user store: its leading number, the default below the smallest.
double storedSize(const QString& name, int defaultSize)
{
    // Starts at the default, so a read or conversion that throws RuntimeError leaves it in place.
    // For example, a stored height of 2500 is below 3000 and gives 6645, while 7200 is kept; no
    // upper limit applies here.
    double size = defaultSize;
    try {
        size = platform::Val(GetSetting(name, QString::number(defaultSize)));
    } catch (const platform::RuntimeError&) {
    }
    return size < smallestSize ? defaultSize : size;
}

int twips(double size)
{
    // Far beyond any screen; keeps the conversion to whole twips defined.
    return platform::CLng(std::clamp(size, 0.0, 1.0e8)).value();
}

} // namespace

// Registered under the name Main as the MDI parent; ULForms skips any form carrying that name.
Main::Main() : Form(QStringLiteral("Main"), Kind::MdiFrame) {}

Main& Main::instance()
{
    // One frame for the whole program; the hooks installed at load reach it through here rather
    // than capturing this.
    return platform::formInstance<Main>();
}

// Keys are the menu element names; the tree entry mnuMMAScan with index 2 is routed under
// mnuMMAScan(2). Top menus, submenus and separators have no row, so choosing them does nothing.
const std::map<QString, Main::Command>& Main::commands()
{
    // One row per command of the menu tree. A later part of the program plugs its window in
    // here by giving the row its handler.
    static const std::map<QString, Command> table = {
        // File > Open
        {QStringLiteral("mnuChartDisplay"), &Main::mnuChartDisplay_Click},
        {QStringLiteral("mnuViewNames"), &Main::mnuViewNames_Click},
        {QStringLiteral("mnuViewData"), &Main::mnuViewData_Click},
        {QStringLiteral("nmGics"), &Main::nmGics_Click},
        {QStringLiteral("nmIndCl"), &Main::nmIndCl_Click},
        {QStringLiteral("mnuChartDefaults"), &Main::mnuChartDefaults_Click},
        {QStringLiteral("mnuFundamtl"), &Main::mnuFundamtl_Click},
        // File
        {QStringLiteral("mnuPaths"), &Main::mnuPaths_Click},
        {QStringLiteral("mnFnts"), &Main::mnFnts_Click},
        {QStringLiteral("mnTPSU"), &Main::mnTPSU_Click},
        {QStringLiteral("mnPrSU"), nullptr}, // no action
        {QStringLiteral("mnuBackupData"), &Main::mnuBackupData_Click},
        {QStringLiteral("mnuRestoreData"), &Main::mnuRestoreData_Click},
        {QStringLiteral("mnuExit"), &Main::mnuExit_Click},
        // Edit
        {QStringLiteral("mnuKBUpdate"), &Main::mnuKBUpdate_Click},
        {QStringLiteral("mnuLists"), &Main::mnuLists_Click},
        {QStringLiteral("mnuListsUte"), &Main::mnuListsUte_Click},
        {QStringLiteral("mnuRenameCL"), &Main::mnuRenameCL_Click},
        {QStringLiteral("mnImpTxtCds"), &Main::mnImpTxtCds_Click},
        // Download
        {QStringLiteral("mnuORVEL"), &Main::mnuORVEL_Click},
        {QStringLiteral("mnuCollectData"), &Main::mnuCollectData_Click},
        {QStringLiteral("mnuWatch"), &Main::mnuWatch_Click},
        {QStringLiteral("mnuMeruDLAdvantage"), &Main::mnuMeruDLAdvantage_Click},
        {QStringLiteral("mnuBourse"), &Main::mnuBourse_Click},
        {QStringLiteral("mnuDDetails"), &Main::mnuDDetails_Click},
        {QStringLiteral("mnuModem"), &Main::mnuModem_Click},
        // Tools
        {QStringLiteral("mnuAdjExBtn"), &Main::mnuAdjExBtn_Click},
        {QStringLiteral("mnuManAdjust"), &Main::mnuManAdjust_Click},
        {QStringLiteral("mnuCodeChanged"), &Main::mnuCodeChanged_Click},
        {QStringLiteral("mnuDataCk"), &Main::mnuDataCk_Click},
        {QStringLiteral("mnuResetRO"), &Main::mnuResetRO_Click},
        {QStringLiteral("mnuRemOld"), &Main::mnuRemOld_Click},
        {QStringLiteral("mnuMveData"), &Main::mnuMveData_Click},
        {QStringLiteral("mnutips"), &Main::mnutips_Click},
        {QStringLiteral("mnuTextFile"), &Main::mnuTextFile_Click},
        {QStringLiteral("mnuTFD"), &Main::mnuTFD_Click},
        {QStringLiteral("mnuCDupDts"), &Main::mnuCDupDts_Click},
        {QStringLiteral("mnuDupDates"), &Main::mnuDupDates_Click},
        {QStringLiteral("mnuChkNameData"), &Main::mnuChkNameData_Click},
        {QStringLiteral("mnuADCheck"), &Main::mnuADCheck_Click},
        {QStringLiteral("mnuPntCol"), &Main::mnuPntCol_Click},
        // Chart Scans
        {QStringLiteral("mnuMaxScan"), &Main::mnuMaxScan_Click},
        {QStringLiteral("mnuChartScan"), &Main::mnuChartScan_Click},
        {QStringLiteral("mnuChartScan2"), &Main::mnuChartScan2_Click},
        {QStringLiteral("mnuChtScan3"), &Main::mnuChtScan3_Click},
        {QStringLiteral("mnuMMAScan(2)"), &Main::mnuMMAScan_Click},
        {QStringLiteral("mnuAvCO"), &Main::mnuAvCO_Click}, // hidden, as in the Windows edition
        {QStringLiteral("mnStats"), &Main::mnStats_Click},
        // Help
        {QStringLiteral("mnSHlp"), nullptr}, // help has no viewer here: nothing visible
        {QStringLiteral("mnuAboutMERU"), &Main::mnuAboutMERU_Click},
    };
    return table;
}

// False both for a name with no row and for a row with a null handler, so mnPrSU and mnSHlp report
// false.
bool Main::hasCommand(const QString& item)
{
    const auto it = commands().find(item);
    return it != commands().end() && it->second;
}

// Every menu activation ends here with the item's element name. An unknown name or a null handler
// is ignored; otherwise the handler runs as a member call on this frame.
void Main::runCommand(const QString& item)
{
    const auto it = commands().find(item);
    if (it != commands().end() && it->second) {
        (this->*(it->second))();
    }
}

// Null until the frame has loaded; enableMenus, disableMenus and the help hook test isLoaded
// before dereferencing the result.
QAction* Main::menu(const QString& name) const
{
    return isLoaded() ? platform::findMenu(*this, name) : nullptr;
}

// Creates the menu tree and sends each item's activation to runCommand by name. Form_Load replaces
// the caption set here with one naming the data folder.
void Main::build()
{
    setCaption(QStringLiteral("MERU Charting 8 "));
    platform::addMenuTree(*this, mainMenuTree(), [this](const QString& name) { runCommand(name); });
}

void Main::Form_Load()
{
    FrameState& frame = frameState();
    // While this is set, enableMenus does not show the frame, so enabling reached during the load
    // cannot start the first activation early.
    loading_ = true;
    // The help file is looked for in the program's system folder.
    frame.HelpFile = folders().SystemPath + QLatin1String("LumoHlp.chm");
    // Each hook is a lambda that goes through Main::instance(), so other windows can disable,
    // enable or refit the frame's menus and child through mainMenuHooks without depending on this
    // class.
    MainMenuHooks& hooks = mainMenuHooks();
    hooks.disable = [] { Main::instance().disableMenus(); };
    // Turns off only the Help menu, and only once the frame is loaded, since menu() is null before
    // then.
    hooks.disableHelp = [] {
        if (Main::instance().isLoaded()) {
            Main::instance().menu(QStringLiteral("mnuHelp"))->setEnabled(false);
        }
    };
    hooks.enable = [] { Main::instance().enableMenus(); };
    hooks.fitChild = [] { Main::instance().fitChild(); };
    installAdjustmentHooks();
    chartsettings::installChartSettingsDialogs();
    // After the download settings change, the download items are recomputed from the service and
    // start switch as they stand at that moment, not as they were at load.
    hooks.applyDownloadSettings = [] {
        Main::instance().applyMenuChanges(
            downloadMenuAfterSettings(downloadSettings().DataService, runState().CmdA));
    };
    // These hooks let the data editors, chart selection and chart lists reach windows they do not
    // include: volume modification opened modally, a settings reload, the data folder chooser, and
    // adding a code to the chart list editor.
    data::dataModificationHook() = [] { maint::VolMod::instance().showModal(); };
    reloadSettingsHook() = [] { InitSettings(); };
    chartsel::dataPathsHook() = [] { return chooseCurrentDataFolder(); };
    data::chartListAddHook() = [](const QString& code) { data::SubList::instance().addCode(code); };
    installDownloadHooks();
    // The targets window is opened modally.
    chartwin::chartDialog(chartwin::ChartDialog::Targets) = [] {
        markets::Targets::instance().showModal();
    };
    // Without waiting: the user moves between it and the chart it describes.
    chartwin::chartDialog(chartwin::ChartDialog::StockInf) = [] {
        refdata::StockInf::instance().show();
    };
    // The picked industry class id is written into the chart selection's Text8 field, and the GICS
    // one below into Text9. Nothing is written when that control does not exist.
    chartsel::industryClassPickerHook() = [] {
        refdata::showSelectionPicker(refdata::IndClass::instance(), [](const QString& id) {
            chartsel::ChtSel& selection = chartsel::ChtSel::instance();
            if (selection.Text8) {
                selection.Text8->setText(id);
            }
        });
    };
    chartsel::gicsClassPickerHook() = [] {
        refdata::showSelectionPicker(refdata::GicsClass::instance(), [](const QString& id) {
            chartsel::ChtSel& selection = chartsel::ChtSel::instance();
            if (selection.Text9) {
                selection.Text9->setText(id);
            }
        });
    };

    // CurrentForm set to Main means no child is current, so fitChild finds no fitter until a child
    // records its own name.
    EnableMainMenus();
    frame.CurrentForm = QStringLiteral("Main");
    setCaption(mainCaptionAtStart(folders().ChtDataPath));

    // With nothing stored, both reads give the defaults 6645 and 9045. MainFirstShow is then set,
    // so Form_Resize and fitChild leave the children alone until the first activation clears it.
    frame.MainHeight = storedSize(heightName, defaultHeight);
    frame.MainWidth = storedSize(widthName, defaultWidth);
    setHeight(twips(frame.MainHeight));
    frame.MainFirstShow = true;
    setWidth(twips(frame.MainWidth));
    // The frame is asked for state 0 and is centred only if it is really in that state afterwards.
    setWindowState(0);
    if (windowState() == 0) {
        CentreForm(*this);
    }
    // A provisional inner area; Form_Activate measures it again on the first activation.
    frame.MainInnerHeight = static_cast<float>(scaleHeight());
    frame.MainInnerWidth = static_cast<float>(scaleWidth());

    const DownloadSettings& download = downloadSettings();
    // The download items start from the data service and the start switch; see downloadMenuAtLoad.
    applyMenuChanges(downloadMenuAtLoad(download.DataService, runState().CmdA));

    refdata::CheckSecurityDetails();
    // The fundamentals item appears only when DownloadNew is set.
    menu(QStringLiteral("mnuFundamtl"))->setVisible(downloadSettings().DownloadNew);

    // The tree creates this item hidden and disabled; it is shown and enabled together only when
    // the scan program is in the system folder.
    CheckMaxScan();
    QAction* maxScan = menu(QStringLiteral("mnuMaxScan"));
    maxScan->setEnabled(MaxScanFound);
    maxScan->setVisible(MaxScanFound);
    loading_ = false;
}

void Main::Form_Activate()
{
    FrameState& frame = frameState();
    if (frame.MainFirstShow) {
        // The inner area taken at load is an estimate: the window system sets the menu bar's
        // height only once the frame is on the screen, so the children fit the real one.
        frame.MainInnerHeight = static_cast<float>(scaleHeight());
        frame.MainInnerWidth = static_cast<float>(scaleWidth());
    }
    // Cleared on every activation, so the inner area is re-read only on the first one.
    frame.MainFirstShow = false;
}

void Main::Form_Resize()
{
    // Nothing is fitted in window state 1 or before the first activation; otherwise the current
    // child is refitted through FitChildForm.
    if (windowState() == 1 || frameState().MainFirstShow) {
        return;
    }
    FitChildForm();
}

void Main::Form_Unload(int& cancel)
{
    // Set before the other windows close, so enableMenus returns at once if a closing window calls
    // it.
    runState().Ending = true;
    if (!ULForms()) {
        // A window kept itself open (an editor whose changes could not be saved): so does the
        // program.
        runState().Ending = false;
        cancel = 1;
        return;
    }
    // Reached only when every other window has closed.
    platform::endProgram();
}

void Main::CheckMaxScan()
{
    // Looks in the program's system folder, the same one the help file comes from.
    MaxScanFound = FileExists(folders().SystemPath + QLatin1String("MeruMaxScan.exe"));
}

bool Main::ULForms()
{
    const QList<platform::Form*> forms = platform::loadedForms();
    // Walks the loaded list from its end, so the most recently loaded window closes first. Windows
    // closed before a refusal stay closed.
    for (auto it = forms.crbegin(); it != forms.crend(); ++it) {
        platform::Form* form = *it;
        // The frame is skipped both by identity and by name, and a form no longer loaded needs no
        // unload.
        if (form == this || form->name() == QLatin1String("Main") || !form->isLoaded()) {
            continue;
        }
        if (!form->unload()) {
            return false;
        }
    }
    return true;
}

void Main::applyMenuChanges(const std::vector<MenuChange>& changes)
{
    // A change sets only the fields it carries, and changes apply in order. A later entry for the
    // same item therefore overrides an earlier one, which is how the start-switch entries appended
    // by the download-menu functions take effect.
    for (const MenuChange& change : changes) {
        QAction* item = menu(change.item);
        if (change.enabled) {
            item->setEnabled(*change.enabled);
        }
        if (change.visible) {
            item->setVisible(*change.visible);
        }
    }
}

void Main::disableMenus()
{
    // Does nothing before the frame has loaded, since menu() would be null.
    if (!isLoaded()) {
        return;
    }
    for (const char* name : jobMenus) {
        menu(QLatin1String(name))->setEnabled(false);
    }
}

void Main::enableMenus()
{
    // While the program is ending nothing is re-enabled, so a window closing during Form_Unload
    // cannot bring the menus back.
    if (runState().Ending || !isLoaded()) {
        return;
    }
    menu(QStringLiteral("mnuFile"))->setEnabled(true);
    menu(QStringLiteral("mnuData"))->setEnabled(true);
    menu(QStringLiteral("mnuAComms"))->setEnabled(true);
    // The Download menu comes back first, then its items are set again for the current service and
    // start switch, so an item the service rules out stays off.
    const DownloadSettings& download = downloadSettings();
    applyMenuChanges(downloadMenuOnEnable(download.DataService, runState().CmdA));
    menu(QStringLiteral("mnTools"))->setEnabled(true);
    menu(QStringLiteral("mnuAnalysis"))->setEnabled(true);
    menu(QStringLiteral("mnuHelp"))->setEnabled(true);
    // The caption is rebuilt from the current chart data folder.
    setCaption(mainCaptionAfterJob(folders().ChtDataPath));
    // During the frame's own load its caller is about to show it; showing it from inside the
    // load would run the first activation before the load has finished.
    if (!loading_) {
        show();
    }
}

void Main::fitChild()
{
    // Fitting is skipped before the load and in window state 1.
    if (!isLoaded() || windowState() == 1) {
        return;
    }
    FrameState& frame = frameState();
    // The inner area is measured before the first-show return, so the values the children will use
    // stay current even then.
    frame.MainInnerHeight = static_cast<float>(scaleHeight());
    frame.MainInnerWidth = static_cast<float>(scaleWidth());
    if (frame.MainFirstShow) {
        return;
    }
    // Only the child named in CurrentForm is fitted; a name with no fitter goes straight to saving
    // the frame size.
    const auto fitter = childFitters().constFind(frame.CurrentForm);
    if (fitter != childFitters().constEnd()) {
        (*fitter)();
        // A child left larger than a frame made smaller had the frame show scroll bars, and
        // it was fitted to the area they left; fitted, it needs them no more, they go, and
        // the child is fitted to the whole inner area.
        const auto innerHeight = static_cast<float>(scaleHeight());
        const auto innerWidth = static_cast<float>(scaleWidth());
        if (innerHeight != frame.MainInnerHeight || innerWidth != frame.MainInnerWidth) {
            frame.MainInnerHeight = innerHeight;
            frame.MainInnerWidth = innerWidth;
            (*fitter)();
        }
    }

    // On a scaled screen a height of 7500 is over 7100 and becomes 6645, while on an unscaled
    // screen it is kept. A width of 2000 becomes 9045 either way.
    double h = height();
    double w = width();
    if (runState().ScreenScaled) {
        if (h < smallestSize || h > largestScaledHeight) {
            h = defaultHeight;
        }
        if (w < smallestSize || w > largestScaledWidth) {
            w = defaultWidth;
        }
    } else {
        if (h < smallestSize) {
            h = defaultHeight;
        }
        if (w < smallestSize) {
            w = defaultWidth;
        }
    }
    frame.MainHeight = h;
    frame.MainWidth = w;
    // A maximised frame keeps the normal size it had.
    if (windowState() == 0) {
        // Each dimension goes to the per-user store, which storedSize reads at the next load, and
        // to the CHTForms ini section.
        qint16 written = 0;
        SaveSetting(heightName, platform::NumText(h));
        WriteIni(chtFormsSection, heightName, platform::NumText(h), written);
        SaveSetting(widthName, platform::NumText(w));
        WriteIni(chtFormsSection, widthName, platform::NumText(w), written);
    }
}

void Main::mnuExit_Click()
{
    // At once: no window's close events run and nothing is saved.
    platform::endProgram();
}

void Main::mnuChartDisplay_Click()
{
    // The hourglass stays: the chart drawn from the selection sets the pointer back.
    platform::setScreenMousePointer(platform::PointerHourglass);
    // Oscillator defaults are read again and any open chart options window is closed before the
    // chart appears; pending events are processed before the chart window is shown.
    oscillators::ReadOscDefaults();
    if (chartsel::ChtOptions::instance().isLoaded()) {
        chartsel::ChtOptions::instance().unload();
    }
    platform::doEvents();
    // ChtSelFlag is reset to 0, then the chart window is shown and the chart selection is shown
    // after it.
    chartsel::selectionState().ChtSelFlag = 0;
    chartwin::Chts::instance().show();
    chartwin::showChartSelection();
}

void Main::mnTPSU_Click()
{
    // Text page setup opens modally, unlike the windows the other handlers here open with show().
    print::CHTPage::instance().showModal();
}

void Main::mnuWatch_Click()
{
    snapshots::Watchlist::instance().show();
}

void Main::mnuPaths_Click()
{
    CPath::instance().show();
}

void Main::mnuLists_Click()
{
    data::SubList::instance().show();
}

void Main::mnuListsUte_Click()
{
    data::SubList2::instance().show();
}

void Main::mnuRenameCL_Click()
{
    data::CLNames::instance().show();
}

void Main::mnuViewNames_Click()
{
    // The menus go off first; under the frame's contract, the name editor turns them back on when
    // it ends.
    DisableMainMenus();
    data::NameForm::instance().show();
}

void Main::nmIndCl_Click()
{
    refdata::IndClass::instance().show();
}

void Main::nmGics_Click()
{
    refdata::GicsClass::instance().show();
}

void Main::mnuFundamtl_Click()
{
    refdata::Fundmnt::instance().show();
}

void Main::mnuViewData_Click()
{
    data::EnterCode::instance().show();
}

void Main::mnImpTxtCds_Click()
{
    data::SubList3::instance().show();
}

void Main::mnuTextFile_Click()
{
    print::TextData::instance().show();
}

void Main::mnStats_Click()
{
    markets::Statistics::instance().show();
}

void Main::mnuTFD_Click()
{
    print::TextFull::instance().show();
}

void Main::mnuChkNameData_Click()
{
    // The explanation is shown first, and the check window opens after the user closes the
    // message.
    platform::msgBox(QStringLiteral("This procedure checks that all data files in the directory "
                                    "have a corresponding entry in the Name File. You have the "
                                    "option of overriding the entry."),
                     platform::MsgButtons::OK, QStringLiteral("Checking Name File / Data files"));
    data::NameData::instance().show();
}

void Main::mnuKBUpdate_Click()
{
    // The menus go off before the keyboard entry window opens, and focus moves to its Text1 field
    // only once the window is shown.
    DisableMainMenus();
    maint::DataEntry& entry = maint::DataEntry::instance();
    entry.show();
    entry.Text1->setFocus();
}

void Main::mnuDataCk_Click()
{
    maint::StartDataCheck();
}

void Main::mnuMveData_Click()
{
    maint::MoveFiles::instance().show();
}

void Main::mnuResetRO_Click()
{
    maint::ResetFA::instance().show();
}

void Main::mnuRemOld_Click()
{
    maint::DumpOld::instance().show();
}

void Main::mnuCodeChanged_Click()
{
    maint::ASXChg::instance().show();
}

void Main::mnuCDupDts_Click()
{
    maint::RemDate::instance().show();
}

void Main::mnuDupDates_Click()
{
    maint::RemDupST::instance().show();
}

void Main::mnuADCheck_Click()
{
    maint::ADTotals::instance().show();
}

void Main::mnuPntCol_Click()
{
    AskPrinterColours();
}

void Main::mnutips_Click()
{
    // Only stores the setting as 1; the tree creates this item hidden and disabled.
    SaveSetting(QStringLiteral("Show Tips at Startup"), QStringLiteral("1"));
}

void Main::mnuAboutMERU_Click()
{
    AbtMeru::instance().show();
}

} // namespace frame
