/*
 * Exercises the DLList update window: listing the waiting dates, the one-date, all-dates, remove
 * and close buttons, and the hand-off values it fills for the update. The fixture creates a
 * TestFrame form and replaces the main-menu enable and disable hooks and the price-target and
 * adjustment-list hooks with counters. Each test writes day files with the day helper, shows the
 * window, presses its controls, and reads back labels, list entries, counters and files.
 */
#include "download/dllist.h"

#include "frame/folderlists.h"

#include "downloadfixture.h"
#include "support/testframe.h"

using namespace download;
using namespace dltest;

namespace {

// The frame the window lives in.
using testsupport::TestFrame;

class UpdateWindow : public DownloadTest
{
protected:
    void SetUp() override
    {
        DownloadTest::SetUp();
        platform::formInstance<TestFrame>();
        frame::MainMenuHooks& hooks = frame::mainMenuHooks();
        hooks.disable = [this] { ++disabled; };
        hooks.enable = [this] { ++enabled; };
        checkPriceTargetsHook() = [this] { ++targetChecks; };
        showAdjListHook() = [this] { ++adjListShown; };
    }

    // Writes one eight-field line for the given code and date; the update takes it as that day's
    // prices.
    void day(const char* file, const char* date, const char* code = "QZA")
    {
        write(frame::folders().DLPath + QLatin1String(file),
              QByteArray(code) + "," + date + ",1,2,0.5,1.5,100,0\r\n");
    }

    QStringList entries() const
    {
        QStringList list;
        for (int i = 0; i < window().List1->listCount(); ++i) {
            list << window().List1->list(i);
        }
        return list;
    }

    // The window is a single instance, so its state carries over between shows within a test.
    static DLList& window() { return DLList::instance(); }

