// What the user does while a job paints, with clicks and keys put through a real X server (the
// window system queues them as it queues a user's): what was aimed at a greyed control or menu
// does nothing, during the job or after it; the rest acts once the job has ended, and only on
// what it was made on, a box the job shows answered first.
#include "platform/ui/controls.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/forms.h"
#include "platform/ui/grid.h"
#include "platform/ui/jobinput.h"
#include "platform/ui/menus.h"
#include "platform/ui/repaintpacer.h"
#include "platform/ui/runtime.h"
#include "support/realscreen.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QStyleHints>

#include <gtest/gtest.h>

#include <optional>

#include <X11/keysym.h>

using namespace platform;

inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace {

QStringList& acted()
{
    static QStringList a;
    return a;
}

// A frame with two menus, the File menu greyed while a job runs.
class JobFrame : public Form
{
public:
    JobFrame() : Form(QStringLiteral("Main"), Kind::MdiFrame) {}
    QAction* mnuFile = nullptr;
    QAction* mnuEdit = nullptr;

protected:
    void build() override
    {
        move(0, 0, 12000, 9000);
        mnuFile = addTopMenu(*this, "mnuFile", "&File", [] { acted() << "File menu"; });
        addMenuItem(mnuFile, "mnuOpen", "&Open", "F2", [] { acted() << "Open"; });
        mnuEdit = addTopMenu(*this, "mnuEdit", "&Edit", [] { acted() << "Edit menu"; });
        addMenuItem(mnuEdit, "mnuCopy", "&Copy", QString(), [] { acted() << "Copy"; });
    }
};

// The job's window: Command1 (the Default button) and Command2 greyed while the job runs,
// Command3 left as it is, a text box, Command4 on Command3's place, hidden, a check box, a
// list of ten rows' height and a grid, left as they are.
class JobWindow : public Form
{
public:
    JobWindow() : Form(QStringLiteral("JobWindow"), Kind::MdiChild) {}
    QPointer<CommandButton> Command1;
    QPointer<CommandButton> Command2;
    QPointer<CommandButton> Command3;
    QPointer<CommandButton> Command4;
    QPointer<TextBox> Text1;
    QPointer<CheckBox> Check1;
    QPointer<ListBox> List1;
    QPointer<SheetGrid> SS1;

protected:
    void build() override
    {
        move(0, 0, 8400, 4200);
        const auto button = [this](const char* name, int top) {
            auto* b = new CommandButton(widget(), QLatin1String(name));
            b->setText(QLatin1String(name));
            b->place(3000, top, 2000, 420);
            b->onClick = [name] { acted() << QLatin1String(name); };
            return b;
        };
        Command1 = button("Command1", 240);
        Command1->setDefault(true);
        Command2 = button("Command2", 840);
        Command3 = button("Command3", 1440);
        Command4 = button("Command4", 1440);
        Command4->setVisible(false);
        Text1 = new TextBox(widget(), QStringLiteral("Text1"));
        Text1->place(240, 240, 2000, 360);
        Check1 = new CheckBox(widget(), QStringLiteral("Check1"));
        Check1->setText(QStringLiteral("Check1"));
        Check1->place(3000, 2040, 2000, 360);
        List1 = new ListBox(widget(), QStringLiteral("List1"));
        List1->place(240, 840, 2000, 2400);
        List1->onClick = [this] { acted() << "List1 " + List1->text(); };
        List1->onDblClick = [this] { acted() << "List1 double " + List1->text(); };
        SS1 = new SheetGrid(widget(), QStringLiteral("SS1"));
        SS1->place(5280, 240, 2880, 3000);
        SS1->onClick = [](int row, int col) {
            acted() << QStringLiteral("SS1 %1,%2").arg(row).arg(col);
        };
    }
};

class JobInputOnScreen : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!testsupport::onRealScreen()) {
            GTEST_SKIP() << "runs on a screen of its own";
        }
        input.emplace();
        acted().clear();
        frame.show();
        window.show();
        frame.window()->activateWindow();
        doEventsUntil([this] { return QApplication::activeWindow() == frame.window(); }, 20000);
        window.Text1->setFocus();
        doEvents();
    }
    void TearDown() override
    {
        script().setActive(true);
        if (QWidget* popup = QApplication::activePopupWidget()) {
            popup->close();
        }
        window.unload();
        frame.unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A job as the long jobs run: its buttons and the File menu greyed, its paints at a
    // screen's pace; `meanwhile` is what the user does during it, and what the job does after
    // a paint; `atEnd` what the handler does once the job has given its buttons back (its last
    // word in a box). What acted during the job is given back; what acts after it is in acted()
    // once the event loop has had its turn.
    QStringList runJob(const std::function<void(RepaintPacer&)>& meanwhile,
                       const std::function<void()>& atEnd = {})
    {
        window.Command1->setEnabled(false);
        window.Command2->setEnabled(false);
        frame.mnuFile->setEnabled(false);
        QStringList during;
        {
            RepaintPacer pacer;
            pacer.paintNow();
            meanwhile(pacer);
            input->arrived();
            pacer.paintNow();
            during = acted();
            pacer.paintNow();
        }
        window.Command1->setEnabled(true);
        window.Command2->setEnabled(true);
        frame.mnuFile->setEnabled(true);
        if (atEnd) {
            atEnd();
        }
        // The event loop's turns once the handler has returned.
        for (int turn = 0; turn < 5; ++turn) {
            QCoreApplication::processEvents();
        }
        EXPECT_EQ(keptInputCount(), 0);
        return during;
    }

    JobFrame frame;
    JobWindow window;
    // Made once the test is known to run on its screen.
    std::optional<testsupport::RealInput> input;
};

