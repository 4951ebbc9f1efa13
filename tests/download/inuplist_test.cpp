/*
 * Exercises the update list window. It edits a grid of code, category and name rows, which is
 * saved to Update.Lst as comma-separated lines ended by CR LF. Beside the grid sit a list of codes
 * from the master list and the options for which stocks the download updates. The fixture creates
 * the main test frame first, writes an invented master list on request, and drives grid edits
 * through the window's end-edit handler as a typed edit would. Modal boxes and input prompts are
 * answered by replies scripted before the action that shows them. Tests that leave unsaved changes
 * clear ListChanged so that the unload in TearDown asks nothing.
 */
#include "download/inuplist.h"

#include "data/masterlist.h"
#include "frame/recsav.h"
#include "frame/settings.h"
#include "platform/ui/menus.h"

#include "downloadfixture.h"
#include "support/testframe.h"

using namespace download;
using namespace dltest;

namespace {

using testsupport::TestFrame;

class UpdateListWindow : public DownloadTest
{
protected:
    void SetUp() override
    {
        // The base SetUp runs first because it sets SystemPath, which listPath is built from.
        DownloadTest::SetUp();
        platform::formInstance<TestFrame>();
        listPath = frame::folders().SystemPath + "Update.Lst";
    }

    // A master list of invented securities in the program folder, grouped by letter.
    void masterList()
    {
        // Ten records over three letters: three each for Q and T and four for X; QZC has no
        // category, and QZA's name holds a comma.
        data::writeMasterList(frame::folders().SystemPath,
                              {{"QZA", "4", "07", "030", "QUIZALL MINING, LIMITED", ""},
                               {"QZB", "4", "12", "030", "QUIZBELL ENERGY", ""},
                               {"QZC", "4", "", "030", "QUIZCO", ""},
                               {"TZA", "4", "03", "030", "TRIZA FOODS", ""},
                               {"TZB", "4", "04", "030", "TRIZB FUNDS", ""},
                               {"TZC", "4", "05", "030", "TRIZC TRANSPORT", ""},
                               {"XZA", "4", "20", "030", "SAMPLE INDEX A", ""},
                               {"XZB", "4", "20", "030", "SAMPLE INDEX B", ""},
                               {"XZC", "4", "20", "030", "SAMPLE INDEX C", ""},
                               {"XZD", "4", "20", "030", "SAMPLE INDEX D", ""}});
    }

    // Mirrors a typed edit: the cell is made active, the end-edit handler may refuse by setting
    // cancel, and the text is written only if it was not refused, so a refused edit leaves the old
    // text.
    void edit(int row, int col, QString text, bool expectCancel = false)
    {
        window().SS1->setActiveCell(row, col);
        bool cancel = false;
        window().SS1->onEndEdit(text, cancel);
        EXPECT_EQ(cancel, expectCancel) << text.toStdString();
        if (!cancel) {
            window().SS1->setText(row, col, text);
        }
    }

    QString cell(int row, int col) const { return window().SS1->text(row, col); }
    static INUpList& window() { return INUpList::instance(); }

    // The "Saved" notice a successful save shows modally.
    static void expectSavedNotice()
    {
        // A successful save shows this notice modally; the handler closes it so that the save
        // returns.
        script().window<frame::RecSav>([](frame::RecSav& notice) { notice.unload(); });
    }

