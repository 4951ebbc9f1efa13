// Closing the chart list utilities while "Check all lists" re-links the lists, opened from the
// frame's menu, with the close made through a real X server: by the window's Close, by its close
// box, and by the window manager's close of the frame (Alt+F4); and closes asked for while the
// name file's save re-links them. The check lets the user's doing through between two lists: the
// window's Close reaches the program in the middle of the check and stops it after the list in
// hand, as the progress window's Cancel does, and the window closes once the check has stopped;
// a close box and the frame's close wait for the check's end. The windows and the frame's menus
// stay as they were until then.
#include "data/current.h"
#include "dataeditors/chartlistutilities.h"
#include "dataeditors/nameform.h"
#include "frame/taskbox.h"
#include "frame/taskcancel.h"
#include "onscreenfixture.h"
#include "platform/ui/menus.h"

#include <QMdiSubWindow>

using namespace lumotest;

namespace {

const QString Lists = QStringLiteral("ABCDEFGHJK");

// What the program showed at one moment of the check.
struct Seen
{
    QString list; // the list being checked
    bool windowLoaded = false;
    bool menusEnabled = false;
    int exits = 0;
};

class ChartListCheckOnScreen : public LumoOnScreen
{
protected:
    void SetUp() override
    {
        LumoOnScreen::SetUp();
        if (IsSkipped()) {
            return;
        }
        startActive();
        writeSample({QStringLiteral("ACM"), QStringLiteral("BRX"), QStringLiteral("CWL")});
        stale = staleListEntry();
        ASSERT_FALSE(stale.isEmpty());
        for (QChar letter : Lists) {
            writeBytes(listPath(letter), stale);
        }
    }
    static QString listPath(QChar letter)
    {
        return frame::folders().ChtDataPath + QStringLiteral("SubList%1.Dat").arg(letter);
    }

    // Whether any of the frame's menus that a window at work disables is enabled.
    bool menusEnabled()
    {
        if (!main().isLoaded()) {
            return false;
        }
        for (const char* name : {"mnuFile", "mnuData", "mnTools"}) {
            if (item(name)->isEnabled()) {
                return true;
            }
        }
        return false;
    }

    Seen seenNow()
    {
        return {data::current().ListFile, data::SubList2::instance().isLoaded(), menusEnabled(),
                exits};
    }

    // Runs "Check all lists" from the window opened through the frame's menu; `close` is what
    // the user does at the check's first paced unit of work (the first list). What the program
    // showed at each paint of the check from then on, and as the check's progress window went,
    // is in `during`.
    void checkAllListsClosingWith(const std::function<void(data::SubList2&)>& close)
    {
        item("mnuListsUte")->trigger();
        data::SubList2& w = data::SubList2::instance();
        ASSERT_TRUE(w.isLoaded());
        testsupport::waitUntilOnScreen(w.window());
        ASSERT_FALSE(menusEnabled());
        meanwhile(
            [&] {
                close(w);
                // The check's last step: its progress window goes.
                QObject::connect(frame::TaskBox::instance().window(), &QObject::destroyed,
                                 [&] { during.push_back(seenNow()); });
            },
            [&] { during.push_back(seenNow()); });
        w.Command2[0]->press();
        afterTheJob();
    }

    // A and B were checked (the check first lets the user's doing through after B), the rest
    // were not reached, and nothing closed while the check went on.
    void expectStoppedAfterB()
    {
        EXPECT_TRUE(frame::TaskCancel());
        for (QChar letter : Lists) {
            SCOPED_TRACE(QString(letter).toStdString());
            const bool checked = letter == 'A' || letter == 'B';
            EXPECT_EQ(readBytes(listPath(letter))[0] == 1, checked);
            if (!checked) {
                EXPECT_EQ(readBytes(listPath(letter)), stale);
            }
        }
        expectNothingClosedMeanwhile();
    }

    // Every list was checked, and nothing closed while the check went on.
    void expectCheckedThrough()
    {
        EXPECT_FALSE(frame::TaskCancel());
        for (QChar letter : Lists) {
            SCOPED_TRACE(QString(letter).toStdString());
            EXPECT_EQ(readBytes(listPath(letter))[0], 1);
        }
        expectNothingClosedMeanwhile();
    }

    void expectNothingClosedMeanwhile()
    {
        ASSERT_FALSE(during.empty()) << "the check's end was not seen";
        for (const Seen& seen : during) {
            SCOPED_TRACE(seen.list.toStdString());
            EXPECT_TRUE(seen.windowLoaded) << "the window closed in the middle of the check";
            EXPECT_FALSE(seen.menusEnabled) << "the menus came back in the middle of the check";
            EXPECT_EQ(seen.exits, 0) << "the program ended in the middle of the check";
        }
    }

    QByteArray stale;
    std::vector<Seen> during;
};

} // namespace

TEST(ChartListCheck, AClosedWindowStopsTheCheckAndClosesOnceItHasStopped)
{
    EXPECT_TRUE(testsupport::passesOnRealScreen("ChartListCheckOnScreen.*"));
}

