// Paced repaints of a long run: a paint only once a frame's time has passed, read from a clock
// the test drives; at each paint the waiting repaints and a window just shown, no timer; and a
// window just shown painted once it is on the screen.
#include "platform/ui/repaintpacer.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QThread>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

using namespace platform;

namespace {

// Counts the paints a widget receives.
class Watched : public QLabel
{
public:
    int paints = 0;

protected:
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::Paint) {
            ++paints;
        }
        return QLabel::event(e);
    }
};

class PacerTest : public ::testing::Test
{
protected:
    PacerTest()
    {
        setPaintClock([this] { return now; });
        label.resize(200, 30);
        label.show();
        QCoreApplication::processEvents();
        label.paints = 0;
    }
    ~PacerTest() override { setPaintClock({}); }

    qint64 now = 1000;
    Watched label;
};

} // namespace

TEST_F(PacerTest, PaintsOnceAFramesTimeHasPassedAndAlwaysWhenAsked)
{
    QStringList seen;
    RepaintPacer pacer([&] { seen << label.text(); });
    // Units of work a quarter of a frame apart: a paint at the fourth unit, then every fourth.
    for (int unit = 1; unit <= 12; ++unit) {
        label.setText(QString::number(unit));
        now += RepaintPacer::FrameMs / 4;
        EXPECT_EQ(pacer.step(), unit % 4 == 0) << unit;
    }
    EXPECT_EQ(seen, (QStringList{"4", "8", "12"}));
    EXPECT_EQ(label.paints, 3);
    // The last state is painted however little time has passed since the last paint.
    label.setText(QStringLiteral("13"));
    pacer.paintNow();
    EXPECT_EQ(pacer.paints(), 4);
    EXPECT_EQ(label.paints, 4);
    EXPECT_EQ(seen.back(), "13");
    // Nothing changed: nothing to paint, though the pacer counts its turn.
    now += RepaintPacer::FrameMs;
    EXPECT_TRUE(pacer.step());
    EXPECT_EQ(label.paints, 4);
}

TEST_F(PacerTest, APaintShowsANewWindowAndLetsTimersWaitUnlessAskedForEverything)
{
    for (const RepaintPacer::LetThrough what :
         {RepaintPacer::LetThrough::Repaints, RepaintPacer::LetThrough::AllEvents}) {
        const bool all = what == RepaintPacer::LetThrough::AllEvents;
        SCOPED_TRACE(all);
        RepaintPacer pacer({}, what);
        // A timer that is due, as a clock's tick would be during a long run.
        bool timerFired = false;
        QTimer::singleShot(1, [&] { timerFired = true; });
        QThread::msleep(5);
        // A window shown by the run (a progress window) is painted once the window system has
        // shown it.
        Watched shown;
        shown.setText(QStringLiteral("Checking Data - WAIT"));
        shown.show();
        label.paints = 0;
        label.setText(all ? QStringLiteral("everything") : QStringLiteral("repaints"));

        pacer.paintNow();
        EXPECT_EQ(label.paints, 1);
        EXPECT_GE(shown.paints, 1);
        EXPECT_EQ(timerFired, all);

        // What was held back comes once the run has handed back to the event loop.
        QCoreApplication::processEvents();
        EXPECT_TRUE(timerFired);
    }
}

TEST_F(PacerTest, AWindowJustShownIsPaintedOnceItIsOnTheScreen)
{
    RepaintPacer pacer;
    Watched shown;
    shown.setText(QStringLiteral("SORTING NAME FILE  -  WAIT"));
    shown.show();
    pacer.paintShown(&shown);
    EXPECT_TRUE(shown.windowHandle()->isExposed());
    EXPECT_GE(shown.paints, 1);
    EXPECT_EQ(pacer.paints(), 1);
    // A window that is not on show is not waited for; what waits is painted all the same.
    Watched hidden;
    label.setText(QStringLiteral("changed"));
    label.paints = 0;
    pacer.paintShown(&hidden);
    EXPECT_EQ(hidden.paints, 0);
    EXPECT_EQ(label.paints, 1);
    EXPECT_EQ(pacer.paints(), 2);
}
