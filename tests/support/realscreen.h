// A screen of the X window system for the tests whose fault lies in how input reaches the
// program: an Xvfb server of the test's own, this test program started again on it with Qt's X
// platform, and, in that child, clicks and keys put through the X server as a user's come in
// (its XTEST extension), queued by the window system like a user's, not events sent to a widget.
//
//   TEST(Jobs, AClickOnAGreyedButtonDoesNothing)
//   {
//       EXPECT_TRUE(testsupport::passesOnRealScreen("JobsOnScreen.*"));
//   }
//   TEST(JobsOnScreen, AClickOnAGreyedButtonDoesNothing)
//   {
//       if (!testsupport::onRealScreen()) GTEST_SKIP();
//       testsupport::RealInput input;
//       input.click(button);
//       input.arrived();
//       ...
//   }
#pragma once

#include <QPoint>
#include <QSize>

#include <optional>

class QWidget;

namespace testsupport {

// Runs the tests of this program that match `filter` in a child process on a screen of its own
// of `size` (an Xvfb server that lives as long as the child). True when the child ran and all its
// tests passed; its output is printed when it did not.
bool passesOnRealScreen(const char* filter, QSize size = QSize(1024, 768));

// Whether this process is such a child: the tests it is to run skip themselves otherwise.
bool onRealScreen();

// Waits until every control on show in `window` has been painted since it was shown, as a user
// sees it before clicking: a click made before a window was on the screen never acts on it.
void waitUntilOnScreen(const QWidget* window);

// Input put through the X server.
class RealInput
{
public:
    RealInput();
    ~RealInput();
    RealInput(const RealInput&) = delete;
    RealInput& operator=(const RealInput&) = delete;

    // Moves the pointer to `at` in `widget` (its middle when not given) and clicks the left
    // button there; `times` 2 clicks twice in a row, as a double-click.
    void click(const QWidget* widget, std::optional<QPoint> at = std::nullopt, int times = 1);
    // Moves the pointer to `at` in `widget` (its middle when not given) and turns the wheel
    // one notch towards the user there.
    void turnWheel(const QWidget* widget, std::optional<QPoint> at = std::nullopt);
    // Presses and lets go of the key of the X key symbol `keysym` (XK_F2, XK_Return, XK_f from
    // <X11/keysym.h>), with Alt held down when asked.
    void key(unsigned long keysym, bool alt = false);
    // The same with Shift held down, as Shift+Down or Shift+End stretches a list's selection.
    void shiftKey(unsigned long keysym);
    // Moves the pointer to `at` in `widget` (its middle when not given), clicking nothing.
    void point(const QWidget* widget, std::optional<QPoint> at = std::nullopt);
    // Asks the window `window` to close, as a window manager does for Alt+F4 or the title bar's
    // close button (its WM_DELETE_WINDOW message, stamped with the server's time now).
    void askToClose(const QWidget* window);
    // The pointer the screen shows now, by the server's number of it: one shape of the program's
    // has one number, however often it is shown.
    unsigned long pointerShown();
    // Waits until the server has made what was put through so far into input, stamped with its
    // time, without this program looking at its events: input the user makes while the program
    // is busy and takes none in.
    void taken();
    // Waits until what was put through so far has reached this program, looking at the
    // program's events meanwhile as a long job does at its paints (platform::paintPending), so
    // that the job has seen it all.
    void arrived();
    // Waits until what was put through so far has reached this program and been handled, as the
    // program handles input once it takes it in again after a handler or a job: what a job kept
    // of it (or of what came before) has been handed on too, and a box or another job that a
    // piece handed on opens or starts has run its course. Input made in a job's last moment
    // reaches the program only after the job: called after the job, this waits for that too.
    // Not for the inside of a job, which hands on nothing: arrived() is.
    void handled();

private:
    void awaitMark(bool asAJob);
    // Presses and lets go of the key of `keysym` with the key of `held` (0 none) held down.
    void keyHolding(unsigned long keysym, unsigned long held);
    // Waits until the server's clock has moved on from the millisecond it reads now.
    void pastThisMillisecond();

    void* display_ = nullptr;
    unsigned long mark_ = 0;
    unsigned long marks_ = 0;
};

// The user's answer to the next message box the program shows for real (the dialog script
// switched off): a click on its button `button` (a QMessageBox::StandardButton) through the X
// server once the box is on the screen, as a user answers a box a job shows at its end or in
// its middle. The box's own loop runs meanwhile, as it does for a user.
class AnswerNextBox
{
public:
    AnswerNextBox(RealInput& input, int button);
    ~AnswerNextBox();
    AnswerNextBox(const AnswerNextBox&) = delete;
    AnswerNextBox& operator=(const AnswerNextBox&) = delete;

    // Whether the click was put through.
    bool answered() const;

private:
    class Watch;
    Watch* watch_;
};

} // namespace testsupport
