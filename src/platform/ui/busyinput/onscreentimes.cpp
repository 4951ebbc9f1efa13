#include "platform/ui/busyinput/onscreentimes.h"

#include "platform/ui/busyinput/paintedrows.h"
#include "platform/ui/busyinput/serverclock.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHash>
#include <QMouseEvent>
#include <QPointer>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>

#include <optional>

namespace platform {

namespace {

// A widget shown: on screen from its first paint after that.
struct Shown
{
    // Whether the entry still stands for the widget at its address.
    QPointer<QWidget> widget;
    std::optional<quint32> since;
};

class OnScreenWatch : public QObject
{
public:
    OnScreenWatch() { QCoreApplication::instance()->installEventFilter(this); }

    bool paintedSinceShown(const QWidget* w) const
    {
        const auto entry = shown_.constFind(w);
        return entry == shown_.cend() || entry->widget != w || entry->since.has_value();
    }

protected:
    bool eventFilter(QObject* receiver, QEvent* e) override;

private:
    void shown(QWidget* w);
    void painted(QWidget* w);
    bool madeBeforeOnScreen(QWidget* target, quint32 made) const;
    bool pointerInput(QWindow* window, QEvent* e);

    QHash<const QWidget*, Shown> shown_;
    // Entries whose widget has gone are swept once the table has doubled since the last sweep.
    qsizetype sweepAt_ = 256;
    // The server's time read at the first paint of a burst: the paints of one window's repaint
    // come one after another, and it serves them all.
    std::optional<quint32> burstTime_;
    // The buttons whose press was dropped, until their release; and those whose press before
    // the last one was, for a double-click made of the two.
    Qt::MouseButtons dropped_;
    Qt::MouseButtons droppedBefore_;
};

void OnScreenWatch::shown(QWidget* w)
{
    if (shown_.size() >= sweepAt_) {
        shown_.removeIf([](const auto& entry) { return entry.value().widget.isNull(); });
        sweepAt_ = std::max<qsizetype>(256, 2 * shown_.size());
    }
    shown_.insert(w, Shown{w, std::nullopt});
}

void OnScreenWatch::painted(QWidget* w)
{
    auto entry = shown_.find(w);
    if (entry == shown_.end() || entry->since || entry->widget != w) {
        return;
    }
    if (!burstTime_) {
        burstTime_ = serverTimeNow();
        if (!burstTime_) {
            // On the screen since a moment the program cannot tell: no click is held against it.
            shown_.erase(entry);
            return;
        }
    }
    entry->since = burstTime_;
    // A parent whose children cover it all gets no paint of its own: it is on screen with them.
    for (QWidget* up = w->isWindow() ? nullptr : w->parentWidget(); up;
         up = up->isWindow() ? nullptr : up->parentWidget()) {
        auto parent = shown_.find(up);
        if (parent != shown_.end() && parent->widget == up && !parent->since) {
            parent->since = burstTime_;
        }
    }
}

bool OnScreenWatch::madeBeforeOnScreen(QWidget* target, quint32 made) const
{
    for (QWidget* w = target; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
        const auto entry = shown_.constFind(w);
        if (entry != shown_.cend() && entry->widget == w &&
            (!entry->since || stampedBy(made, *entry->since))) {
            return true;
        }
    }
    return false;
}

// Whether `widget`, the viewport of a list or grid, no longer shows under `at` the row that the
// screen showed there when the window system stamped a click `made`.
bool rowGoneSince(QWidget* widget, QPoint at, quint32 made)
{
    const QAbstractItemView* view = viewOfViewport(widget);
    if (!view) {
        return false;
    }
    const std::optional<RowShown> shown = rowShownAt(*view, at, made);
    return shown && !shown->sameAs(rowShownNow(*view, at));
}

// Whether the pointer input `e` to `window` is to be dropped.
bool OnScreenWatch::pointerInput(QWindow* window, QEvent* e)
{
    const auto* pointer = static_cast<const QSinglePointEvent*>(e);
    const auto made = quint32(pointer->timestamp());
    switch (e->type()) {
    case QEvent::MouseButtonRelease: {
        const Qt::MouseButton button = pointer->button();
        const bool drop = dropped_.testFlag(button);
        dropped_.setFlag(button, false);
        return drop;
    }
    case QEvent::MouseMove:
        // A drag with a dropped button held.
        return (pointer->buttons() & dropped_) != 0;
    default:
        break;
    }
    QWidget* top = QWidget::find(window->winId());
    if (!top || made == 0) {
        return false;
    }
    const QPoint at = pointer->position().toPoint();
    QWidget* child = top->childAt(at);
    // Kept input handed on after a job had its row judged as the job kept it (jobinput.h).
    const bool before = madeBeforeOnScreen(child ? child : top, made) ||
                        (e->spontaneous() && e->type() != QEvent::Wheel &&
                         rowGoneSince(child, child ? child->mapFrom(top, at) : at, made));
    const Qt::MouseButton button = pointer->button();
    if (e->type() == QEvent::MouseButtonPress) {
        droppedBefore_.setFlag(button, dropped_.testFlag(button));
        dropped_.setFlag(button, before);
        return before;
    }
    if (e->type() == QEvent::MouseButtonDblClick) {
        // Comes after the second press of the two: half of it was dropped, so is it.
        return before || dropped_.testFlag(button) || droppedBefore_.testFlag(button);
    }
    return before;
}

bool OnScreenWatch::eventFilter(QObject* receiver, QEvent* e)
{
    const QEvent::Type type = e->type();
    if (type != QEvent::Paint) {
        burstTime_.reset();
    }
    switch (type) {
    case QEvent::Show:
        if (receiver->isWidgetType()) {
            shown(static_cast<QWidget*>(receiver));
        }
        return false;
    case QEvent::Hide:
        if (receiver->isWidgetType()) {
            shown_.remove(static_cast<QWidget*>(receiver));
        }
        return false;
    case QEvent::Paint:
        if (receiver->isWidgetType()) {
            painted(static_cast<QWidget*>(receiver));
        }
        return false;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
        return receiver->isWindowType() && pointerInput(static_cast<QWindow*>(receiver), e);
    default:
        return false;
    }
}

OnScreenWatch* running = nullptr;

} // namespace

void watchOnScreenTimes()
{
    static bool started = false;
    if (started || !qobject_cast<QApplication*>(QCoreApplication::instance())) {
        return;
    }
    started = true;
    // Without the window system's clock there is nothing to set a click's stamp beside.
    if (serverTimeNow()) {
        running = new OnScreenWatch;
    }
}

bool paintedSinceShown(const QWidget* widget)
{
    return !running || running->paintedSinceShown(widget);
}

} // namespace platform
