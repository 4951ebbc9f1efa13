/*
 * Tests the name file window. Each test writes a name file in the temporary data folder, opens the
 * window, and drives it by triggering menu items by their object names, typing or setting grid
 * cells, and answering scripted boxes. The results are checked in the grid, in the bytes of
 * Names.dat, names.bak and the chart lists, in the stored settings and in the print log. codes()
 * and fileCodes() give the codes shown and the codes stored, so tests can compare the two. The
 * paint tests install a clock that moves on a frame's time at each reading, so every step of a job
 * may paint.
 */
#include "data/listbytes.h"
#include "editorfixture.h"

#include "data/masterlist.h"
#include "data/namerows.h"
#include "data/namesort.h"
#include "frame/settings.h"
#include "platform/ui/printer.h"
#include "platform/ui/repaintpacer.h"
#include "print/f1size.h"
#include "tools/sampledata.h"
#include "tools/samplenamefile.h"

#include "support/eventwatch.h"
#include "support/textfit.h"

#include <QFileInfo>
#include <QRegularExpression>

using namespace editortest;
using data::NameForm;
using data::NameRecord;
using listbytes::listBytes;

namespace {

class NameFormTest : public EditorTest
{
protected:
    // The file is written before showing because showing reads it.
    NameForm& open(const std::vector<NameRecord>& records)
    {
        writeNames(records);
        NameForm& w = NameForm::instance();
        w.show();
        return w;
    }
    QString cell(int row, int col) const { return NameForm::instance().SS1->text(row, col); }
    QStringList codes() const
    {
        QStringList result;
        // Grid rows start at 1; row 0 is the heading row, which the sort-by-click test clicks.
        for (int r = 1; r <= NameForm::instance().rowCount(); ++r) {
            result << cell(r, data::NameColCode);
        }
        return result;
    }
    QStringList fileCodes() const
    {
        QStringList result;
        for (const NameRecord& r : readNames()) {
            // Stored codes are padded and are trimmed for comparison.
            result << r.Code.trimmed();
        }
        return result;
    }
    // Finds the menu item by its object name and triggers it as the user would.
    void run(const char* menuItem) { item(NameForm::instance(), menuItem)->trigger(); }
    void select(int r1, int c1, int r2, int c2)
    {
        NameForm::instance().SS1->setSelection(r1, c1, r2, c2);
    }
};

// The three records differ in mark, bands, spare text and category (CCC has category 99), so tests
// can see which fields a save keeps.
std::vector<NameRecord> threeShares()
{
    NameRecord a = security("AAA");
    a.Mark = 9;
    a.BandAbove = 12;
    NameRecord b = security("BBB");
    b.Mark = 1;
    b.Band4 = 3;
    NameRecord c = security("CCC", 5, 99);
    c.Spare = QStringLiteral("zz");
    return {a, b, c};
}

} // namespace

TEST_F(NameFormTest, OpeningShowsEveryRecordAndGivesMarkedRecordsTheirPlaceBack)
{
    NameForm& w = open(threeShares());
    // The marks are reset in the file at once, before any save.
    for (const NameRecord& r : readNames()) {
        EXPECT_EQ(r.Mark, 0);
    }
    EXPECT_EQ(codes(), (QStringList{"AAA", "BBB", "CCC"}));
    // CCC's category of 99 shows as typed.
    EXPECT_EQ(cell(3, data::NameColCategory), "99");
    EXPECT_EQ(cell(2, data::NameColRec), "2");
    // The status line spells the file name in upper case, whatever its case on disk.
    EXPECT_EQ(w.Label1->text(), dataDir() + "NAMES.DAT");
    EXPECT_EQ(w.SS1->headingText(data::NameColClass), "Industy\r\nClass");
    // The manual chart settings and the id columns start hidden.
    for (int col = data::NameColBase; col <= data::NameColId; ++col) {
        EXPECT_TRUE(w.SS1->colHidden(col)) << col;
    }
    EXPECT_FALSE(w.SS1->colHidden(data::NameColOther));
    EXPECT_EQ(frame::frameState().CurrentForm, "NameForm");
    EXPECT_FALSE(w.NameFileChanged);
    // The expired-option and "mngd" items stay hidden for an ordinary name file.
    EXPECT_FALSE(item(w, "nmRemExOpt")->isVisible());
    EXPECT_FALSE(item(w, "mngd")->isVisible());
    EXPECT_EQ(w.SS1->activeRow(), 1);
    EXPECT_EQ(w.SS1->activeCol(), data::NameColCode);
}

TEST_F(NameFormTest, TheMakersServiceNamesTheNoTradeRuleInTheStatusLine)
{
    // With service 3 the status line also states the rule about the category 90 to 99 records.
    frame::downloadSettings().DataService = 3;
    NameForm& w = open(threeShares());
    EXPECT_EQ(w.Label1->text(), dataDir() + "NAMES.DAT         During update a NoTrade record "
                                            "will NOT be added to stock categories 90 to 99 ");
}

TEST_F(NameFormTest, AnEmptyNameFileIsReportedAndLeavesOneEmptyRow)
{
    // An empty byte array leaves a zero-length name file, which gives the report and a single
    // blank row.
    testutil::writeBytes(namesPath());
    script().answer(MsgAnswer::OK, "There are no records in " + dataDir() + "Names.DAT");
    NameForm& w = open({});
    EXPECT_EQ(dialogLog().back().title, "Name File List");
    EXPECT_EQ(w.rowCount(), 1);
    EXPECT_EQ(cell(1, data::NameColCode), "");
}

