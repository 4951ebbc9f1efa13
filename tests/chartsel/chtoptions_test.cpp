/*
 * Drives the "Viewing Options" dialog, which picks what the chart selection window steps through:
 * the whole name file, chart lists A to K, or the scan results. Each test opens the selection
 * window and queues a scripted action for the ChtOptions dialog. It then presses the window's
 * Command1, which opens the dialog, and checks the shared run state, the selection state and the
 * window's boxes afterwards. The fixture writes five securities, list A with two entries, short
 * files for lists B and C, and list Z, whose entries appear as the scan results. A chosen list
 * with no whole entry is reported with a beep, and the window falls back to the whole name file.
 */
#include "chartsel/chtoptions.h"

#include "chartsel/chtsel.h"
#include "chartsel/selection.h"
#include "data/current.h"
#include "frame/folders.h"
#include "frame/runstate.h"
#include "frame/settings.h"
#include "painter/chartselection.h"
#include "platform/ui/dialogs.h"

#include "chartsel/chartseltest.h"

#include <gtest/gtest.h>

using namespace chartsel;
using chartseltest::ChartSelTest;
using platform::MsgAnswer;
using platform::script;

namespace {

// Short names for the shared current-record and selection state that the window and the dialog
// update.
data::CurrentRecords& cur()
{
    return data::current();
}

SelectionState& state()
{
    return selectionState();
}

class ChtOptionsTest : public ChartSelTest
{
protected:
    // Lists B and C are written as raw zero bytes. B has 2 bytes and the dialog marks it empty. C
    // has 5 bytes, is named without the Empty mark although its file name is lower case, and still
    // holds no whole entry.
    ChtOptionsTest()
    {
        writeFiveNames();
        writeList('A', {{3, "CQB"}, {1, "AZB"}});
        testutil::writeBytes(dataDir() + QStringLiteral("SUBLISTB.DAT"), QByteArray(2, '\0'));
        testutil::writeBytes(dataDir() + QStringLiteral("sublistc.dat"), QByteArray(5, '\0'));
        // These three entries are what "Chart Scan Results" shows, starting with WZB.
        writeList('Z', {{5, "WZB"}, {2, "BQM"}, {4, "XAO"}});
    }

    // Presses "Change List" and picks the list at `index` with `work` done first.
    static void chooseList(ChtSel& w, int index, std::function<void(ChtOptions&)> work = nullptr)
    {
        // The script has to be queued before the window's Command1 is pressed, because that press
        // opens the dialog and the scripted action runs inside it. `work` runs before the index is
        // set, so any choice it makes is replaced by `index`.
        script().window<ChtOptions>(
            [index, work](ChtOptions& d) {
                if (work) {
                    work(d);
                }
                d.List1->setListIndex(index);
                d.Command1->press();
            },
            QStringLiteral("ChtOptions"));
        w.Command1->press();
    }
};

} // namespace

TEST_F(ChtOptionsTest, TheDialogNamesTheListsAndMarksTheEmptyOnes)
{
    // The saved SubListA name replaces the generic label of list A in the dialog.
    frame::SaveSetting(QStringLiteral("SubListA"), QStringLiteral("My Banks"));
    openChtSel([](ChtSel& w) {
        chooseList(w, 0, [](ChtOptions& d) {
            EXPECT_EQ(d.caption(), "Viewing Options");
            // Lists B and D to K are marked "(Empty)"; C is not. Each item's data is its index
            // plus one.
            const QStringList expected = {"Full List as per Name File", "My Banks",
                                          "Chart List B (Empty)",       "Chart List C",
                                          "Chart List D (Empty)",       "Chart List E (Empty)",
                                          "Chart List F (Empty)",       "Chart List G (Empty)",
                                          "Chart List H (Empty)",       "Chart List J (Empty)",
                                          "Chart List K (Empty)",       "Chart Scan Results"};
            ASSERT_EQ(d.List1->listCount(), expected.size());
            for (int i = 0; i < expected.size(); ++i) {
                EXPECT_EQ(d.List1->list(i), expected[i]);
                EXPECT_EQ(d.List1->itemData(i), i + 1);
            }
            EXPECT_EQ(d.List1->listIndex(), 0);
            EXPECT_EQ(d.Label2->text(), "Current Selection");
            EXPECT_EQ(d.Label1->text(), "Full List as per Name File");
        });
        // The whole name file: the dialog goes, the window starts at the first record.
        EXPECT_FALSE(ChtOptions::instance().isLoaded());
        EXPECT_EQ(w.Label8->text(), FullListLabel);
        EXPECT_EQ(state().CurListName, FullListLabel);
        EXPECT_EQ(cur().ListPos, 1);
        w.Command2->press();
    });
}

