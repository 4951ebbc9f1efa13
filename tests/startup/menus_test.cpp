// The frame's menu tree: every element by name, with its caption, shortcut, help number and
// state at start, nested as the bar shows it.
#include "lumofixture.h"

#include <QMainWindow>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>

using namespace lumotest;
using platform::dialogLog;

namespace {

using MenuTree = LumoTest;

// Every named element below `actions`, depth first.
void collect(const QList<QAction*>& actions, QList<QAction*>& out)
{
    // The walk still enters the submenu of an unnamed action, so named items under it are kept. A
    // menu's own action is added before the items under it.
    for (QAction* action : actions) {
        if (!action->objectName().isEmpty()) {
            out.append(action);
        }
        if (action->menu()) {
            collect(action->menu()->actions(), out);
        }
    }
}

// An action is associated with every widget it was added to, and a submenu's own action is also
// tied to that submenu. So the menu whose menuAction() is this action is skipped, leaving the menu
// that lists it as an item. Items on the bar return an empty string, because a QMenuBar is not a
// QMenu; that is why the cases below give "" for mnuFile and mnuAComms.
QString parentOf(QAction* action)
{
    for (QObject* widget : action->associatedObjects()) {
        if (auto* menu = qobject_cast<QMenu*>(widget)) {
            if (menu->menuAction() != action) {
                return menu->objectName();
            }
        }
    }
    return QString();
}

// One expected row, checked field by field against the live action; an empty parent means the item
// sits on the bar itself.
struct ItemCase
{
    const char* name;
    const char* parent;
    const char* caption;
    const char* shortcut;
    int helpId;
    bool visible;
    bool enabled;
};

// Checks a chosen selection of items one by one; the totals at the end check the whole tree.
TEST_F(MenuTree, EveryElementIsThereByName)
{
    installed();
    start();
    const ItemCase cases[] = {
        {"mnuFile", "", "&File", "", 99, true, true},
        {"mnOpen", "mnuFile", "&Open", "", 99, true, true},
        {"mnuChartDisplay", "mnOpen", "&CHARTS", "F2", 400, true, true},
        {"mnuViewNames", "mnOpen", "&Name File", "F3", 205, true, true},
        {"mnuViewData", "mnOpen", "&Data File", "F4", 300, true, true},
        {"nmGics", "mnOpen", "&Global Industry Classifications", "", 212, true, true},
        {"nmIndCl", "mnOpen", "&Industry Classifications", "F5", 210, true, true},
        {"mnuChartDefaults", "mnOpen", "Chart De&faults List", "F6", 405, true, true},
        {"mnPrSU", "mnuFile", "Printer &Setup", "", 0, false, false},
        {"mnuBackupData", "mnuBackup", "&Backup Chart Data", "", 650, true, true},
        {"mnuExit", "mnuFile", "E&XIT", "", 0, true, true},
        {"mnuRenameCL", "mnuData", "Rename Chart Lists", "", 408, true, true},
        {"mnImpTxtCds", "mnuData", "&Import Text to Chart Lists", "", 0, false, false},
        {"mnuAComms", "", "&Download", "", 0, true, true},
        {"mnuBourse", "mnuAComms", "&Bourse Data ", "", 327, false, false},
        {"mnuDDetails", "mnuAComms", "Download Se&ttings", "", 325, true, true},
        {"mnuModem", "mnuAComms", "&Downloaded Data Update", "", 0, true, true},
        {"mnuAdjExBtn", "mnuAdjustData", "&Auto Adjustments from Downloaded Bulletin Files", "",
         381, true, true},
        {"mnuRemOld", "mnTools", "Remove 'Old' &files no longer required", "", 0, true, true},
        {"mnutips", "mnTools", "Show tips at startup", "", 0, false, false},
        {"mnuTFD", "mnTools", "Create te&xt file of data (OHLCV)", "", 0, false, false},
        {"mnuPntCol", "mnTools", "&Printer Colour", "", 750, true, true},
        {"mnuMaxScan", "mnuAnalysis", "Meru Max-Scan", "", 0, false, false},
        {"mnuMMAScan(2)", "mnuAnalysis", "Chart Scan &4 - Multiple Moving Averages", "", 0, true,
         true},
        {"mnuAvCO", "mnuAnalysis", "Chart Scan &5 - Averages Crossover", "", 0, false, false},
        {"mnStats", "mnuAnalysis", "Market S&tatistics", "", 0, true, true},
        {"mnSHlp", "mnuHelp", "MERU Charting Help", "F1", 99, true, true},
        {"mnuAboutMERU", "mnuHelp", "&About MERU", "", 0, true, true},
    };
    // SCOPED_TRACE puts the item's name on every failure inside the loop. ASSERT_NE ends the test
    // at the first missing item, before its null action is used.
    for (const ItemCase& c : cases) {
        SCOPED_TRACE(c.name);
        QAction* action = item(c.name);
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->text(), c.caption);
        // The shortcut is compared as QKeySequence text, so "F2" matches F2 and "" means the item
        // has no shortcut.
        EXPECT_EQ(action->shortcut().toString(), c.shortcut);
        EXPECT_EQ(platform::helpContextId(action), c.helpId);
        EXPECT_EQ(action->isVisible(), c.visible);
        EXPECT_EQ(action->isEnabled(), c.enabled);
        EXPECT_EQ(parentOf(action), c.parent);
    }
    // Separators are named elements too.
    for (const char* name : {"mnsep13", "cmsep1", "mnsep12", "cmSep2", "cmsep11", "mnsep9",
                             "mnsep10", "cmsep4", "cmsep5", "sep6", "cmsep6", "separator3"}) {
        // Separators are found by object name like any item, then checked to be separators rather
        // than commands.
        ASSERT_NE(item(name), nullptr) << name;
        EXPECT_TRUE(item(name)->isSeparator()) << name;
    }

