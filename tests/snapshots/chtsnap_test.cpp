/*
 * Drives the snapshot window through its menus, sheet tabs and cell editor, using list files
 * written into the test's program and download folders, and checks what it shows, asks, saves and
 * prints. Each test writes its files before opening the single shared window, because the loaded
 * lists and the caption are checked right after it opens. Scripted dialog answers are queued
 * before the action that raises the dialog. Fetch tests replace the comms program with a shell
 * script that keeps the files it is handed and writes the answer file.
 */
#include "snapshots/chtsnap.h"

#include "frame/recsav.h"
#include "platform/dates.h"
#include "platform/ui/menus.h"
#include "platform/ui/sendkeys.h"
#include "print/printmeru.h"

#include "snapshots/snapshottest.h"
#include "platform/ui/printer.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>

#include <optional>

using namespace snapshots;
using platform::MsgAnswer;
using platform::script;

namespace {

class ChtSnapTest : public snaptest::SnapshotTest
{
protected:
    void SetUp() override
    {
        SnapshotTest::SetUp();
        // Pins the test clock so the fetch count of the day and the printed date follow a known
        // day rather than the real one; TearDown gives the real clock back with nullopt.
        platform::setClockForTests(platform::DateSerial(2026, 12, 3) + 0.6);
    }
    void TearDown() override
    {
        if (ChtSnap::instance().isLoaded()) {
            // The change flags are cleared first because unload saves a changed list without
            // asking, which would rewrite files the next test expects to write itself.
            ChtSnap::instance().ListChanged = {};
            ChtSnap::instance().unload();
        }
        if (frame::RecSav::instance().isLoaded()) {
            // Save loads the record saver, so it is unloaded too, to keep it from carrying into
            // the next test.
            frame::RecSav::instance().unload();
        }
        platform::setClockForTests(std::nullopt);
        SnapshotTest::TearDown();
    }

