// Watching what a widget receives: a function runs at each event of one type, for as long as
// the watch lives, and the event goes on as it would have.
#pragma once

#include <QEvent>
#include <QObject>
#include <QPointer>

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

} // namespace testutil
