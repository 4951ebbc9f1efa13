// The frame window: its caption, the menu contract, the Download-menu rules, its size, and
// the closing order.
#include "chartsel/chtsel.h"
#include "chartwin/chts.h"
#include "data/current.h"
#include "data/records.h"
#include "dataeditors/clnames.h"
#include "dataeditors/dataform.h"
#include "dataeditors/entercode.h"
#include "dataeditors/nameform.h"
#include "lumofixture.h"
#include "maint/volmod.h"
#include "platform/ui/menus.h"
#include "print/chtpage.h"

#include <QMainWindow>
#include <QMdiArea>
#include <QMenuBar>

using namespace lumotest;
using platform::dialogLog;
using platform::MsgAnswer;
using platform::script;

namespace {

// Shared by every test in this file and never cleared on its own, so each test that reads it
// clears it just before the close it watches.
QStringList& trace()
{
    static QStringList t;
    return t;
}

// A window that writes its close events as "Name.Event", notes the closing flag, and can
// refuse to close.
class Probe : public platform::Form
{
public:
    // The Kind passed in decides how the frame treats it on close: a MdiChild is asked before the
    // frame's own ending starts, a TopLevel after.
    Probe(const QString& name, Kind kind) : Form(name, kind) {}
    // When set, the next close request is cancelled through the cancel flag of Form_QueryUnload.
    bool refuse = false;

protected:
    void build() override { move(0, 0, 3000, 2000); }
    // Records the close mode it is asked with, so a test can tell a child's close (4) from a close
    // the frame passes on to the top-level windows (1).
    void Form_QueryUnload(int& cancel, int mode) override
    {
        trace() << name() + QStringLiteral(".QueryUnload %1").arg(mode);
        // Writing 0 lets the close go on; 1 stops it at this window.
        cancel = refuse ? 1 : 0;
    }
    void Form_Unload(int&) override
    {
        // Notes whether runState().Ending was already true when the unload ran, which shows at
        // what point of the frame's close the flag is set.
        trace() << name() + (frame::runState().Ending ? QStringLiteral(".Unload ending")
                                                      : QStringLiteral(".Unload"));
    }
};

// Hands back one Probe for each name, made on first use, so tests and TearDown reach the same
// object by name.
Probe& probe(const char* name, platform::Form::Kind kind)
{
    // Kept for the whole run, past the end of main, like the program's own form instances.
    static QMap<QString, Probe*>& probes = *new QMap<QString, Probe*>;
    Probe*& p = probes[QLatin1String(name)];
    if (!p) {
        p = new Probe(QLatin1String(name), kind);
    }
    // Cleared on each lookup, so a refusal set by one test never carries into the next test or
    // into TearDown's unload.
    p->refuse = false;
    return *p;
}

class Frame : public LumoTest
{
protected:
    // Unloads the probes and the About box before the base TearDown unloads the tip, splash and
    // frame windows and resets the program-wide state, so no window from these tests stays loaded
    // past it.
    void TearDown() override
    {
        for (const char* name : {"ProbeA", "ProbeB"}) {
            probe(name, platform::Form::Kind::TopLevel).unload();
        }
        probe("ProbeC", platform::Form::Kind::MdiChild).unload();
        frame::AbtMeru::instance().unload();
        LumoTest::TearDown();
    }
    // Both read the QAction that the frame window's menu() finds by the item's name, not what the
    // user sees in the bar.
    bool enabled(const char* name) { return item(name)->isEnabled(); }
    bool visible(const char* name) { return item(name)->isVisible(); }
};

TEST_F(Frame, LoadSetsTheHelpFileOpensNoChildAndCurrentFormIsMain)
{
    installed();
    start();
    // The help file is built from the program folder the installed settings name, here
    // root/revizid/.
    EXPECT_EQ(frame::frameState().HelpFile, program + "LumoHlp.chm");
    EXPECT_EQ(frame::frameState().CurrentForm, "Main");
    EXPECT_TRUE(main().mdiArea()->subWindowList().isEmpty());

    // F1 and the help item show nothing.
    item("mnSHlp")->trigger();
    // Neither a message box nor a child window appears; the dialog log and the MDI area both stay
    // empty.
    EXPECT_TRUE(dialogLog().empty());
    EXPECT_TRUE(main().mdiArea()->subWindowList().isEmpty());
}

TEST_F(Frame, JobsDisableTheMenusAndReEnablingRewritesTheCaption)
{
    installed();
    start();
    // Only the Help menu stays enabled while a job runs.
    frame::DisableMainMenus();
    for (const char* name : {"mnuFile", "mnuData", "mnuAComms", "mnTools", "mnuAnalysis"}) {
        EXPECT_FALSE(enabled(name)) << name;
    }
    EXPECT_TRUE(enabled("mnuHelp"));

    // Changing the data folder before re-enabling shows that EnableMainMenus writes the caption
    // from the current folders().ChtDataPath. It writes two spaces round the dash.
    frame::folders().ChtDataPath = program + "other/";
    frame::EnableMainMenus();
    for (const char* name :
         {"mnuFile", "mnuData", "mnuAComms", "mnTools", "mnuAnalysis", "mnuHelp"}) {
        EXPECT_TRUE(enabled(name)) << name;
    }
    EXPECT_EQ(main().caption(), "MERU Charting 8  -  Current Data Folder " + program + "other/");
}

TEST_F(Frame, ReEnablingDoesNothingWhileTheFrameCloses)
{
    installed();
    start();
    frame::DisableMainMenus();
    // With Ending set, EnableMainMenus changes nothing. The caption keeps the load's form, with
    // three spaces round the dash and the data folder from the settings, not the one set just
    // above.
    frame::runState().Ending = true;
    frame::folders().ChtDataPath = program + "other/";
    frame::EnableMainMenus();

    EXPECT_FALSE(enabled("mnuFile"));
    EXPECT_FALSE(enabled("mnTools"));
    EXPECT_EQ(main().caption(), "MERU Charting 8   -   Current Data Folder " + data);
}

// The Download items after the load and after a job's re-enabling, by data service and the
// start switch "A". The collect-data and move-data items keep what the load gave them.
struct DownloadCase
{
    // The Download rules are chosen by this value together with the "A" switch.
    int dataService;
    bool cmdA;
    // after the load
    bool orvel, collectEnabled, collectVisible, watch, bourseEnabled, bourseVisible, moveVisible;
    // after EnableMainMenus
    bool orvelAfter, watchAfter, bourseEnabledAfter, bourseVisibleAfter;
};

TEST_F(Frame, DownloadMenuFollowsTheDataServiceAndTheSwitch)
{
    // Each row is traced first through the rule functions and then through the shown frame. For
    // example, service 2 leaves ORVEL and Watch disabled, the bourse item enabled and shown, and
    // Move Data hidden, with or without A. Services 1 and 3 with A turn off every item except Move
    // Data.
    const DownloadCase cases[] = {
        // ds A   orvel  col.e  col.v  watch  bou.e  bou.v  move   | orvel  watch  bou.e  bou.v
        {1, false, true, true, true, true, false, false, true, true, true, false, false},
        {1, true, false, false, false, false, false, false, true, false, false, false, false},
        {3, false, true, true, true, true, false, false, true, true, true, false, false},
        {3, true, false, false, false, false, false, false, true, false, false, false, false},
        {2, false, false, false, true, false, true, true, false, false, false, true, true},
        {2, true, false, false, true, false, true, true, false, false, false, true, true},
        {4, false, false, false, true, false, false, false, false, false, false, false, false},
        {5, false, false, false, true, false, false, false, false, false, false, false, false},
        {5, true, false, false, true, false, false, false, false, false, false, false, false},
        {0, false, false, false, true, false, false, false, false, false, false, false, false},
    };
    for (const DownloadCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "DataService " << c.dataService << " A " << c.cmdA);
        // Each case starts from an empty program-wide state, so the service and switch set next
        // are the only inputs the frame reads when it is shown.
        resetProgramState();
        frame::downloadSettings().DataService = static_cast<qint16>(c.dataService);
        frame::runState().CmdA = c.cmdA;

        // The rules as plain data, applied to the tree's state at start.
        QMap<QString, std::pair<bool, bool>> state; // enabled, visible
        for (const char* name :
             {"mnuORVEL", "mnuCollectData", "mnuWatch", "mnuBourse", "mnuMveData"}) {
            state[QLatin1String(name)] = {true, true};
        }
        // A change whose enabled or visible is empty leaves that half of the item's state as it
        // was; only the fields that are set overwrite it.
        const auto apply = [&state](const std::vector<frame::MenuChange>& changes) {
            for (const frame::MenuChange& change : changes) {
                auto& s = state[change.item];
                s.first = change.enabled.value_or(s.first);
                s.second = change.visible.value_or(s.second);
            }
        };
        // The pure rule functions are checked on their own first, without any window.
        apply(frame::downloadMenuAtLoad(c.dataService, c.cmdA));
        EXPECT_EQ(state["mnuORVEL"].first, c.orvel);
        EXPECT_EQ(state["mnuCollectData"], std::make_pair(c.collectEnabled, c.collectVisible));
        EXPECT_EQ(state["mnuWatch"].first, c.watch);
        EXPECT_EQ(state["mnuBourse"], std::make_pair(c.bourseEnabled, c.bourseVisible));
        EXPECT_EQ(state["mnuMveData"].second, c.moveVisible);
        apply(frame::downloadMenuOnEnable(c.dataService, c.cmdA));
        EXPECT_EQ(state["mnuORVEL"].first, c.orvelAfter);
        EXPECT_EQ(state["mnuWatch"].first, c.watchAfter);
        EXPECT_EQ(state["mnuBourse"], std::make_pair(c.bourseEnabledAfter, c.bourseVisibleAfter));

        // The frame window applies them to its items.
        main().show();
        EXPECT_EQ(enabled("mnuORVEL"), c.orvel);
        EXPECT_EQ(enabled("mnuCollectData"), c.collectEnabled);
        EXPECT_EQ(visible("mnuCollectData"), c.collectVisible);
        EXPECT_EQ(enabled("mnuWatch"), c.watch);
        EXPECT_EQ(enabled("mnuBourse"), c.bourseEnabled);
        EXPECT_EQ(visible("mnuBourse"), c.bourseVisible);
        EXPECT_EQ(visible("mnuMveData"), c.moveVisible);
        // Two rounds show that repeated jobs give the same result each time. Collect Data and Move
        // Data keep what the load gave them, because the on-enable rules never touch them.
        for (int job = 0; job < 2; ++job) {
            frame::DisableMainMenus();
            frame::EnableMainMenus();
            EXPECT_EQ(enabled("mnuORVEL"), c.orvelAfter);
            EXPECT_EQ(enabled("mnuWatch"), c.watchAfter);
            EXPECT_EQ(enabled("mnuBourse"), c.bourseEnabledAfter);
            EXPECT_EQ(visible("mnuBourse"), c.bourseVisibleAfter);
            EXPECT_EQ(enabled("mnuCollectData"), c.collectEnabled);
            EXPECT_EQ(visible("mnuCollectData"), c.collectVisible);
            EXPECT_EQ(visible("mnuMveData"), c.moveVisible);
        }
        // Unloaded so that the next case's show runs the load again.
        main().unload();
    }
}

