/*
 * Checks the UI runtime helpers. It covers when the Timer control is armed (interval, enabled, a
 * tick during its own handler, its lifetime with its form) and how doEvents and doEventsUntil run
 * the Qt event loop. It also covers ReentryGuard's one-at-a-time scope, the screen pointer kept as
 * a single application override cursor, and prevInstance's lock file per folder.
 */
#include "platform/errors.h"
#include "platform/ui/forms.h"
#include "platform/ui/runtime.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTimer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace platform;

namespace {

// A window with a timer, as a splash or notice window has.
class Ticking : public Form
{
public:
    Ticking() : Form(QStringLiteral("Ticking"), Kind::TopLevel) {}
    // A QPointer, so it reads null once the form's widgets are destroyed on unload.
    QPointer<Timer> Timer1;
    int ticks = 0;

protected:
    void build() override
    {
        Timer1 = new Timer(widget(), QStringLiteral("Timer1"));
        Timer1->setInterval(500);
        Timer1->onTimer = [this] { Timer1_Timer(); };
    }

private:
    void Timer1_Timer()
    {
        ++ticks;
        Timer1->tick(); // a tick due while the handler lets events through is not delivered
    }
};

} // namespace

TEST(Timer, IntervalZeroNeverFiresAndDisabledTimersDoNotCount)
{
    QObject owner;
    Timer timer(&owner, QStringLiteral("Timer2"));
    int ticks = 0;
    timer.onTimer = [&] { ++ticks; };

    EXPECT_TRUE(timer.enabled());
    // Enabled yet not armed while the interval is 0.
    EXPECT_FALSE(timer.isArmed()); // interval 0
    timer.tick();
    EXPECT_EQ(ticks, 0);

    timer.setInterval(3000);
    EXPECT_TRUE(timer.isArmed());
    timer.setEnabled(false);
    EXPECT_FALSE(timer.isArmed());
    timer.tick();
    EXPECT_EQ(ticks, 0);

    timer.setEnabled(true);
    timer.tick();
    EXPECT_EQ(ticks, 1);
    timer.setInterval(0);
    EXPECT_FALSE(timer.isArmed());
    // A negative interval throws.
    EXPECT_THROW(timer.setInterval(-1), RuntimeError);
}

TEST(Timer, ChangingTheIntervalStartsTheCountAgain)
{
    Timer timer(nullptr);
    timer.setInterval(60000);
    timer.setInterval(1000);
    EXPECT_TRUE(timer.isArmed());
    // The count started again with the new interval rather than going on with the old one.
    EXPECT_LT(timer.remainingTime(), 2000);
    timer.setEnabled(false);
    // A disabled timer reports -1, as QTimer does for an inactive timer.
    EXPECT_EQ(timer.remainingTime(), -1);
}

TEST(Timer, ATickIsNotDeliveredWhileItsHandlerRunsAndStopsWithItsForm)
{
    Ticking form;
    form.load();
    QPointer<Timer> timer = form.Timer1;
    // The handler ticks again while running; the count stays 1.
    timer->tick();
    EXPECT_EQ(form.ticks, 1);
    EXPECT_TRUE(timer->isArmed());

    form.unload();
    // Unloading destroys the form's timer.
    EXPECT_TRUE(timer.isNull());
}

TEST(Runtime, DoEventsRunsWhatIsPending)
{
    bool ran = false;
    // A queued call runs only once events are processed.
    QMetaObject::invokeMethod(
        qApp, [&] { ran = true; }, Qt::QueuedConnection);
    EXPECT_FALSE(ran);
    doEvents();
    EXPECT_TRUE(ran);
}

TEST(Runtime, DoEventsUntilEndsWhenDoneOrAtTheTimeOut)
{
    bool done = false;
    QTimer::singleShot(20, [&done] { done = true; });
    EXPECT_TRUE(doEventsUntil([&done] { return done; }, 5000));

    QElapsedTimer clock;
    clock.start();
    // With a condition never met, it returns false, and not before the 120 ms.
    EXPECT_FALSE(doEventsUntil([] { return false; }, 120));
    EXPECT_GE(clock.elapsed(), 120);

    // A condition that no event announces is still seen.
    int asked = 0;
    EXPECT_TRUE(doEventsUntil([&asked] { return ++asked > 3; }, 5000));
}

TEST(Runtime, ReentryGuardLetsOneHandlerInAtATime)
{
    ReentryGuard guard;
    int entered = 0;
    std::function<void(int)> handler = [&](int depth) {
        // The scope tests false while the guard is already held, so the nested call returns at
        // once.
        ReentryGuard::Scope scope(guard);
        if (!scope) {
            return;
        }
        ++entered;
        if (depth == 0) {
            handler(1); // what doEvents could start meanwhile
        }
    };
    handler(0);
    EXPECT_EQ(entered, 1);
    // The guard is released when the outer scope ends, so the next call enters again.
    EXPECT_FALSE(guard.busy());
    handler(0);
    EXPECT_EQ(entered, 2);
}

TEST(Runtime, ScreenPointerIsOneStateNotAStack)
{
    EXPECT_EQ(screenMousePointer(), PointerDefault);
    setScreenMousePointer(PointerHourglass);
    // PointerHourglass has the value 11.
    EXPECT_EQ(screenMousePointer(), 11);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    setScreenMousePointer(PointerCross);
    // Setting the same pointer twice needs no second reset: one PointerDefault clears the
    // override.
    setScreenMousePointer(PointerCross);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::CrossCursor);
    setScreenMousePointer(PointerDefault);
    EXPECT_EQ(screenMousePointer(), 0);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(Runtime, PrevInstanceSeesALockHeldInTheSameFolder)
{
    // Locks are held until the process ends: the folders must stay until then too.
    static QTemporaryDir base;
    static int run = 0;
    // The run number keeps folders distinct if the test is repeated in one process, since earlier
    // locks are still held.
    ++run;
    const QString first = QStringLiteral("%1/first%2").arg(base.path()).arg(run);
    const QString second = QStringLiteral("%1/second%2").arg(base.path()).arg(run);
    QDir().mkpath(first);
    QDir().mkpath(second);

    EXPECT_FALSE(prevInstance(first));
    EXPECT_TRUE(QFile::exists(QDir(first).filePath("lumo.lock")));
    // The lock taken by the first call is seen in the same folder.
    EXPECT_TRUE(prevInstance(first));
    EXPECT_FALSE(prevInstance(second));
    // A folder that does not exist gives false.
    EXPECT_FALSE(prevInstance(first + "/missing/folder"));
}