TEST_F(NameFormTest, TypedCellsAreCheckedAndEveryEditMarksTheFileChanged)
{
    NameForm& w = open(threeShares());
    // A typed code is raised to upper case, and a class is padded to three digits, so "7" becomes
    // "007".
    typeInto(w.SS1, 1, data::NameColCode, "abc");
    EXPECT_EQ(cell(1, data::NameColCode), "ABC");
    EXPECT_TRUE(w.NameFileChanged);
    typeInto(w.SS1, 1, data::NameColClass, "7");
    EXPECT_EQ(cell(1, data::NameColClass), "007");

    w.NameFileChanged = false;
    script().answer(MsgAnswer::OK, "Industry Classification range 0  to 999");
    // 1000 lies outside 0 to 999 and is refused; the cell keeps "007", yet the changed flag is
    // still set.
    typeInto(w.SS1, 1, data::NameColClass, "1000");
    EXPECT_EQ(cell(1, data::NameColClass), "007");
    EXPECT_TRUE(w.NameFileChanged); // a refused edit too
    // The row and column of the refused cell are kept.
    EXPECT_EQ(w.NameCurRow, 1);
    EXPECT_EQ(w.NameCurCol, data::NameColClass);

    script().answer(MsgAnswer::OK, "Commas NOT to be used");
    // A comma is refused in the name column but accepted in the GICS column.
    typeInto(w.SS1, 2, data::NameColName, "ONE, TWO");
    EXPECT_EQ(cell(2, data::NameColName), "BBB LIMITED");
    typeInto(w.SS1, 2, data::NameColGics, "1,2");
    EXPECT_EQ(cell(2, data::NameColGics), "1,2");
}

TEST_F(NameFormTest, SavingWritesEveryRowWithACodeKeepsABackupAndReLinksTheLists)
{
    const std::vector<NameRecord> before = threeShares();
    writeNames(before);
    const QByteArray original = testutil::readBytes(namesPath());
    testutil::writeBytes(dataDir() + "SubListA.Dat", listBytes({{3, "CCC"}, {1, "AAA"}}));
    NameForm& w = NameForm::instance();
    w.show();
    // Row 2 becomes an empty row: no code and no type.
    w.SS1->setText(2, data::NameColCode, QString());
    w.SS1->setText(2, data::NameColType, QString());
    w.NameFileChanged = true;
    run("nmSave");

    // The saved records are the first and third, with marks reset and class and GICS empty.
    std::vector<NameRecord> expected = {before[0], before[2]};
    for (NameRecord& r : expected) {
        r.Mark = 0;
        r.IndustryClass = QString(); // "000" shows as an empty cell and is written so
        r.GicsCode = QString();
    }
    EXPECT_EQ(testutil::readBytes(namesPath()), namesBytes(expected));
    EXPECT_EQ(readNames()[0].BandAbove, 12);
    EXPECT_EQ(readNames()[1].Spare, "zz");
    // The backup is the file as it was before the save (its marks already reset).
    std::vector<NameRecord> shown = before;
    for (NameRecord& r : shown) {
        r.Mark = 0;
    }
    EXPECT_EQ(testutil::readBytes(dataDir() + "names.bak"), namesBytes(shown));
    // The backup differs from the bytes first written, which shows the marks were reset in the
    // file on opening.
    EXPECT_NE(original, namesBytes(shown));
    // Each list entry pairs a record number with a code. Once BBB's row is dropped CCC is the
    // second record, so {3, CCC} becomes {2, CCC} and {1, AAA} stays.
    EXPECT_EQ(testutil::readBytes(dataDir() + "SubListA.Dat"), listBytes({{2, "CCC"}, {1, "AAA"}}));
    EXPECT_FALSE(w.NameFileChanged);
    // A save leaves the RecSav window loaded.
    EXPECT_TRUE(frame::RecSav::instance().isLoaded());
}

// A data folder that the settings spell in another letter case than the disk: the save
// writes the name file, its backup and the lists it links again in the folder as it stands there.
TEST_F(NameFormTest, ASaveIntoADataFolderSpeltInAnotherCaseWritesThere)
{
    writeNames(threeShares());
    testutil::writeBytes(dataDir() + "SubListA.Dat", listBytes({{3, "CCC"}}));
    // chopped(5) drops "data/" and "DATA/" is put in its place, so the setting names the same
    // folder in other letters.
    frame::folders().ChtDataPath = dataDir().chopped(5) + "DATA/";
    NameForm& w = NameForm::instance();
    w.show();
    w.SS1->setText(1, data::NameColName, QStringLiteral("AAA RENAMED"));
    w.NameFileChanged = true;
    run("nmSave");
    EXPECT_EQ(readNames().at(0).Name.trimmed(), "AAA RENAMED");
    EXPECT_TRUE(QFile::exists(dataDir() + "names.bak"));
    EXPECT_EQ(testutil::readBytes(dataDir() + "SubListA.Dat"), listBytes({{3, "CCC"}}));
    // No upper-case folder was created, so every write went to the folder as spelled on disk.
    EXPECT_FALSE(QFileInfo::exists(dataDir().chopped(5) + "DATA"));
    EXPECT_FALSE(w.NameFileChanged);
}