TEST_F(Frame, CompanyDetailsAndMaxScanItemsShowWhenTheirFilesExist)
{
    const QString dlSystem = tmp.path() + "/dlsys/";
    writeBytes(dlSystem + "securitydetails.mru", "x");
    writeBytes(dlSystem + "SDIX1.INX", "x");
    writeBytes(program + "MeruMaxScan.EXE", "x");
    // DataService=1 with a download System folder that holds both the details file and its index
    // makes the load set DownloadNew and show the Company Details item.
    installed("[Download]\r\nDataService=1\r\nSystem=" + dlSystem.toUtf8() + "\r\n");
    start();
    EXPECT_TRUE(frame::downloadSettings().DownloadNew);
    EXPECT_TRUE(visible("mnuFundamtl"));
    EXPECT_TRUE(main().MaxScanFound);
    EXPECT_TRUE(visible("mnuMaxScan"));
    EXPECT_TRUE(enabled("mnuMaxScan"));
    main().unload();

    // Without the index, and with the scan program gone.
    QFile::remove(dlSystem + "SDIX1.INX");
    QFile::remove(program + "MeruMaxScan.EXE");
    platform::clearPathCache();
    resetProgramState();
    // A fresh Windows folder makes the second start a first copy again, with new settings, instead
    // of reading a meru.ini the first start may have written. The path cache is cleared so the
    // removed files are looked up again.
    useWindowsDir("windows2");
    installed("[Download]\r\nDataService=1\r\nSystem=" + dlSystem.toUtf8() + "\r\n");
    start();
    EXPECT_FALSE(frame::downloadSettings().DownloadNew);
    EXPECT_FALSE(visible("mnuFundamtl"));
    EXPECT_FALSE(main().MaxScanFound);
    EXPECT_FALSE(visible("mnuMaxScan"));
    EXPECT_FALSE(enabled("mnuMaxScan"));
}