QMenu* openMenu()
{
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

} // namespace

TEST(JobInput, GreyedControlsTakeNoInputMadeWhileAJobRunsThenOrLater)
{
    EXPECT_TRUE(testsupport::passesOnRealScreen("JobInputOnScreen.*"));
}

TEST_F(JobInputOnScreen, ClicksOnGreyedButtonsAndMenusDoNothingAndTheRestActAfterTheJob)
{
    QMenuBar* bar = static_cast<QMainWindow*>(frame.window())->menuBar();
    const QStringList during = runJob([&](RepaintPacer&) {
        input->click(window.Command2);
        input->click(window.Command3);
        input->click(bar, bar->actionGeometry(frame.mnuFile).center());
    });
    EXPECT_TRUE(during.isEmpty()) << during.join(", ").toStdString();
    EXPECT_EQ(acted(), QStringList({"Command3"}));
    EXPECT_EQ(openMenu(), nullptr);

    // A menu title left enabled opens once the job has ended.
    acted().clear();
    runJob([&](RepaintPacer&) { input->click(bar, bar->actionGeometry(frame.mnuEdit).center()); });
    ASSERT_NE(openMenu(), nullptr);
    EXPECT_EQ(openMenu()->menuAction(), frame.mnuEdit);
}

TEST_F(JobInputOnScreen, KeysForGreyedMenusAndButtonsDoNothingAndTypingLandsAfterTheJob)
{
    const QStringList during = runJob([&](RepaintPacer& pacer) {
        input->key(XK_f, true); // the File menu's access key
        input->key(XK_F2);      // a shortcut of an item in the greyed File menu
        input->key(XK_Return);  // presses the Default button, greyed
        input->key(XK_7);       // typed into the box
        input->arrived();
        pacer.paintNow();
        EXPECT_EQ(window.Text1->text(), "");
    });
    EXPECT_TRUE(during.isEmpty()) << during.join(", ").toStdString();
    EXPECT_EQ(window.Text1->text(), "7");
    EXPECT_TRUE(acted().isEmpty()) << acted().join(", ").toStdString();
    EXPECT_EQ(openMenu(), nullptr);

    // The same keys with nothing greyed act as they always do.
    input->key(XK_Return);
    input->arrived();
    doEvents();
    EXPECT_EQ(acted(), QStringList({"Command1"}));
}