TEST_F(NameFormTest, ASaveStopsAtTheFirstIncompleteRowAndWritesNothing)
{
    NameForm& w = open(threeShares());
    const QByteArray before = testutil::readBytes(namesPath());
    // A record type of 0 is refused. The selection moves to the offending cell, and neither the
    // file nor a backup is written.
    w.SS1->setText(2, data::NameColType, QStringLiteral("0"));
    script().answer(MsgAnswer::OK, "Record Type must be entered");
    EXPECT_FALSE(w.SaveNames());
    EXPECT_EQ(dialogLog().back().title, "Name File");
    EXPECT_EQ(w.SS1->selStartRow(), 2);
    EXPECT_EQ(w.SS1->selStartCol(), data::NameColType);
    EXPECT_EQ(testutil::readBytes(namesPath()), before);
    EXPECT_FALSE(QFile::exists(dataDir() + "names.bak"));

    w.SS1->setText(2, data::NameColType, QStringLiteral("4"));
    // A row that keeps its type but loses its code is refused, unlike a wholly blank row.
    w.SS1->setText(3, data::NameColCode, QString());
    script().answer(MsgAnswer::OK, "Code must be entered");
    EXPECT_FALSE(w.SaveNames());
    EXPECT_EQ(w.SS1->selStartRow(), 3);
    EXPECT_EQ(w.SS1->selStartCol(), data::NameColCode);
}

TEST_F(NameFormTest, ClosingWithChangesAsksWhetherToSave)
{
    // No: nothing is written and the window closes.
    NameForm& w = open(threeShares());
    const QByteArray before = testutil::readBytes(namesPath());
    w.SS1->setText(1, data::NameColName, QStringLiteral("CHANGED"));
    w.NameFileChanged = true;
    script().answer(MsgAnswer::No, "File has changed. SAVE Changes?");
    run("nmQuit");
    EXPECT_FALSE(w.isLoaded());
    EXPECT_EQ(testutil::readBytes(namesPath()), before);
    EXPECT_EQ(frame::frameState().CurrentForm, "");
    // The widths are stored at every close.
    EXPECT_EQ(frame::GetSetting("Name_Form", QString()).split(',').size(), 10);

    // Yes: saved, then closed.
    w.show();
    w.SS1->setText(1, data::NameColName, QStringLiteral("CHANGED"));
    w.NameFileChanged = true;
    script().answer(MsgAnswer::Yes, "File has changed. SAVE Changes?");
    // unload() returns true here because the save succeeded and the window closed.
    EXPECT_TRUE(w.unload());
    EXPECT_EQ(readNames()[0].Name.trimmed(), "CHANGED");

    // Yes with a row that cannot be saved: the window stays open with its changes.
    w.show();
    // A type of 9 fails the save check, so unload() returns false, and the cell and the flag stay
    // as they are.
    w.SS1->setText(1, data::NameColType, QStringLiteral("9"));
    w.NameFileChanged = true;
    script().answer(MsgAnswer::Yes, "File has changed. SAVE Changes?");
    script().answer(MsgAnswer::OK, "Record Type must be entered");
    EXPECT_FALSE(w.unload());
    EXPECT_TRUE(w.isLoaded());
    EXPECT_EQ(cell(1, data::NameColType), "9");
    EXPECT_TRUE(w.NameFileChanged);
}

TEST_F(NameFormTest, RemovingWarrantsSavesTheListWithoutThemAndSkipsTheChecksOnlyOnce)
{
    // The expectations show what counts as a warrant. The six-letter codes of category 80 and
    // above go, namely ABCWOA (84) and XYZWOZ (80). ABCWOB (79) and the five-letter ABCWO (85)
    // stay.
    NameForm& w = open({security("ABC"), security("ABCWOA", 4, 84), security("ABCWOB", 4, 79),
                        security("ABCWO", 4, 85), security("XYZWOZ", 4, 80)});
    script().answer(MsgAnswer::Yes, "Warrants will be deleted from the Name File.\r\nDo you want "
                                    "to continue ?");
    script().answer(MsgAnswer::OK, " Warrants removed");
    run("mnRmvWar");
    EXPECT_EQ(fileCodes(), (QStringList{"ABC", "ABCWOB", "ABCWO"}));
    EXPECT_EQ(codes(), fileCodes());
    // The run also records the removal in the Download settings and in the live download settings.
    EXPECT_EQ(frame::ReadIni("Download", "UpdateAll"), "True");
    EXPECT_EQ(frame::ReadIni("Download", "NoWarrants"), "True");
    EXPECT_TRUE(frame::downloadSettings().NoWarrants);
    // The flag that skipped the row checks for that one save is back at 0.
    EXPECT_EQ(w.WarrantsRemoved, 0);

    // The row checks apply again to later saves.
    w.SS1->setText(1, data::NameColType, QStringLiteral("0"));
    script().answer(MsgAnswer::OK, "Record Type must be entered");
    EXPECT_FALSE(w.SaveNames());

    // A run that finds no warrant changes nothing and says nothing more.
    w.SS1->setText(1, data::NameColType, QStringLiteral("4"));
    dialogLog().clear();
    script().answer(MsgAnswer::Yes, "Warrants will be deleted");
    run("mnRmvWar");
    // Only the question was shown; there is no "removed" message.
    EXPECT_EQ(dialogLog().size(), 1u);

    // No: nothing changes.
    script().answer(MsgAnswer::No, "Warrants will be deleted");
    run("mnRmvWar");
    EXPECT_EQ(fileCodes(), (QStringList{"ABC", "ABCWOB", "ABCWO"}));
}