struct StoredSizeCase
{
    const char* height; // nullptr: no value stored
    const char* width;
    int frameHeight;
    int frameWidth;
};

TEST_F(Frame, SizeComesFromThePerUserStore)
{
    // The frame's size falls back to 6645 by 9045 when a stored value is below 3000, missing,
    // empty or not a number. 3000 is kept. "5010 twips" is read by its leading number, 5010.
    const StoredSizeCase cases[] = {
        {"2999", "2999", 6645, 9045},       {"3000", "3000", 3000, 3000},
        {"5010 twips", "7500", 5010, 7500}, {nullptr, nullptr, 6645, 9045},
        {"", "tall", 6645, 9045},
    };
    for (const StoredSizeCase& c : cases) {
        SCOPED_TRACE(c.height ? c.height : "missing");
        // Removing the per-user store file makes each case start with no stored size.
        QFile::remove(platform::userSettingsDir() + "MERU Investor Software.ini");
        if (c.height) {
            setUserValue("Height", c.height);
            setUserValue("Width", c.width);
        }
        resetProgramState();
        // Set so that the show reads the stored size, as at the frame's first showing.
        frame::frameState().MainFirstShow = true;
        main().show();
        EXPECT_EQ(frame::frameState().MainHeight, c.frameHeight);
        EXPECT_EQ(frame::frameState().MainWidth, c.frameWidth);
        EXPECT_EQ(main().height(), c.frameHeight);
        EXPECT_EQ(main().width(), c.frameWidth);
        // Centred, 1.5% of the screen above the middle.
        EXPECT_NEAR(main().left(), (9600 - c.frameWidth) / 2.0, 15);
        EXPECT_NEAR(main().top(), (7200 * 0.97 - c.frameHeight) / 2, 15);
        // The inner height excludes the frame's border and bars, so it is positive but below the
        // outer height.
        EXPECT_GT(frame::frameState().MainInnerHeight, 0);
        EXPECT_LT(frame::frameState().MainInnerHeight, c.frameHeight);
        main().unload();
    }
}

