/*
 * Drives the download set-up window and the download information window, each reached through its
 * single instance, and checks what they show and store. The fixture reads the eight package tick
 * boxes as a string of 0s and 1s. It also fills every folder row with an existing folder under the
 * test's temporary root, so a save is not stopped. The tests cover how a stored package string
 * becomes ticks, how ticking one box changes others, and saving folders to the settings and to
 * ChtPaths.lst. They also cover refusing a blank folder, creating missing folders on request, the
 * folder picker, and the information window's text and link.
 */
#include "download/dlwizard.h"

#include "download/aboutdownload.h"
#include "frame/settings.h"
#include "platform/ui/browser.h"

#include "downloadfixture.h"
#include "support/testframe.h"

using namespace download;
using namespace dltest;

namespace {

using testsupport::TestFrame;

class DownloadSetUp : public DownloadTest
{
protected:
    static DLWizard& window() { return DLWizard::instance(); }
    // Box k gives character k, so a '1' in position 4 means Check1[4] is ticked; any value other
    // than 1 reads as '0'.
    static QString ticks()
    {
        QString text;
        for (int k = 0; k < 8; ++k) {
            text += window().Check1[k]->value() == 1 ? '1' : '0';
        }
        return text;
    }
    // Each row gets its own existing folder, root + pkg/rowN/ with a trailing separator, so no row
    // is blank and no creation question comes up.
    void fillFolders()
    {
        for (int k = 0; k < 8; ++k) {
            window().Text1[k]->setText(mkdir(QStringLiteral("pkg/row%1").arg(k)));
        }
    }
};

TEST_F(DownloadSetUp, StoredPackagesAreTickedByTheRules)
{
    // Trace of 11000000: ticking box 0 also ticks box 2, ticking box 1 clears box 0 and ticks
    // boxes 2 to 4, and the zeros that follow clear 2 to 4, leaving 01000000. Strings of 7 and of
    // 9 characters both end with all eight boxes clear.
    const std::pair<const char*, const char*> cases[] = {
        // Each box is set in turn: a "0" clears what a tick before it ticked.
        {"0000000", "00000000"},  {"000000000", "00000000"}, {"10000000", "10000000"},
        {"10100000", "10100000"},
        {"11000000", "01000000"}, {"00000111", "00000111"},
    };
    for (const auto& [stored, shown] : cases) {
        frame::SaveSetting("DLWiz", QLatin1String(stored));
        window().show();
        EXPECT_EQ(ticks(), QLatin1String(shown)) << stored;
        // Unloading between cases makes the next show() read the newly saved string.
        window().unload();
    }
    window().show();
    // The caption is compared with its trailing space.
    EXPECT_EQ(window().caption(), "Sets up MERU for package downloads ");
    EXPECT_EQ(window().Label1->text(), "Download packages");
    EXPECT_EQ(window().Check1[2]->text(), "Overseas Indices etc.");
}

TEST_F(DownloadSetUp, TickingAPackageTicksAndClearsOthers)
{
    frame::SaveSetting("DLWiz", "00000100");
    window().show();
    // Starting from 00000100, ticking box 1 ticks boxes 1 to 4 and clears box 5; ticking box 0
    // then clears box 1, and clearing box 3 changes no other box.
    window().Check1[1]->setValue(1);
    EXPECT_EQ(ticks(), "01111000");
    window().Check1[0]->setValue(1);
    EXPECT_EQ(ticks(), "10111000");
    window().Check1[3]->setValue(0);
    EXPECT_EQ(ticks(), "10101000");
}

TEST_F(DownloadSetUp, EachRowShowsAndSavesItsOwnDataTypesFolder)
{
    frame::Folders& f = frame::folders();
    // Rows 2 and 3 are filled from these two folder settings when the window shows.
    f.WcmOvsPath() = "/overseas/";
    f.SfeFutPath() = "/futures/";
    window().show();
    EXPECT_EQ(window().Text1[2]->text(), "/overseas/");
    EXPECT_EQ(window().Text1[3]->text(), "/futures/");

    fillFolders();
    // The save is expected to add the separator, as the LsxStkPath check below shows.
    window().Text1[5]->setText(root + "london"); // without its final separator
    window().Check1[4]->setValue(1);
    // The press saves and closes the window; with no stored string the boxes start clear, so
    // ticking box 4 alone stores 00001000.
    window().Command1->press();
    EXPECT_FALSE(window().isLoaded());
    EXPECT_EQ(frame::GetSetting("DLWiz", "none"), "00001000");
    EXPECT_EQ(f.WcmOvsPath(), root + "pkg/row2/");
    EXPECT_EQ(f.LsxStkPath(), root + "london/");
    // The file is split on CR LF; the test expects 10 pieces with an empty first line, and each
    // row's folder on a fixed line that need not match its row number.
    const QStringList lines = QString::fromUtf8(read(f.SystemPath + "ChtPaths.lst")).split("\r\n");
    ASSERT_EQ(lines.size(), 10);
    EXPECT_EQ(lines[0], "");
    EXPECT_EQ(lines[1], root + "pkg/row0/");
    EXPECT_EQ(lines[3], root + "pkg/row3/"); // futures on line 4
    EXPECT_EQ(lines[5], root + "pkg/row2/"); // overseas on line 6
    EXPECT_EQ(lines[6], root + "london/");
}

TEST_F(DownloadSetUp, AnEmptyFolderStopsTheSaveWithNothingChangedButThePackages)
{
    frame::Folders& f = frame::folders();
    write(f.SystemPath + "ChtPaths.lst", "old\r\n");
    window().show();
    fillFolders();
    // Spaces only count as an empty folder.
    window().Text1[3]->setText("  ");
    window().Check1[0]->setValue(1);
    // Scripted before the press because the message box is modal.
    script().answer(MsgAnswer::OK, "Paths must be entered for all sections");
    window().Command1->press();
    EXPECT_EQ(dialogLog()[0].title, "Download Package Paths");
    EXPECT_TRUE(window().isLoaded());
    // The package ticks are stored even though the save stops; ticking box 0 also ticks box 2,
    // giving 10100000.
    EXPECT_EQ(frame::GetSetting("DLWiz", "none"), "10100000");
    EXPECT_EQ(read(f.SystemPath + "ChtPaths.lst"), "old\r\n");
    EXPECT_EQ(f.AsxStkPath(), "");
}

TEST_F(DownloadSetUp, MissingFoldersAreCreatedOnRequest)
{
    window().show();
    fillFolders();
    window().Text1[0]->setText(root + "new/stocks/");
    window().Text1[1]->setText(root + "new/indices/");
    window().Text1[5]->setText(root + "new/london/");
    QDir().mkpath(root + "new");
    // Each question names the folder: No leaves the stocks folder uncreated, and Yes creates the
    // indices one.
    script().answer(MsgAnswer::No, "Directory " + root + "new/stocks/ does not exist. Create folder?");
    script().answer(MsgAnswer::Yes, "Directory " + root + "new/indices/ does not exist.");
    window().Command1->press();
    EXPECT_EQ(dialogLog()[0].title, "Create Directory");
    EXPECT_FALSE(QFileInfo::exists(root + "new/stocks"));
    EXPECT_TRUE(QFileInfo::exists(root + "new/indices"));
    // No question is scripted for row 5, and that folder is not made.
    EXPECT_FALSE(QFileInfo::exists(root + "new/london")); // London folders are not offered

    // Once one is created the later ones follow without a question.
    window().show();
    fillFolders();
    window().Text1[0]->setText(root + "more/stocks/");
    window().Text1[4]->setText(root + "more/options/");
    // Only the parent exists, so rows 0 and 4 both need creating.
    QDir().mkpath(root + "more");
    // Only the first question is answered; row 4 is expected to be created without asking, and
    // TearDown fails if a scripted answer goes unused.
    script().answer(MsgAnswer::Yes, "more/stocks/");
    window().Command1->press();
    EXPECT_TRUE(QFileInfo::exists(root + "more/options"));
}

TEST_F(DownloadSetUp, TheFolderPickerFillsItsRow)
{
    // Stands in for the folder dialog: row 6 gets a folder padded with spaces, and any other row
    // gets no folder, as a cancelled pick would.
    chooseFolderHook() = [](int row) {
        return row == 6 ? std::optional<QString>(" /picked/ ") : std::nullopt;
    };
    window().show();
    window().Text1[5]->setText("kept");
    window().Picture1[6]->onClick();
    window().Picture1[5]->onClick();
    // The picked text is trimmed, and the cancelled pick on row 5 leaves its text alone.
    EXPECT_EQ(window().Text1[6]->text(), "/picked/");
    EXPECT_EQ(window().Text1[5]->text(), "kept");
    EXPECT_EQ(frame::frameState().CurrentForm, "");
}

TEST_F(DownloadSetUp, TheInformationWindowShowsItsTextAndOpensTheServicesPage)
{
    // The window's height is expected to land within 15 of this value.
    frame::frameState().MainInnerHeight = 7000;
    AboutDownload& about = AboutDownload::instance();
    platform::formInstance<TestFrame>();
    about.show();
    EXPECT_EQ(about.caption(), "MERU Download Information");
    // The text is split on CR LF, and the text box must show the same number of lines when split
    // on LF.
    const QStringList text = downloadInformationText().split("\r\n");
    EXPECT_EQ(text[0], "MERU Data Download provides the most reliable market information for "
                       "MERU software.");
    EXPECT_EQ(text[1], "");
    EXPECT_EQ(text[2], "End of day data is available for collection at three levels:-");
    EXPECT_EQ(text[5], "    Level 3:  Anytime after 12 midnight ");
    EXPECT_EQ(text[14], "Advantages:");
    EXPECT_EQ(text[21], " - Download available worldwide via the internet.");
    EXPECT_EQ(text.mid(22, 2), (QStringList{"", ""}));
    EXPECT_EQ(about.Text1->toPlainText().split('\n').size(), text.size());
    EXPECT_NEAR(about.height(), 7000, 15); // whole pixels
    EXPECT_EQ(about.Label2->text(), "For more infomation go to :");

    // Cleared first so that only the click's page is compared.
    platform::browserLog().clear();
    about.Label2->onClick();
    EXPECT_EQ(platform::browserLog(), QStringList{ServicePage});
}

} // namespace