TEST_F(NameFormTest, SortsGoThroughTheScratchFileAndShowIt)
{
    // MNO is category 10; QRS and AZB are category 5 with type 4.
    NameForm& w = open({security("MNO", 1, 10), security("QRS", 4, 5), security("AZB", 4, 5)});
    run("mnSrtCde");
    EXPECT_EQ(codes(), (QStringList{"AZB", "MNO", "QRS"}));
    // The sort writes its result to Temp.Wk2 and the window works from that file until a save.
    EXPECT_EQ(w.NameFilePath, dataDir() + "Temp.Wk2");
    EXPECT_TRUE(w.NameFileChanged);
    EXPECT_EQ(data::readAllRecords<NameRecord>(dataDir() + "Temp.Wk2").size(), 3u);
    EXPECT_FALSE(frame::TaskBox::instance().isLoaded());
    // Names.dat itself waits for the save.
    EXPECT_EQ(fileCodes(), (QStringList{"MNO", "QRS", "AZB"}));

    // A click on a heading sorts by its column: category, then type, then code.
    w.SS1->onClick(0, data::NameColCategory);
    EXPECT_EQ(codes(), (QStringList{"AZB", "QRS", "MNO"}));
    EXPECT_EQ(w.NameSortKey, data::SortByCategory);
    EXPECT_EQ(w.SS1->selStartRow(), 1);
    EXPECT_EQ(w.SS1->selStartCol(), 1);
    // Another heading only steps the current cell.
    w.SS1->onClick(0, data::NameColName);
    // "{DOWN}{UP}" moves the current cell off and back again without sorting.
    EXPECT_EQ(platform::sendKeysLog().last(), "{DOWN}{UP}");
}

// Sixty invented shares, the last code first.
std::vector<NameRecord> sixtySharesBackwards()
{
    std::vector<NameRecord> records;
    // The codes run from QP59 down to QP00, so a sort by code reverses all sixty.
    for (int i = 59; i >= 0; --i) {
        records.push_back(
            security(QStringLiteral("QP%1").arg(i, 2, 10, QLatin1Char('0')).toLatin1()));
    }
    return records;
}

// A paint clock on which a frame's time passes between any two readings: every unit of work
// may paint.
struct EveryStepPaints
{
    EveryStepPaints()
    {
        // Each reading adds one frame's time to now. The clock is removed in the destructor, so
        // the object must outlive the work it paces.
        platform::setPaintClock([this] { return now += platform::RepaintPacer::FrameMs; });
    }
    ~EveryStepPaints() { platform::setPaintClock({}); }
    qint64 now = 0;
};

// Runs nowhere near the event loop, so only the job's own paints reach the screen: the progress
// window as it is shown, and the name window's bar as the sorted rows come in.
TEST_F(NameFormTest, ASortPaintsItsProgressWindowWhenItShowsAndItsRowsAsTheyComeIn)
{
    // A window that the frame shows whole, its bar in the top right corner too.
    frame::frameState().MainInnerWidth = 6000;
    frame::frameState().MainInnerHeight = 4000;
    NameForm& w = open(sixtySharesBackwards());
    const EveryStepPaints clock;
    frame::TaskBox& box = frame::TaskBox::instance();
    QStringList boxPaints;
    const testutil::EventWatch boxWatch(
        [&](const QObject* o) { return box.isLoaded() && o == box.widget(); }, QEvent::Paint,
        [&] { boxPaints << box.Label1->text(); });
    std::vector<int> barPaints;
    const testutil::EventWatch barWatch(w.ProgressBar1, QEvent::Paint, [&] {
        // Bar paints are counted only while the progress window is loaded, that is, during the
        // sort.
        if (box.isLoaded()) {
            barPaints.push_back(w.ProgressBar1->value());
        }
    });
    run("mnSrtCde");
    EXPECT_EQ(codes().first(), "QP00");
    EXPECT_FALSE(box.isLoaded());
    ASSERT_FALSE(boxPaints.isEmpty());
    EXPECT_EQ(boxPaints.first(), "SORTING NAME FILE  -  WAIT");
    // The bar moves on at every tenth row shown, and is painted as it does.
    std::vector<int> moves;
    // Keeping only the values that end in 9 isolates the paint after each tenth row. Sixty rows
    // give six: 9, 19, 29, 39, 49 and 59.
    std::copy_if(barPaints.begin(), barPaints.end(), std::back_inserter(moves),
                 [](int value) { return value % 10 == 9; });
    EXPECT_EQ(moves, (std::vector<int>{9, 19, 29, 39, 49, 59}));
}

// The chart lists' re-linking after a save shows its progress window from the start and each
// list as it comes to it, though it lets the program's events through only between two lists.
TEST_F(NameFormTest, ASavePaintsTheListCheckWhenItShowsAndAsItComesToEachList)
{
    open(sixtySharesBackwards());
    for (const char* list : {"SubListA.Dat", "SubListB.Dat"}) {
        // The file order is QP59 to QP00, so the listed numbers 5, 7 and 9 do not match these
        // codes. Re-linking by code must give 1, 60 and 2.
        testutil::writeBytes(dataDir() + list, listBytes({{5, "QP59"}, {7, "QP00"}, {9, "QP58"}}));
    }
    const EveryStepPaints clock;
    frame::TaskBox& box = frame::TaskBox::instance();
    QStringList captions;
    QStringList labels;
    const testutil::EventWatch watch(
        [&](const QObject* o) { return box.isLoaded() && o == box.widget(); }, QEvent::Paint,
        [&] {
            captions << box.caption();
            labels << box.Label1->text();
        });
    run("nmSave");
    EXPECT_FALSE(box.isLoaded());
    ASSERT_FALSE(labels.isEmpty());
    EXPECT_EQ(captions.first(), "Checking SubLists");
    EXPECT_FALSE(labels.contains("Label1")) << "the progress window's design text never shows";
    const qsizetype a = labels.indexOf(dataDir() + "SubListA.Dat");
    const qsizetype b = labels.indexOf(dataDir() + "SubListB.Dat");
    // An index of at least 1 means the window was painted once before it came to list A.
    EXPECT_GE(a, 1) << "painted as it came to list A, after it was shown";
    EXPECT_GT(b, a);
    EXPECT_EQ(testutil::readBytes(dataDir() + "SubListB.Dat"),
              listBytes({{1, "QP59"}, {60, "QP00"}, {2, "QP58"}}));
}