struct ResizeCase
{
    const char* screen;
    int width;    // twips the frame is dragged to
    QString kept; // the width kept in the store and in [CHTForms]
};

TEST_F(Frame, ResizeKeepsTheNormalSize)
{
    // On 1024x768 a dragged width above 9045 is cut to 9045, 2400 falls back to 9045, and 8400 is
    // kept. On 640x480, 9495 is kept and only the small width falls back. The height stays 6645 in
    // every case.
    const ResizeCase cases[] = {
        {"1024x768", 9495, "9045"}, // a scaled screen keeps frames within the design size
        {"1024x768", 2400, "9045"}, {"1024x768", 8400, "8400"},
        {"640x480", 9495, "9495"}, // the design screen has no upper limit
        {"640x480", 2400, "9045"},
    };
    int run = 0;
    for (const ResizeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen << " " << c.width);
        // The old override is dropped before the new one is set, so the two never exist at once.
        screen.reset();
        screen.emplace("LUMO_SCREEN", QLatin1String(c.screen));
        resetProgramState();
        // A Windows folder of its own for each case, so every start is a first copy whose
        // [CHTForms] reflects only this case's resize.
        useWindowsDir(QStringLiteral("windows-%1").arg(++run));
        installed();
        start();
        main().setWidth(c.width);
        EXPECT_EQ(userValue("Width"), c.kept);
        EXPECT_EQ(stored("CHTForms", "Width"), c.kept);
        EXPECT_EQ(userValue("Height"), "6645");
        EXPECT_EQ(frame::frameState().MainWidth, c.kept.toDouble());
        main().unload();
    }
}

