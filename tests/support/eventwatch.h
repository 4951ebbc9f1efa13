// Watching what a widget receives: a function runs at each event of one type, for as long as
// the watch lives, and the event goes on as it would have; the widget may also be one that does
// not exist yet, chosen as the events come (a window a run opens). What the user does at one
// moment of a run, once. And a clock's tick that is due before a long run starts.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QThread>
#include <QTimer>

#include <functional>

namespace testutil {

class EventWatch : public QObject
{
public:
    EventWatch(QObject* watched, QEvent::Type type, std::function<void()> seen)
        : watched_(watched), type_(type), seen_(std::move(seen))
    {
        watched_->installEventFilter(this);
    }
    // Events of `type` to whatever object `which` takes, among all of the application's.
    EventWatch(std::function<bool(const QObject*)> which, QEvent::Type type,
               std::function<void()> seen)
        : watched_(QCoreApplication::instance()), which_(std::move(which)), type_(type),
          seen_(std::move(seen))
    {
        watched_->installEventFilter(this);
    }
    ~EventWatch() override
    {
        if (watched_) {
            watched_->removeEventFilter(this);
        }
    }
    EventWatch(const EventWatch&) = delete;
    EventWatch& operator=(const EventWatch&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == type_ && (which_ ? which_(watched) : watched == watched_)) {
            seen_();
        }
        return false;
    }

private:
    QPointer<QObject> watched_;
    std::function<bool(const QObject*)> which_;
    QEvent::Type type_;
    std::function<void()> seen_;
};

// Runs `act` once, the first time `moment` picks an event among all of the application's: the
// program is held there meanwhile, as a loaded machine holds it, and takes in what `act` did only
// afterwards.
class OnceAt : public QObject
{
public:
    using Moment = std::function<bool(QObject*, QEvent*)>;

    OnceAt(Moment moment, std::function<void()> act)
        : moment_(std::move(moment)), act_(std::move(act))
    {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~OnceAt() override { QCoreApplication::instance()->removeEventFilter(this); }
    OnceAt(const OnceAt&) = delete;
    OnceAt& operator=(const OnceAt&) = delete;

    bool happened() const { return happened_; }

protected:
    bool eventFilter(QObject* receiver, QEvent* e) override
    {
        if (!happened_ && moment_(receiver, e)) {
            happened_ = true;
            act_();
        }
        return false;
    }

private:
    Moment moment_;
    std::function<void()> act_;
    bool happened_ = false;
};

// A clock's tick due before a long run starts (a timer of a millisecond, waited past), as the
// chart window's automatic display or a notice that closes itself would be: whether it came, and
// whether `busy` held when it did. The timer is the object's, so a tick that never came cannot
// fire into a later test.
class DueTick
{
public:
    explicit DueTick(std::function<bool()> busy)
    {
        QTimer::singleShot(1, &owner_, [this, busy = std::move(busy)] {
            came_ = true;
            cameWhileBusy_ = busy();
        });
        QThread::msleep(5);
    }

    bool came() const { return came_; }
    bool cameWhileBusy() const { return cameWhileBusy_; }

private:
    QObject owner_;
    bool came_ = false;
    bool cameWhileBusy_ = false;
};

} // namespace testutil
