/*
 * Drives the industry and GICS classification windows through the shared RefDataTest fixture.
 * Opening a window loads its list file into the grid with a blank row added. Edits are checked and
 * formatted as they are typed, and menu commands add, delete, sort and print rows. Unloading
 * writes the list back only when something changed. The picker tests set a caller code and a pick
 * target before showing the window, so a click on a row hands back its id and closes the window.
 */
#include "refdatawindows/classlists.h"

#include "refdatafixture.h"
#include "platform/ui/printer.h"

#include <QFile>

using namespace refdata;
using namespace refdatatest;

namespace {

class ClassLists : public RefDataTest
{
protected:
    QString industryPath() const { return programDir() + "IndClass.dat"; }
    QString gicsPath() const { return programDir() + "Gics.dat"; }
    QByteArray industryFile() const { return testutil::readBytes(industryPath()); }

    // Sets frame::frameState().CallerCode before showing the single IndClass instance, as the
    // picker tests need.
    IndClass& openIndustry(qint16 callerCode = 0)
    {
        frame::frameState().CallerCode = callerCode;
        IndClass& list = IndClass::instance();
        list.show();
        return list;
    }
};

} // namespace

TEST_F(ClassLists, LoadEveryEntryAndABlankRowAndLeaveAnUnchangedFileAlone)
{
    const QByteArray file =
        "10,Mining Alpha\r\n25 , Energy Beta\r\n\"100\",\"Quoted, with comma\"\r\n";
    testutil::writeBytes(industryPath(), file);
    IndClass& list = openIndustry();
    EXPECT_EQ(list.caption(), "Industry Classifications");
    EXPECT_EQ(frame::frameState().CurrentForm, "IndClass");
    platform::SheetGrid* grid = list.SS1;
    // The grid holds three entries plus the blank row for new entries. Ids are padded to three
    // digits, blanks around fields are trimmed and quotes are removed.
    ASSERT_EQ(grid->maxRow(), 4);
    EXPECT_EQ(grid->text(1, 1), "010");
    EXPECT_EQ(grid->text(2, 1), "025");
    EXPECT_EQ(grid->text(2, 2), "Energy Beta");
    EXPECT_EQ(grid->text(3, 2), "Quoted, with comma");
    EXPECT_EQ(grid->text(4, 1), "");
    EXPECT_EQ(grid->headingText(2), "Industry Classification");
    // Ids ending in 0 stand out.
    EXPECT_EQ(grid->cellFormat(1, 2).textColor, 192);
    EXPECT_EQ(grid->cellFormat(2, 1).textColor, 0);
    EXPECT_EQ(grid->cellFormat(3, 1).textColor, 192);

    list.unload();
    // Nothing changed, so the file keeps its original bytes rather than being rewritten in the
    // padded form, and the caller code is cleared.
    EXPECT_EQ(industryFile(), file);
    EXPECT_EQ(frame::frameState().CallerCode, 0);
}

TEST_F(ClassLists, EditsFormatIdsAndRefuseLettersAndCommas)
{
    testutil::writeBytes(industryPath(), "020,Old Name\r\n");
    IndClass& list = openIndustry();
    platform::SheetGrid* grid = list.SS1;

    typeInto(grid, 2, 1, QStringLiteral("7"));
    // A typed id is padded to three digits at once.
    EXPECT_EQ(grid->text(2, 1), "007");
    typeInto(grid, 2, 2, QStringLiteral("  Name with  blanks "));

    script().answer(MsgAnswer::OK, QStringLiteral("Id must be numeric"));
    // A refused edit shows the message and puts the cell back as it was.
    typeInto(grid, 1, 1, QStringLiteral("ABC"));
    EXPECT_EQ(grid->text(1, 1), "020");
    script().answer(MsgAnswer::OK, QStringLiteral("Commas cannot be used"));
    typeInto(grid, 1, 2, QStringLiteral("A, B"));
    EXPECT_EQ(grid->text(1, 2), "Old Name");
    EXPECT_EQ(dialogLog().back().title, "Industry Class");

    list.unload();
    // The name is trimmed at its ends only, keeping the double blank inside.
    EXPECT_EQ(industryFile(), "020,Old Name\r\n007,Name with  blanks\r\n");
}

