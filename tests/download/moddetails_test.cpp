/*
 * Tests the ModDetails window, which edits the download service, the download folder, the internet
 * file format and the volume divisor. Each test writes a settings file under the test root, opens
 * the single window instance, works its controls and presses Command3 to save. The saved values
 * are then read back through frame::ReadIni and the frame's settings. Setup creates a TestFrame
 * form, roots drive paths at the test folder and counts calls to two main-menu hooks, so a save
 * can be seen to refresh the menus.
 */
#include "download/moddetails.h"

#include "download/inuplist.h"
#include "frame/settings.h"
#include "platform/paths.h"

#include "downloadfixture.h"
#include "support/testframe.h"

using namespace download;
using namespace dltest;

namespace {

using testsupport::TestFrame;

class SettingsWindow : public DownloadTest
{
protected:
    void SetUp() override
    {
        DownloadTest::SetUp();
        platform::formInstance<TestFrame>();
        platform::setDriveRoot(root);
        frame::mainMenuHooks().enable = [this] { ++enabled; };
        frame::mainMenuHooks().applyDownloadSettings = [this] { ++menusApplied; };
    }
    void TearDown() override
    {
        DownloadTest::TearDown();
        // The drive root is cleared after the base teardown so that it does not carry into later
        // tests.
        platform::setDriveRoot(QString());
    }

    // The settings file the window reads when it opens.
    void settings(const QByteArray& download)
    {
        // System and ChtData point under root/revizid. `download` becomes the body of the
        // [Download] section, so it must bring its own CRLF line ends.
        write(root + "windows/meru.ini",
              "[MeruPaths]\r\nSystem=" + (root + "revizid/").toUtf8() + "\r\nChtData=" +
                  (root + "revizid/data/").toUtf8() + "\r\n[Download]\r\n" + download);
    }

    static ModDetails& window() { return ModDetails::instance(); }
    // Visibility is judged relative to the window's widget, so a control counts as shown whenever
    // its form would display it, whether or not the form is on screen.
    bool shown(QWidget* control) const { return control->isVisibleTo(window().widget()); }

