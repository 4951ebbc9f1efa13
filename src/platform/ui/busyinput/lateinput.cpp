#include "platform/ui/busyinput/lateinput.h"

#include "platform/ui/busyinput/greyedscreen.h"
#include "platform/ui/busyinput/serverclock.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/private/qwindow_p.h>
#include <qpa/qwindowsysteminterface_p.h>

#include <optional>

namespace platform {

namespace {

using SystemEvent = QWindowSystemInterfacePrivate::WindowSystemEvent;

bool isUserInput(const SystemEvent& e)
{
    switch (e.type) {
    case QWindowSystemInterfacePrivate::Mouse:
    case QWindowSystemInterfacePrivate::Wheel:
    case QWindowSystemInterfacePrivate::Key:
    case QWindowSystemInterfacePrivate::Close:
        return true;
    default:
        return false;
    }
}

// When the user made a piece of the window system's input, by the server's clock; none where it
// carries no time.
std::optional<quint32> stampOf(SystemEvent& e)
{
    if (e.type == QWindowSystemInterfacePrivate::Close) {
        const QWindow* window = static_cast<QWindowSystemInterfacePrivate::CloseEvent&>(e).window;
        return window ? takeCloseRequestStamp(quint32(window->winId())) : std::nullopt;
    }
    const auto stamp = quint32(static_cast<QWindowSystemInterfacePrivate::UserEvent&>(e).timestamp);
    return stamp ? std::optional<quint32>(stamp) : std::nullopt;
}

// The window a piece of the window system's input goes to.
QPointer<QWindow>& windowOf(SystemEvent& e)
{
    if (e.type == QWindowSystemInterfacePrivate::Close) {
        return static_cast<QWindowSystemInterfacePrivate::CloseEvent&>(e).window;
    }
    return static_cast<QWindowSystemInterfacePrivate::UserEvent&>(e).window;
}

bool isModalWindow(const QWidget* w)
{
    return w->isWindow() && (w->isModal() || w->testAttribute(Qt::WA_ShowModal));
}

// Sees the window system's input before the toolkit hands it on (and before a modal box shuts
// the windows behind it out), and, from a job's start until the screen has shown its end, the
// boxes shown and the paints.
class LateInputWatch : public QObject, public QWindowSystemEventHandler
{
public:
    static LateInputWatch* instance()
    {
        // Where the window system has no clock there is no stamp to set beside a paint.
        static LateInputWatch* watch = [] {
            if (!qobject_cast<QApplication*>(QCoreApplication::instance()) || !serverTimeNow()) {
                return static_cast<LateInputWatch*>(nullptr);
            }
            auto* w = new LateInputWatch;
            QWindowSystemInterfacePrivate::installWindowSystemEventHandler(w);
            watchCloseRequests();
            return w;
        }();
        return watch;
    }

    void jobStarted()
    {
        // What came before the new job belongs to the one that ended, or to this one, whose
        // paints judge it: either way it is a job's.
        if (unshown_) {
            shown(serverTimeNow());
        }
        watchScreen(true);
    }

    void jobEnded(int depth) { unshownFrom(depth); }