TEST_F(ChtOptionsTest, AChosenChartListIsTakenUpFromItsFirstEntry)
{
    frame::SaveSetting(QStringLiteral("SubListA"), QStringLiteral("My Banks"));
    openChtSel([](ChtSel& w) {
        // The scroll position and the spacing box are changed first, to show that choosing a list
        // resets both.
        w.VScroll1->setValue(4);
        w.Text3->setText(QStringLiteral("7"));
        // The work's own choice of index 3 is replaced by index 1, so list A is taken: CurList 2,
        // two entries, and the first entry names record 3.
        chooseList(w, 1, [](ChtOptions& d) { d.List1->setListIndex(3); });
        EXPECT_EQ(frame::runState().CurList, 2);
        EXPECT_EQ(state().CurListName, "My Banks");
        EXPECT_FALSE(state().ListChanged);
        EXPECT_EQ(w.Label8->text(), "My Banks");
        EXPECT_EQ(w.Text4->text(), "2");
        EXPECT_EQ(w.VScroll1->max(), 2);
        EXPECT_EQ(w.VScroll1->value(), 1);
        EXPECT_EQ(cur().ListPos, 1);
        EXPECT_EQ(w.Text1->text(), "CQB   ");
        EXPECT_EQ(cur().RecNo, 3);
        EXPECT_EQ(w.Text3->text(), "2"); // from the selection, not the box
        EXPECT_FALSE(w.Check16->isVisible());
        EXPECT_TRUE(selectionFiles().listOpen());
        // The bar now moves through list entries, each naming a name-file record: entry 2 is AZB,
        // record 1.
        w.VScroll1->setValue(2);
        EXPECT_EQ(w.Text1->text(), "AZB   ");
        EXPECT_EQ(cur().ListRec.NameRecNo, 1);

        // Kept loaded and hidden: shown again it still has the list chosen.
        EXPECT_TRUE(ChtOptions::instance().isLoaded());
        script().window<ChtOptions>(
            [](ChtOptions& d) {
                EXPECT_EQ(d.List1->listIndex(), 1);
                EXPECT_EQ(d.Label1->text(), "My Banks");
                d.List1->setListIndex(3); // 5 bytes: no whole entry
                d.Command1->press();
            },
            QStringLiteral("ChtOptions"));
        // Choosing list C fails because its 5 bytes hold no whole entry, so its message is queued
        // before the press that raises it.
        script().answer(MsgAnswer::OK,
                        QStringLiteral(" There are no records in Chart List C for this folder.\n"
                                       " At Main Menu click EDIT / Edit Chart Lists to create "
                                       "your special interest list"));
        const int beeps = platform::beepCount();
        w.Command1->press();
        EXPECT_EQ(platform::dialogLog().back().title,
                  QStringLiteral("Chart Lists  ") + frame::folders().ChtDataPath);
        EXPECT_EQ(platform::beepCount(), beeps + 1);
        // After the failure the window falls back to the whole name file, five records, starting
        // at the first.
        EXPECT_EQ(frame::runState().CurList, FullList);
        EXPECT_EQ(w.Label8->text(), FullListLabel);
        EXPECT_EQ(w.Text4->text(), "5");
        EXPECT_EQ(cur().ListPos, 1);
        EXPECT_EQ(w.Text1->text(), "AZB   ");
        w.Command2->press();
    });
    // Close unloads the dialog, which was kept loaded, as well as the window.
    EXPECT_FALSE(ChtOptions::instance().isLoaded());
}