    // The bar, in order, and the number of elements under it.
    QStringList bar;
    // The bar's top-level actions, in the order the bar shows them.
    for (QAction* top : main().window()->findChild<QMenuBar*>()->actions()) {
        bar << top->objectName();
    }
    EXPECT_EQ(
        bar, QStringList({"mnuFile", "mnuData", "mnuAComms", "mnTools", "mnuAnalysis", "mnuHelp"}));
    // The live bar and frame::mainMenuTree() must both count 71 named elements, separators
    // included. An entry that is in one but not built into the other shows up as a mismatch here.
    QList<QAction*> all;
    collect(main().window()->findChild<QMenuBar*>()->actions(), all);
    EXPECT_EQ(all.size(), 71);
    EXPECT_EQ(frame::mainMenuTree().size(), 71u);
}

// This test does not start the program; it only reads the static menu tree.
TEST_F(MenuTree, AccessKeysOfTheDownloadMenuLeadOnlyToTheUpdate)
{
    // Alt+D, D must reach Downloaded Data Update: one top menu and one Download item take D.
    int topD = 0;
    int downloadD = 0;
    for (const frame::MenuEntry& entry : frame::mainMenuTree()) {
        // The key is upper-cased, so "&d" and "&D" count alike. For example, "&Download" and
        // "&Downloaded Data Update" both give D. "&Data File" also gives D, but its parent is
        // mnOpen, so neither branch below counts it.
        const QChar key = platform::accessKey(QLatin1String(entry.caption)).toUpper();
        if (key != QLatin1Char('D')) {
            continue;
        }
        if (entry.kind == frame::MenuKind::Top) {
            ++topD;
            EXPECT_STREQ(entry.name, "mnuAComms");
        } else if (QLatin1String(entry.parent) == QLatin1String("mnuAComms")) {
            ++downloadD;
            EXPECT_STREQ(entry.name, "mnuModem");
        }
    }
    EXPECT_EQ(topD, 1);
    EXPECT_EQ(downloadD, 1);
}

TEST_F(MenuTree, CommandsWithoutTheirWindowYetDoNothing)
{
    installed();
    start();
    QList<QAction*> all;
    collect(main().window()->findChild<QMenuBar*>()->actions(), all);
    for (QAction* action : all) {
        const QString name = action->objectName();
        // Submenus, separators and every name frame::Main::hasCommand knows are skipped; only the
        // rest are triggered.
        if (action->menu() || action->isSeparator() || frame::Main::hasCommand(name)) {
            continue; // a command whose window or job exists has its own tests
        }
        SCOPED_TRACE(name.toStdString());
        // Some items start disabled, mnPrSU and mnutips among them. QAction::trigger does nothing
        // on a disabled action, so each one is enabled first. Afterwards the test checks that
        // there is no message, no child window, no form but the frame, and that the File menu is
        // enabled.
        action->setEnabled(true);
        action->trigger();
        EXPECT_TRUE(dialogLog().empty());
        EXPECT_TRUE(main().mdiArea()->subWindowList().isEmpty());
        EXPECT_EQ(platform::loadedForms().size(), 1);
        EXPECT_TRUE(main().menu("mnuFile")->isEnabled());
    }
    EXPECT_EQ(exits, 0);
}

TEST_F(MenuTree, TipsItemTurnsTipsOn)
{
    installed();
    start();
    // The table above has mnutips start hidden and disabled, so it is enabled before the trigger
    // for the same reason.
    QAction* tips = item("mnutips");
    tips->setEnabled(true);
    tips->trigger();
    EXPECT_EQ(userValue("Show Tips at Startup"), "1");
}

} // namespace