TEST_F(Frame, ResizeSavesNothingBeforeTheFirstActivationNorWhenMaximised)
{
    installed();
    start();
    // While MainFirstShow is true, a resize writes nothing to the store.
    frame::frameState().MainFirstShow = true;
    main().setWidth(8400);
    EXPECT_EQ(userValue("Width"), "<missing>");

    frame::frameState().MainFirstShow = false;
    main().setWidth(8100);
    EXPECT_EQ(userValue("Width"), "8100");
    // State 2 is the maximised case this test's name gives. The store keeps 8100, but the inner
    // width still follows the frame's scale width.
    main().setWindowState(2);
    EXPECT_EQ(userValue("Width"), "8100");
    EXPECT_EQ(frame::frameState().MainInnerWidth, static_cast<float>(main().scaleWidth()));
}

TEST_F(Frame, ClosingClosesEveryOtherWindowNewestFirst)
{
    installed();
    start();
    Probe& a = probe("ProbeA", platform::Form::Kind::TopLevel);
    Probe& c = probe("ProbeC", platform::Form::Kind::MdiChild);
    Probe& b = probe("ProbeB", platform::Form::Kind::TopLevel);
    a.show();
    c.show();
    b.show();
    trace().clear();

    // Closing the top-level window, not unloading the form, is what runs the frame's close
    // sequence.
    main().window()->close();

    // The MDI child is asked first with mode 4 and unloads before Ending is set. Then the
    // top-level windows are asked with mode 1, newest first (B, then A), and unload with Ending
    // already set. The exit hook runs once.
    EXPECT_EQ(trace(), QStringList({"ProbeC.QueryUnload 4", "ProbeC.Unload", "ProbeB.QueryUnload 1",
                                    "ProbeB.Unload ending", "ProbeA.QueryUnload 1",
                                    "ProbeA.Unload ending"}));
    EXPECT_FALSE(a.isLoaded());
    EXPECT_FALSE(b.isLoaded());
    EXPECT_FALSE(c.isLoaded());
    EXPECT_FALSE(main().isLoaded());
    EXPECT_TRUE(frame::runState().Ending);
    EXPECT_EQ(exits, 1);
}