    QString listPath;
};

TEST_F(UpdateListWindow, OpeningShowsTheListTheMasterCodesAndTheOption)
{
    masterList();
    write(listPath, "qza,7,QUIZALL MINING LTD\r\nTZB,,TRIZB FUNDS\r\n");
    frame::downloadSettings().UpdateAll = false;
    window().show();
    EXPECT_EQ(window().caption(), "Download Update List");
    EXPECT_EQ(frame::frameState().CurrentForm, "INUPList");
    EXPECT_EQ(window().SS1->maxRow(), 2);
    EXPECT_EQ(cell(1, 1), "QZA");
    EXPECT_EQ(cell(2, 2), "");
    EXPECT_EQ(window().SS1->headingText(2), "CAT.");
    EXPECT_TRUE(window().Option1[1]->value());
    EXPECT_TRUE(window().SS1->isEnabled());
    EXPECT_TRUE(dialogLog().empty()); // no message while the window sets itself up
    EXPECT_FALSE(window().ListChanged);
    ASSERT_EQ(window().List1->listCount(), 10);
    EXPECT_EQ(window().List1->list(3), "TZA");
    // Index 19, for T, holds 3, the list position of TZA, its first code; X starts at 6.
    EXPECT_EQ(window().LetterListPos['T' - 'A'], 3);
    EXPECT_EQ(window().LetterListPos['X' - 'A'], 6);
    EXPECT_EQ(window().Label2->text(), "QUIZALL MINING LIMITED"); // the first code, clicked

    // Clicking the X letter label selects XZA at index 6 and shows its name.
    window().Label1[int('X' - 'A')]->onClick();
    EXPECT_EQ(window().List1->listIndex(), 6);
    EXPECT_EQ(window().Label2->text(), "SAMPLE INDEX A");

    window().Text1->setText("3");
    window().Text1->setText("12"); // beyond 9: one column
    window().Text1->setText("abc");
}

TEST_F(UpdateListWindow, AMissingOrOneRecordMasterListIsSaidInTheList)
{
    // The list lines expected when no usable master list is found.
    const QStringList missing = {"MERU Master list is missing", "Download from the MERU web page",
                                 "or ring MERU "};
    window().show();
    QStringList shown;
    for (int i = 0; i < window().List1->listCount(); ++i) {
        shown << window().List1->list(i);
    }
    EXPECT_EQ(shown, missing);
    // UpdateAll is true from the fixture, so the second option stays unselected and the grid is
    // disabled.
    EXPECT_FALSE(window().Option1[1]->value());
    EXPECT_FALSE(window().SS1->isEnabled()); // update all: nothing to list
    window().unload();

    // A master file holding a single record is treated like a missing one.
    write(frame::folders().SystemPath + "MeruName.Mas",
          data::encodeMasterRecord({"QZA", "4", "01", "030", "QUIZALL", ""}));
    window().show();
    EXPECT_EQ(window().List1->list(0), missing[0]);
}

TEST_F(UpdateListWindow, TypedCellsAreCheckedAndCodesFilledFromTheMasterList)
{
    masterList();
    frame::downloadSettings().UpdateAll = false;
    window().show();
    // Spaces and lower case are expected to be removed, and the category and name are filled from
    // the QZB master record.
    edit(1, 1, " qzb ");
    EXPECT_EQ(cell(1, 1), "QZB");
    EXPECT_EQ(cell(1, 2), "12");
    EXPECT_EQ(cell(1, 3), "QUIZBELL ENERGY");
    EXPECT_TRUE(window().ListChanged);

    // Set directly so that the next edit must clear it.
    window().SS1->setText(1, 2, "5");
    // Q has master records, but none is QZN, so the category and name are cleared.
    edit(1, 1, "QZN"); // not in the master list
    EXPECT_EQ(cell(1, 2), "");
    EXPECT_EQ(cell(1, 3), "");
    edit(1, 1, "AZZ"); // no master records of its letter: the cells stay
    window().SS1->setText(1, 3, "KEPT");
    edit(1, 1, "AZY");
    EXPECT_EQ(cell(1, 3), "KEPT");

    // The refused value keeps the cell's old text, and the box is titled Category.
    script().answer(MsgAnswer::OK, "Category must be in the range 0 to 99");
    edit(1, 2, "150", true);
    EXPECT_EQ(dialogLog().back().title, "Category");
    // A number from 0 to 99 is accepted even with spaces around it.
    edit(1, 2, " 45 ");
    script().answer(MsgAnswer::OK, "Commas cannot be used");
    // Commas are refused in the name and in the code, since the file separates its fields with
    // them.
    edit(1, 3, "QUIZ, AND CO", true);
    script().answer(MsgAnswer::OK, "Commas cannot be used");
    edit(1, 1, "Q,Z", true);

    // Reset so that the blank edit below is judged on its own.
    window().ListChanged = false;
    edit(1, 3, "   ");
    EXPECT_FALSE(window().ListChanged); // clearing a cell is no change
}

TEST_F(UpdateListWindow, HandEditedLinesAreShownAsReadAndNotSavedUntilCorrected)
{
    const QByteArray handEdited = "QZA,7,QUIZALL\r\nQZB,abc,QUIZBELL\r\n";
    write(listPath, handEdited);
    frame::downloadSettings().UpdateAll = false;
    // The load reports the bad line but still shows the text as read.
    script().answer(MsgAnswer::OK, "line 2: the category \"abc\" is not a number from 0 to 99");
    window().show();
    EXPECT_EQ(dialogLog().back().title, "Update List");
    EXPECT_EQ(cell(2, 2), "abc");

    // Typed text that the list could not give back is refused at once.
    script().answer(MsgAnswer::OK, "This entry cannot be saved in the list: it holds a tab "
                                   "(character 9)");
    // A tab, and a character the Windows character set lacks, are both refused at the edit.
    edit(1, 3, "QUIZ\tALL", true);
    script().answer(MsgAnswer::OK, "This entry cannot be saved in the list: it holds the "
                                   "character \"\u0141\", which the Windows character set lacks");
    edit(1, 1, "QZ\u0141", true);
    EXPECT_EQ(cell(1, 1), "QZA");

    // The save names the row; the file and the window stay as they were.
    script().answer(MsgAnswer::Yes, "File has changed. SAVE Changes?");
    script().answer(MsgAnswer::OK, "Row 2: the CAT. \"abc\" is not a number from 0 to 99.");
    window().unload();
    EXPECT_TRUE(window().isLoaded());
    EXPECT_EQ(read(listPath), handEdited);

    // Once the category is fixed, the save goes through, writes the corrected line and clears
    // ListChanged.
    edit(2, 2, "12");
    expectSavedNotice();
    window().SaveUpdateList();
    EXPECT_EQ(read(listPath), "QZA,7,QUIZALL\r\nQZB,12,QUIZBELL\r\n");
    EXPECT_FALSE(window().ListChanged);
}

TEST_F(UpdateListWindow, TickedCodesAreAddedBelowOnceEach)
{
    masterList();
    frame::downloadSettings().UpdateAll = false;
    window().show();
    // Lower case on purpose: the ticked QZB must still count as already listed.
    window().SS1->setText(1, 1, "qzb");
    window().List1->setSelected(0, true); // QZA
    window().List1->setSelected(1, true); // QZB, already listed in another case
    window().List1->setSelected(2, true); // QZC, no category
    // Adds each ticked code not already in the grid as a new row, with its category and name from
    // the master list.
    window().Command1->press();
    EXPECT_EQ(window().SS1->maxRow(), 3);
    EXPECT_EQ(cell(2, 1), "QZA");
    EXPECT_EQ(cell(2, 2), "7");
    EXPECT_EQ(cell(2, 3), "QUIZALL MINING LIMITED"); // no comma may reach the file
    EXPECT_EQ(cell(3, 1), "QZC");
    EXPECT_EQ(cell(3, 2), "");
    EXPECT_TRUE(window().ListChanged);
    EXPECT_TRUE(window().List1->selected(0)); // the ticks stay
    // Cleared so that the unload in TearDown does not ask to save.
    window().ListChanged = false;
}

TEST_F(UpdateListWindow, SavingWritesTheListAndTheOptions)
{
    frame::downloadSettings().UpdateAll = false;
    window().show();
    window().SS1->setText(1, 1, "QZA");
    // Set directly, so the end-edit check is bypassed; the save writes this out-of-range category
    // as 0.
    window().SS1->setText(1, 2, "120");
    window().SS1->setText(1, 3, "QUIZALL");
    expectSavedNotice();
    window().SaveUpdateList();
    EXPECT_EQ(read(listPath), "QZA,0,QUIZALL\r\n");
    // Both options are written to the Download section as True or False.
    EXPECT_EQ(frame::ReadIni("Download", "UpdateAll"), "False");
    EXPECT_EQ(frame::ReadIni("Download", "NoWarrants"), "False");
    EXPECT_FALSE(window().ListChanged);

    // Only listed stocks, but none listed: back to all stocks, and no list file.
    window().SS1->clearRange(1, 1, 1, 3);
    script().answer(MsgAnswer::OK, "You have selected the option to update only stocks the "
                                   "stocks listed, but THERE ARE NO STOCKS LISTED. Your option "
                                   "will be reset to update All Stocks.");
    // Saving with only-listed chosen and an empty grid shows the message and selects the
    // all-stocks option; the old list content ends up in Update.Bak, Update.Lst is gone and
    // UpdateAll becomes true.
    window().SaveUpdateList();
    EXPECT_TRUE(window().Option1[0]->value());
    EXPECT_FALSE(exists(listPath));
    EXPECT_EQ(read(frame::folders().SystemPath + "Update.Bak"), "QZA,0,QUIZALL\r\n");
    EXPECT_EQ(frame::ReadIni("Download", "UpdateAll"), "True");
    EXPECT_TRUE(frame::downloadSettings().UpdateAll);
    // The option change marks the list as changed again.
    EXPECT_TRUE(window().ListChanged);
    window().ListChanged = false;
}

TEST_F(UpdateListWindow, OptionsSetTheSettingsAndOfferToEmptyTheList)
{
    window().show();
    window().SS1->setText(1, 1, "QZA");
    script().answer(MsgAnswer::OK, "IMPORTANT !! \r\nSelecting this option only allows the stocks "
                                   "in this list to be updated during the download process.\r\n "
                                   "ALL OTHER STOCKS ARE IGNORED. ");
    // Choosing only listed stocks shows the warning, clears UpdateAll and sets the grid's back
    // colour.
    window().Option1[1]->setValue(true);
    EXPECT_FALSE(frame::downloadSettings().UpdateAll);
    EXPECT_EQ(window().SS1->backColor(), 255 + 256 * 255 + 65536 * 255);

    script().answer(MsgAnswer::No, "Do you want to remove all items from the list?");
    // The third option sets UpdateAll and NoWarrants, disables the grid and offers to empty the
    // list; No keeps the row.
    window().Option1[2]->setValue(true);
    EXPECT_TRUE(frame::downloadSettings().UpdateAll);
    EXPECT_TRUE(frame::downloadSettings().NoWarrants);
    EXPECT_EQ(cell(1, 1), "QZA");
    EXPECT_FALSE(window().SS1->isEnabled());

    script().answer(MsgAnswer::Yes, "Do you want to remove all items from the list?");
    // Yes empties the grid down to one blank row.
    window().Option1[0]->setValue(true);
    EXPECT_EQ(cell(1, 1), "");
    EXPECT_EQ(window().SS1->maxRow(), 1);

    // Closing with changes asks; No keeps the file as it was.
    script().answer(MsgAnswer::No, "File has changed. SAVE Changes?");
    window().unload();
    EXPECT_FALSE(window().isLoaded());
    EXPECT_FALSE(exists(listPath));
}

TEST_F(UpdateListWindow, RowsAreAddedAndDeleted)
{
    window().show();
    // Zero, over 200, text and an empty reply each add no row.
    for (const char* answer : {"0", "201", "abc", ""}) {
        script().answerInput(QLatin1String(answer), "Enter number of rows to add (1 - 200)");
        QAction* add = platform::findMenu(window(), "ulAddRows");
        add->trigger();
        EXPECT_EQ(window().SS1->maxRow(), 1) << answer;
    }
    // Three rows added to the one existing row make four.
    script().answerInput("3");
    platform::findMenu(window(), "ulAddRows")->trigger();
    EXPECT_EQ(window().SS1->maxRow(), 4);
    EXPECT_EQ(dialogLog().back().title, "Add Blank Row/s to list");

    for (int row = 1; row <= 4; ++row) {
        window().SS1->setText(row, 1, QStringLiteral("QZ%1").arg(row));
    }
    window().SS1->setSelection(2, 1, 3, 3);
    // The question names the first and last selected rows; deleting rows 2 and 3 moves QZ4 up to
    // row 2.
    script().answer(MsgAnswer::OK, "Delete items 2 to 3 ?");
    platform::findMenu(window(), "ulDelRows")->trigger();
    EXPECT_EQ(dialogLog().back().title, "Delete Rows");
    EXPECT_EQ(window().SS1->maxRow(), 2);
    EXPECT_EQ(cell(2, 1), "QZ4");

    window().SS1->setSelection(1, 1, 2, 3);
    script().answer(MsgAnswer::OK, "Delete items 1 to 2 ?");
    // Deleting every row still leaves one blank row.
    platform::findMenu(window(), "ulDelRows")->trigger();
    EXPECT_EQ(window().SS1->maxRow(), 1);
    EXPECT_EQ(cell(1, 1), "");

    window().SS1->setSelection(1, 1, 1, 1);
    // A one-row selection is asked about as a single row, and Cancel deletes nothing.
    script().answer(MsgAnswer::Cancel, "Delete row 1 ?");
    platform::findMenu(window(), "ulDelRows")->trigger();

    // Closing with changes and Yes saves them: nothing listed, all stocks, so no file.
    script().answer(MsgAnswer::Yes, "File has changed. SAVE Changes?");
    // Yes saves, but the grid is empty and UpdateAll is true from the fixture, so no list file is
    // written.
    window().unload();
    EXPECT_FALSE(exists(listPath));
}

TEST_F(UpdateListWindow, AHeadingClickSortsByItsColumn)
{
    window().show();
    // Two rows added to the one blank row give three rows to fill.
    script().answerInput("2");
    platform::findMenu(window(), "ulAddRows")->trigger();
    const char* rows[][3] = {{"QZC", "5", "ALPHA"}, {"QZA", "12", "CHARLIE"}, {"QZB", "5", "BRAVO"}};
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            window().SS1->setText(r + 1, c + 1, QLatin1String(rows[r][c]));
        }
    }
    // Row 0 is the heading row. Sorting on CAT. puts both 5s before 12, so the order is by number,
    // not by text, which would put "12" first; between the two 5s, QZB is expected first.
    window().SS1->onClick(0, 2);
    EXPECT_EQ((QStringList{cell(1, 1), cell(2, 1), cell(3, 1)}), (QStringList{"QZB", "QZC", "QZA"}));
    // The names ALPHA, BRAVO and CHARLIE give QZC, QZB, QZA.
    window().SS1->onClick(0, 3);
    EXPECT_EQ((QStringList{cell(1, 1), cell(2, 1), cell(3, 1)}), (QStringList{"QZC", "QZB", "QZA"}));
    EXPECT_TRUE(window().ListChanged);
    window().ListChanged = false;
}

} // namespace
