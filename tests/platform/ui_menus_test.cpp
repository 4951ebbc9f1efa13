/*
 * Tests the menus that forms build on top of Qt actions: a main MDI frame with its own menus, and
 * child windows that bring menus or popups of their own. Every menu handler appends its name to
 * one shared list, `chosen()`, and the tests compare that list against the choices they expect.
 * The fixture clears that list, the dialog log, the popup script and the SendKeys log before each
 * test, and expects the script to be empty at the end. Keys reach the frame's window through
 * `typeKey`, or as `sendKeys` strings that act only once events are processed; popups take their
 * answers from the script.
 */
#include "platform/ui/controls.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/forms.h"
#include "platform/ui/menus.h"
#include "platform/ui/runtime.h"
#include "platform/ui/sendkeys.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

using namespace platform;

// Lets gtest print a QString in a failed expectation as quoted text. It sits outside the unnamed
// namespace so that argument-dependent lookup on QString finds it.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace {

// A function-local static, so handler lambdas with no captures can still record what was chosen.
QStringList& chosen()
{
    static QStringList c;
    return c;
}

// The frame with a few of its menus.
class MainFrame : public Form
{
public:
    MainFrame() : Form(QStringLiteral("Main"), Kind::MdiFrame) {}
    QAction* mnuFile = nullptr;
    QAction* mnuAComms = nullptr;
    QAction* mnuTrend = nullptr;
    // Counts runs of the File menu's own handler, which fires when the menu is opened.
    int fileOpened = 0;

protected:
    void build() override
    {
        // The handler passed to `addTopMenu` runs when this menu is opened, not when one of its
        // items is chosen.
        mnuFile = addTopMenu(*this, "mnuFile", "&File", [this] { ++fileOpened; });
        addMenuItem(mnuFile, "mnuOpen", "&Open", "F2", [] { chosen() << "mnuOpen"; });
        addMenuSeparator(mnuFile, "mnuSep1");
        QAction* scans = addSubMenu(mnuFile, "mnuScans", "&Scans");
        for (int i : {1, 2}) {
            // Adds both elements of the `mnuMMAScan` menu array, named "mnuMMAScan(1)" and
            // "mnuMMAScan(2)". The handler receives the element's index, so "Scan &2" records
            // "mnuMMAScan 2".
            addMenuItem(scans, "mnuMMAScan", i, QStringLiteral("Scan &%1").arg(i), QString(),
                        [](int index) { chosen() << QStringLiteral("mnuMMAScan %1").arg(index); });
        }
        mnuAComms = addTopMenu(*this, "mnuAComms", "&Download");
        addMenuItem(mnuAComms, "mnuBulletin", "&Bulletins", "Shift+F4",
                    [] { chosen() << "mnuBulletin"; });
        addMenuItem(mnuAComms, "mnuDownloaded", "&Downloaded Data Update", QString(),
                    [] { chosen() << "mnuDownloaded"; });
        mnuTrend = addTopMenu(*this, "smTrend", "Trend");
        addMenuItem(mnuTrend, "smDelete", "&Delete", "Ctrl+F3", [] { chosen() << "smDelete"; });
        // Because the Trend menu is hidden, its Ctrl+F3 shortcut stays inactive.
        mnuTrend->setVisible(false); // shown only as a popup
    }
};

// A child window with menus of its own, and one without.
class Chart : public Form
{
public:
    // The form name depends on `withMenus`, so a menu-less chart is created as "DataForm".
    explicit Chart(bool withMenus)
        : Form(withMenus ? QStringLiteral("Chts") : QStringLiteral("DataForm"), Kind::MdiChild),
          withMenus_(withMenus)
    {
    }
    QPointer<TextBox> Text1;
    QPointer<TextBox> Text2;

protected:
    void build() override
    {
        move(0, 0, 4500, 3000);
        Text1 = new TextBox(widget(), "Text1");
        Text2 = new TextBox(widget(), "Text2");
        Text2->move(0, 40);
        if (withMenus_) {
            QAction* chart = addTopMenu(*this, "cmFile", "&Chart");
            addMenuItem(chart, "cmDraw", "&Draw", "F3", [] { chosen() << "cmDraw"; });
            // `addTopItem` puts a command on the bar itself, not a menu that opens.
            addTopItem(*this, "cmShow", "&Show", [] { chosen() << "cmShow"; });
        }
    }

private:
    bool withMenus_;
};

// A child window whose only menu is a popup, hidden from the bar.
class ListEditor : public Form
{
public:
    ListEditor() : Form(QStringLiteral("SubList"), Kind::MdiChild) {}
    QAction* slmnuEO = nullptr;

protected:
    void build() override
    {
        move(0, 0, 4500, 3000);
        slmnuEO = addTopMenu(*this, "slmnuEO", "Edit Options");
        addMenuItem(slmnuEO, "slmnuDel", "&Delete", QString(), [] { chosen() << "slmnuDel"; });
        // Hiding its only menu keeps the frame's own bar in place while this editor is active.
        slmnuEO->setVisible(false);
    }
};

