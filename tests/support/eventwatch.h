// Watching what a widget receives: a function runs at each event of one type, for as long as
// the watch lives, and the event goes on as it would have. And a clock's tick that is due
// before a long run starts.
#pragma once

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
        if (watched == watched_ && event->type() == type_) {
            seen_();
        }
        return false;
    }

private:
    QPointer<QObject> watched_;
    QEvent::Type type_;
    std::function<void()> seen_;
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
