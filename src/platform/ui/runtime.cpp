#include "platform/ui/runtime.h"

#include <QGuiApplication>

#include "platform/errors.h"
#include "platform/paths.h"
#include "platform/ui/busyinput/jobinput.h"
#include "platform/ui/formruntime.h"
#include "platform/ui/forms.h"

#include <QApplication>
#include <QCursor>
#include <QDeadlineTimer>
#include <QLockFile>
#include <QThread>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

namespace platform {

namespace {
int beeps = 0;
}

void beep()
{
    ++beeps;
    QApplication::beep();
}

int beepCount()
{
    return beeps;
}

void resetBeepCount()
{
    beeps = 0;
}

// ---- Timer ------------------------------------------------------------------------------------

Timer::Timer(QObject* parent, const QString& name) : QObject(parent)
{
    if (!name.isEmpty()) {
        setObjectName(name);
    }
    connect(&timer_, &QTimer::timeout, this, &Timer::tick);
}

void Timer::setInterval(int milliseconds)
{
    if (milliseconds < 0) {
        raiseError(380);
    }
    interval_ = milliseconds;
    restart();
}

void Timer::setEnabled(bool enabled)
{
    if (enabled == enabled_) {
        return;
    }
    enabled_ = enabled;
    restart();
}

void Timer::restart()
{
    timer_.stop();
    if (enabled_ && interval_ > 0) {
        timer_.start(interval_);
    }
}

void Timer::tick()
{
    if (!enabled_ || interval_ <= 0 || inHandler_ || !onTimer) {
        return;
    }
    QPointer<Timer> guard = this;
    inHandler_ = true;
    Form::dispatchFor(this, onTimer);
    if (guard) {
        inHandler_ = false;
    }
}

// ---- events, pointer --------------------------------------------------------------------------

void doEvents()
{
    // What the user did while a job painted comes first, as it came first.
    deliverKeptInput();
    QCoreApplication::processEvents();
    runPendingActivation();
}

bool doEventsUntil(const std::function<bool()>& done, int timeoutMs)
{
    const QDeadlineTimer deadline(std::max(timeoutMs, 0));
    // The wait wakes now and then even when nothing else happens, so that a condition set by
    // another program is seen and the deadline is kept.
    QTimer wake;
    wake.start(std::clamp(timeoutMs, 0, 50));
    deliverKeptInput();
    while (!done()) {
        if (deadline.hasExpired()) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        runPendingActivation();
    }
    return true;
}

namespace {
int pointerState = PointerDefault;
}

void setScreenMousePointer(int pointer)
{
    pointerState = pointer;
    // A tool without windows (the sample writer runs the imports) has no pointer to show.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        return;
    }
    while (QApplication::overrideCursor()) {
        QApplication::restoreOverrideCursor();
    }
    switch (pointer) {
    case PointerDefault:
        return;
    case PointerCross:
        QApplication::setOverrideCursor(Qt::CrossCursor);
        return;
    case PointerIBeam:
        QApplication::setOverrideCursor(Qt::IBeamCursor);
        return;
    case PointerHourglass:
        QApplication::setOverrideCursor(Qt::WaitCursor);
        return;
    default:
        QApplication::setOverrideCursor(Qt::ArrowCursor);
        return;
    }
}

int screenMousePointer()
{
    return pointerState;
}

void showSaveLockWait(bool waiting)
{
    // The pointer belongs to the program's own thread; a tool without windows has none.
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!app || QThread::currentThread() != app->thread()) {
        return;
    }
    // Over whatever pointer is on show, which comes back as it was: nothing else runs while the
    // save waits. The window system takes the change at once, though no event is handled.
    if (waiting) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    } else {
        QGuiApplication::restoreOverrideCursor();
    }
}

// ---- single instance --------------------------------------------------------------------------

bool prevInstance(const QString& folder)
{
    static std::vector<std::unique_ptr<QLockFile>> held;
    auto lock = std::make_unique<QLockFile>(joinPath(folder, QStringLiteral("lumo.lock")));
    // A copy may run for days: only a dead owner makes the lock stale, never its age.
    lock->setStaleLockTime(0);
    if (lock->tryLock(0)) {
        held.push_back(std::move(lock));
        return false;
    }
    return lock->error() == QLockFile::LockFailedError;
}

// ---- ending -----------------------------------------------------------------------------------

namespace {

std::vector<std::function<void()>>& cleanups()
{
    static std::vector<std::function<void()>> list;
    return list;
}

std::function<void(int)>& programExit()
{
    static std::function<void(int)> exit;
    return exit;
}

} // namespace

void atEndProgram(std::function<void()> cleanup)
{
    cleanups().push_back(std::move(cleanup));
}

void setProgramExit(std::function<void(int code)> exit)
{
    programExit() = std::move(exit);
}

void runEndProgramCleanups()
{
    for (const auto& cleanup : cleanups()) {
        cleanup();
    }
}

void endProgram()
{
    runEndProgramCleanups();
    if (programExit()) {
        programExit()(0);
        return;
    }
    std::exit(0);
}

} // namespace platform
