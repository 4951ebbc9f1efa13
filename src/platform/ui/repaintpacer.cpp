#include "platform/ui/repaintpacer.h"

#include "platform/ui/busyinput/jobinput.h"
#include "platform/ui/runtime.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPointer>
#include <QThread>
#include <QWidget>
#include <QWindow>

namespace platform {

namespace {

PaintClock& paintClock()
{
    static PaintClock clock;
    return clock;
}

qint64 steadyNow()
{
    static const QElapsedTimer started = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return started.elapsed();
}

} // namespace

void setPaintClock(PaintClock clock)
{
    paintClock() = std::move(clock);
}

qint64 paintClockNow()
{
    return paintClock() ? paintClock()() : steadyNow();
}

void paintPending()
{
    // What the window system needs to show the windows (a window just shown is painted once it
    // is mapped and exposed), the repaints marked since and the program's own posted work; the
    // user's input is judged against the screen as it stands and kept or dropped, and timers
    // wait, so nothing the user or a clock starts reaches the program.
    handlePendingJudgingInput();
}

RepaintPacer::RepaintPacer(std::function<void()> beforePaint, LetThrough letThrough)
    : beforePaint_(std::move(beforePaint)), letThrough_(letThrough), lastPaint_(paintClockNow())
{
}

bool RepaintPacer::step()
{
    if (paintClockNow() - lastPaint_ < FrameMs) {
        return false;
    }
    paintNow();
    return true;
}

void RepaintPacer::paintShown(const QWidget* window)
{
    const QPointer<QWindow> handle = window ? window->windowHandle() : nullptr;
    if (handle && handle->isVisible()) {
        const QDeadlineTimer deadline(ShownWaitMs);
        paintPending();
        while (handle && !handle->isExposed() && !deadline.hasExpired()) {
            QThread::msleep(1);
            paintPending();
        }
    }
    paintNow();
}

void RepaintPacer::paintNow()
{
    if (beforePaint_) {
        beforePaint_();
    }
    if (letThrough_ == LetThrough::AllEvents) {
        doEvents();
    } else {
        paintPending();
    }
    ++paints_;
    lastPaint_ = paintClockNow();
}

} // namespace platform