// The window's Close stops the check after the list in hand; its close box waits for the check's
// end, as a close asked for during any job does. Either way the window closes only once the
// check has stopped, and then the frame's menus come back.
TEST_F(ChartListCheckOnScreen, TheWindowsCloseAndCloseBox)
{
    struct Case
    {
        const char* name;
        std::function<void(data::SubList2&)> close;
        bool stops;
    };
    const std::vector<Case> cases = {
        {"Close", [this](data::SubList2& w) { input->click(w.Command2[3]); }, true},
        {"close box",
         [this](data::SubList2& w) {
             auto* sub = qobject_cast<QMdiSubWindow*>(w.window());
             ASSERT_NE(sub, nullptr);
             input->click(sub, closeBox(sub));
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        during.clear();
        for (QChar letter : Lists) {
            writeBytes(listPath(letter), stale);
        }
        checkAllListsClosingWith(c.close);
        if (c.stops) {
            expectStoppedAfterB();
        } else {
            expectCheckedThrough();
        }
        EXPECT_FALSE(data::SubList2::instance().isLoaded());
        EXPECT_TRUE(menusEnabled());
        EXPECT_TRUE(main().isLoaded());
        EXPECT_EQ(exits, 0);
    }
}

// The window manager's close of the frame (Alt+F4) waits for the check's end, as it waits for
// any job's: every list is re-linked, nothing closes in the middle of the check, and then the
// program ends.
TEST_F(ChartListCheckOnScreen, TheFramesClose)
{
    checkAllListsClosingWith([this](data::SubList2&) { input->askToClose(main().window()); });
    expectCheckedThrough();
    EXPECT_FALSE(data::SubList2::instance().isLoaded());
    EXPECT_FALSE(main().isLoaded());
    EXPECT_EQ(exits, 1);
}

// The name file window's save re-links the chart lists too, letting the user's doing through
// between two of them: a close of that window (its close box) or of the frame (Alt+F4) asked for
// meanwhile waits for the save's end rather than taking the window away from under it.
TEST_F(ChartListCheckOnScreen, ClosesAskedForDuringTheNameFilesSave)
{
    struct Case
    {
        const char* name;
        std::function<void(data::NameForm&)> close;
        bool programEnds;
    };
    const std::vector<Case> cases = {
        {"the window's close box",
         [this](data::NameForm& w) {
             auto* sub = qobject_cast<QMdiSubWindow*>(w.window());
             ASSERT_NE(sub, nullptr);
             input->click(sub, closeBox(sub));
         },
         false},
        {"the frame's close", [this](data::NameForm&) { input->askToClose(main().window()); },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (QChar letter : Lists) {
            writeBytes(listPath(letter), stale);
        }
        item("mnuViewNames")->trigger();
        data::NameForm& w = data::NameForm::instance();
        ASSERT_TRUE(w.isLoaded());
        testsupport::waitUntilOnScreen(w.window());
        QAction* save = platform::findMenu(w, QStringLiteral("nmSave"));
        ASSERT_NE(save, nullptr);
        int exitsDuring = 0;
        meanwhile([&] { c.close(w); },
                  [&] {
                      EXPECT_TRUE(w.isLoaded()) << "the window closed in the middle of the save";
                      exitsDuring = std::max(exitsDuring, exits);
                  });
        save->trigger();
        afterTheJob();
        for (QChar letter : Lists) {
            SCOPED_TRACE(QString(letter).toStdString());
            EXPECT_EQ(readBytes(listPath(letter))[0], 1);
        }
        EXPECT_EQ(exitsDuring, 0) << "the program ended in the middle of the save";
        EXPECT_FALSE(w.isLoaded());
        EXPECT_EQ(main().isLoaded(), !c.programEnds);
        EXPECT_EQ(exits, c.programEnds ? 1 : 0);
    }
}

// "Check all lists" is greyed while the check runs: a click on it then starts no second check,
// then or later, and the window stays open.
TEST_F(ChartListCheckOnScreen, ACheckIsNotStartedAgainDuringTheCheck)
{
    checkAllListsClosingWith([this](data::SubList2& w) { input->click(w.Command2[0]); });
    EXPECT_FALSE(frame::TaskCancel());
    for (QChar letter : Lists) {
        SCOPED_TRACE(QString(letter).toStdString());
        EXPECT_EQ(readBytes(listPath(letter))[0], 1);
    }
    // The lists were checked once, in their order: a second check would start again at A.
    ASSERT_FALSE(during.empty());
    for (std::size_t i = 1; i < during.size(); ++i) {
        EXPECT_GE(during[i].list, during[i - 1].list) << "the lists were checked again";
    }
    data::SubList2& w = data::SubList2::instance();
    EXPECT_TRUE(w.isLoaded());
    EXPECT_TRUE(w.Command2[0]->isEnabled());
    EXPECT_FALSE(menusEnabled());
    w.unload();
    EXPECT_TRUE(menusEnabled());
}