    static ChtSnap& open()
    {
        // There is one window instance for the whole run, so TearDown must unload it for the next
        // test to start from freshly read files.
        ChtSnap& w = ChtSnap::instance();
        w.show();
        return w;
    }
    static void run(ChtSnap& w, const char* item)
    {
        QAction* action = platform::findMenu(w, QString::fromLatin1(item));
        // ASSERT_NE returns from this void helper on failure, so a missing menu item fails with
        // its name instead of dereferencing null.
        ASSERT_NE(action, nullptr) << item;
        action->trigger();
    }
    // Types `text` into the cell as the user would, ending the edit with Enter.
    static void type(ChtSnap& w, int row, int col, const QString& text)
    {
        w.SS1->setActiveCell(row, col);
        w.SS1->startEdit(true);
        // Without an open editor the assertion stops here, before setText would dereference null.
        ASSERT_NE(w.SS1->editor(), nullptr);
        w.SS1->editor()->setText(text);
        enter(w);
    }
    static void enter(ChtSnap& w)
    {
        // Return goes to the editor with its carriage-return text, and processEvents then lets the
        // cell check and any scripted message run before the caller reads the sheet.
        platform::typeKey(w.SS1->editor(), Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QCoreApplication::processEvents();
    }
    QStringList column(ChtSnap& w, int col) const
    {
        QStringList texts;
        for (int r = 1; r <= w.SS1->maxRow(); ++r) {
            texts << w.SS1->text(r, col);
        }
        return texts;
    }
    // The comms program played by a script that keeps the request and answers with `answer`.
    void standInComms(const QByteArray& answer)
    {
        // The script copies Snap.Snd and Comm.Stt to request.seen and status.seen for the test to
        // read; with an empty answer no Snap.Lst is written. printf turns the escaped \r\n in
        // `answer` into CRLF line ends in the file.
        writeProgram(download(), "Pelcomm",
                     "cp Snap.Snd request.seen\ncp Comm.Stt status.seen\n" +
                         (answer.isEmpty() ? QByteArray()
                                           : "printf '" + answer + "' > Snap.Lst\n"));
    }
};

} // namespace

TEST_F(ChtSnapTest, LoadsTheThreeListsFromTheirFiles)
{
    // Snapshot.Dat fills LIST 1 and Snap2.Dat fills LIST 2, while LIST 3 has no file; codes and
    // tags are upper-cased as they load.
    write(program() + "Snapshot.Dat", "qza,s\r\nQZB\r\n");
    QByteArray twenty;
    // Twenty rows are more than the 15 that Add allows, to show that loading does not cut a list
    // short.
    for (int i = 0; i < 20; ++i) {
        twenty += "QL" + QByteArray::number(i) + ",S\r\n";
    }
    write(program() + "Snap2.Dat", twenty);
    ChtSnap& w = open();
    EXPECT_EQ(w.caption(), "Current Equity Snapshot                  Times accessed today = 0");
    EXPECT_EQ(w.SS1->sheetCount(), 3);
    EXPECT_EQ(w.SS1->sheetName(3), "LIST 3");
    EXPECT_EQ(w.SheetTabs->count(), 3);
    EXPECT_EQ(w.SS1->sheet(), 1);
    EXPECT_EQ(column(w, 1), (QStringList{"QZA", "QZB"}));
    EXPECT_EQ(column(w, 2), (QStringList{"S", ""}));
    EXPECT_EQ(w.SS1->headingText(3), "Last \r\nTrade");
    EXPECT_EQ(w.HeadText[1][4], "Close");
    EXPECT_EQ(w.SS1->cellFormat(1, 1).horizontal, 3);
    EXPECT_EQ(w.SS1->cellFormat(1, 3).horizontal, 4);
    // Tab indices count from 0 and SS1 sheets from 1, so tab 1 shows sheet 2.
    w.SheetTabs->setCurrentIndex(1);
    EXPECT_EQ(w.SS1->sheet(), 2);
    EXPECT_EQ(w.SS1->maxRow(), 20); // a long file loads whole
    // ... but no row can be added to it.
    script().answer(MsgAnswer::OK, "Maximum number of stocks for snapshot is 15");
    run(w, "csAdd");
    EXPECT_EQ(w.SS1->maxRow(), 20);
    w.SheetTabs->setCurrentIndex(2);
    // A list with no file shows one blank row, and loading sets none of the three change flags.
    EXPECT_EQ(w.SS1->maxRow(), 1);
    EXPECT_EQ(w.SS1->text(1, 1), "");
    EXPECT_EQ(w.ListChanged, (std::array<bool, 3>{}));
}

TEST_F(ChtSnapTest, EditsAreCheckedByColumn)
{
    ChtSnap& w = open();
    // Column 1 upper-cases, column 2 takes only some tags, column 5 must be numeric and column 7
    // takes any text; a refused entry brings a message and the cell keeps what it held before.
    type(w, 1, 1, "qzc");
    EXPECT_EQ(w.SS1->text(1, 1), "QZC");
    type(w, 1, 2, "s");
    EXPECT_EQ(w.SS1->text(1, 2), "S");
    script().answer(MsgAnswer::OK, "Must be");
    type(w, 1, 2, "x");
    EXPECT_EQ(w.SS1->text(1, 2), "S"); // the former text stays
    type(w, 1, 4, "1.25");
    EXPECT_EQ(w.SS1->text(1, 4), "1.25");
    script().answer(MsgAnswer::OK, "Must be numeric");
    type(w, 1, 5, "abc");
    EXPECT_EQ(w.SS1->text(1, 5), "");
    type(w, 1, 7, "abc");
    EXPECT_EQ(w.SS1->text(1, 7), "abc");
    EXPECT_TRUE(w.ListChanged[0]);
    EXPECT_FALSE(w.ListChanged[1]);
}

TEST_F(ChtSnapTest, LinesAndCodesTheListCannotHoldAreReportedNotTaken)
{
    static const char bytes[] = "QZA,S\r\x0c\r\nQZ\x00"
                                "B,I\r\nQZC,I\r\n";
    // sizeof counts the terminating NUL, so 1 is taken off to keep only the file's bytes.
    const QByteArray handEdited(bytes, sizeof bytes - 1);
    write(program() + "Snap3.Dat", handEdited);
    script().answer(MsgAnswer::OK, "Snap3.Dat\nline 3: the code holds a NUL character "
                                   "(character 0)");
    ChtSnap& w = open();
    EXPECT_EQ(platform::dialogLog().back().title, "Snapshot");
    w.SheetTabs->setCurrentIndex(2);
    EXPECT_EQ(column(w, 1), (QStringList{"QZA", "", "QZC"}));

    script().answer(MsgAnswer::OK, "This code cannot be saved in the list: it holds a comma");
    type(w, 2, 1, "qz,d");
    // The refused comma leaves the cell blank, and the file is not touched until a save or close.
    EXPECT_EQ(w.SS1->text(2, 1), "");
    EXPECT_TRUE(w.ListChanged[2]);
    EXPECT_EQ(read(program() + "Snap3.Dat"), handEdited);

    // Closing saves the list as it was read: the white-space row and the reported line go.
    w.unload();
    EXPECT_EQ(read(program() + "Snap3.Dat"), "QZA,S\r\nQZC,I\r\n");
}

TEST_F(ChtSnapTest, AddDeleteSortAndSave)
{
    write(program() + "Snapshot.Dat", "QZA,S\r\nQZX,I\r\nQZB,S\r\nQZC,S\r\nQZD,S\r\nQZE,S\r\n");
    ChtSnap& w = open();
    // The "Code" heading sorts indices first, each group by code; another heading only selects.
    w.SS1->setText(2, 1, "QZX");
    // Row 0 is the heading row; column 9 is not the Code heading, so this click leaves the flags
    // clear.
    w.SS1->onClick(0, 9);
    EXPECT_FALSE(w.ListChanged[0]);
    w.SS1->onClick(0, 1);
    // QZX, tagged I, sorts first as the only index, and the S rows follow in code order.
    EXPECT_EQ(column(w, 1), (QStringList{"QZX", "QZA", "QZB", "QZC", "QZD", "QZE"}));
    EXPECT_TRUE(w.ListChanged[0]);

    // Rows 3 to 5 deleted on OK; Cancel deletes nothing.
    w.SS1->setSelection(3, 1, 5, 1);
    script().answer(MsgAnswer::Cancel, "Delete items 3 to 5");
    run(w, "cdDel");
    EXPECT_EQ(w.SS1->maxRow(), 6);
    // The same three rows are selected again before the delete that is confirmed.
    w.SS1->setSelection(3, 1, 5, 1);
    script().answer(MsgAnswer::OK, "Delete items 3 to 5");
    run(w, "cdDel");
    EXPECT_EQ(column(w, 1), (QStringList{"QZX", "QZA", "QZE"}));

    // Add Row opens an edit in column 1 of a new last row.
    run(w, "csAdd");
    EXPECT_EQ(w.SS1->maxRow(), 4);
    EXPECT_TRUE(w.SS1->isEditing());
    EXPECT_EQ(w.SS1->activeRow(), 4);
    // The trailing space stays because codes are upper-cased but not trimmed, as the saved "QZF ,"
    // shows.
    w.SS1->editor()->setText("qzf ");
    enter(w);
    EXPECT_EQ(w.SS1->cellFormat(4, 3).horizontal, 2);

    // Save writes the changed list only; the flags stay set.
    run(w, "smSave");
    EXPECT_EQ(read(program() + "Snapshot.Dat"), "QZX,I\r\nQZA,S\r\nQZE,S\r\nQZF ,\r\n");
    // LIST 2 was not changed, so Save creates no Snap2.Dat.
    EXPECT_FALSE(QFile::exists(program() + "Snap2.Dat"));
    EXPECT_TRUE(w.ListChanged[0]);
    EXPECT_TRUE(frame::RecSav::instance().isLoaded());
}

TEST_F(ChtSnapTest, DeletingTheOnlyRowLeavesOneBlankRow)
{
    write(program() + "Snap3.Dat", "QZA,S\r\n");
    ChtSnap& w = open();
    w.SheetTabs->setCurrentIndex(2);
    w.SS1->setSelection(1, 1, 1, 1);
    script().answer(MsgAnswer::OK, "Delete row 1");
    run(w, "cdDel");
    EXPECT_EQ(w.SS1->maxRow(), 1);
    EXPECT_EQ(w.SS1->text(1, 1), "");
    // Closing saves the changed list (an empty file) without asking; LIST 3 is on show.
    w.unload();
    // The deleted list is written as an empty file, while the unchanged LIST 1 gets no file.
    EXPECT_EQ(read(program() + "Snap3.Dat"), "");
    EXPECT_FALSE(QFile::exists(program() + "Snapshot.Dat"));
}

TEST_F(ChtSnapTest, ASaveThatFailsSaysSoAndKeepsTheOldFile)
{
    write(program() + "Snapshot.Dat", "QZA,S\r\n");
    ChtSnap& w = open();
    type(w, 1, 1, "QZB");
    // A SystemPath that points at a missing folder makes the save fail, and the window reports it
    // in a Snapshot dialog.
    frame::folders().SystemPath = root_.path() + "/gone/";
    script().answer(MsgAnswer::OK, "could not be saved");
    run(w, "smSave");
    EXPECT_EQ(platform::dialogLog().back().title, "Snapshot");
    // The program folder is put back so that the read below, and TearDown's unload, use the real
    // folder.
    frame::folders().SystemPath = program();
    EXPECT_EQ(read(program() + "Snapshot.Dat"), "QZA,S\r\n");
}

TEST_F(ChtSnapTest, FetchAsksTheCommsProgramAndFillsTheListOnShow)
{
    // QZB has no tag, so it is left out of the request, while the repeated QZA is sent twice.
    write(program() + "Snapshot.Dat", "QZA,S\r\nQZB,\r\nQZX,I\r\nQZA,S\r\n");
    write(download() + "Snap.Lct", "2/12/26, 9\r\n"); // yesterday's count
    write(download() + "Snap.Lst", "an old answer");
    standInComms("QZA,S,143512,,,,1150,5000,1200,1230,1235\\r\\n"
                 "QZX,I,1035,,,,45678,,45600\\r\\nQZQ,S,100000,,,,1,1,1\\r\\n");
    ChtSnap& w = open();
    EXPECT_TRUE(w.caption().endsWith("= 0"));
    run(w, "csOrvSnap");
    EXPECT_EQ(read(download() + "request.seen"), "QZA,S\r\nQZX,I\r\nQZA,S\r\n");
    EXPECT_EQ(read(download() + "status.seen"), "@\r\nASX\r\n");
    const QStringList row1 = {"QZA", "S", "2:35 PM", "1.15", "1.2", "-0.05", "1.23", "1.235", "5000"};
    for (int c = 1; c <= 9; ++c) {
        EXPECT_EQ(w.SS1->text(1, c), row1[c - 1]) << c;
    }
    EXPECT_EQ(w.SS1->cellFormat(1, 6).textColor, 192);
    EXPECT_EQ(w.SS1->text(3, 3), "0:0");
    EXPECT_EQ(w.SS1->text(3, 6), "7.8");
    EXPECT_EQ(w.SS1->text(4, 4), ""); // only the first row of a code is filled
    EXPECT_EQ(w.SS1->text(2, 4), "");
    // Yesterday's count of 9 does not carry over, so the first fetch of the day makes it 1, and
    // Snap.Lct is rewritten with today's date.
    EXPECT_EQ(w.caption(), "Current Equity Snapshot       Times accessed today = 1");
    EXPECT_EQ(read(download() + "Snap.Lct"), "3/12/26, 1\r\n");
    // After the fetch the working folder is the program folder again.
    EXPECT_EQ(QDir::current().absolutePath(), QDir(program()).absolutePath());
}

// A count that no whole number of the window's holds is a new day's; one that cannot grow
// stays as it is, in the caption and in Snap.Lct.
TEST_F(ChtSnapTest, ACountBeyondItsRangeIsNeverWrittenBackWrong)
{
    struct Case
    {
        const char* lct;
        const char* loaded;
        const char* fetched;
        const char* written;
    };
    const Case cases[] = {
        {"3/12/26,1E19\r\n", "= 0", "= 1", "3/12/26, 1\r\n"},
        {"3/12/26,-9.3E18\r\n", "= 0", "= 1", "3/12/26, 1\r\n"},
        {"3/12/26, 2147483647\r\n", "= 2147483647", "= 2147483647", "3/12/26, 2147483647\r\n"},
    };
    write(program() + "Snapshot.Dat", "QZA,S\r\n");
    standInComms("QZA,S,143512,,,,1150,5000,1200,1230,1235\\r\\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lct);
        write(download() + "Snap.Lct", c.lct);
        ChtSnap& w = open();
        EXPECT_TRUE(w.caption().endsWith(c.loaded)) << w.caption().toStdString();
        run(w, "csOrvSnap");
        EXPECT_TRUE(w.caption().endsWith(c.fetched)) << w.caption().toStdString();
        EXPECT_EQ(read(download() + "Snap.Lct"), c.written);
        // The window is unloaded so that each case reopens it and reads its Snap.Lct afresh.
        w.unload();
    }
}

TEST_F(ChtSnapTest, FetchWithoutAnswerOrWithoutCodesChangesNothing)
{
    write(program() + "Snapshot.Dat", "QZA,S\r\n");
    write(download() + "Snap.Lct", "3/12/26, 4\r\n");
    ChtSnap& w = open();
    const QString caption = w.caption();
    EXPECT_TRUE(caption.endsWith("= 4"));
    // No comms program: no message, nothing changes.
    run(w, "csOrvSnap");
    EXPECT_EQ(w.caption(), caption);
    EXPECT_EQ(read(download() + "Snap.Lct"), "3/12/26, 4\r\n");
    EXPECT_EQ(QDir::current().absolutePath(), QDir(program()).absolutePath());

    // Tab 1 shows LIST 2, which has no codes, so the fetch is refused with a message.
    w.SheetTabs->setCurrentIndex(1);
    script().answer(MsgAnswer::OK, "Cannot proceed - no stocks listed");
    run(w, "csOrvSnap");
    EXPECT_EQ(platform::dialogLog().back().title, "Current Snapshot");

    // No download program folder: said so, nothing run.
    w.SheetTabs->setCurrentIndex(0);
    // With no download program folder the fetch stops with a "not set" message before anything
    // runs.
    frame::folders().DLSystemPath.clear();
    script().answer(MsgAnswer::OK, "not set");
    run(w, "csOrvSnap");
}

TEST_F(ChtSnapTest, PrintsTheSheetOncePerCopy)
{
    write(program() + "Snapshot.Dat", "QZA,S\r\nQZB,S\r\n");
    QTemporaryDir prints;
    // These overrides send printing to PDF files in the temporary folder and log every drawn text
    // line there.
    testutil::EnvOverride printer("LUMO_PRINTER", "pdf");
    testutil::EnvOverride folder("LUMO_PRINT_DIR", prints.path());
    testutil::EnvOverride log("LUMO_PRINT_LOG", prints.path() + "/print.log");
    ChtSnap& w = open();
    // Row 2's Volume cell holds only spaces, which must print nothing.
    w.SS1->setText(2, 9, "  ");
    w.SS1->setText(2, 4, "1.5");
    // The print dialog is queued to get 2 in Text1 and a press of Command1, so the checks below
    // expect each item twice.
    script().window<print::PrintMeru>([](print::PrintMeru& d) {
        d.Text1->setText("2");
        d.Command1->press();
    });
    platform::script().answer(platform::MsgAnswer::OK, platform::PrintedToFilesText);
    run(w, "csPnt");
    const QString all = QString::fromUtf8(read(prints.path() + "/print.log"));
    QStringList texts;
    // Captures the quoted text that follows the three fields of each "text" log line.
    static const QRegularExpression text(R"re(^text \S+ \S+ \S+ "(.*)"$)re");
    for (const QString& line : all.split('\n', Qt::SkipEmptyParts)) {
        if (const auto m = text.match(line); m.hasMatch()) {
            texts << m.captured(1);
        }
    }
    EXPECT_EQ(texts.filter(QRegularExpression("^Current Equity Snapshot .*  03-Dec-26$")).size(), 2);
    EXPECT_EQ(texts.filter("   Page   1").size(), 2);
    EXPECT_EQ(texts.filter("MERU Investor Software").size(), 2);
    EXPECT_EQ(texts.filter("QZB").size(), 2);
    EXPECT_EQ(texts.filter("1.5").size(), 2);
    EXPECT_EQ(texts.filter("Previous").size(), 2);
    EXPECT_TRUE(texts.filter(QRegularExpression("^ +$")).isEmpty()); // blank cells print nothing
    // One PDF file is made for each copy.
    EXPECT_EQ(QDir(prints.path()).entryList({"*.pdf"}).size(), 2);

    // Closed with Close: nothing printed.
    script().window<print::PrintMeru>([](print::PrintMeru& d) { d.Command2->press(); });
    run(w, "csPnt");
    EXPECT_EQ(QDir(prints.path()).entryList({"*.pdf"}).size(), 2);
}
