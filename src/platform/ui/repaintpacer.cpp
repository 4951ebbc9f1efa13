#include "platform/ui/repaintpacer.h"

#include "platform/ui/runtime.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>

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
    // A control whose text changed may ask its layout for room before it paints; then the
    // windows paint what was marked for repainting. Both come as posted events of their own
    // kinds, so nothing else waiting in the queue is delivered.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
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
