#include "support/realscreen.h"

#include "support/testchild.h"
#include "support/testutil.h"

#include "platform/ui/busyinput/jobinput.h"
#include "platform/ui/busyinput/onscreentimes.h"
#include "platform/ui/busyinput/serverclock.h"
#include "platform/ui/repaintpacer.h"
#include "platform/ui/runtime.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QThread>
#include <QWidget>
#include <qpa/qwindowsysteminterface.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <iostream>

// The X headers come last: they name macros (None, Bool, KeyPress) that Qt's names would meet.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xfixes.h>
#include <X11/keysym.h>
#include <xcb/xcb.h>

extern char** environ;

namespace testsupport {

namespace {

constexpr char ChildVariable[] = "LUMO_TEST_REAL_SCREEN";

// An Xvfb server for as long as the object lives; its display name, or empty when it did not
// start.
class VirtualScreen
{
public:
    explicit VirtualScreen(QSize size)
    {
        int ready[2];
        if (::pipe2(ready, O_CLOEXEC) != 0) {
            return;
        }
        // The server writes its display number on descriptor 3 once it takes clients.
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, ready[1], 3);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        const QByteArray screen =
            QByteArray::number(size.width()) + 'x' + QByteArray::number(size.height()) + "x24";
        const char* argv[] = {"Xvfb",        "-displayfd", "3",   "-screen",  "0",
                              screen.data(), "-nolisten",  "tcp", "-noreset", nullptr};
        const int spawned =
            ::posix_spawnp(&pid_, "Xvfb", &actions, nullptr, const_cast<char**>(argv), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(ready[1]);
        if (spawned != 0) {
            pid_ = 0;
            ::close(ready[0]);
            return;
        }
        QByteArray number;
        pollfd wait{ready[0], POLLIN, 0};
        // A loaded machine may take its time; a server that never answers is a failure.
        const QDeadlineTimer deadline(60000);
        while (!number.endsWith('\n') && !deadline.hasExpired()) {
            if (::poll(&wait, 1, int(std::max<qint64>(deadline.remainingTime(), 1))) <= 0) {
                continue;
            }
            char c;
            if (::read(ready[0], &c, 1) != 1) {
                break;
            }
            number += c;
        }
        ::close(ready[0]);
        if (number.endsWith('\n')) {
            display_ = QStringLiteral(":") + QString::fromLatin1(number.trimmed());
        }
    }
    ~VirtualScreen()
    {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            int status = 0;
            ::waitpid(pid_, &status, 0);
        }
    }
    VirtualScreen(const VirtualScreen&) = delete;
    VirtualScreen& operator=(const VirtualScreen&) = delete;

    const QString& display() const { return display_; }

private:
    pid_t pid_ = 0;
    QString display_;
};

Display* x(void* display)
{
    return static_cast<Display*>(display);
}

// Sees the notice of a change of the mark property come in from the window system.
class MarkWatch : public QAbstractNativeEventFilter
{
public:
    explicit MarkWatch(unsigned long mark) : mark_(mark)
    {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~MarkWatch() override { QCoreApplication::instance()->removeNativeEventFilter(this); }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (type == "xcb_generic_event_t") {
            const auto* event = static_cast<const xcb_generic_event_t*>(message);
            if ((event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY &&
                static_cast<const xcb_property_notify_event_t*>(message)->atom == mark_) {
                seen = true;
            }
        }
        return false;
    }

    bool seen = false;

private:
    unsigned long mark_;
};

// A window of this program that the server knows.
unsigned long someWindow()
{
    if (QWidget* active = QApplication::activeWindow()) {
        return active->winId();
    }
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget* w : windows) {
        if (w->isVisible()) {
            return w->winId();
        }
    }
    return 0;
}

} // namespace