TEST_F(JobInputOnScreen, AClickKeptForAfterTheJobActsOnlyOnWhatItWasMadeOn)
{
    const QStringList during = runJob([&](RepaintPacer& pacer) {
        input->click(window.Command3);
        input->arrived();
        pacer.paintNow();
        // The job puts another button where the one clicked was.
        window.Command3->setVisible(false);
        window.Command4->setVisible(true);
    });
    EXPECT_TRUE(during.isEmpty());
    EXPECT_TRUE(acted().isEmpty()) << acted().join(", ").toStdString();
}

namespace {

QString fileRow(int i)
{
    return QStringLiteral("QF%1.WDT").arg(i, 2, 10, QLatin1Char('0'));
}

void fillList(ListBox& list, int rows)
{
    for (int i = 0; i < rows; ++i) {
        list.addItem(fileRow(i));
    }
}

} // namespace

// A click on a row of a list or grid, held while the job moves the rows, acts on the row it was
// made on or on nothing: never on another row that the job put under the pointer.
TEST_F(JobInputOnScreen, AClickHeldOnARowActsOnThatRowOrNothing)
{
    constexpr int Below = -1; // the click is made below the last row
    struct Case
    {
        const char* name;
        int rows;
        int clicked;
        int clicks;
        std::function<void(ListBox&)> job;
        QStringList acts;
    };
    const auto stays = [](ListBox&) {};
    const auto scrollAway = [](ListBox& l) { l.setTopIndex(30); };
    const auto scrollAwayAndBack = [](ListBox& l) {
        l.setTopIndex(30);
        l.setTopIndex(0);
    };
    const auto putOneAbove = [](ListBox& l) { l.addItem("QA00.WDT", 0); };
    const auto changeItsText = [](ListBox& l) { l.setList(2, "QZ99.WDT"); };
    const auto fillAnewAlike = [](ListBox& l) {
        l.clear();
        fillList(l, 40);
    };
    const auto addRows = [](ListBox& l) { fillList(l, 12); };
    const QString row2 = fileRow(2);
    const std::vector<Case> cases = {
        {"rows stay put", 40, 2, 1, stays, {"List1 " + row2}},
        {"scrolled away", 40, 2, 1, scrollAway, {}},
        {"scrolled away and back", 40, 2, 1, scrollAwayAndBack, {"List1 " + row2}},
        {"a row put in above", 40, 2, 1, putOneAbove, {}},
        {"its text changed", 40, 2, 1, changeItsText, {}},
        {"filled anew alike", 40, 2, 1, fillAnewAlike, {"List1 " + row2}},
        {"a row now where there was none", 3, Below, 1, addRows, {}},
        {"double-click, rows stay put", 40, 2, 2, stays, {"List1 " + row2, "List1 double " + row2}},
        {"double-click, scrolled away", 40, 2, 2, scrollAway, {}},
    };
    ListBox& list = *window.List1;
    // Two presses of one button make a double-click however long apart, unless the pointer
    // went elsewhere between them: a click on the text box parts each case from the last.
    QStyleHints* hints = QGuiApplication::styleHints();
    const int interval = hints->mouseDoubleClickInterval();
    hints->setMouseDoubleClickInterval(3600 * 1000);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        input->click(window.Text1);
        input->arrived();
        doEvents();
        list.clear();
        fillList(list, c.rows);
        list.setTopIndex(0);
        doEvents();
        const QRect last = list.visualItemRect(list.item(c.rows - 1));
        const QPoint at = c.clicked == Below ? QPoint(last.center().x(), last.bottom() + 8)
                                             : list.visualItemRect(list.item(c.clicked)).center();
        ASSERT_TRUE(list.viewport()->rect().contains(at));
        acted().clear();
        const QStringList during = runJob([&](RepaintPacer& pacer) {
            input->click(list.viewport(), at, c.clicks);
            input->arrived();
            pacer.paintNow();
            c.job(list);
        });
        EXPECT_TRUE(during.isEmpty()) << during.join(", ").toStdString();
        EXPECT_EQ(acted(), c.acts) << acted().join(", ").toStdString();
    }
    hints->setMouseDoubleClickInterval(interval);
}