    int disabled = 0;
    int enabled = 0;
    int targetChecks = 0;
    int adjListShown = 0;
};

TEST_F(UpdateWindow, OpeningListsTheWaitingDatesEarliestFirst)
{
    day("03MAR08.d", "20080303");
    day("28FEB08.d", "20080228");
    day("04JAN99.d", "19990104");
    window().show();
    EXPECT_EQ(window().caption(), "Update with Downloaded Data ");
    // Entries are sorted by date, not by name: 1999 comes first, then the two 2008 dates.
    EXPECT_EQ(entries(), (QStringList{"04JAN99.d", "28FEB08.d", "03MAR08.d"}));
    // The first entry is selected on opening, and its full path is handed to the update.
    EXPECT_EQ(window().List1->listIndex(), 0);
    EXPECT_EQ(window().Label3->text(), "04JAN99.d");
    EXPECT_EQ(updateHandOff().SelectedDLFile, frame::folders().DLPath + "04JAN99.d");
    EXPECT_EQ(window().Label4->text(), frame::folders().DLPath);
    EXPECT_EQ(window().Label5->text(), frame::folders().ChtDataPath);
    EXPECT_EQ(window().Command4->toolTip(), "Deletes an unwanted date from list");
    EXPECT_FALSE(window().ProgressBar1->isVisibleTo(window().widget()));
    // Opening turns the main menus off once.
    EXPECT_EQ(disabled, 1);
    EXPECT_TRUE(dialogLog().empty());

    // Changing the selection updates both the label and the hand-off path.
    window().List1->setListIndex(2);
    EXPECT_EQ(window().Label3->text(), "03MAR08.d");
    EXPECT_EQ(updateHandOff().SelectedDLFile, frame::folders().DLPath + "03MAR08.d");
}

TEST_F(UpdateWindow, TheCaptionSaysWhenOnlyListedStocksAreTaken)
{
    frame::downloadSettings().DataService = 4;
    frame::downloadSettings().UpdateAll = false;
    frame::downloadSettings().InternetDLfmt = "DDMMMYY.D";
    day("03MAR08.d", "20080303");
    window().show();
    // Service 4 with UpdateAll off puts AS SELECTED in the caption.
    EXPECT_EQ(window().caption(), "Update AS SELECTED with Downloaded Data");
}

TEST_F(UpdateWindow, NothingWaitingRunsTheCloseStepsAndLeavesAnEmptyWindow)
{
    // With no day files the window shows this dialog, runs its closing steps and stays empty.
    script().answer(MsgAnswer::OK, " There are no downloaded files to update. ");
    window().show();
    EXPECT_EQ(dialogLog()[0].title, "Downloaded Data ");
    // Closing re-enables the menus, checks price targets once, and sets the current folder to the
    // system folder.
    EXPECT_EQ(enabled, 1);
    EXPECT_EQ(targetChecks, 1);
    EXPECT_EQ(window().List1->listCount(), 0);
    EXPECT_EQ(QDir::currentPath() + "/", frame::folders().SystemPath);
}

TEST_F(UpdateWindow, OtherInternetDataIsRenamedOrTheFormatRefused)
{
    frame::DownloadSettings& d = frame::downloadSettings();
    d.DataService = 4;
    d.InternetDLfmt = "YYMMDD.D";
    // Under service 4 a YYMMDD.D file is renamed on opening, so it lists as 03MAR08.d.
    day("080303.D", "20080303");
    window().show();
    EXPECT_EQ(entries(), QStringList{"03MAR08.d"});
    window().unload();

    d.InternetDLfmt = "unknown";
    script().answer(MsgAnswer::OK, "The internet data FILE NAMES are not in the correct format. "
                                   "Select Modify Download Details and select the correct file "
                                   "name format");
    window().show();
    EXPECT_EQ(window().List1->listCount(), 0);
    // An unknown format refuses the list but does not run the closing steps, so the menus stay
    // off.
    EXPECT_EQ(enabled, 0); // the menus stay off until the window closes
}

TEST_F(UpdateWindow, UpdateOneDayRunsTheSelectedDateWithTheWindowLocked)
{
    day("03MAR08.d", "20080303");
    day("04MAR08.d", "20080304");
    window().show();
    bool listLocked = false;
    bool buttonsLocked = false;
    // The hook runs in the middle of the update, so it records whether the list and buttons were
    // locked at that moment.
    importSecurityDetailsHook() = [&] {
        listLocked = !window().List1->isEnabled();
        buttonsLocked = !window().Command1->isEnabled() && !window().Command2->isEnabled();
    };
    window().Command1->press();
    EXPECT_TRUE(listLocked);
    EXPECT_TRUE(buttonsLocked);
    EXPECT_EQ(updateHandOff().UpdateDate, "3/3/08");
    EXPECT_FALSE(updateHandOff().MoreDatesFollow);
    EXPECT_EQ(prices(frame::folders().ChtDataPath, "QZA").size(), 1u);
    // The updated date leaves the list; the label clears and the controls come back once the
    // update ends.
    EXPECT_EQ(entries(), QStringList{"04MAR08.d"});
    EXPECT_EQ(window().Label2->text(), "FINISHED");
    EXPECT_EQ(window().Label3->text(), "");
    EXPECT_TRUE(window().Command1->isEnabled());
    EXPECT_TRUE(window().List1->isEnabled());
    EXPECT_FALSE(window().ProgressBar1->isVisibleTo(window().widget()));

    // Without a chosen date the button does nothing.
    window().List1->setCurrentRow(-1);
    window().Command1->press();
    EXPECT_EQ(prices(frame::folders().ChtDataPath, "QZA").size(), 1u);
}

TEST_F(UpdateWindow, UpdateAllRunsEveryDateThenCloses)
{
    day("03MAR08.d", "20080303");
    day("04MAR08.d", "20080304");
    day("05MAR08.d", "20080305");
    window().show();
    // All three dates are updated, but only the last run removes its entry, so the first two still
    // show.
    window().Command3->press();
    EXPECT_EQ(prices(frame::folders().ChtDataPath, "QZA").size(), 3u);
    EXPECT_EQ(entries(), (QStringList{"03MAR08.d", "04MAR08.d"}));
    // The window is hidden but stays loaded, after one price-target check.
    EXPECT_TRUE(window().isLoaded());
    EXPECT_FALSE(window().visible());
    EXPECT_EQ(targetChecks, 1);
    EXPECT_GE(enabled, 2);
    EXPECT_TRUE(dialogLog().empty());

    // Shown again, the window lists the download folder afresh: nothing waits any more.
    script().answer(MsgAnswer::OK, " There are no downloaded files to update. ");
    // Opening again lists the folder afresh; every day file was used, so nothing waits.
    window().Open();
    EXPECT_EQ(window().List1->listCount(), 0);
}

TEST_F(UpdateWindow, RemoveDateDeletesTheFileOnYes)
{
    day("03MAR08.d", "20080303");
    day("04MAR08.d", "20080304");
    window().show();
    window().List1->setListIndex(1);
    // Answering No keeps both the file and the entry.
    script().answer(MsgAnswer::No, "Remove 04MAR08.d");
    window().Command4->press();
    EXPECT_EQ(dialogLog()[0].title, "Remove Date");
    EXPECT_EQ(dialogLog()[0].buttons, platform::MsgButtons::YesNo);
    EXPECT_EQ(window().List1->listCount(), 2);

    script().answer(MsgAnswer::Yes, "Remove 04MAR08.d");
    window().Command4->press();
    EXPECT_FALSE(exists(frame::folders().DLPath + "04MAR08.d"));
    EXPECT_EQ(entries(), QStringList{"03MAR08.d"});
    // After removal the remaining entry becomes the selection.
    EXPECT_EQ(window().Label3->text(), "03MAR08.d");

    script().answer(MsgAnswer::Yes, "Remove 03MAR08.d");
    window().Command4->press();
    EXPECT_EQ(window().List1->listCount(), 0);
    // Removing the last date leaves no selection, shown as index -1.
    EXPECT_EQ(window().List1->listIndex(), -1);
}

TEST_F(UpdateWindow, CloseOffersTheAdjustmentListWhenItemsWereAdded)
{
    day("03MAR08.d", "20080303");
    window().show();
    updateHandOff().AdjItemsAdded = true;
    window().Command2->press();
    EXPECT_FALSE(window().visible());
    // The flag alone offers nothing: the list must also exist in the data folder.
    EXPECT_EQ(adjListShown, 0); // no Adjust.Lst in the data folder
    EXPECT_TRUE(dialogLog().empty());

    write(frame::folders().ChtDataPath + "Adjust.Lst", "DC,QZA,,,Y,\r\n");
    script().answer(MsgAnswer::OK, "There have been maintenance items added to the Adjustment List");
    window().Command2->press();
    EXPECT_EQ(dialogLog()[0].title, "Adjustment List");
    EXPECT_EQ(adjListShown, 1);
    // Each close checks price targets, so two closes give two checks.
    EXPECT_EQ(targetChecks, 2);
}

TEST_F(UpdateWindow, UnderTheMakersServiceTheListIsLookedForInTheStocksFolder)
{
    frame::Folders& f = frame::folders();
    frame::downloadSettings().DataService = 3;
    const QString stocks = mkdir("data/stocks/");
    // The second line of ChtPaths.lst gives the stocks folder; under service 3 the window looks
    // for Adjust.Lst there.
    write(f.SystemPath + "ChtPaths.lst", ("\r\n" + stocks + "\r\n").toUtf8());
    write(stocks + "Adjust.Lst", "DC,QZA,,,Y,\r\n");
    script().answer(MsgAnswer::OK, " There are no downloaded files to update. ");
    window().show();
    updateHandOff().AdjItemsAdded = true;
    script().answer(MsgAnswer::OK, "There have been maintenance items added to the Adjustment List");
    window().Command2->press();
    EXPECT_EQ(f.AsxStkPath(), stocks);
    EXPECT_EQ(adjListShown, 1);

    // A stocks folder that is not set offers nothing.
    write(f.SystemPath + "ChtPaths.lst", "\r\n\r\n");
    window().Command2->press();
    EXPECT_EQ(adjListShown, 1);
}

} // namespace