bool passesOnRealScreen(const char* filter, QSize size)
{
    const VirtualScreen screen(size);
    if (screen.display().isEmpty()) {
        ADD_FAILURE() << "Xvfb did not start";
        return false;
    }
    QTemporaryDir outputFolder;
    const QString output = outputFolder.filePath(QStringLiteral("output.txt"));
    // On the X platform Qt reaches for the session's message bus, whose library keeps a buffer
    // it never frees: under the leak checker that is no fault of ours.
    const QString suppressions = outputFolder.filePath(QStringLiteral("leaks.supp"));
    testutil::writeBytes(suppressions, "leak:libdbus-1.so\n");
    QString leakOptions = qEnvironmentVariable("LSAN_OPTIONS");
    if (!leakOptions.isEmpty()) {
        leakOptions += QLatin1Char(':');
    }
    leakOptions += QStringLiteral("suppressions=") + suppressions;
    bool passed = false;
    {
        testutil::EnvOverride platform("QT_QPA_PLATFORM", QStringLiteral("xcb"));
        testutil::EnvOverride display("DISPLAY", screen.display());
        testutil::EnvOverride child(ChildVariable, QStringLiteral("1"));
        testutil::EnvOverride leaks("LSAN_OPTIONS", leakOptions);
        // A pointer of the theme that moves (the wait pointer turns) is a new pointer to the
        // server at each of its frames: shown still, one shape is one number (pointerShown).
        testutil::EnvOverride still("XCURSOR_ANIM", QStringLiteral("0"));
        TestChild run(filter, ChildNotices::Given, output);
        passed = run.passed();
    }
    if (!passed) {
        QFile text(output);
        text.open(QIODevice::ReadOnly);
        std::cout << "The run on the screen " << screen.display().toStdString() << ":\n"
                  << text.readAll().toStdString() << std::endl;
    }
    return passed;
}

bool onRealScreen()
{
    return qEnvironmentVariableIsSet(ChildVariable) &&
           QGuiApplication::platformName() == QLatin1String("xcb");
}

void waitUntilOnScreen(const QWidget* window)
{
    // A control wholly covered by others is never painted, nor clicked.
    const auto onScreen = [](const QWidget* w) {
        return !w->isVisible() || w->visibleRegion().isEmpty() || platform::paintedSinceShown(w);
    };
    const auto allOnScreen = [&] {
        const QList<QWidget*> controls = window->findChildren<QWidget*>();
        return window->isVisible() && onScreen(window) &&
               std::all_of(controls.cbegin(), controls.cend(), onScreen);
    };
    EXPECT_TRUE(platform::doEventsUntil(allOnScreen, 60000))
        << window->objectName().toStdString() << " never came on the screen";
}

RealInput::RealInput()
{
    display_ = XOpenDisplay(nullptr);
    if (!display_) {
        ADD_FAILURE() << "no connection to the X server";
        return;
    }
    mark_ = XInternAtom(x(display_), "LUMO_TEST_INPUT_MARK", False);
}

RealInput::~RealInput()
{
    if (display_) {
        XCloseDisplay(x(display_));
    }
}

void RealInput::point(const QWidget* widget, std::optional<QPoint> at)
{
    if (!display_) {
        return;
    }
    const QPoint global = widget->mapToGlobal(at.value_or(widget->rect().center()));
    XTestFakeMotionEvent(x(display_), -1, global.x(), global.y(), CurrentTime);
    XFlush(x(display_));
}

void RealInput::pastThisMillisecond()
{
    // The server's clock counts whole milliseconds, and the program cannot tell a click or key
    // stamped in the millisecond a window was painted (or a job's end shown) from one made
    // before it: a user's comes later. The program's paints so far were read from the clock at
    // this reading or before.
    const std::optional<quint32> now = platform::serverTimeNow();
    while (now && platform::serverTimeNow() == now) {
        QThread::usleep(100);
    }
}

void RealInput::click(const QWidget* widget, std::optional<QPoint> at, int times)
{
    if (!display_) {
        return;
    }
    point(widget, at);
    pastThisMillisecond();
    for (int i = 0; i < times; ++i) {
        XTestFakeButtonEvent(x(display_), 1, True, CurrentTime);
        XTestFakeButtonEvent(x(display_), 1, False, CurrentTime);
    }
    XFlush(x(display_));
}

void RealInput::turnWheel(const QWidget* widget, std::optional<QPoint> at)
{
    if (!display_) {
        return;
    }
    point(widget, at);
    pastThisMillisecond();
    // The wheel is buttons 4 (away) and 5 (towards) to the X server.
    XTestFakeButtonEvent(x(display_), 5, True, CurrentTime);
    XTestFakeButtonEvent(x(display_), 5, False, CurrentTime);
    XFlush(x(display_));
}