    bool sendEvent(SystemEvent* e) override
    {
        if (!isUserInput(*e) || judgingAtJobPaint() || !madeBeforeShown(stampOf(*e))) {
            return QWindowSystemEventHandler::sendEvent(e);
        }
        judgeLate(*e);
        return true;
    }

protected:
    bool eventFilter(QObject* receiver, QEvent* e) override
    {
        if (!receiver->isWidgetType()) {
            return false;
        }
        auto* w = static_cast<QWidget*>(receiver);
        switch (e->type()) {
        case QEvent::Show:
            if (isModalWindow(w)) {
                boxShown(w);
            }
            break;
        case QEvent::Paint:
            if (unshown_ && (!box_ || w->window() == box_)) {
                shown(serverTimeNow());
            }
            break;
        case QEvent::Hide:
            // A box gone before it was painted was never seen.
            if (unshown_ && box_ && w == box_) {
                shown(serverTimeNow());
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    // The job has ended, or put up a box, at `depth` of handing on: from now until the screen
    // shows it, the input that comes was made before.
    void unshownFrom(int depth)
    {
        unshown_ = true;
        depth_ = depth;
        box_ = nullptr;
        greyed_ = GreyedScreen::now();
        // The window the keys went to: the box takes the keyboard as it is shown.
        keyWindow_ = QGuiApplication::focusWindow();
        watchScreen(true);
    }

    void boxShown(QWidget* box)
    {
        if (unshown_ ? box_ || handingOnDepth() != depth_ : !boxWouldBeTheJobs()) {
            return;
        }
        if (!unshown_) {
            unshownFrom(handingOnDepth());
        }
        box_ = box;
        lastBox_ = box;
    }

    // The screen has shown the job's end or its box, at the server's time `at`.
    void shown(std::optional<quint32> at)
    {
        unshown_ = false;
        box_ = nullptr;
        shownAt_ = at;
        if (!shownAt_) {
            ended();
        }
        watchScreen(anyJobUnderWay());
    }

    // Input stamped after the moment has come: what comes from now on was made after it too.
    void ended()
    {
        shownAt_.reset();
        lastBox_ = nullptr;
        greyed_.reset();
        keyWindow_ = nullptr;
    }

    // Whether input the user made at `stamp` (none: not known) was made before the screen
    // showed the job's end or its box.
    bool madeBeforeShown(std::optional<quint32> stamp)
    {
        if (unshown_) {
            return true;
        }
        if (!shownAt_ || !stamp) {
            return false;
        }
        if (stampedBy(*stamp, *shownAt_)) {
            return true;
        }
        ended();
        return false;
    }

    void judgeLate(SystemEvent& e)
    {
        QPointer<QWindow>& target = windowOf(e);
        if (e.type == QWindowSystemInterfacePrivate::Key && keyWindow_ && lastBox_ &&
            target == lastBox_->windowHandle()) {
            target = keyWindow_;
        }
        const QPointer<QWindow> window = target;
        // A menu the user opened keeps working as a menu does.
        if (!window || QApplication::activePopupWidget()) {
            QWindowSystemEventHandler::sendEvent(&e);
            return;
        }
        LateJudging late;
        late.greyed = greyed_ ? greyed_ : GreyedScreen::now();
        late.box = lastBox_;
        late.behindHandedOn = handingOnDepth() > depth_;
        // The box shuts the windows behind it out, and the toolkit would drop what was aimed at
        // them: for this one piece they take it, for the job's judging.
        QWindowPrivate::get(window)->blockedByModalWindow = false;
        judgeAsJobInput(late, [&e] { QGuiApplicationPrivate::processWindowSystemEvent(&e); });
        if (window) {
            QWindowPrivate::get(window)->blockedByModalWindow =
                QGuiApplicationPrivate::instance()->isWindowBlocked(window);
        }
    }

    void watchScreen(bool on)
    {
        if (on != watching_) {
            watching_ = on;
            if (on) {
                QCoreApplication::instance()->installEventFilter(this);
            } else {
                QCoreApplication::instance()->removeEventFilter(this);
            }
        }
    }

    bool watching_ = false;
    // The job has ended, or put up its box, and the screen has not shown it yet.
    bool unshown_ = false;
    // The depth of handing on at which the job ran: a box opened deeper, by input handed on, is
    // not the job's.
    int depth_ = 0;
    // The box the job put up, until it is on the screen.
    QPointer<QWidget> box_;
    // The job's last box, for as long as input made before it was on the screen may come.
    QPointer<QWidget> lastBox_;
    // The moment the screen showed the job's end or its box: input stamped by then that comes
    // later was made before too. None once input stamped after it has come.
    std::optional<quint32> shownAt_;
    // What the screen showed greyed at the job's end, or as the job put up its box.
    std::shared_ptr<const GreyedScreen> greyed_;
    QPointer<QWindow> keyWindow_;
};

} // namespace

void lateInputJobStarted()
{
    if (LateInputWatch* watch = LateInputWatch::instance()) {
        watch->jobStarted();
    }
}

void lateInputJobEnded(int depth)
{
    if (LateInputWatch* watch = LateInputWatch::instance()) {
        watch->jobEnded(depth);
    }
}

} // namespace platform