TEST_F(NameFormTest, TheDuplicateCheckSortsByCodeAndKeepsTheFirstOfEachCode)
{
    // A second AAA with another type, category and name shows which of the two is kept.
    NameRecord second = security("AAA", 5, 7);
    second.Name = QStringLiteral("SECOND");
    open({security("BBB"), security("AAA"), second});
    // The duplicate check first asks to sort by code; Yes sorts, then removes.
    script().answer(MsgAnswer::Yes,
                    "Name file needs to be sorted by code to proceed. OK to sort list ?");
    script().answer(MsgAnswer::OK, "1 duplicate entries removed");
    run("nmDupE");
    EXPECT_EQ(codes(), (QStringList{"AAA", "BBB"}));
    // The surviving rows are numbered again from 1.
    EXPECT_EQ(cell(1, data::NameColRec), "1");
    EXPECT_EQ(cell(2, data::NameColRec), "2");
    EXPECT_EQ(NameForm::instance().rowCount(), 2);

    // No to the sort question leaves the rows untouched.
    script().answer(MsgAnswer::No, "Name file needs to be sorted");
    run("nmDupE");
    EXPECT_EQ(codes(), (QStringList{"AAA", "BBB"}));
}

TEST_F(NameFormTest, DeletingRowsAsksFirstAndNumbersTheRestAgain)
{
    std::vector<NameRecord> ten;
    for (const char* code :
         {"A01", "A02", "A03", "A04", "A05", "A06", "A07", "A08", "A09", "A10"}) {
        ten.push_back(security(code));
    }
    NameForm& w = open(ten);
    // Rows 3 to 5 are selected; the question names them as items 3 to 5.
    select(3, 2, 5, 4);
    // Cancel deletes nothing.
    script().answer(MsgAnswer::Cancel, "Delete items 3 to 5 ?");
    run("nmDelete");
    EXPECT_EQ(w.rowCount(), 10);

    select(3, 2, 5, 4);
    script().answer(MsgAnswer::OK, "Delete items 3 to 5 ?");
    run("nmDelete");
    EXPECT_EQ(w.rowCount(), 7);
    EXPECT_EQ(codes(), (QStringList{"A01", "A02", "A06", "A07", "A08", "A09", "A10"}));
    EXPECT_EQ(cell(7, data::NameColRec), "7");
    // The cursor goes to the code column of the row that now takes the place of the first deleted
    // one.
    EXPECT_EQ(w.SS1->selStartRow(), 3);
    EXPECT_EQ(w.SS1->selStartCol(), data::NameColCode);
    EXPECT_TRUE(w.NameFileChanged);

    // The carried records went with their rows.
    w.SaveNames();
    EXPECT_EQ(fileCodes(), codes());

    // A row without a number is no transaction.
    w.SS1->setText(1, data::NameColRec, QString());
    select(1, 1, 1, 1);
    script().answer(MsgAnswer::OK, "Only transactions can be deleted");
    run("nmDelete");
    EXPECT_EQ(dialogLog().back().title, "Delete Transaction");
}

TEST_F(NameFormTest, AnAddedRowIsSavedAsANewRecord)
{
    NameForm& w = open({security("AAA")});
    run("nmAdd");
    EXPECT_EQ(w.rowCount(), 2);
    EXPECT_EQ(cell(2, data::NameColRec), "2");
    EXPECT_EQ(w.SS1->activeRow(), 2);
    EXPECT_EQ(w.SS1->activeCol(), data::NameColCode);
    // The fill is three bytes of 192 packed into one number, 192 + 49152 + 12582912 = 12632256, a
    // grey.
    EXPECT_EQ(w.SS1->cellFormat(2, data::NameColRec).fill, 192 + 256 * 192 + 65536 * 192);
    typeInto(w.SS1, 2, data::NameColCode, "new");
    typeInto(w.SS1, 2, data::NameColType, "5");
    EXPECT_TRUE(w.SaveNames());
    const auto records = readNames();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[1].Code.trimmed(), "NEW");
    EXPECT_EQ(records[1].RecordType, 5);
    // The new record gets Reserved 0.05 and zero bands rather than copying any other row.
    EXPECT_EQ(records[1].Reserved, 0.05f);
    EXPECT_EQ(records[1].BandAbove, 0);
}

TEST_F(NameFormTest, TheTypeAndCategoryOfTheSelectedRowsChangeTogether)
{
    NameForm& w = open({security("AAA", 5), security("BBB"), security("CCC"), security("DDD")});
    // Rows 1 to 3 are selected and the prompt quotes the type of the first, 5. The answer 7 is
    // neither 4 nor 5 and an empty answer cancels, so neither changes a cell or the flag.
    select(1, 2, 3, 2);
    script().answerInput(
        "7", "Current record type is 5      Enter the record type required (either 4 or 5)");
    run("mnuCngRT");
    script().answerInput("", "Current record type");
    run("mnuCngRT");
    EXPECT_FALSE(w.NameFileChanged);
    EXPECT_EQ(dialogLog().back().title, "Change Record Type");

    script().answerInput("4", "Current record type");
    run("mnuCngRT");
    EXPECT_EQ(cell(1, data::NameColType), "4");
    EXPECT_TRUE(w.NameFileChanged);

    // Only row 4 is selected, so row 3 keeps category 1.
    select(4, 2, 4, 2);
    script().answerInput("42", "Current category is 1      Enter the category number required");
    run("mnuCngCat");
    EXPECT_EQ(cell(4, data::NameColCategory), "42");
    EXPECT_EQ(cell(3, data::NameColCategory), "1");
}