TEST_F(ClassLists, AnEntryTheListCannotHoldIsReportedAndNotTaken)
{
    testutil::writeBytes(industryPath(), "10,Mining\r\n20,Energy\x0b\r\n30,Banks\r\n");
    // Opening reports each faulty line by number and leaves its entry out, so Banks moves up to
    // row 2.
    script().answer(MsgAnswer::OK, QStringLiteral("IndClass.dat are not as the list keeps them:"
                                                  "\n\nline 2: a field holds a vertical tab "
                                                  "(character 11), so the entry is left out"));
    IndClass& list = openIndustry();
    EXPECT_EQ(dialogLog().back().title, "Industry Class");
    platform::SheetGrid* grid = list.SS1;
    EXPECT_EQ(grid->text(2, 1), "030");

    script().answer(MsgAnswer::OK, QStringLiteral("This entry cannot be saved in the list: it "
                                                  "holds a tab (character 9)"));
    typeInto(grid, 1, 2, QStringLiteral("Mining\tMetals"));
    EXPECT_EQ(grid->text(1, 2), "Mining");
    list.unload();
    // The list is saved without the entry that was left out.
    EXPECT_EQ(industryFile(), "010,Mining\r\n030,Banks\r\n");
}

TEST_F(ClassLists, ClearingACellAloneDoesNotMarkTheListChanged)
{
    testutil::writeBytes(industryPath(), "020, Spaced\r\n");
    IndClass& list = openIndustry();
    typeInto(list.SS1, 1, 2, QString());
    // Emptying the name cell does not mark the list changed, so the leading blank in the file
    // survives.
    EXPECT_FALSE(list.ListChanged);
    list.unload();
    EXPECT_EQ(industryFile(), "020, Spaced\r\n");
}

TEST_F(ClassLists, SortPutsTheBlankRowFirstAndSortsIdsAsText)
{
    testutil::writeBytes(industryPath(), "200,Two\r\n1000,Thousand\r\n030,Thirty\r\n");
    IndClass& list = openIndustry();
    // Sorting puts the blank row first and compares ids as text, so 1000 comes between 030 and
    // 200. Colours follow the rows to their new places.
    choose(list, "icSrtIC");
    platform::SheetGrid* grid = list.SS1;
    EXPECT_EQ(grid->text(1, 1), "");
    EXPECT_EQ(grid->text(2, 1), "030");
    EXPECT_EQ(grid->text(3, 1), "1000");
    EXPECT_EQ(grid->text(4, 1), "200");
    EXPECT_EQ(grid->cellFormat(2, 1).textColor, 192);
    EXPECT_EQ(grid->cellFormat(3, 1).textColor, 192);
    EXPECT_EQ(grid->cellFormat(4, 2).textColor, 192);
    list.unload();
    EXPECT_EQ(industryFile(), "030,Thirty\r\n1000,Thousand\r\n200,Two\r\n");
}

TEST_F(ClassLists, AddAndDeleteRowsThenCreateTheMissingFile)
{
    // With no file, the grid starts with just the blank row.
    IndClass& list = openIndustry();
    platform::SheetGrid* grid = list.SS1;
    ASSERT_EQ(grid->maxRow(), 1);
    typeInto(grid, 1, 1, QStringLiteral("1"));
    typeInto(grid, 1, 2, QStringLiteral("Keep"));
    for (int i = 0; i < 4; ++i) {
        choose(list, "icAddRow");
    }
    EXPECT_EQ(grid->maxRow(), 5);
    typeInto(grid, 3, 1, QStringLiteral("3"));
    grid->setSelection(3, 1, 5, 2);
    choose(list, "icDelRw");
    // Deleting the selected rows 3 to 5 leaves two rows. Blank rows are not written, so only 001
    // reaches the new file.
    EXPECT_EQ(grid->maxRow(), 2);
    list.unload();
    EXPECT_EQ(industryFile(), "001,Keep\r\n");
}

TEST_F(ClassLists, ASaveThatFailsKeepsTheOldFileAndStillCloses)
{
    testutil::writeBytes(industryPath(), "010,Kept\r\n");
    IndClass& list = openIndustry();
    choose(list, "icAddRow");
    frame::folders().SystemPath = root_.path() + "/nowhere/";
    script().answer(MsgAnswer::OK, QStringLiteral("could not be saved"));
    // With the system path pointing nowhere, the save fails with a message, yet the window still
    // unloads and the old file stays.
    list.unload();
    EXPECT_FALSE(list.isLoaded());
    EXPECT_EQ(industryFile(), "010,Kept\r\n");
}