// A grid's rows change places by their texts (a sort): a held click on a cell acts on it only
// while its row still shows what it showed.
TEST_F(JobInputOnScreen, AClickHeldOnAGridCellActsOnThatCellOrNothing)
{
    SheetGrid& grid = *window.SS1;
    grid.setMaxCol(2);
    grid.setMaxRow(20);
    for (int row = 1; row <= 20; ++row) {
        grid.setText(row, 1, QStringLiteral("QG%1").arg(row, 2, 10, QLatin1Char('0')));
        grid.setText(row, 2, QString::number(row * 10));
    }
    const QPoint at = grid.visualRect(grid.model()->index(2, 0)).center();
    for (const bool sorted : {false, true}) {
        SCOPED_TRACE(sorted ? "sorted" : "as it was");
        acted().clear();
        runJob([&](RepaintPacer& pacer) {
            input->click(grid.viewport(), at);
            input->arrived();
            pacer.paintNow();
            if (sorted) {
                grid.sortRows(1, 1, 20, 2, -1);
            }
        });
        EXPECT_EQ(acted(), sorted ? QStringList() : QStringList({"SS1 3,1"}))
            << acted().join(", ").toStdString();
    }
}

// A job that ends with a box: what the user did during the job waits while the box is up and
// acts once it has been answered, on what it was made on; what was aimed at the greyed button
// stays dropped.
TEST_F(JobInputOnScreen, InputHeldUpByTheBoxAtAJobsEndActsOnceTheBoxIsAnswered)
{
    script().setActive(false);
    testsupport::AnswerNextBox ok(*input, QMessageBox::Ok);
    const QStringList during = runJob(
        [&](RepaintPacer&) {
            input->key(XK_7);
            input->click(window.Check1);
            input->click(window.Command2);
            input->click(window.Command3);
        },
        [&] { msgBox(QStringLiteral("Scan complete")); });
    EXPECT_TRUE(ok.answered());
    EXPECT_TRUE(during.isEmpty()) << during.join(", ").toStdString();
    EXPECT_EQ(window.Check1->value(), 1);
    EXPECT_EQ(window.Text1->text(), "7");
    EXPECT_EQ(acted(), QStringList({"Command3"})) << acted().join(", ").toStdString();
}

// A question in the middle of a job, answered, lets nothing the user did act before the job
// has ended; it all acts then.
TEST_F(JobInputOnScreen, InputHeldUpByABoxInTheMiddleOfAJobActsAfterTheJob)
{
    script().setActive(false);
    const QStringList during = runJob([&](RepaintPacer& pacer) {
        input->click(window.Check1);
        input->arrived();
        pacer.paintNow();
        testsupport::AnswerNextBox ok(*input, QMessageBox::Yes);
        EXPECT_EQ(msgBox(QStringLiteral("Replace QF01.WDT?"), MsgButtons::YesNo), MsgAnswer::Yes);
        EXPECT_TRUE(ok.answered());
        pacer.paintNow();
        EXPECT_EQ(window.Check1->value(), 0) << "acted in the middle of the job";
    });
    EXPECT_TRUE(during.isEmpty()) << during.join(", ").toStdString();
    EXPECT_EQ(window.Check1->value(), 1);
}

// The frame asked to close during a job that ends with a box closes once the box is answered.
TEST_F(JobInputOnScreen, AskedToCloseDuringAJobThatEndsWithABoxClosesAfterIt)
{
    script().setActive(false);
    testsupport::AnswerNextBox ok(*input, QMessageBox::Ok);
    runJob([&](RepaintPacer&) { input->askToClose(frame.window()); },
           [&] { msgBox(QStringLiteral("Scan complete")); });
    EXPECT_TRUE(ok.answered());
    EXPECT_FALSE(frame.isLoaded());
}