TEST_F(NameFormTest, CleaningAndTitleCaseWorkOnEveryRow)
{
    // Only the first letter of each space-separated word stays capital, so the letters after the
    // apostrophe and the hyphen are lowered.
    NameRecord a = security("AAA", 4, 1, "O'NEIL-SMITH CORP");
    a.ChartBase = 1;
    a.ChartTop = 2;
    a.PFIncrement = 0.5f;
    a.OtherDetails = QStringLiteral("KEEP");
    open({a});
    script().answer(MsgAnswer::OK, "Select OK to remove all settings from optional Base, Top and "
                                   "PFIncrement columns");
    // Clean empties only the Base, Top and PFIncrement cells; Other details stay.
    run("nmClean");
    EXPECT_EQ(cell(1, data::NameColBase) + cell(1, data::NameColTop) + cell(1, data::NameColPFInc),
              "");
    EXPECT_EQ(cell(1, data::NameColOther), "KEEP");
    run("nmCngCase");
    EXPECT_EQ(cell(1, data::NameColName), "O'neil-smith Corp");
}

TEST_F(NameFormTest, ExpiredOptionsCanBeRemovedOnlyInTheOptionsFolder)
{
    std::vector<NameRecord> options;
    // Eleven records are enough to show the item; the second half of the test shows that ten are
    // not.
    for (int i = 0; i < 11; ++i) {
        options.push_back(security(QByteArray("OPT") + QByteArray::number(i)));
    }
    // Only the record whose name is the expired marker is cleared; OPT5, marked in Other details,
    // stays at row 6.
    options[4].Name = QStringLiteral("**EXPIRED**");
    options[5].OtherDetails = QStringLiteral("**EXPIRED**");
    // The options folder is set to the data folder, so the window sees its file as the options
    // file.
    frame::folders().AsxOptPath() = dataDir();
    NameForm& w = open(options);
    QAction* remove = item(w, "nmRemExOpt");
    EXPECT_TRUE(remove->isVisible());
    EXPECT_TRUE(remove->isEnabled());
    remove->trigger();
    EXPECT_EQ(cell(5, data::NameColCode), "");
    EXPECT_EQ(cell(5, data::NameColRec), "");
    EXPECT_EQ(cell(6, data::NameColCode), "OPT5");
    // The emptied row is left out, so ten records are written.
    EXPECT_TRUE(w.SaveNames());
    EXPECT_EQ(readNames().size(), 10u);
    w.unload();

    // Ten records are too few.
    options.resize(10);
    writeNames(options);
    w.show();
    EXPECT_FALSE(item(w, "nmRemExOpt")->isVisible());
}

TEST_F(NameFormTest, SectorsComeFromTheDownloadedClassificationFile)
{
    NameForm& w = open({security("ABC"), security("ABCO"), security("XYZ")});
    w.SS1->setText(2, data::NameColName, QString());
    // Service 2 refuses the procedure; service 3 with no downloaded file reports it missing.
    // Neither changes anything.
    frame::downloadSettings().DataService = 2;
    script().answer(MsgAnswer::OK, "This procedure only available if downloading through MERU");
    run("mnGICS");
    frame::downloadSettings().DataService = 3;
    script().answer(MsgAnswer::OK, "File unavailable");
    run("mnGICS");
    EXPECT_EQ(dialogLog().back().title, "GICS Sectors");
    EXPECT_FALSE(w.NameFileChanged);

    // ABC gets "0045". ABCO, whose code begins with ABC, takes the same sector and, as its name is
    // empty, the file's name too; XYZ is not listed.
    testutil::writeBytes(inDir() + "AsxIndustGroup.Asx.Stk", "ABC,ABACUS CORP,45\r\n");
    run("mnGICS");
    EXPECT_EQ(cell(1, data::NameColGics), "0045");
    EXPECT_EQ(cell(2, data::NameColGics), "0045");
    EXPECT_EQ(cell(2, data::NameColName), "ABACUS CORP");
    EXPECT_EQ(cell(3, data::NameColGics), "");
    // Closing must not lose the update.
    EXPECT_TRUE(w.NameFileChanged);
}

TEST_F(NameFormTest, OptionsAndWarrantsTakeTheirUnderlyingStocksClass)
{
    NameRecord stock = security("ABC");
    stock.IndustryClass = QStringLiteral("101");
    NameForm& w = open({stock, security("ABCXYZ"), security("ABDQ")});
    // ABCXYZ begins with the stock's code ABC and takes class 101. No stock ABD exists, so ABDQ
    // keeps an empty class.
    run("nmIndUp");
    EXPECT_EQ(cell(2, data::NameColClass), "101");
    EXPECT_EQ(cell(3, data::NameColClass), "");
    EXPECT_TRUE(w.NameFileChanged);
}

TEST_F(NameFormTest, TheClassListFollowsTheCurrentCellAndAPickSetsTheClass)
{
    // Each line holds a class and its text. The list shows a title entry, then the code padded to
    // three digits and three spaces before the text.
    testutil::writeBytes(programDir() + "IndClass.dat", "101,Gold Mining\r\n7,Tiny\r\n");
    NameRecord stock = security("ABC");
    stock.IndustryClass = QStringLiteral("007");
    NameForm& w = open({stock, security("XYZ")});
    ASSERT_EQ(w.Combo1->listCount(), 3);
    EXPECT_EQ(w.Combo1->list(0), "Industry Classification Types");
    EXPECT_EQ(w.Combo1->list(2), "007   Tiny");
    EXPECT_FALSE(w.Combo1->isVisibleTo(w.widget()));

    w.SS1->onClick(1, data::NameColClass);
    EXPECT_TRUE(w.Combo1->isVisibleTo(w.widget()));
    // The list follows the cell's class 007 to its entry.
    EXPECT_EQ(w.Combo1->listIndex(), 2);
    w.SS1->onClick(2, data::NameColName);
    EXPECT_FALSE(w.Combo1->isVisibleTo(w.widget()));

    w.SS1->setActiveCell(2, data::NameColClass);
    w.Combo1->setListIndex(1);
    w.Combo1->onDblClick();
    EXPECT_EQ(cell(2, data::NameColClass), "101");
    EXPECT_TRUE(w.NameFileChanged);
    w.Combo1->setListIndex(0); // the title entry picks nothing
    w.Combo1->onDblClick();
    EXPECT_EQ(cell(2, data::NameColClass), "101");
}