    int enabled = 0;
    int menusApplied = 0;
};

TEST_F(SettingsWindow, TheMakersServiceShowsOnlyTheFolderAndTheListButton)
{
    settings("DataService=3\r\nDLPath=" + (root + "dl/").toUtf8() + "\r\n");
    window().show();
    EXPECT_EQ(window().caption(), "Data Download Service Details");
    // Service 3 opens as the first list entry, and for it the format list and the divisor box stay
    // hidden.
    EXPECT_EQ(window().Combo1->listIndex(), 0);
    EXPECT_EQ(window().Combo1->list(0), "MERU/Orvel ( All ASX  and Indices) ");
    EXPECT_EQ(window().Text1->text(), root + "dl/");
    EXPECT_EQ(window().Label5->text(), root + "revizid/data/");
    EXPECT_FALSE(shown(window().Combo2));
    EXPECT_FALSE(shown(window().Text2));
    EXPECT_TRUE(shown(window().Command1));

    window().Combo1->setListIndex(1);
    EXPECT_TRUE(shown(window().Combo2));
    // Switching to another service and back leaves Command1 hidden, although it was shown on
    // opening.
    window().Combo1->setListIndex(0);
    EXPECT_FALSE(shown(window().Command1));

    // Saving closes the window, writes the settings and calls each menu hook once.
    window().Command3->press();
    EXPECT_FALSE(window().isLoaded());
    EXPECT_EQ(frame::ReadIni("Download", "DataService"), "3");
    EXPECT_EQ(frame::ReadIni("Download", "InternetDLfmt"), "unknown"); // written empty
    EXPECT_EQ(menusApplied, 1);
    EXPECT_EQ(enabled, 1);
}

TEST_F(SettingsWindow, ServicesTheWindowDoesNotOfferBecomeOnesItDoes)
{
    const std::tuple<QByteArray, int, const char*> cases[] = {
        {"DataService=5\r\nDLPath=/x/\r\nInternetDLfmt=yyyymmdd.d\r\nVolume divisor=10\r\n", 1, "4"},
        {"DataService=2\r\nDLPath=/x/\r\n", -1, "1"},
    };
    // Service 5 opens as list index 1 and is saved as 4. Service 2 opens with nothing chosen and
    // is saved as 1, which the last case leaves in the frame's settings.
    for (const auto& [stored, choice, saved] : cases) {
        settings(stored);
        window().show();
        EXPECT_EQ(window().Combo1->listIndex(), choice);
        window().Command3->press();
        EXPECT_EQ(frame::ReadIni("Download", "DataService"), QLatin1String(saved));
    }
    EXPECT_EQ(frame::downloadSettings().DataService, 1);
}

TEST_F(SettingsWindow, OtherInternetDataShowsItsFormatAndDivisor)
{
    settings("DataService=4\r\nDLPath=" + (root + "net/").toUtf8() +
             "\r\nInternetDLfmt= yyyymmdd.d \r\nVolume divisor=100\r\n");
    window().show();
    // The stored format is matched after its surrounding spaces are trimmed.
    EXPECT_EQ(window().Combo2->listIndex(), 6);
    EXPECT_EQ(window().Combo2->list(6), "yyyymmdd.d       (eg 19980915.d");
    EXPECT_EQ(window().Text2->text(), "100");
    EXPECT_TRUE(shown(window().Command1));

    window().Combo2->setListIndex(1);
    window().Text2->setText("1000");
    // The divisor text is taken only when the box loses focus; the save then writes it and applies
    // it to the settings.
    window().Text2->onLostFocus();
    window().Command3->press();
    EXPECT_EQ(frame::ReadIni("Download", "InternetDLfmt"), "YYMMDD.D");
    EXPECT_EQ(frame::ReadIni("Download", "Volume divisor"), "1000");
    EXPECT_EQ(frame::downloadSettings().VolumeDivisor, 1000);

    // "Edit Update List" opens the update list window.
    settings("DataService=4\r\nDLPath=/x/\r\n");
    window().show();
    window().Command1->press();
    EXPECT_TRUE(INUpList::instance().isLoaded());
}

TEST_F(SettingsWindow, ChoosingInternetDataWithNothingSetGivesDefaults)
{
    settings("DataService=1\r\n");
    window().show();
    // With the folder text, the frame's folder and both chosen values cleared, choosing internet
    // data falls back to NetData under the drive root and to the first format.
    window().Text1->setText("");
    frame::folders().DLPath.clear();
    window().ChosenDLPath.clear();
    window().ChosenFormat.clear();
    window().Combo1->setListIndex(1);
    EXPECT_EQ(window().Text1->text(), root + "NetData/");
    EXPECT_EQ(window().Combo2->listIndex(), 0);
    EXPECT_EQ(window().ChosenFormat, "ddMMMyy.d");
}

TEST_F(SettingsWindow, ARefusedSaveOrAPlainCloseChangesNothing)
{
    settings("DataService=4\r\nDLPath=" + (root + "net/").toUtf8() +
             "\r\nInternetDLfmt=DDMMMYY.D\r\nVolume divisor=10\r\n");
    window().show();
    const QByteArray before = read(root + "windows/meru.ini");

    // " 100" is refused with the allowed-values message, so the box has to be set again.
    window().Text2->setText(" 100");
    script().answer(MsgAnswer::OK, "Volume divisor can only be either 1, 10,  100,  1000  or 10000");
    window().Text2->onLostFocus();
    EXPECT_EQ(dialogLog().back().title, "Volume Divisor");
    window().Text2->setText("100");
    window().Text2->onLostFocus();

    window().Combo1->setListIndex(0);
    window().Text1->setText(root + "Data");
    // A folder without a trailing separator refuses the save: the window stays loaded, and neither
    // the file nor the settings change.
    script().answer(MsgAnswer::OK, "Path must end with a backslash \\ ");
    window().Command3->press();
    EXPECT_TRUE(window().isLoaded());
    EXPECT_EQ(read(root + "windows/meru.ini"), before);
    EXPECT_EQ(frame::downloadSettings().DataService, 4);
    EXPECT_EQ(frame::folders().DLPath, root + "net/");

    // Closing without saving restores the stored divisor and format, even though 100 was accepted
    // on focus loss.
    window().unload();
    EXPECT_EQ(frame::downloadSettings().VolumeDivisor, 10);
    EXPECT_EQ(frame::downloadSettings().InternetDLfmt, "DDMMMYY.D");
    EXPECT_EQ(read(root + "windows/meru.ini"), before);

    // A stored form with a backslash is taken as the native folder.
    window().show();
    // The trailing backslash becomes a slash both in the folder setting and in the file.
    window().Text1->setText(root + "Data\\");
    window().Command3->press();
    EXPECT_EQ(frame::folders().DLPath, root + "Data/");
    EXPECT_EQ(frame::ReadIni("Download", "DLPath"), root + "Data/");
}

} // namespace