// Collects only the visible captions. This relies on the frame's window being a QMainWindow,
// because of the unchecked cast.
QStringList barCaptions(Form& frame)
{
    QStringList captions;
    auto* main = static_cast<QMainWindow*>(frame.window());
    for (QAction* action : main->menuBar()->actions()) {
        if (action->isVisible()) {
            captions << action->text();
        }
    }
    return captions;
}

class Menus : public ::testing::Test
{
protected:
    void SetUp() override
    {
        chosen().clear();
        dialogLog().clear();
        script().clear();
        sendKeysLog().clear();
        frame.show();
    }
    void TearDown() override { EXPECT_TRUE(script().empty()); }

    bool pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        return typeKey(frame.window(), key, modifiers);
    }

    MainFrame frame;
};

} // namespace

TEST_F(Menus, ElementsAreNamedActionsWithTheirCaptionsAndData)
{
    QAction* open = findMenu(frame, "mnuOpen");
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->text(), "&Open");
    EXPECT_EQ(open->shortcut(), QKeySequence(Qt::Key_F2));
    EXPECT_EQ(frame.window()->findChild<QAction*>("mnuMMAScan(2)"),
              findMenu(frame, "mnuMMAScan(2)"));
    EXPECT_TRUE(findMenu(frame, "mnuSep1")->isSeparator());
    EXPECT_EQ(findMenu(frame, "mnuScans")->menu()->objectName(), "mnuScans");
    EXPECT_EQ(accessKey("&Downloaded Data Update"), QChar('D'));
    // "&&" stands for a literal ampersand, so the access key is the letter after the lone "&".
    EXPECT_EQ(accessKey("Save && &Exit"), QChar('E'));
    EXPECT_TRUE(accessKey("Trend").isNull());

    setHelpContextId(open, 1120);
    EXPECT_EQ(helpContextId(open), 1120);
    setMenuChecked(open, true);
    EXPECT_TRUE(open->isChecked());
    open->trigger(); // choosing does not tick or untick
    EXPECT_TRUE(open->isChecked());

    findMenu(frame, "mnuMMAScan(2)")->trigger();
    // "mnuOpen" was recorded by the `trigger()` call a few lines above, ahead of the array
    // element.
    EXPECT_EQ(chosen(), QStringList({"mnuOpen", "mnuMMAScan 2"}));
    // A shortcut text that cannot be parsed makes `addMenuItem` throw `RuntimeError`.
    EXPECT_THROW(addMenuItem(frame.mnuFile, "mnuBad", "Bad", "Ctrl+Nothing", {}), RuntimeError);
}

TEST_F(Menus, ShortcutsWorkOnlyWhileEveryMenuAboveIsEnabledAndVisible)
{
    EXPECT_TRUE(pressKey(Qt::Key_F2));
    EXPECT_TRUE(pressKey(Qt::Key_F4, Qt::ShiftModifier));
    EXPECT_EQ(chosen(), QStringList({"mnuOpen", "mnuBulletin"}));

    chosen().clear();
    frame.mnuFile->setEnabled(false); // as DisableMainMenus does
    pressKey(Qt::Key_F2);
    findMenu(frame, "mnuBulletin")->setEnabled(false);
    pressKey(Qt::Key_F4, Qt::ShiftModifier);
    pressKey(Qt::Key_F3, Qt::ControlModifier); // an item of a menu hidden from the bar
    EXPECT_TRUE(chosen().isEmpty());

    frame.mnuFile->setEnabled(true);
    pressKey(Qt::Key_F2);
    // Once File is enabled again, F2 works; the Bulletins item is still disabled on its own.
    EXPECT_EQ(chosen(), QStringList({"mnuOpen"}));
}

TEST_F(Menus, AnActiveChildWithMenusShowsThemInTheFramesBar)
{
    Chart chart(true);
    Chart data(false);
    EXPECT_EQ(barCaptions(frame), QStringList({"&File", "&Download"}));

    chart.show();
    EXPECT_EQ(barCaptions(frame), QStringList({"&Chart", "&Show"}));
    pressKey(Qt::Key_F2); // the frame's shortcuts are off
    pressKey(Qt::Key_F3);
    EXPECT_EQ(chosen(), QStringList({"cmDraw"}));
    // A command on the bar itself acts when it is chosen.
    findMenu(chart, "cmShow")->trigger();
    EXPECT_EQ(chosen(), QStringList({"cmDraw", "cmShow"}));
    // Drops "cmShow" so the checks that follow continue from {"cmDraw"} alone.
    chosen().removeLast();

    data.show();
    EXPECT_EQ(barCaptions(frame), QStringList({"&File", "&Download"}));
    pressKey(Qt::Key_F2);
    pressKey(Qt::Key_F3);
    // With the menu-less window active, the frame's F2 fires and the chart's F3 does not.
    EXPECT_EQ(chosen(), QStringList({"cmDraw", "mnuOpen"}));

    chart.show();
    EXPECT_EQ(barCaptions(frame), QStringList({"&Chart", "&Show"}));
    chart.unload();
    EXPECT_EQ(barCaptions(frame), QStringList({"&File", "&Download"}));
}