TEST_F(NameFormTest, TheMasterListFillsTheRowsTheTicksLeaveOpen)
{
    // XYZ has no class in the master list.
    data::writeMasterList(programDir(), {{"ABC", "5", "05", "7", "ABACUS CORP", "ORD"},
                                         {"XYZ", "4", "02", "", "XYLOPHONE", ""}});
    NameForm& w = open({security("abc"), security("XYZ", 4, 1, "OWN NAME"), security("QQQ")});
    run("nmMList");
    EXPECT_TRUE(w.NameFileChanged);
    data::ExMaster& m = data::ExMaster::instance();
    ASSERT_TRUE(m.isLoaded());
    // Ticking the fourth box protects names that are not empty, which gives the mask "00010".
    m.Check1[3]->setValue(1); // keep names unless empty
    m.Command1->press();
    EXPECT_FALSE(m.isLoaded());
    EXPECT_EQ(m.ProtectMask, "00010");
    EXPECT_EQ(cell(1, data::NameColCode), "abc"); // looked up in upper case, kept as typed
    EXPECT_EQ(cell(1, data::NameColType), "5");
    EXPECT_EQ(cell(1, data::NameColCategory), "5");
    EXPECT_EQ(cell(1, data::NameColClass), "007");
    EXPECT_EQ(cell(1, data::NameColName), "abc LIMITED");
    EXPECT_EQ(cell(1, data::NameColOther), "ORD");
    EXPECT_EQ(cell(2, data::NameColCategory), "2");
    EXPECT_EQ(cell(2, data::NameColName), "OWN NAME");
    EXPECT_EQ(cell(3, data::NameColName), "QQQ LIMITED"); // no letter group: skipped
}

TEST_F(NameFormTest, WithoutAMasterListTheUpdateSaysSoAndChangesNothing)
{
    open({security("ABC")});
    run("nmMList");
    // The master list window opens first; the box only comes when its button is pressed, so the
    // answer is queued after the menu item.
    script().answer(MsgAnswer::OK, "There is no master list (MeruName.Mas) in " + programDir() +
                                       "folder Either download a current file from the MERU web "
                                       "page or ring MERU ");
    data::ExMaster::instance().Command1->press();
    EXPECT_EQ(dialogLog().back().title, "MERU Master List");
    EXPECT_FALSE(data::ExMaster::instance().isLoaded());
    EXPECT_EQ(cell(1, data::NameColType), "4");
}

TEST_F(NameFormTest, PrintingTakesTheSelectedRowsOrTheWholeList)
{
    NameForm& w = open({security("AAA"), security("BBB"), security("CCC"), security("DDD")});
    // An orientation of 0 is changed to 1 by the print.
    frame::pageLayout().Orient = 0;
    // The selected rows 2 and 3 set the print area; the columns always run from 1 to the last.
    select(2, 3, 3, 3);
    script().answerInput("1", "Print");
    platform::script().answer(platform::MsgAnswer::OK, platform::PrintedToFileText);
    run("nmPrint");
    EXPECT_EQ(frame::pageLayout().Orient, 1);
    EXPECT_EQ(w.PrintFirstRow, 2);
    EXPECT_EQ(w.PrintLastRow, 3);
    const platform::GridPrintOptions& o = w.SS1->printOptions();
    // The header carries the data folder and the fixed clock's date as d/m/yy.
    EXPECT_EQ(o.header, "&B&U&12&CName File - " + dataDir() + "\r\n5/7/24");
    EXPECT_EQ(o.areaFirstRow, 2);
    EXPECT_EQ(o.areaLastRow, 3);
    EXPECT_EQ(o.areaFirstCol, 1);
    EXPECT_EQ(o.areaLastCol, data::NameColumnCount);
    EXPECT_EQ(o.scale, 80);
    EXPECT_EQ(o.orientation, 1);
    const QStringList log = printLog();
    // The printer logs each printed text in quotes, so the folder heading appears once, BBB is
    // printed and AAA is not.
    EXPECT_TRUE(log.filter("\"Name File - " + dataDir() + "\"").size() == 1)
        << log.join('\n').toStdString();
    EXPECT_EQ(log.filter("\"BBB\"").size(), 1);
    EXPECT_EQ(log.filter("\"AAA\"").size(), 0);

    // A single cell prints the whole list, in landscape when asked.
    frame::pageLayout().Orient = 2;
    select(3, 2, 3, 2);
    script().answerInput("1", "Print");
    platform::script().answer(platform::MsgAnswer::OK, platform::PrintedToFileText);
    run("nmPrint");
    EXPECT_EQ(o.areaFirstRow, 1);
    EXPECT_EQ(o.areaLastRow, 4);
    EXPECT_EQ(o.orientation, 2);
    // A single selected cell prints every row, and the selection is widened to the last row.
    EXPECT_EQ(w.SS1->selEndRow(), 4);
}

