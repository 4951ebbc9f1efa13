// What the user does while Lumo opens a window from the frame's menus and takes no input in,
// put through a real X server: a click made on the frame where a button of the opening window
// then stands does nothing there, while one made once the window is on the screen acts; keys
// typed at once after the key that opens a window go into it.
#include "data/current.h"
#include "dataeditors/chartlistutilities.h"
#include "dataeditors/entercode.h"
#include "onscreenfixture.h"
#include "support/eventwatch.h"

#include <X11/keysym.h>

using namespace lumotest;

namespace {

// As the widget named `name` is shown: in the middle of the handler that opens it, before the
// program takes any input in again.
testutil::OnceAt::Moment whenShown(const QString& name)
{
    return [name](QObject* watched, QEvent* event) {
        return event->type() == QEvent::Show && watched->objectName() == name;
    };
}

using OpensOnScreen = LumoStartedOnScreen;

} // namespace

TEST(InputDuringOpen, AClickMadeBeforeAWindowWasOnTheScreenNeverActsOnIt)
{
    EXPECT_TRUE(testsupport::passesOnRealScreen("OpensOnScreen.*"));
}

// Edit > Chart List Utilities over lists that the check would rewrite: a click made on the frame
// while the window opens, where "Check all lists" then stands, checks nothing; a click there once
// the window is on the screen checks every list.
TEST_F(OpensOnScreen, AClickWhereCheckAllListsAppearsDuringTheOpenChecksNothing)
{
    writeSample({QStringLiteral("ACM"), QStringLiteral("BRX"), QStringLiteral("CWL")});
    const QByteArray stale = staleListEntry();
    ASSERT_FALSE(stale.isEmpty());
    const QString lists = QStringLiteral("ABCDEFGHJK");
    const auto listPath = [](QChar letter) {
        return frame::folders().ChtDataPath + QStringLiteral("SubList%1.Dat").arg(letter);
    };
    for (QChar letter : lists) {
        writeBytes(listPath(letter), stale);
    }
    data::SubList2& w = data::SubList2::instance();
    QPoint clickedAt;
    {
        testutil::OnceAt duringTheOpen(whenShown(QStringLiteral("SubList2")), [&] {
            platform::CommandButton* check = w.Command2[0];
            ASSERT_NE(check, nullptr);
            clickedAt = check->mapToGlobal(check->rect().center());
            input->click(check);
            input->taken();
        });
        item("mnuListsUte")->trigger();
        ASSERT_TRUE(duringTheOpen.happened());
    }
    ASSERT_TRUE(w.isLoaded());
    input->handled();
    // The next click is made as a user makes it, on the window as the screen shows it.
    testsupport::waitUntilOnScreen(w.window());
    platform::CommandButton& check = *w.Command2[0];
    ASSERT_EQ(check.text(), "Check all lists");
    ASSERT_TRUE(check.rect().contains(check.mapFromGlobal(clickedAt)));
    for (QChar letter : lists) {
        EXPECT_EQ(readBytes(listPath(letter)), stale) << "list " << QString(letter).toStdString();
    }
    EXPECT_TRUE(platform::dialogLog().empty());

    input->click(&check);
    input->handled();
    for (QChar letter : lists) {
        EXPECT_NE(readBytes(listPath(letter)), stale) << "list " << QString(letter).toStdString();
    }
    w.unload();
}

// F4 (Data File) opens Code Selection: a code and Enter typed at once behind it, before the window
// is on the screen, land in its code box and choose that security.
TEST_F(OpensOnScreen, ACodeTypedAtOnceAfterF4LandsInCodeSelection)
{
    writeSample({QStringLiteral("ACM"), QStringLiteral("GLX")});
    data::EnterCode& codes = data::EnterCode::instance();
    codes.LastListIndex = 0;

    for (const unsigned long key : {XK_F4, XK_g, XK_l, XK_x, XK_Return}) {
        input->key(key);
    }
    input->taken();
    input->handled();
    EXPECT_EQ(data::current().CurCode, "GLX");
    ASSERT_TRUE(codes.isLoaded());
    EXPECT_EQ(codes.Label3->text(), "GLX.WDT");
    codes.unload();
}
