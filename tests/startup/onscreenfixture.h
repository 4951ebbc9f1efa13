// Lumo started on a screen of the test's own (support/realscreen.h), for the tests of what the
// user does through the window system while Lumo works: input put through the X server as a
// user's comes, at a moment of a job the test chooses. Such a test skips itself unless it runs
// as the child of passesOnRealScreen().
#pragma once

#include "data/records.h"
#include "lumofixture.h"
#include "platform/ui/busyinput/jobinput.h"
#include "platform/ui/repaintpacer.h"
#include "support/realscreen.h"

#include <QMdiSubWindow>
#include <QStyle>
#include <QStyleOptionTitleBar>

#include <functional>
#include <optional>

namespace lumotest {

class LumoOnScreen : public LumoTest
{
protected:
    void SetUp() override
    {
        LumoTest::SetUp();
        if (!testsupport::onRealScreen()) {
            GTEST_SKIP() << "runs on a screen of its own";
        }
        input.emplace();
    }
    void TearDown() override
    {
        platform::setPaintClock({});
        LumoTest::TearDown();
    }

    // Starts Lumo, `settings` added to its installation's settings, and waits until its frame is
    // the active window, as the user finds it.
    void startActive(const QByteArray& settings = QByteArray())
    {
        installed(settings);
        start();
        main().window()->activateWindow();
        platform::doEventsUntil([this] { return QApplication::activeWindow() == main().window(); },
                                20000);
        testsupport::waitUntilOnScreen(main().window());
    }

    // What the user does at the next job's first paced unit of work, once it runs with its
    // buttons and menus greyed: every paint after it comes at once, so the job looks at what the
    // user did at its next unit. `eachPaintAfter`, when given, runs at each of the job's paints
    // from then on.
    void meanwhile(std::function<void()> act, std::function<void()> eachPaintAfter = {})
    {
        injected = false;
        platform::setPaintClock([this, act, eachPaintAfter, reads = 0, now = qint64(0)]() mutable {
            now += platform::RepaintPacer::FrameMs + 1;
            if (++reads == 3) {
                act();
                input->arrived();
                injected = true;
            } else if (reads > 3 && eachPaintAfter) {
                eachPaintAfter();
            }
            return now;
        });
    }

    // What the user does at the `reading`-th reading of the paint clock in the next job. The job
    // paints at each of its first `paintedReadings` readings (every unit of work then finds a
    // frame's time passed) and at none after them until its last paint at its end, so that it
    // may go on through units of work after its last paint before the user acts. The program is
    // held while the user acts; with `lookedAtOnce` the job then looks at what the user did at
    // once, as at a paint, else that reaches the program only afterwards.
    void atPaintClockReading(int reading, int paintedReadings, bool lookedAtOnce,
                             std::function<void()> act)
    {
        injected = false;
        platform::setPaintClock([this, act, reading, paintedReadings, lookedAtOnce, reads = 0,
                                 now = qint64(0)]() mutable {
            if (++reads <= paintedReadings) {
                now += platform::RepaintPacer::FrameMs + 1;
            }
            if (reads == reading) {
                act();
                if (lookedAtOnce) {
                    input->arrived();
                } else {
                    input->taken();
                }
                injected = true;
            }
            return now;
        });
    }

    // The event loop once the job's handler has returned, until what the user did has been
    // handled and what the job kept of it handed on.
    void afterTheJob()
    {
        platform::setPaintClock({});
        EXPECT_TRUE(injected) << "the job ended before the user did anything";
        input->handled();
        EXPECT_EQ(platform::keptInputCount(), 0);
    }

    // A chart list entry that names the data folder's first security by the second's record
    // number: stale, so that the chart lists' check rewrites every list that holds it.
    static QByteArray staleListEntry()
    {
        const std::vector<data::NameRecord> names = data::readAllRecords<data::NameRecord>(
            frame::folders().ChtDataPath + data::NamesFileName);
        EXPECT_GE(names.size(), 2u);
        return names.size() < 2 ? QByteArray() : data::ChartListRecord{2, names[0].Code}.encode();
    }

    // The middle of the close button of an MDI child's title bar.
    static QPoint closeBox(QMdiSubWindow* sub)
    {
        QStyleOptionTitleBar title;
        title.initFrom(sub);
        title.subControls = QStyle::SC_All;
        title.titleBarFlags = sub->windowFlags();
        title.titleBarState = sub->windowState();
        const int frameWidth =
            sub->style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, sub);
        const int height = sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, &title, sub);
        title.rect = QRect(frameWidth, frameWidth, sub->width() - 2 * frameWidth, height);
        return sub->style()
            ->subControlRect(QStyle::CC_TitleBar, &title, QStyle::SC_TitleBarCloseButton, sub)
            .center();
    }

    // Made once the test is known to run on its screen.
    std::optional<testsupport::RealInput> input;
    // Whether the user did what meanwhile() was given.
    bool injected = false;
};

// Lumo started on its screen for each test, its frame the active window (startActive).
class LumoStartedOnScreen : public LumoOnScreen
{
protected:
    void SetUp() override
    {
        LumoOnScreen::SetUp();
        if (!IsSkipped()) {
            startActive();
        }
    }
};

} // namespace lumotest