TEST_F(NameFormTest, ThePrintShowsEveryCodeNameAndHeadingWholeAndKeepsTheStoredWidths)
{
    // The sample's name file with its six-letter warrant codes and longest names, in columns
    // stored as narrow as the Windows edition kept them.
    data::SampleOptions sample;
    // One year of sample data is enough, since only the name file matters here.
    sample.years = 1;
    data::writeSampleData(dataDir(), sample);
    tools::appendSampleNameEntries(dataDir());
    // The name column is stored at 900 and every other column at 300.
    const QString stored = QStringLiteral("300,300,300,300,300,300,900,300,300,300");
    frame::SaveSetting(QStringLiteral("Name_Form"), stored);
    NameForm& w = NameForm::instance();
    w.show();
    ASSERT_EQ(w.rowCount(), 16);
    ASSERT_EQ(cell(14, data::NameColCode), "ACMWOA");
    select(1, 1, 1, 1);
    script().answerInput("1", "Print");
    platform::script().answer(platform::MsgAnswer::OK, platform::PrintedToFileText);
    run("nmPrint");

    QStringList printed;
    // Takes the quoted text out of each "text" line of the print log.
    static const QRegularExpression textLine(R"re(^text \S+ \S+ \S+ "(.*)"$)re");
    for (const QString& line : printLog()) {
        const QRegularExpressionMatch m = textLine.match(line);
        if (m.hasMatch()) {
            printed << m.captured(1).trimmed();
        }
    }
    QStringList missing;
    // Every line of a visible column's heading and every non-empty cell must appear among the
    // printed texts.
    for (int c = 1; c <= w.SS1->maxCol(); ++c) {
        if (w.SS1->colHidden(c)) {
            continue; // the manual chart settings and the id, not shown and not printed
        }
        for (const QString& line : w.SS1->headingText(c).split(QStringLiteral("\r\n"))) {
            if (!line.trimmed().isEmpty() && !printed.contains(line.trimmed())) {
                missing << line;
            }
        }
        for (int r = 1; r <= w.rowCount(); ++r) {
            const QString text = cell(r, c).trimmed();
            if (!text.isEmpty() && !printed.contains(text)) {
                missing << text;
            }
        }
    }
    EXPECT_EQ(missing, QStringList());
    // Printing widened nothing in the grid or in the stored setting.
    EXPECT_EQ(w.SS1->colWidth(data::NameColCode), 300);
    w.unload();
    EXPECT_EQ(frame::GetSetting(QStringLiteral("Name_Form"), QString()), stored);
}

TEST_F(NameFormTest, TheDisplayScaleTakesEffectWhenItsDialogCloses)
{
    NameForm& w = open({security("AAA")});
    script().window<print::F1Size>([](print::F1Size& d) {
        // The seventh option chooses the 150 zoom, which takes effect when the dialog's button is
        // pressed.
        d.Option1[6]->setValue(true);
        d.Command1->press();
    });
    run("mnDisp");
    EXPECT_EQ(w.SS1->zoom(), 150);
}

TEST_F(NameFormTest, StoredColumnWidthsAreTakenWhereTheyHoldANumber)
{
    // The empty second entry is skipped and column 2 keeps its default; the widths are not
    // shifted.
    frame::SaveSetting("Name_Form", "800,,1200");
    NameForm& w = open({security("AAA")});
    EXPECT_EQ(w.SS1->colWidth(1), 800);
    EXPECT_EQ(w.SS1->colWidth(3), 1200);
    EXPECT_GT(w.SS1->colWidth(2), 0);
    EXPECT_NE(w.SS1->colWidth(2), 800);
    w.SS1->setColWidth(2, 999);
    w.unload();
    // The changed width is stored in its place among the others.
    EXPECT_TRUE(frame::GetSetting("Name_Form", QString()).startsWith("800,999,1200,"));
}

TEST_F(NameFormTest, EveryCodeNameAndHeadingShowsWholeOnBothScreens)
{
    // The sample's name file: its longest names, and the six-letter codes of its warrants.
    data::SampleOptions sample;
    sample.years = 1;
    data::writeSampleData(dataDir(), sample);
    tools::appendSampleNameEntries(dataDir());
    // The long status line of the stocks service.
    frame::downloadSettings().DataService = 3;
    for (const QSize inner : {QSize(1016, 680), QSize(1592, 912)}) {
        SCOPED_TRACE(testing::Message() << inner.width() << "x" << inner.height());
        frame::FrameState& state = frame::frameState();
        // The inner size in pixels is converted to the twips the frame state holds.
        state.MainInnerWidth = float(inner.width() * platform::twipsPerPixelX());
        state.MainInnerHeight = float(inner.height() * platform::twipsPerPixelY());
        NameForm& w = NameForm::instance();
        w.show();
        platform::doEvents();
        ASSERT_EQ(w.rowCount(), 16);
        EXPECT_EQ(cell(14, data::NameColCode), "ACMWOA");
        EXPECT_EQ(testsupport::cutTexts(w.widget()), QStringList());
        // The grid starts below the status line, however many lines it takes.
        EXPECT_GE(w.SS1->y(), w.Label1->geometry().bottom());
        // Widths as the Windows edition kept them, too narrow for the Linux font, stay as
        // stored while the columns show their texts whole.
        w.unload();
        frame::SaveSetting(QStringLiteral("Name_Form"),
                           QStringLiteral("300,300,300,300,300,300,900,300,300,300"));
        w.show();
        platform::doEvents();
        EXPECT_EQ(testsupport::cutTexts(w.widget()), QStringList());
        EXPECT_EQ(w.SS1->colWidth(data::NameColCode), 300);
        w.unload();
        EXPECT_EQ(frame::GetSetting(QStringLiteral("Name_Form"), QString()),
                  "300,300,300,300,300,300,900,300,300,300");
        // The stored widths are cleared so the next screen size starts from the defaults.
        frame::SaveSetting(QStringLiteral("Name_Form"), QString());
    }
}
