// A step that keeps Lumo from its event loops shows the wait pointer over its windows, as the X
// server shows them, and the pointer that was on show comes back after it: the open of Rename
// Chart Lists from the frame's menu, held by the test until the screen shows the wait pointer
// (no step is marked by the program: a step is slow because of what it meets). A box shown from
// inside such a step takes input, and the pointer over the frame is the normal one while it is
// up. A window shown while the program is held up has the wait pointer over it too.
#include "dataeditors/clnames.h"
#include "onscreenfixture.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QMessageBox>
#include <QMetaObject>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <functional>

using namespace lumotest;

namespace {

// Generous limits for what a loaded machine does in a moment.
constexpr int ShowsWithin = 30000;

class BusyPointerOnScreen : public LumoStartedOnScreen
{
protected:
    void SetUp() override
    {
        LumoStartedOnScreen::SetUp();
        if (IsSkipped()) {
            return;
        }
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        waitPointer = shownNow();
        QGuiApplication::restoreOverrideCursor();
    }
    void TearDown() override
    {
        platform::script().setActive(true);
        platform::setScreenMousePointer(platform::PointerDefault);
        LumoStartedOnScreen::TearDown();
    }

    // The pointer the screen shows once the program has been at its event loop and its requests
    // so far have reached the server.
    unsigned long shownNow()
    {
        QGuiApplication::sync();
        return input->pointerShown();
    }
    // The same, read again while it is the wait pointer: a loaded machine may keep this very
    // thread from the loop past the wait pointer's limit between the loop and the reading, and
    // the next pass of the loop takes that wait pointer away. A wait pointer that stays is read
    // until the limit runs out.
    unsigned long settled()
    {
        const QDeadlineTimer deadline(ShowsWithin);
        unsigned long shown = shownNow();
        while (shown == waitPointer && !deadline.hasExpired()) {
            QThread::msleep(1);
            shown = shownNow();
        }
        return shown;
    }
    // Whether the screen comes to show `pointer`, looked at through the test's own connection
    // to the server while this thread is held (no event loop runs here).
    bool comesToShow(unsigned long pointer)
    {
        const QDeadlineTimer deadline(ShowsWithin);
        while (input->pointerShown() != pointer) {
            if (deadline.hasExpired()) {
                return false;
            }
            QThread::msleep(1);
        }
        return true;
    }

    // Chooses `command` from the frame's menu as a user's click does, from the event loop, and
    // holds the step up once the command's own handlers have run: until the screen shows the
    // wait pointer, then for `meanwhile` when given. True when the wait pointer showed.
    bool holdUpAfter(const char* command, const std::function<void()>& meanwhile = {})
    {
        QAction* action = item(command);
        bool ran = false;
        bool waitShown = false;
        const QMetaObject::Connection hold = QObject::connect(action, &QAction::triggered, [&] {
            waitShown = comesToShow(waitPointer);
            if (meanwhile) {
                meanwhile();
            }
            ran = true;
        });
        QMetaObject::invokeMethod(action, &QAction::trigger, Qt::QueuedConnection);
        EXPECT_TRUE(platform::doEventsUntil([&] { return ran; }, 3 * ShowsWithin));
        QObject::disconnect(hold);
        return waitShown;
    }

    // A spot of the frame that the windows the tests open leave uncovered.
    QPoint frameCorner() { return {main().window()->width() - 20, main().window()->height() - 20}; }

    unsigned long waitPointer = 0;
};

} // namespace

TEST(BusyPointer, AStepThatHoldsTheProgramUpShowsTheWaitPointer)
{
    EXPECT_TRUE(testsupport::passesOnRealScreen("BusyPointerOnScreen.*"));
}

// Over the arrow, over the cross the program puts over every window, and over the I-beam of the
// text box under the pointer (a control's own pointer); Rename Chart Lists opens, or, already
// open, comes to the front.
TEST_F(BusyPointerOnScreen,
       TheWaitPointerShowsWhileAStepHoldsTheProgramAndThePointerBeforeComesBack)
{
    data::CLNames& w = data::CLNames::instance();
    struct Case
    {
        const char* before;
        std::function<void()> setUp;
    };
    const Case cases[] = {
        {"the arrow", [&] { input->point(main().window(), frameCorner()); }},
        {"the cross over every window",
         [&] {
             input->point(main().window(), frameCorner());
             platform::setScreenMousePointer(platform::PointerCross);
         }},
        {"a text box's I-beam",
         [&] {
             item("mnuRenameCL")->trigger();
             ASSERT_TRUE(w.isLoaded());
             testsupport::waitUntilOnScreen(w.window());
             input->point(w.Text1[1]);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        c.setUp();
        input->handled();
        const unsigned long before = settled();
        ASSERT_NE(before, waitPointer);

        EXPECT_TRUE(holdUpAfter("mnuRenameCL")) << "the step held the program with no wait pointer";
        EXPECT_TRUE(w.isLoaded());
        EXPECT_EQ(settled(), before);

        platform::setScreenMousePointer(platform::PointerDefault);
        w.unload();
        platform::doEvents();
    }
}

// The box a held-up step shows takes input while it is up: the wait pointer over the frame goes
// as the box's loop starts, the arrow shows there while the box is up, and stays after it.
TEST_F(BusyPointerOnScreen, ABoxShownByAHeldUpStepShowsTheNormalPointer)
{
    input->point(main().window(), frameCorner());
    input->handled();
    const unsigned long before = settled();
    ASSERT_NE(before, waitPointer);

    bool normalWithBoxUp = false;
    bool boxShown = false;
    platform::script().setActive(false);
    const bool waitShown = holdUpAfter("mnuRenameCL", [&] {
        // Looks at the screen from inside the box's loop until it shows the arrow over the frame,
        // then closes the box.
        const QDeadlineTimer deadline(ShowsWithin);
        QTimer look;
        QObject::connect(&look, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) {
                return;
            }
            boxShown = true;
            normalWithBoxUp = input->pointerShown() == before;
            if (normalWithBoxUp || deadline.hasExpired()) {
                box->button(QMessageBox::Ok)->click();
            }
        });
        look.start(10);
        platform::msgBox(QStringLiteral("Names loaded."));
    });
    platform::script().setActive(true);

    EXPECT_TRUE(waitShown) << "the step held the program with no wait pointer";
    EXPECT_TRUE(boxShown);
    EXPECT_TRUE(normalWithBoxUp) << "the box was up under the wait pointer";
    EXPECT_EQ(settled(), before);
    data::CLNames::instance().unload();
}

// A window shown while the program is held up (as a slow open shows its window before it has
// filled it) has the wait pointer over it as well.
TEST_F(BusyPointerOnScreen, AWindowShownWhileTheProgramIsHeldUpHasTheWaitPointerToo)
{
    input->point(main().window(), frameCorner());
    input->handled();
    bool waitOverWindow = false;
    const bool waitShown = holdUpAfter("mnuRenameCL", [&] {
        QWidget window;
        window.setWindowTitle(QStringLiteral("Shown while held up"));
        window.resize(240, 160);
        window.show();
        input->point(&window);
        waitOverWindow = comesToShow(waitPointer);
    });
    EXPECT_TRUE(waitShown) << "the step held the program with no wait pointer";
    EXPECT_TRUE(waitOverWindow) << "the window shown meanwhile had no wait pointer";
    data::CLNames::instance().unload();
}
