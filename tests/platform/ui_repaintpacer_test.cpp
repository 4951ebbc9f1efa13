// Paced repaints of a long run: a paint only once a frame's time has passed, read from a clock
// the test drives; the waiting repaints and nothing else done at each paint.
#include "platform/ui/repaintpacer.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>

#include <gtest/gtest.h>

using namespace platform;

namespace {

// Counts the paints and the keys a widget receives.
class Watched : public QLabel
{
public:
    int paints = 0;
    int keys = 0;

protected:
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::Paint) {
            ++paints;
        } else if (e->type() == QEvent::KeyPress) {
            ++keys;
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
    // Units of work 10 ms apart: a paint at the fourth unit (40 ms), then every fourth.
    for (int unit = 1; unit <= 12; ++unit) {
        label.setText(QString::number(unit));
        now += 10;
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
    now += 100;
    EXPECT_TRUE(pacer.step());
    EXPECT_EQ(label.paints, 4);
}

TEST_F(PacerTest, APaintLetsThroughTheRepaintsOnlyUnlessAskedForEverything)
{
    for (const RepaintPacer::LetThrough what :
         {RepaintPacer::LetThrough::Repaints, RepaintPacer::LetThrough::AllEvents}) {
        const bool all = what == RepaintPacer::LetThrough::AllEvents;
        SCOPED_TRACE(all);
        RepaintPacer pacer({}, what);
        bool queuedCallRan = false;
        bool timerFired = false;
        QMetaObject::invokeMethod(
            qApp, [&] { queuedCallRan = true; }, Qt::QueuedConnection);
        QTimer::singleShot(0, [&] { timerFired = true; });
        QCoreApplication::postEvent(&label,
                                    new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier));
        label.paints = 0;
        label.keys = 0;
        label.setText(all ? QStringLiteral("everything") : QStringLiteral("repaints"));

        pacer.paintNow();
        EXPECT_EQ(label.paints, 1);
        EXPECT_EQ(queuedCallRan, all);
        EXPECT_EQ(timerFired, all);
        EXPECT_EQ(label.keys, all ? 1 : 0);

        // What was held back comes once the run has handed back to the event loop.
        QCoreApplication::processEvents();
        EXPECT_TRUE(queuedCallRan);
        EXPECT_TRUE(timerFired);
        EXPECT_EQ(label.keys, 1);
    }
}