TEST_F(ChtOptionsTest, AMarkedListFallsBackToTheWholeNameFile)
{
    openChtSel([](ChtSel& w) {
        script().window<ChtOptions>(
            [](ChtOptions& d) {
                d.List1->setListIndex(2);
                d.Command1->press();
            },
            QStringLiteral("ChtOptions"));
        script().answer(MsgAnswer::OK, QStringLiteral("Chart List B (Empty) for this folder."));
        // List B is refused as well, and the window ends on the whole name file.
        w.Command1->press();
        EXPECT_EQ(frame::runState().CurList, FullList);
        EXPECT_EQ(state().CurListName, FullListLabel);
        w.Command2->press();
    });
}

TEST_F(ChtOptionsTest, TheScanResultsAreChosenButNotTakenUpAgainOnReopening)
{
    // The hook is emptied, so pressing OK does not open a chart window.
    showChartHook() = [] {};
    openChtSel([](ChtSel& w) {
        // Index 11 is the last item, the scan results.
        chooseList(w, 11);
        EXPECT_EQ(frame::runState().CurList, ScanResultsList);
        EXPECT_EQ(w.Label8->text(), "Chart Scan Results");
        EXPECT_EQ(w.Text4->text(), "3");
        EXPECT_EQ(w.Text1->text(), "WZB   ");
        w.OK->press();
    });
    // OK stores List as 1, so the scan results are not remembered. The next opening therefore
    // starts on the whole name file with Check16 shown again.
    EXPECT_EQ(charts("List"), "1");

    openChtSel([](ChtSel& w) {
        EXPECT_EQ(frame::runState().CurList, FullList);
        EXPECT_EQ(w.Text4->text(), "5");
        EXPECT_TRUE(w.Check16->isVisible());
        w.Command2->press();
    });
}

TEST_F(ChtOptionsTest, OkWithoutAChoiceOrADoubleClickTakesTheList)
{
    openChtSel([](ChtSel& w) {
        script().window<ChtOptions>(
            [](ChtOptions& d) {
                // With no item chosen, pressing Command1 leaves the window on the whole name file.
                d.List1->setListIndex(-1);
                d.Command1->press();
            },
            QStringLiteral("ChtOptions"));
        w.Command1->press();
        EXPECT_EQ(frame::runState().CurList, FullList);
        EXPECT_EQ(state().CurListName, FullListLabel);

        script().window<ChtOptions>(
            [](ChtOptions& d) {
                d.List1->setListIndex(1);
                // A double click takes the list at once, with no press of Command1.
                d.List1->onDblClick();
            },
            QStringLiteral("ChtOptions"));
        w.Command1->press();
        EXPECT_EQ(frame::runState().CurList, 2);
        w.Command2->press();
    });
}

TEST_F(ChtOptionsTest, ALostNameFileIsReopenedWithTheListUnderItsFixedName)
{
    frame::SaveSetting(QStringLiteral("SubListA"), QStringLiteral("My Banks"));
    openChtSel([](ChtSel& w) {
        chooseList(w, 11);
        // Closing every file imitates a lost name file. CheckNameFileOpen has to reopen both the
        // names and the chosen list and keep the scan results in force.
        selectionFiles().closeAll();
        w.CheckNameFileOpen();
        EXPECT_TRUE(selectionFiles().namesOpen());
        EXPECT_TRUE(selectionFiles().listOpen());
        EXPECT_EQ(frame::runState().CurList, ScanResultsList);
        EXPECT_EQ(w.Label8->text(), "Chart Scan Results");

        chooseList(w, 1);
        EXPECT_EQ(w.Label8->text(), "My Banks");
        selectionFiles().closeAll();
        // A code look-up reopens the files itself.
        type(w.Text1, QStringLiteral("azb"));
        enter(w.Text1);
        EXPECT_EQ(w.Label8->text(), "Chart List A");
        EXPECT_EQ(cur().ListPos, 2);
        EXPECT_EQ(w.Text1->text(), "AZB   ");
        w.Command2->press();
    });
}
