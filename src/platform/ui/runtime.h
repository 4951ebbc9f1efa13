// Run-time services of the windows layer: timers, letting events through, the screen pointer,
// the beep, the single-instance lock and ending the program.
//
// Tests observe what cannot be seen headless: the beep counter, the pointer state, the timer's
// armed state (ticks can be delivered by hand with Timer::tick), and the program's exit, which
// a test replaces so that endProgram() returns instead of ending the process.
#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>

namespace platform {

// Sounds the bell and counts it, so tests can see that a beep happened.
void beep();
int beepCount();
void resetBeepCount();

// A timer control. Interval in milliseconds; Interval 0 never fires; enabling it, or setting
// the interval while enabled, starts the count again. A tick is not delivered while the same
// timer's handler is still running (it let events through with doEvents). Enabled from the
// start, as the original's timers were unless the design said otherwise.
class Timer : public QObject
{
    Q_OBJECT
public:
    explicit Timer(QObject* parent, const QString& name = QString());

    int interval() const { return interval_; }
    // Raises 380 for a negative interval.
    void setInterval(int milliseconds);
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Whether a tick is due to come (enabled with an interval above 0).
    bool isArmed() const { return timer_.isActive(); }
    // Milliseconds until the next tick is due; -1 when not armed.
    int remainingTime() const { return timer_.remainingTime(); }

    std::function<void()> onTimer;

    // Delivers one tick as the event loop does when the interval has passed.
    void tick();

private:
    void restart();

    QTimer timer_;
    int interval_ = 0;
    bool enabled_ = true;
    bool inHandler_ = false;
};

// Processes the pending events once and returns. What the user does meanwhile can re-enter
// the program: guard handlers with ReentryGuard, and check with QPointer that a window still
// exists after the call.
void doEvents();

// Lets events through until `done` answers true or `timeoutMs` milliseconds have passed,
// sleeping between events rather than spinning (`done` is asked after each event, and at
// least every 50 ms). True when `done` was reached, false on the time-out. The same re-entry
// cautions as doEvents apply.
bool doEventsUntil(const std::function<bool()>& done, int timeoutMs);

// A flag a handler tests and sets so that it does not run again while it is letting events
// through:
//   static ReentryGuard busy;
//   ReentryGuard::Scope scope(busy);
//   if (!scope) return;
class ReentryGuard
{
public:
    bool busy() const { return busy_; }

    class Scope
    {
    public:
        explicit Scope(ReentryGuard& guard) : guard_(guard), entered_(!guard.busy_)
        {
            guard_.busy_ = true;
        }
        ~Scope()
        {
            if (entered_) {
                guard_.busy_ = false;
            }
        }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
        // False when the guard was already held: the handler should return at once.
        explicit operator bool() const { return entered_; }

    private:
        ReentryGuard& guard_;
        bool entered_;
    };

private:
    bool busy_ = false;
};

// The screen's mouse pointer: one state, not a stack; setting replaces it. 0 default,
// 1 arrow, 2 cross, 3 I-beam, 11 hourglass; other values show the arrow.
enum MousePointer {
    PointerDefault = 0,
    PointerArrow = 1,
    PointerCross = 2,
    PointerIBeam = 3,
    PointerHourglass = 11
};
void setScreenMousePointer(int pointer);
int screenMousePointer();

// True when another running copy of the program holds the lock "lumo.lock" in `folder`;
// otherwise takes the lock and holds it until the process ends. A lock left by a process that
// has died is taken over. A folder where no lock can be made counts as no other copy.
bool prevInstance(const QString& folder);

// Ends the program at once: runs the functions registered with atEndProgram (closing files,
// syncing the settings store), then exits with code 0. No window's close events run. Returns
// only when a test has replaced the exit with setProgramExit.
void endProgram();
void atEndProgram(std::function<void()> cleanup);
// Replaces the final exit (default: std::exit); an empty function restores the default.
void setProgramExit(std::function<void(int code)> exit);

} // namespace platform
