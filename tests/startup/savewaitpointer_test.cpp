// A save that waits for another process's hold on the settings lock shows the wait pointer for as
// long as it waits, and the pointer that was on show comes back after it, as the X server shows
// them: Save of Rename Chart Lists, opened from the frame's menu, beside another process that
// holds the lock until the test sees the wait pointer on the screen and lets it go.
#include "dataeditors/clnames.h"
#include "onscreenfixture.h"
#include "platform/savelock.h"
#include "support/holdingchild.h"

#include <QGuiApplication>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

using namespace lumotest;

namespace {

class SaveWaitOnScreen : public LumoStartedOnScreen
{
protected:
    void TearDown() override
    {
        platform::setScreenMousePointer(platform::PointerDefault);
        LumoStartedOnScreen::TearDown();
    }

    // The pointer the screen shows once the program's requests so far have reached the server.
    unsigned long shownNow()
    {
        QGuiApplication::sync();
        return input->pointerShown();
    }
};

} // namespace

TEST(SaveWait, ASaveThatWaitsForALockHolderShowsTheWaitPointer)
{
    EXPECT_TRUE(testsupport::passesOnRealScreen("SaveWaitOnScreen.*"));
}

TEST_F(SaveWaitOnScreen, TheWaitPointerShowsWhileTheSaveWaitsAndThePointerBeforeComesBack)
{
    item("mnuRenameCL")->trigger();
    data::CLNames& w = data::CLNames::instance();
    ASSERT_TRUE(w.isLoaded());
    platform::doEvents();
    input->point(main().window(),
                 QPoint(main().window()->width() - 20, main().window()->height() - 20));
    input->handled();
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const unsigned long waitPointer = shownNow();
    QGuiApplication::restoreOverrideCursor();

    // The wait pointer over the arrow, and over the cross that a chart's drawing tools show.
    for (const int before : {platform::PointerDefault, platform::PointerCross}) {
        SCOPED_TRACE(before);
        platform::setScreenMousePointer(before);
        const unsigned long beforePointer = shownNow();
        ASSERT_NE(beforePointer, waitPointer);

        const QString folder = platform::userSettingsDir();
        QDir().mkpath(folder);
        testsupport::HoldingChild holder([&] {
            static std::unique_ptr<platform::SaveLock> held;
            held = std::make_unique<platform::SaveLock>(folder);
            return held->held() ? 'y' : 'n';
        });
        ASSERT_EQ(holder.answer(), 'y');
        // Another connection to the server looks at the pointer while the save waits, and lets
        // the holder go once the wait pointer shows.
        std::atomic<bool> saved = false;
        std::atomic<bool> waitShown = false;
        std::thread watcher([&] {
            testsupport::RealInput screen;
            while (!saved) {
                if (screen.pointerShown() == waitPointer) {
                    waitShown = true;
                    holder.letGo();
                    return;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        });
        w.Text1[1]->setText(QStringLiteral("Bond Funds %1").arg(before));
        w.Command1[0]->press();
        saved = true;
        watcher.join();
        EXPECT_TRUE(waitShown) << "the save waited with no wait pointer";
        EXPECT_EQ(userValue(QStringLiteral("SubListB")),
                  QStringLiteral("Bond Funds %1").arg(before));
        EXPECT_EQ(shownNow(), beforePointer);
        EXPECT_EQ(platform::screenMousePointer(), before);
        item("mnuRenameCL")->trigger();
        platform::doEvents();
    }
    w.unload();
}