void RealInput::key(unsigned long keysym, bool alt)
{
    keyHolding(keysym, alt ? XK_Alt_L : 0);
}

void RealInput::shiftKey(unsigned long keysym)
{
    keyHolding(keysym, XK_Shift_L);
}

void RealInput::keyHolding(unsigned long keysym, unsigned long held)
{
    if (!display_) {
        return;
    }
    const KeyCode heldCode = held != 0 ? XKeysymToKeycode(x(display_), held) : 0;
    const KeyCode code = XKeysymToKeycode(x(display_), keysym);
    pastThisMillisecond();
    if (heldCode != 0) {
        XTestFakeKeyEvent(x(display_), heldCode, True, CurrentTime);
    }
    XTestFakeKeyEvent(x(display_), code, True, CurrentTime);
    XTestFakeKeyEvent(x(display_), code, False, CurrentTime);
    if (heldCode != 0) {
        XTestFakeKeyEvent(x(display_), heldCode, False, CurrentTime);
    }
    XFlush(x(display_));
}

void RealInput::askToClose(const QWidget* window)
{
    if (!display_) {
        return;
    }
    XEvent message{};
    message.xclient.type = ClientMessage;
    message.xclient.window = window->winId();
    message.xclient.message_type = XInternAtom(x(display_), "WM_PROTOCOLS", False);
    message.xclient.format = 32;
    message.xclient.data.l[0] = long(XInternAtom(x(display_), "WM_DELETE_WINDOW", False));
    // Stamped with the time the user asked, as a window manager stamps it.
    message.xclient.data.l[1] = long(platform::serverTimeNow().value_or(CurrentTime));
    XSendEvent(x(display_), window->winId(), False, NoEventMask, &message);
    XFlush(x(display_));
}

unsigned long RealInput::pointerShown()
{
    if (!display_) {
        return 0;
    }
    XFixesCursorImage* image = XFixesGetCursorImage(x(display_));
    if (!image) {
        ADD_FAILURE() << "the server shows no pointer";
        return 0;
    }
    const unsigned long serial = image->cursor_serial;
    XFree(image);
    return serial;
}

void RealInput::taken()
{
    if (display_) {
        XSync(x(display_), False);
    }
}

void RealInput::arrived()
{
    awaitMark(true);
}

void RealInput::handled()
{
    awaitMark(false);
}

void RealInput::awaitMark(bool asAJob)
{
    if (!display_) {
        return;
    }
    const unsigned long window = someWindow();
    if (window == 0) {
        ADD_FAILURE() << "no window to mark";
        return;
    }
    // The server has taken the input once it answers; a change of a property of one of our
    // windows, made after it, has its notice come in behind it.
    XSync(x(display_), False);
    MarkWatch watch(mark_);
    const long serial = long(++marks_);
    XChangeProperty(x(display_), window, mark_, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&serial), 1);
    XSync(x(display_), False);
    // The program looks at its events here, as a job does at its paints or as it does once free,
    // until the notice has come in: what came before it has been looked at then too. Once free,
    // it hands on what a job kept at a later pass of its loop (a timer of no interval, armed as
    // the job ends or the box that held the input up goes), so that is waited for as well: a
    // click kept at the job's paints, or made in its last moment and judged only after it.
    // The window system's input that came before the notice may still wait, turned into the
    // toolkit's events but not yet handed to the windows, when the notice has been seen.
    const auto done = [&] {
        return watch.seen && QWindowSystemInterface::windowSystemEventsQueued() == 0 &&
               (asAJob || platform::keptInputCount() == 0);
    };
    const QDeadlineTimer deadline(60000);
    while (!done() && !deadline.hasExpired()) {
        if (asAJob) {
            platform::paintPending();
        } else {
            QCoreApplication::processEvents();
        }
        if (!done()) {
            QThread::msleep(1);
        }
    }
    EXPECT_TRUE(watch.seen) << "the input never reached the program";
    if (!asAJob) {
        EXPECT_EQ(platform::keptInputCount(), 0) << "input kept during a job was never handed on";
    }
}

} // namespace testsupport