TEST_F(Frame, WindowThatRefusesToCloseKeepsTheProgramOpen)
{
    installed();
    start();
    Probe& a = probe("ProbeA", platform::Form::Kind::TopLevel);
    Probe& b = probe("ProbeB", platform::Form::Kind::TopLevel);
    a.show();
    b.show();
    a.refuse = true;
    trace().clear();

    main().window()->close();

    // A's refusal stops the close after B is gone: the frame stays loaded, the exit hook never
    // runs, and Ending is back to false.
    EXPECT_EQ(trace(), QStringList({"ProbeB.QueryUnload 1", "ProbeB.Unload ending",
                                    "ProbeA.QueryUnload 1"}));
    EXPECT_TRUE(a.isLoaded());
    EXPECT_TRUE(main().isLoaded());
    EXPECT_EQ(exits, 0);
    EXPECT_FALSE(frame::runState().Ending);
    // The program goes on: a job's end re-enables the menus again.
    frame::DisableMainMenus();
    frame::EnableMainMenus();
    EXPECT_TRUE(enabled("mnuFile"));

    // A child that refuses stops the close before any other window goes.
    Probe& c = probe("ProbeC", platform::Form::Kind::MdiChild);
    c.show();
    c.refuse = true;
    a.refuse = false;
    trace().clear();
    main().window()->close();
    // A refusing child is asked before any top-level window, so A is never asked and nothing
    // unloads.
    EXPECT_EQ(trace(), QStringList({"ProbeC.QueryUnload 4"}));
    EXPECT_TRUE(a.isLoaded());
    EXPECT_TRUE(main().isLoaded());
    EXPECT_EQ(exits, 0);
    c.refuse = false;
}

TEST_F(Frame, ExitEndsAtOnceWithoutCloseHandlers)
{
    installed();
    start();
    Probe& a = probe("ProbeA", platform::Form::Kind::TopLevel);
    a.show();
    trace().clear();

    // Exit calls the exit hook directly. No window is asked or unloaded, and Ending is never set.
    item("mnuExit")->trigger();

    EXPECT_EQ(exits, 1);
    EXPECT_TRUE(trace().isEmpty());
    EXPECT_FALSE(frame::runState().Ending);
}

TEST_F(Frame, AboutBoxShowsItsTextsAndClosingReEnablesTheMenus)
{
    installed();
    start();
    // Opening twice shows the About box loads again after a close and keeps the same texts.
    for (int opening = 0; opening < 2; ++opening) {
        item("mnuAboutMERU")->trigger();
        frame::AbtMeru& about = frame::AbtMeru::instance();
        ASSERT_TRUE(about.isLoaded());
        EXPECT_EQ(about.kind(), platform::Form::Kind::MdiChild);
        EXPECT_EQ(about.caption(), "About MERU");
        EXPECT_EQ(about.Label2->text(), "MERU CHARTING ");
        EXPECT_EQ(about.Label3->text(),
                  "* * Version 8* *        (32 Bit)  Windows 95/98 or later ");
        EXPECT_EQ(about.Label7->text(),
                  "MERU software is designed to be used as a tool only.\r\n"
                  "Any information provided by the software is not suitable to be acted on as "
                  "investment advice.\r\n"
                  "We recommend that you obtain independent advice from your broker or "
                  "investment advisor before making any investment decisions relying on the "
                  "information.");
        // Disabling before the close shows that closing the About box re-enables the menus and
        // rewrites the caption in the re-enable form, with two spaces round the dash.
        frame::DisableMainMenus();
        about.window()->close();
        EXPECT_FALSE(about.isLoaded());
        EXPECT_TRUE(enabled("mnuFile"));
        EXPECT_EQ(main().caption(), "MERU Charting 8  -  Current Data Folder " + data);
    }
}

} // namespace

