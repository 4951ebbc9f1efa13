// Clicks made while the program takes no input in (a handler at work: a window opening over large
// files), put through a real X server, which stamps them as it makes them: once the program looks
// at them, one made before the control or window under it was on the screen does nothing, one on
// what was on the screen all along acts.
#include "jobscreen.h"

#include "platform/ui/busyinput/serverclock.h"

#include <X11/keysym.h>

using namespace platform;
using namespace jobscreen;

inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace {

// A window of its own over the frame, with a button.
class OtherWindow : public Form
{
public:
    OtherWindow() : Form(QStringLiteral("OtherWindow"), Kind::TopLevel) {}
    QPointer<CommandButton> Command1;

protected:
    void build() override
    {
        move(2400, 2400, 4000, 2000);
        Command1 = new CommandButton(widget(), QStringLiteral("Command1"));
        Command1->setText(QStringLiteral("Other"));
        Command1->place(240, 240, 3000, 900);
        Command1->onClick = [] { acted() << QStringLiteral("OtherWindow"); };
    }
};

class ClicksOnScreen : public JobInputOnScreen
{
protected:
    void TearDown() override
    {
        other.unload();
        JobInputOnScreen::TearDown();
    }

    // A handler's work in two halves, `before` and `after`, with what the user does between them
    // made by the server meanwhile; what acted once the program has taken it in.
    QStringList whileBusy(const std::function<void()>& before, const std::function<void()>& user,
                          const std::function<void()>& after)
    {
        acted().clear();
        if (before) {
            before();
        }
        user();
        input->taken();
        if (after) {
            after();
        }
        input->handled();
        return acted();
    }

    // A window that a handler shows: the server maps it at once, though the program does not
    // paint it before it takes events in again.
    void showOther()
    {
        other.show();
        serverTimeNow();
    }

    OtherWindow other;
};

} // namespace

TEST(OnScreenTimes, AClickMadeBeforeTheControlUnderItWasOnTheScreenDoesNothing)
{
    EXPECT_TRUE(testsupport::passesOnRealScreen("ClicksOnScreen.*"));
}

TEST_F(ClicksOnScreen, AClickActsOnlyOnWhatWasOnTheScreenWhenItWasMade)
{
    ASSERT_EQ(window.Command4->geometry(), window.Command3->geometry());
    const auto putCommand4InPlace = [this] {
        window.Command3->setVisible(false);
        window.Command4->setVisible(true);
    };
    struct Case
    {
        const char* name;
        std::function<void()> before;
        std::function<void()> user;
        std::function<void()> after;
        QStringList acts;
    };
    const std::vector<Case> cases = {
        {"a button put where the click was made",
         {},
         [this] { input->click(window.Command3); },
         putCommand4InPlace,
         {}},
        {"a button shown, the click made before its first paint",
         putCommand4InPlace,
         [this] { input->click(window.Command4); },
         {},
         {}},
        {"a double-click on a button put there",
         {},
         [this] { input->click(window.Command3, std::nullopt, 2); },
         putCommand4InPlace,
         {}},
        {"a window shown over the place, the click made before its first paint",
         [this] { showOther(); },
         [this] { input->click(other.Command1); },
         {},
         {}},
        {"a button on the screen all along",
         {},
         [this] { input->click(window.Command3); },
         [this] { showOther(); },
         {"Command3"}},
        {"a window on the screen all along",
         [this] {
             showOther();
             testsupport::waitUntilOnScreen(other.window());
         },
         [this] { input->click(other.Command1); },
         {},
         {"OtherWindow"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(whileBusy(c.before, c.user, c.after), c.acts) << acted().join(", ").toStdString();
        other.unload();
        window.Command4->setVisible(false);
        window.Command3->setVisible(true);
        // A click elsewhere parts each case's clicks from the next's.
        input->click(window.Text1);
        input->handled();
    }
}

// The wheel turned over a list: a list shown meanwhile does not move; one on the screen all
// along does.
TEST_F(ClicksOnScreen, TheWheelTurnedOverAListShownMeanwhileDoesNotMoveIt)
{
    ListBox& list = *window.List1;
    for (int i = 0; i < 60; ++i) {
        list.addItem(QStringLiteral("QW%1.WDT").arg(i, 2, 10, QLatin1Char('0')));
    }
    for (const bool shownMeanwhile : {true, false}) {
        SCOPED_TRACE(shownMeanwhile ? "shown meanwhile" : "on the screen all along");
        list.setTopIndex(0);
        if (shownMeanwhile) {
            list.setVisible(false);
        }
        doEvents();
        whileBusy([&] { list.setVisible(true); }, [&] { input->turnWheel(list.viewport()); }, {});
        EXPECT_EQ(list.topIndex() > 0, !shownMeanwhile) << list.topIndex();
    }
}

// A click on a row of a list that the handler moves before the program looks at the click acts
// only where the row the screen showed under the pointer stands there still: never on a row the
// handler put there.
TEST_F(ClicksOnScreen, AClickOnARowActsOnlyWhereTheRowTheScreenShowedStandsStill)
{
    ListBox& list = *window.List1;
    const auto row = [](int i) {
        return QStringLiteral("QM%1.WDT").arg(i, 2, 10, QLatin1Char('0'));
    };
    struct Case
    {
        const char* name;
        std::function<void()> move;
        QStringList acts;
    };
    const std::vector<Case> cases = {
        {"the rows stay put", [] {}, {"List1 " + row(2)}},
        {"scrolled on", [&] { list.setTopIndex(20); }, {}},
        {"a row put in above", [&] { list.addItem(QStringLiteral("QA00.WDT"), 0); }, {}},
        {"the rows above taken out",
         [&] {
             list.removeEach({0, 1});
         },
         {}},
        {"its text changed", [&] { list.setList(2, QStringLiteral("QZ99.WDT")); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        list.clear();
        for (int i = 0; i < 40; ++i) {
            list.addItem(row(i));
        }
        list.setTopIndex(0);
        doEvents();
        const QPoint at = list.visualItemRect(list.item(2)).center();
        EXPECT_EQ(whileBusy(
                      {}, [&] { input->click(list.viewport(), at); }, c.move),
                  c.acts)
            << acted().join(", ").toStdString();
        // A click elsewhere parts each case's clicks from the next's.
        input->click(window.Text1);
        input->handled();
    }
}