TEST_F(Menus, AChildWithPopupMenusOnlyLeavesTheFrameItsBar)
{
    ListEditor editor;
    editor.show();
    EXPECT_EQ(barCaptions(frame), QStringList({"&File", "&Download"}));
    pressKey(Qt::Key_F2);
    EXPECT_EQ(chosen(), QStringList({"mnuOpen"}));
    // Queues the answer, the item and the popup it belongs to, before the popup is shown.
    script().choosePopupItem("slmnuDel", "slmnuEO");
    popupMenu(editor.slmnuEO);
    EXPECT_EQ(chosen(), QStringList({"mnuOpen", "slmnuDel"}));
    editor.unload();
}

TEST_F(Menus, PopupMenusAreAnsweredFromTheScript)
{
    script().choosePopupItem("smDelete", "smTrend");
    popupMenu(frame.mnuTrend);
    EXPECT_EQ(chosen(), QStringList({"smDelete"}));

    // An empty answer closes the popup without choosing anything, so the count stays at 1.
    script().choosePopupItem("");
    popupMenu(frame.mnuTrend);
    EXPECT_EQ(chosen().size(), 1);

    script().choosePopupItem("mnuOpen"); // an item of another menu
    // `EXPECT_NONFATAL_FAILURE` checks that `popupMenu` reports this failure, rather than letting
    // it fail the test.
    EXPECT_NONFATAL_FAILURE(popupMenu(frame.mnuTrend), "popup smTrend has no item mnuOpen");
    EXPECT_NONFATAL_FAILURE(popupMenu(frame.mnuFile), "unscripted popup: mnuFile");
    EXPECT_EQ(frame.fileOpened, 1); // opening the menu ran its Click

    // All four popups are logged, the two that failed included.
    ASSERT_EQ(dialogLog().size(), 4u);
    EXPECT_EQ(dialogLog()[0].kind, "popup");
    EXPECT_EQ(dialogLog()[0].text, "smTrend");
    EXPECT_EQ(dialogLog()[0].answer, "smDelete");
    EXPECT_EQ(dialogLog()[1].answer, "");
}

TEST_F(Menus, AltChainsChooseFromTheActiveWindowsMenus)
{
    // "%DD" opens &Download and chooses &Downloaded Data Update.
    sendKeys("%DD");
    EXPECT_TRUE(chosen().isEmpty()); // delivered after the current handler, not at once
    doEvents();
    EXPECT_EQ(chosen(), QStringList({"mnuDownloaded"}));
    EXPECT_EQ(sendKeysLog(), QStringList({"%DD"}));

    chosen().clear();
    findMenu(frame, "mnuDownloaded")->setEnabled(false);
    // The letters match without case, but the target item is disabled.
    sendKeys("%dd");
    frame.mnuFile->setEnabled(false);
    // Nothing is chosen, because the File menu above Open is disabled.
    sendKeys("%FO");
    doEvents();
    EXPECT_TRUE(chosen().isEmpty());

    frame.mnuFile->setEnabled(true);
    sendKeys("%FS2"); // through a submenu to an element of a menu array
    doEvents();
    EXPECT_EQ(chosen(), QStringList({"mnuMMAScan 2"}));

    Chart chart(true);
    chart.show();
    chosen().clear();
    // With the chart active, the chain goes through the chart's menus.
    sendKeys("%CD");
    doEvents();
    EXPECT_EQ(chosen(), QStringList({"cmDraw"}));
}

TEST_F(Menus, OtherKeysAreTypedIntoTheFocusedControl)
{
    Chart data(false);
    data.show();
    data.Text1->setFocus();
    // "ab+c" types "abC". {HOME}{DEL} deletes the "a", leaving "bC". {TAB} moves the focus to
    // Text2, which then takes "x"; F1 does nothing here.
    sendKeys("ab+c{HOME}{DEL}{TAB}x{F1}{F2}");
    doEvents();
    EXPECT_EQ(data.Text1->text(), "bC");
    EXPECT_EQ(data.Text2->text(), "x");
    EXPECT_EQ(QApplication::focusWidget(), data.Text2.data());
    EXPECT_EQ(chosen(), QStringList({"mnuOpen"})); // F2 is the frame's shortcut
}