TEST_F(ClassLists, GicsListHasThreeColumnsAndNoColours)
{
    testutil::writeBytes(gicsPath(), "1010,Energy,Energy Equipment\r\n20,Materials,Chemicals\r\n");
    GicsClass& list = GicsClass::instance();
    list.show();
    platform::SheetGrid* grid = list.SS1;
    EXPECT_EQ(list.caption(), "Global Industry Classifications");
    // The GICS list has three columns, pads ids to four digits, colours no ids and has no print
    // menu.
    ASSERT_EQ(grid->maxCol(), 3);
    EXPECT_EQ(grid->text(1, 1), "1010");
    EXPECT_EQ(grid->text(2, 1), "0020");
    EXPECT_EQ(grid->text(1, 3), "Energy Equipment");
    EXPECT_EQ(grid->cellFormat(1, 1).textColor, 0);
    EXPECT_EQ(platform::findMenu(list, QStringLiteral("icPrint")), nullptr);
    script().answer(MsgAnswer::OK, QStringLiteral("Commas cannot be used"));
    typeInto(grid, 1, 3, QStringLiteral("x,y"));
    EXPECT_EQ(dialogLog().back().title, "GICS Class");
    choose(list, "icSrtIC");
    list.unload();
    EXPECT_EQ(testutil::readBytes(gicsPath()),
              "0020,Materials,Chemicals\r\n1010,Energy,Energy Equipment\r\n");
}

TEST_F(ClassLists, PrintsTheIndustryListWithItsHeading)
{
    testutil::writeBytes(industryPath(), "010,Mining Alpha\r\n");
    IndClass& list = openIndustry();
    // The answer sends the print to a file, whose log is then searched for the heading and the
    // entry.
    platform::script().answer(platform::MsgAnswer::OK, platform::PrintedToFileText);
    choose(list, "icPrint");
    QFile log(root_.path() + "/out/print.log");
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString printed = QString::fromUtf8(log.readAll());
    EXPECT_TRUE(printed.contains("Industry Classifications"));
    EXPECT_TRUE(printed.contains("Mining Alpha"));
}

// ---- pickers -----------------------------------------------------------------------------------

TEST_F(ClassLists, AScanPickPutsTheIdOfTheClickedRowIntoTheOpenersBox)
{
    testutil::writeBytes(industryPath(), "010,Mining Alpha\r\n020,Energy Beta\r\n");
    QString scan2;
    QString scan3;
    IndClass& list = IndClass::instance();
    // A second pick target for the same caller code replaces the first, so only scan3 is set.
    list.setPickTarget(ScanPickerCode, [&](const QString& id) { scan2 = id; });
    list.setPickTarget(ScanPickerCode, [&](const QString& id) { scan3 = id; });
    openIndustry(ScanPickerCode);

    list.SS1->onClick(0, 1); // a heading picks nothing
    EXPECT_TRUE(list.isLoaded());
    // A heading click leaves the window open and sends a down and an up key.
    EXPECT_EQ(platform::sendKeysLog().back(), "{DOWN}{UP}");

    list.SS1->onClick(1, 2); // the name column picks the row's id
    EXPECT_EQ(scan3, "010");
    EXPECT_EQ(scan2, "");
    EXPECT_FALSE(list.isLoaded());
    EXPECT_EQ(frame::frameState().CallerCode, 0);
}

TEST_F(ClassLists, TheBlankLastRowPicksAnEmptyIdAndChangesAreSavedByThePick)
{
    testutil::writeBytes(industryPath(), "010,Mining Alpha\r\n");
    QString picked = QStringLiteral("untouched");
    IndClass& list = IndClass::instance();
    list.setPickTarget(Scan1PickerCode, [&](const QString& id) { picked = id; });
    openIndustry(Scan1PickerCode);
    choose(list, "icAddRow");
    // Row 3 is the added blank row, so the pick is an empty id. Blank rows are not saved, so the
    // file reads as before.
    list.SS1->onClick(3, 1);
    EXPECT_EQ(picked, "");
    EXPECT_EQ(industryFile(), "010,Mining Alpha\r\n");
}

TEST_F(ClassLists, TheGicsListPicksOnlyForTheChartSelection)
{
    testutil::writeBytes(gicsPath(), "1010,Energy,Energy Equipment\r\n");
    QString picked;
    GicsClass& list = GicsClass::instance();
    list.setPickTarget(ScanPickerCode, [&](const QString& id) { picked = id; });
    frame::frameState().CallerCode = ScanPickerCode;
    list.show();
    // For the scan caller code the GICS list does not pick and stays open.
    list.SS1->onClick(1, 1);
    EXPECT_TRUE(list.isLoaded());
    EXPECT_EQ(picked, "");
    list.unload();

    list.setPickTarget(SelectionPickerCode, [&](const QString& id) { picked = id; });
    frame::frameState().CallerCode = SelectionPickerCode;
    list.show();
    // For the chart selection the grid is protected against edits, and a click in the third column
    // picks the row's id and closes the window.
    EXPECT_TRUE(list.SS1->protection());
    list.SS1->onClick(1, 3);
    EXPECT_EQ(picked, "1010");
    EXPECT_FALSE(list.isLoaded());
}