namespace {

TEST_F(Frame, PageSetupAndRenameListsOpenTheirWindows)
{
    installed();
    start();
    bool pageShown = false;
    // The scripted callback runs when the CHTPage window appears and closes it through its own
    // pmClose item. TearDown fails if the script still holds it.
    platform::script().window<print::CHTPage>(
        [&](print::CHTPage& page) {
            pageShown = true;
            QAction* close = platform::findMenu(page, QStringLiteral("pmClose"));
            ASSERT_NE(close, nullptr);
            close->trigger();
        },
        QStringLiteral("CHTPage"));
    item("mnTPSU")->trigger();
    EXPECT_TRUE(pageShown);
    EXPECT_FALSE(print::CHTPage::instance().isLoaded());

    item("mnuRenameCL")->trigger();
    data::CLNames& names = data::CLNames::instance();
    ASSERT_TRUE(names.isLoaded());
    EXPECT_EQ(names.caption(), "Rename Chart Lists");
    EXPECT_EQ(names.kind(), platform::Form::Kind::MdiChild);
    names.unload();
}

TEST_F(Frame, ChartsOpensTheChartWindowThenTheSelectionOverItAndTheFrameFitsIt)
{
    installed();
    start();
    writeSample({QStringLiteral("ACM")});
    bool chartWindowShown = false;
    // The callback runs when the selection appears. It records whether the chart window is already
    // loaded and visible, which shows the chart window opens first.
    platform::script().window<chartsel::ChtSel>(
        [&](chartsel::ChtSel& selection) {
            chartWindowShown =
                chartwin::Chts::instance().isLoaded() && chartwin::Chts::instance().visible();
            selection.unload();
        },
        QStringLiteral("ChtSel"));
    item("mnuChartDisplay")->trigger();
    EXPECT_TRUE(chartWindowShown);
    chartwin::Chts& chts = chartwin::Chts::instance();
    ASSERT_TRUE(chts.isLoaded());
    EXPECT_EQ(chts.kind(), platform::Form::Kind::MdiChild);
    EXPECT_EQ(item("mnuChartDisplay")->shortcut(), QKeySequence(Qt::Key_F2));
    // While the chart window is the active child, the frame's bar holds the chart's menus.
    chts.bringToTop();
    QStringList bar;
    // Only visible top-level actions count, because the bar also holds the frame's own hidden
    // menus.
    for (QAction* action :
         static_cast<QMainWindow*>(frame::Main::instance().window())->menuBar()->actions()) {
        if (action->isVisible()) {
            bar << action->text();
        }
    }
    EXPECT_EQ(bar, QStringList({"&File", "&Tools", "O&ptions", "&Oscillators"}));

    // The frame fits the chart window to its inner area; no chart is on show, so none is drawn.
    chts.bringToTop();
    // FitChildForm sizes the form named by CurrentForm. ListPos 0 means no chart is on show, so no
    // temporary chart file should be written.
    frame::frameState().CurrentForm = QStringLiteral("Chts");
    data::current().ListPos = 0;
    frame::FitChildForm();
    EXPECT_EQ(chts.height(), int(frame::frameState().MainInnerHeight));
    EXPECT_EQ(chts.width(), int(frame::frameState().MainInnerWidth));
    EXPECT_EQ(data::current().ListPos, 0);
    // TCht.Tmp not existing is how the test sees that no chart was drawn.
    EXPECT_FALSE(QFile::exists(frame::folders().ChtDataPath + QStringLiteral("TCht.Tmp")));

    chts.unload();
    platform::dialogLog().clear();
}

TEST_F(Frame, TheNameAndDataFileWindowsOpenFromTheFileMenuAndTheFrameFitsThem)
{
    installed();
    start();
    writeSample({QStringLiteral("ACM"), QStringLiteral("BRX")});

    item("mnuViewNames")->trigger();
    data::NameForm& names = data::NameForm::instance();
    ASSERT_TRUE(names.isLoaded());
    EXPECT_EQ(names.kind(), platform::Form::Kind::MdiChild);
    EXPECT_EQ(names.rowCount(), 2);
    EXPECT_EQ(item("mnuViewNames")->shortcut(), QKeySequence(Qt::Key_F3));
    // The File menu stays disabled while the names window is open; quitting through nmQuit
    // re-enables it.
    EXPECT_FALSE(enabled("mnuFile"));
    frame::FitChildForm();
    EXPECT_EQ(names.height(), int(frame::frameState().MainInnerHeight));
    EXPECT_EQ(names.width(), int(frame::frameState().MainInnerWidth));
    platform::findMenu(names, QStringLiteral("nmQuit"))->trigger();
    EXPECT_FALSE(names.isLoaded());
    EXPECT_TRUE(enabled("mnuFile"));

    item("mnuViewData")->trigger();
    data::EnterCode& codes = data::EnterCode::instance();
    ASSERT_TRUE(codes.isLoaded());
    EXPECT_EQ(item("mnuViewData")->shortcut(), QKeySequence(Qt::Key_F4));
    // Command1 goes on to the data form for the code shown in the box.
    codes.Command1->press();
    data::DataForm& prices = data::DataForm::instance();
    ASSERT_TRUE(prices.isLoaded());
    EXPECT_EQ(prices.SS1->text(1, data::PriceColRec), " 1");
    frame::FitChildForm();
    EXPECT_EQ(prices.width(), int(frame::frameState().MainInnerWidth));
    // Adjust Data opens the data modification window over it.
    platform::script().window<maint::VolMod>([](maint::VolMod& w) { w.Command2->press(); });
    platform::findMenu(prices, QStringLiteral("nmAdjVol"))->trigger();
    // Cleared before the unload; the script holds no answer for anything the unload might ask.
    prices.DataChanged = false;
    prices.unload();
    codes.unload();
    platform::dialogLog().clear();
}

// The code box opens with the last code chosen in it, padded to the six letters the box takes.
// A code typed at once, through the keyboard, replaces it letter for letter, whether the program
// gets round to the Shift+End after each key before the next key comes or only after them all.
TEST_F(Frame, ACodeTypedAsSoonAsF4OpensCodeSelectionReplacesTheCodeShown)
{
    installed();
    start();
    // Two name records written as the names file, each with an empty .WDT file beside it in the
    // data folder.
    std::vector<data::NameRecord> names(2);
    names[0].Code = QStringLiteral("INV");
    names[0].Name = QStringLiteral("INVENTA HOLDINGS");
    names[1].Code = QStringLiteral("ZQX");
    names[1].Name = QStringLiteral("ZOQUIX RESOURCES");
    for (data::NameRecord& record : names) {
        record.RecordType = 4;
        record.Category = 1;
        writeBytes(frame::folders().ChtDataPath + record.Code + ".WDT", QByteArray());
    }
    data::rewriteRecords(frame::folders().ChtDataPath + data::NamesFileName, names);

    // Both timings must give the same code: events run after each key, or only once after all
    // three keys.
    for (const bool eventsBetweenKeys : {true, false}) {
        SCOPED_TRACE(eventsBetweenKeys ? "events between the keys" : "the keys at once");
        data::EnterCode& codes = data::EnterCode::instance();
        // Index 0 makes the box open with INV, padded to six letters as "INV   ".
        codes.LastListIndex = 0;
        QWidget* focus = QApplication::focusWidget();
        // F4 goes to the focused widget, or to the frame when nothing has focus.
        ASSERT_TRUE(platform::typeKey(focus ? focus : main().window(), Qt::Key_F4));
        platform::doEvents();
        ASSERT_TRUE(codes.isLoaded());
        ASSERT_EQ(QApplication::focusWidget(), codes.GetCode.data());
        EXPECT_EQ(codes.GetCode->text(), "INV   ");
        for (const char* letter : {"Z", "Q", "X"}) {
            platform::typeKey(QApplication::focusWidget(), letter[0], Qt::NoModifier,
                              QString::fromLatin1(letter));
            if (eventsBetweenKeys) {
                platform::doEvents();
            }
        }
        platform::typeKey(QApplication::focusWidget(), Qt::Key_Return, Qt::NoModifier,
                          QStringLiteral("\r"));
        platform::doEvents();
        // ZQX is the second record, so the list index is 1. Its name is padded to 35 in Label4,
        // and its file is ZQX.WDT.
        EXPECT_EQ(data::current().CurCode, "ZQX");
        EXPECT_EQ(codes.List1->listIndex(), 1);
        EXPECT_EQ(codes.Label4->text(), QStringLiteral("ZOQUIX RESOURCES").leftJustified(35));
        EXPECT_EQ(codes.Label3->text(), "ZQX.WDT");
        codes.unload();
        platform::doEvents();
    }
}

} // namespace
