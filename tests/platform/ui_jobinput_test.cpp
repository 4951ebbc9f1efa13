// What the user does while a job paints, with clicks and keys put through a real X server (the
// window system queues them as it queues a user's): what was aimed at a greyed control or menu
// does nothing, during the job or after it; the rest acts once the job has ended, and only on
// what it was made on, a box the job shows answered first.
#include "jobscreen.h"
#include "support/eventwatch.h"

#include <QMessageBox>
#include <QStyleHints>
#include <QWindow>

#include <functional>

#include <X11/keysym.h>

using namespace platform;
using namespace jobscreen;

inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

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
    input->handled();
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
        input->handled();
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

// A key kept behind a click goes where the click, once handed on, left the focus, as typing ahead
// does; what was greyed when the key was made still takes nothing.
TEST_F(JobInputOnScreen, AKeyKeptBehindAClickGoesWhereTheClickLeftTheFocus)
{
    struct Case
    {
        const char* name;
        QWidget* focus;
        QWidget* clicked;
        unsigned long key;
        QString text;
        QStringList acts;
    };
    const std::vector<Case> cases = {
        {"the click chose the box", window.Command3, window.Text1, XK_7, "7", {}},
        {"the click on a greyed button left the focus",
         window.Text1,
         window.Command2,
         XK_7,
         "7",
         {}},
        {"Enter in the box the click chose, its Default button greyed",
         window.Command3,
         window.Text1,
         XK_Return,
         "",
         {}},
        {"a space for the button the click chose",
         window.Text1,
         window.Command3,
         XK_space,
         "",
         {"Command3", "Command3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        window.Text1->setText(QString());
        c.focus->setFocus();
        doEvents();
        acted().clear();
        const QStringList during = runJob([&](RepaintPacer&) {
            input->click(c.clicked);
            input->key(c.key);
        });
        EXPECT_TRUE(during.isEmpty()) << during.join(", ").toStdString();
        EXPECT_EQ(window.Text1->text(), c.text);
        EXPECT_EQ(acted(), c.acts) << acted().join(", ").toStdString();
    }
}

// A click handed on after a job that starts another job: what was kept behind it waits for that
// job's end and for its closing box to be answered, even where the job lets the user's doing
// through in its middle, and acts then.
TEST_F(JobInputOnScreen, InputKeptBehindAClickThatStartsAJobActsAfterThatJob)
{
    script().setActive(false);
    window.Command3->onClick = [this] {
        acted() << "second job";
        window.Command2->setEnabled(false);
        {
            RepaintPacer pacer;
            pacer.paintNow();
            doEvents();
            acted() << QStringLiteral("Check1 %1 in its middle").arg(window.Check1->value());
            pacer.paintNow();
        }
        window.Command2->setEnabled(true);
        msgBox(QStringLiteral("Second job done"));
        acted() << QStringLiteral("Check1 %1 at its end").arg(window.Check1->value());
    };
    testsupport::AnswerNextBox ok(*input, QMessageBox::Ok);
    const QStringList during = runJob([&](RepaintPacer&) {
        input->click(window.Command3);
        input->click(window.Check1);
        input->click(window.Text1);
        input->key(XK_7);
    });
    EXPECT_TRUE(during.isEmpty()) << during.join(", ").toStdString();
    EXPECT_TRUE(ok.answered());
    EXPECT_EQ(acted(), QStringList({"second job", "Check1 0 in its middle", "Check1 0 at its end"}))
        << acted().join(", ").toStdString();
    EXPECT_EQ(window.Check1->value(), 1);
    EXPECT_EQ(window.Text1->text(), "7");
}

// A click handed on after a job that opens a box: the keys kept behind it go into the box, as
// typing ahead does; a click kept behind it, made on the window the box then blocks, does
// nothing.
TEST_F(JobInputOnScreen, KeysKeptBehindAClickThatOpensABoxGoIntoTheBox)
{
    script().setActive(false);
    window.Command3->onClick = [] { acted() << "box: " + inputBox(QStringLiteral("Code?")); };
    // Should the keys never reach it, the box is closed in the end, so that the test ends.
    QTimer giveUp;
    giveUp.setSingleShot(true);
    QObject::connect(&giveUp, &QTimer::timeout, [] {
        if (QWidget* box = QApplication::activeModalWidget()) {
            box->close();
        }
    });
    giveUp.start(60000);
    const QStringList during = runJob([&](RepaintPacer&) {
        input->click(window.Command3);
        input->click(window.Check1);
        input->key(XK_4);
        input->key(XK_Return);
    });
    EXPECT_TRUE(during.isEmpty()) << during.join(", ").toStdString();
    EXPECT_EQ(acted(), QStringList({"box: 4"})) << acted().join(", ").toStdString();
    EXPECT_EQ(window.Check1->value(), 0);
}

namespace {

using testutil::OnceAt;

// A message box on the screen, not painted yet.
bool boxComes(QObject* receiver, QEvent* e)
{
    auto* window = qobject_cast<QWindow*>(receiver);
    const QWidget* box = QApplication::activeModalWidget();
    return e->type() == QEvent::Expose && window && window->isExposed() && box &&
           box->windowHandle() == window;
}

} // namespace

// What the user does in a job's last moment, after its last paint and before its closing box is
// on the screen (the program held up meanwhile), is the job's: once the box has been answered the
// tick, the typing and the live button act, in order, and a click on a button the job greyed does
// nothing, though the job gave the button back before the click was read. None of it reaches the
// box: a key does not answer it, a click where it stands does not press it.
TEST_F(JobInputOnScreen, InputMadeAsAJobEndsActsOnceItsClosingBoxIsAnswered)
{
    const auto userInput = [this] {
        input->click(window.Check1);
        input->click(window.Text1);
        input->key(XK_7);
        input->key(XK_Return); // Enter would answer the box
        input->click(window.Command2);
        input->click(window.Command3);
        input->taken();
    };
    struct Case
    {
        const char* name;
        bool atTheBoxesExpose;
    };
    for (const Case& c :
         {Case{"before the box is shown", false}, Case{"the box shown, not painted yet", true}}) {
        SCOPED_TRACE(c.name);
        window.Check1->setValue(0);
        window.Text1->setText(QString());
        window.Command3->setFocus();
        acted().clear();
        script().setActive(false);
        std::optional<OnceAt> atExpose;
        if (c.atTheBoxesExpose) {
            atExpose.emplace(&boxComes, userInput);
        }
        testsupport::AnswerNextBox ok(*input, QMessageBox::Ok);
        const QStringList during = runJob([](RepaintPacer&) {},
                                          [&] {
                                              if (!c.atTheBoxesExpose) {
                                                  userInput();
                                              }
                                              msgBox(QStringLiteral("Scan complete"));
                                          });
        script().setActive(true);
        EXPECT_TRUE(ok.answered());
        EXPECT_TRUE(!atExpose || atExpose->happened());
        EXPECT_TRUE(during.isEmpty()) << during.join(", ").toStdString();
        EXPECT_EQ(window.Check1->value(), 1);
        EXPECT_EQ(window.Text1->text(), "7");
        // Enter in the box, its form's Default button greyed when it was typed, took nothing.
        EXPECT_EQ(acted(), QStringList({"Command3"})) << acted().join(", ").toStdString();
        const std::vector<DialogRecord>& log = dialogLog();
        ASSERT_FALSE(log.empty());
        EXPECT_EQ(log.back().answer, "OK");
    }
}

// A job without a closing box: a click made after its last paint on a button it greyed does
// nothing, though the job gave the button back before the click was read; one on a button it
// left as it was acts.
TEST_F(JobInputOnScreen, AClickOnAGreyedButtonMadeAsAJobEndsDoesNothing)
{
    const QStringList during = runJob([](RepaintPacer&) {},
                                      [&] {
                                          input->click(window.Command2);
                                          input->click(window.Command3);
                                          input->taken();
                                      });
    EXPECT_TRUE(during.isEmpty()) << during.join(", ").toStdString();
    EXPECT_EQ(acted(), QStringList({"Command3"})) << acted().join(", ").toStdString();
}

// A question in the middle of a job, with a tick made after the job's last paint before it: the
// tick is the job's, and acts once the job has ended, not on the question.
TEST_F(JobInputOnScreen, InputMadeJustBeforeAQuestionInTheMiddleOfAJobActsAfterTheJob)
{
    script().setActive(false);
    const QStringList during = runJob([&](RepaintPacer& pacer) {
        input->click(window.Check1);
        input->key(XK_Return);
        input->taken();
        testsupport::AnswerNextBox no(*input, QMessageBox::No);
        EXPECT_EQ(msgBox(QStringLiteral("Replace QF01.WDT?"), MsgButtons::YesNo), MsgAnswer::No);
        EXPECT_TRUE(no.answered());
        pacer.paintNow();
        EXPECT_EQ(window.Check1->value(), 0) << "acted in the middle of the job";
    });
    script().setActive(true);
    EXPECT_TRUE(during.isEmpty()) << during.join(", ").toStdString();
    EXPECT_EQ(window.Check1->value(), 1);
    EXPECT_TRUE(acted().isEmpty()) << acted().join(", ").toStdString();
}

// The frame asked to close as the job's closing box comes, before it is painted: the request
// reaches the program after the box's paint, yet the time the window manager stamped on it tells
// that it was the job's, and the frame closes once the box has been answered.
TEST_F(JobInputOnScreen, AskedToCloseAsAJobsClosingBoxComesClosesAfterIt)
{
    script().setActive(false);
    OnceAt atExpose(&boxComes, [this] {
        input->askToClose(frame.window());
        input->taken();
    });
    testsupport::AnswerNextBox ok(*input, QMessageBox::Ok);
    runJob([](RepaintPacer&) {}, [&] { msgBox(QStringLiteral("Scan complete")); });
    script().setActive(true);
    EXPECT_TRUE(atExpose.happened());
    EXPECT_TRUE(ok.answered());
    EXPECT_FALSE(frame.isLoaded());
}

// A click on a row made after the job's last paint of its list, the job moving the list on before
// the program looks at the click (at the job's next paint, or once the job has ended), is aimed
// at the row the screen showed under the pointer: it acts once the job has ended where that row
// still stands there, and never on a row the job put there after that paint, painted by then or
// not. A turn of the wheel made then scrolls the list after the job, as one made mid-job does.
TEST_F(JobInputOnScreen, AClickOnARowMadeAfterTheLastPaintActsOnTheRowTheScreenShowedOrNothing)
{
    struct Moment
    {
        const char* name;
        // Whether the click is looked at only after the job, or at its next paint.
        bool afterTheJob;
    };
    struct Case
    {
        const char* name;
        // Where the click is made: a row of the list, or a cell of the grid.
        bool onTheGrid;
        std::function<void()> move;
        QStringList acts;
    };
    ListBox& list = *window.List1;
    SheetGrid& grid = *window.SS1;
    const QString row2 = fileRow(2);
    const std::vector<Case> cases = {
        {"the rows stay put", false, [] {}, {"List1 " + row2}},
        {"scrolled to the newest", false, [&] { list.setTopIndex(30); }, {}},
        {"a row put in above", false, [&] { list.addItem(QStringLiteral("QA00.WDT"), 0); }, {}},
        {"a row put in above, the list scrolled to keep its rows in place",
         false,
         [&] {
             list.addItem(QStringLiteral("QA00.WDT"), 0);
             list.setTopIndex(1);
         },
         {"List1 " + row2}},
        {"its text changed", false, [&] { list.setList(2, QStringLiteral("QZ99.WDT")); }, {}},
        {"filled anew alike",
         false,
         [&] {
             list.clear();
             fillList(list, 40);
         },
         {"List1 " + row2}},
        {"a grid's rows stay put", true, [] {}, {"SS1 3,1"}},
        {"a grid's rows sorted", true, [&] { grid.sortRows(1, 1, 20, 2, -1); }, {}},
    };
    grid.setMaxCol(2);
    grid.setMaxRow(20);
    QStyleHints* hints = QGuiApplication::styleHints();
    const int interval = hints->mouseDoubleClickInterval();
    hints->setMouseDoubleClickInterval(3600 * 1000);
    for (const Moment& m : {Moment{"looked at at the job's next paint", false},
                            Moment{"looked at after the job", true}}) {
        SCOPED_TRACE(m.name);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            // A click on the text box parts each case's clicks from the next's.
            input->click(window.Text1);
            input->handled();
            list.clear();
            fillList(list, 40);
            list.setTopIndex(0);
            for (int row = 1; row <= 20; ++row) {
                grid.setText(row, 1, QStringLiteral("QG%1").arg(row, 2, 10, QLatin1Char('0')));
                grid.setText(row, 2, QString::number(row * 10));
            }
            doEvents();
            QWidget* viewport = c.onTheGrid ? grid.viewport() : list.viewport();
            const QPoint at = c.onTheGrid ? grid.visualRect(grid.model()->index(2, 0)).center()
                                          : list.visualItemRect(list.item(2)).center();
            const auto clickThenMove = [&] {
                input->click(viewport, at);
                input->taken();
                c.move();
            };
            acted().clear();
            const QStringList during = m.afterTheJob
                                           ? runJob([](RepaintPacer&) {}, clickThenMove)
                                           : runJob([&](RepaintPacer&) { clickThenMove(); });
            EXPECT_TRUE(during.isEmpty()) << during.join(", ").toStdString();
            EXPECT_EQ(acted(), c.acts) << acted().join(", ").toStdString();
        }
    }
    hints->setMouseDoubleClickInterval(interval);

    // The wheel.
    for (const Moment& m : {Moment{"mid-job", false}, Moment{"in the job's last moment", true}}) {
        SCOPED_TRACE(m.name);
        list.setTopIndex(0);
        doEvents();
        const auto turn = [&] {
            input->turnWheel(list.viewport());
            input->taken();
        };
        if (m.afterTheJob) {
            runJob([](RepaintPacer&) {}, turn);
        } else {
            runJob([&](RepaintPacer&) { turn(); });
        }
        EXPECT_EQ(list.topIndex(), QApplication::wheelScrollLines()) << list.topIndex();
    }
}
