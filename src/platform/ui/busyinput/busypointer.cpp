#include "platform/ui/busyinput/busypointer.h"

#include "platform/ui/busyinput/xwaitpointer.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPlatformSurfaceEvent>
#include <QWindow>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {

namespace {

using Clock = std::chrono::steady_clock;

// While the wait pointer is up it is put on again this often: on the windows the held-up step
// shows meanwhile, and over a pointer the step sets itself on its way.
constexpr auto RenewEvery = std::chrono::milliseconds(100);
constexpr auto HeldUpAfter = std::chrono::milliseconds(BusyPointerAfterMs);

// A beat of the program's thread: when it last passed a loop, in nanoseconds of the steady
// clock shifted left by one, the low bit set while it waits at that loop for events.
constexpr std::uint64_t Waiting = 1;

Clock::time_point timeOf(std::uint64_t beat)
{
    return Clock::time_point(std::chrono::nanoseconds(beat >> 1));
}

std::uint64_t steadyNs()
{
    using std::chrono::nanoseconds;
    return std::uint64_t(
        std::chrono::duration_cast<nanoseconds>(Clock::now().time_since_epoch()).count());
}

bool watchable(const QWindow* window)
{
    return window && window->type() != Qt::ForeignWindow && window->type() != Qt::Desktop;
}

// The program's thread tells its passes (the event dispatcher's signals) and the end of each
// wait (the first event that the wait lets in); the watch's thread sleeps on them.
//
// The wait pointer is put up and given back under one lock, and the two threads meet on two
// flags written and read in opposite orders: the program's thread writes its beat, then reads
// whether the wait pointer is up; the watch writes that it is up, then reads the beat. One of
// them sees the other's write, whatever the timing: either the watch sees the thread back and
// puts nothing up, or the thread sees the wait pointer up and gives it back, once the watch's
// requests have gone to the window system (the lock), so that Qt's come after them.
class BusyWatch : public QObject
{
public:
    explicit BusyWatch(std::unique_ptr<XWaitPointer> pointer) : pointer_(std::move(pointer))
    {
        pass(false);
        const QList<QWindow*> windows = QGuiApplication::allWindows();
        for (QWindow* window : windows) {
            if (watchable(window) && window->handle()) {
                windows_.push_back(quint32(window->winId()));
            }
        }
        QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance(thread());
        // Both are told in this thread, so the handlers run at once.
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, [this] { pass(true); });
        connect(dispatcher, &QAbstractEventDispatcher::awake, this, [this] { pass(false); });
        QCoreApplication::instance()->installEventFilter(this);
        thread_ = std::thread([this] { watch(); });
    }

    ~BusyWatch() override
    {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }

    BusyWatch(const BusyWatch&) = delete;
    BusyWatch& operator=(const BusyWatch&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::PlatformSurface) {
            windowChanged(qobject_cast<QWindow*>(watched),
                          static_cast<QPlatformSurfaceEvent*>(event)->surfaceEventType());
        }
        // With the dispatcher Qt uses on Linux, the handlers of what ended a wait run before the
        // dispatcher tells that it is awake: the first event handed on is the end of the wait.
        if ((beat_.load(std::memory_order_relaxed) & Waiting) != 0) {
            pass(false);
        }
        return false;
    }

private:
    // ---- the program's thread ----

    void pass(bool waiting)
    {
        const std::uint64_t before = beat_.load(std::memory_order_relaxed);
        // Each beat differs from the last, so the watch tells a new pass from an old one.
        lastNs_ = std::max(steadyNs(), lastNs_ + 1);
        beat_.store((lastNs_ << 1) | (waiting ? Waiting : 0));
        if ((before & Waiting) != 0 && !waiting && parked_.load()) {
            const std::lock_guard<std::mutex> lock(mutex_);
            wake_.notify_one();
        }
        if (shown_.load()) {
            giveBack();
        }
    }

    void giveBack()
    {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            if (!shown_.load()) {
                return;
            }
            shown_.store(false);
        }
        wake_.notify_one();
        // Qt puts on every window what it has on show there: an override pushed and taken off
        // again applies the override below it, or else each window's own pointer.
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        QGuiApplication::restoreOverrideCursor();
    }

    void windowChanged(const QWindow* window, QPlatformSurfaceEvent::SurfaceEventType change)
    {
        if (!watchable(window)) {
            return;
        }
        const auto id = quint32(window->winId());
        const std::lock_guard<std::mutex> lock(mutex_);
        windows_.erase(std::remove(windows_.begin(), windows_.end(), id), windows_.end());
        if (change == QPlatformSurfaceEvent::SurfaceCreated) {
            windows_.push_back(id);
        }
    }

    // ---- the watch's thread ----

    void watch()
    {
        std::unique_lock<std::mutex> lock(mutex_);
        while (!stopping_) {
            const std::uint64_t beat = beat_.load();
            if ((beat & Waiting) != 0) {
                // Asleep until the thread leaves its wait: an idle program costs nothing.
                parked_.store(true);
                wake_.wait(lock, [&] { return stopping_ || beat_.load() != beat; });
                parked_.store(false);
                continue;
            }
            const Clock::time_point due = timeOf(beat) + HeldUpAfter;
            if (Clock::now() < due) {
                wake_.wait_until(lock, due, [&] { return stopping_; });
                continue;
            }
            if (!putUp(beat)) {
                continue;
            }
            while (!wake_.wait_for(lock, RenewEvery, [&] {
                return stopping_ || !shown_.load() || beat_.load() != beat;
            })) {
                pointer_->putOn(windows_);
            }
        }
    }

    // Puts the wait pointer up while the thread is still away since `beat`; false when it came
    // back meanwhile. Under the lock.
    bool putUp(std::uint64_t beat)
    {
        shown_.store(true);
        if (beat_.load() != beat) {
            shown_.store(false);
            return false;
        }
        pointer_->putOn(windows_);
        return true;
    }

    const std::unique_ptr<XWaitPointer> pointer_;
    std::atomic<std::uint64_t> beat_{0};
    // The program's thread's own copy of its last beat's time.
    std::uint64_t lastNs_ = 0;
    // The wait pointer is up (set by the watch, cleared by the program's thread, both under the
    // lock).
    std::atomic<bool> shown_{false};
    // The watch sleeps until the thread leaves its wait.
    std::atomic<bool> parked_{false};
    std::mutex mutex_;
    std::condition_variable wake_;
    // Under the lock: the watch is to end; the program's X windows.
    bool stopping_ = false;
    std::vector<quint32> windows_;
    std::thread thread_;
};

BusyWatch* running = nullptr;

void stopWatch()
{
    delete running;
    running = nullptr;
}

} // namespace

bool startBusyPointer()
{
    if (running || !qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        return running != nullptr;
    }
    std::unique_ptr<XWaitPointer> pointer = XWaitPointer::make();
    if (!pointer) {
        return false;
    }
    running = new BusyWatch(std::move(pointer));
    // Before the application closes its connection to the window system.
    qAddPostRoutine(&stopWatch);
    return true;
}

} // namespace platform
