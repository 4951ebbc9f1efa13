// The price targets window: loading Targets.txt into the grid, the checks of an edit, adding,
// deleting and sorting rows, and saving the list back in one step.
#include "markets/targetlist.h"
#include "markets/targets.h"
#include "painter/targetprices.h"

#include "marketsfixture.h"

#include <QFile>

using namespace markets;
using namespace marketstest;

namespace {

class TargetsWindow : public MarketsTest
{
protected:
    // Sets the current security's code before the window shows, because opening places the cursor
    // on that security's row.
    Targets& open(const QString& currentCode = QString())
    {
        data::current().NameRec.Code = currentCode;
        Targets& window = Targets::instance();
        window.show();
        return window;
    }
    // The raw bytes of Targets.txt, so line ends and blanks are compared exactly.
    QByteArray list() const { return testutil::readBytes(targetsPath()); }
};

// CheckTargetEntry works per column. Codes are upper-cased, targets get at least two decimals and
// are rounded to three (1.23456 gives 1.235), an empty target passes, and a direction must be U or
// D in either case, with blanks around it kept. A comma, tab, form feed or end-of-file mark is
// refused in any column, and a refused entry stores nothing.
TEST(TargetEntries, EditsAreCheckedAndFormattedByColumn)
{
    struct Case
    {
        int column;
        const char* typed;
        const char* stored;
        const char* refusal;
    };
    const Case cases[] = {
        {1, "abc", "ABC", ""},
        {1, "ab,c", "", "Commas cannot be used"},
        {2, "2", "2.00", ""},
        {2, "1.5", "1.50", ""},
        {2, "0.125", "0.125", ""},
        {2, "1.23456", "1.235", ""},
        {2, "", "", ""},
        {2, "two", "", "Must be numeric"},
        {2, "1,5", "", "Commas cannot be used"},
        {3, "u", "U", ""},
        {3, " d ", " D ", ""}, // blanks typed around the letter stay until the save
        {3, "x", "", "Must be either U or D"},
        {3, "", "", "Must be either U or D"},
        {3, "U,", "", "Commas cannot be used"},
        // What the list could not give back as typed.
        {1, "QZ\tA", "", "This entry cannot be saved in the list: it holds a tab (character 9)"},
        {2, "1.5\f", "",
         "This entry cannot be saved in the list: it holds a form feed "
         "(character 12)"},
        {3, "U\x1a", "",
         "This entry cannot be saved in the list: it holds an end-of-file mark "
         "(character 26)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.column) + " " + c.typed);
        const TargetEntry entry = CheckTargetEntry(c.column, QString::fromLatin1(c.typed));
        EXPECT_EQ(entry.text, c.stored);
        EXPECT_EQ(entry.refusal, c.refusal);
        // Only the "Must be" refusal in column 3 is titled "Up or Down"; a comma in that column,
        // and every other refusal, is titled "Varnel Alerts".
        if (!entry.refusal.isEmpty()) {
            EXPECT_EQ(entry.refusalTitle,
                      c.column == 3 && entry.refusal.startsWith("Must") ? "Up or Down"
                                                                       : "Varnel Alerts");
        }
    }
}

// Text as a table writes it, NULs included.
template <std::size_t N> QString text(const char16_t (&chars)[N])
{
    // N - 1 drops the literal's closing NUL, while NULs inside it are kept, because the length is
    // passed in rather than found by scanning.
    return QString(reinterpret_cast<const QChar*>(chars), qsizetype(N - 1));
}

// WriteTargetList refuses the whole list when any row holds something that would not read back as
// written, and it then leaves the old file untouched; otherwise it writes trimmed fields, and
// every line written must pass CheckTargetLine with no fault.
TEST(TargetList, ARowIsStoredOnlyAsItReadsBack)
{
    const struct
    {
        const char* what;
        TargetRow row;
        const char* line; // the line stored, or null when the row is refused
    } cases[] = {
        {"NUL", {text(u"QZ\0A"), "1.00", "U"}, nullptr},
        {"lone CR", {"QZA", text(u"1.00\r"), "U"}, nullptr},
        {"vertical tab", {"QZA", "1.00", text(u"\vU")}, nullptr},
        {"outside the code page", {text(u"QZ\u0141"), "1.00", "U"}, nullptr},
        {"comma", {"QZ,A", "1.00", "U"}, nullptr},
        {"no-break space",
         {text(u"QZ\u00a0A"), "1.00", "U"},
         "QZ\xa0"
         "A,1.00,U\r\n"},
        {"quote", {"\"QZA\"", "1.00", "D"}, "\"QZA\",1.00,D\r\n"},
        {"trailing blanks", {"QZA  ", " 1.00 ", "U "}, "QZA,1.00,U\r\n"},
        {"over-long code", {"QZAQZAQZA", "1.00", "U"}, "QZAQZAQZA,1.00,U\r\n"},
        {"incomplete: a form feed for a direction", {"QZA", "1.00", text(u"\f")}, ""},
    };
    QTemporaryDir dir;
    const QString path = dir.path() + "/Targets.txt";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from the same one-line file, so a refused write shows as that line
        // still standing.
        testutil::writeBytes(path, "OLD,1.00,U\r\n");
        if (!c.line) {
            // The refusal raises error 5, which errorOf reports.
            EXPECT_EQ(testutil::errorOf([&] {
                          // The sound QZB row goes first, so a refusal shows that no row at all
                          // gets written.
                          WriteTargetList(path, {{"QZB", "2.00", "D"}, c.row});
                      }),
                      5);
            EXPECT_EQ(testutil::readBytes(path), "OLD,1.00,U\r\n");
            continue;
        }
        // A no-break space is written as the single byte shown, quotes stay as typed, long codes
        // are kept, and a row whose direction is only a form feed counts as incomplete and is left
        // out, which leaves an empty file.
        WriteTargetList(path, {c.row});
        EXPECT_EQ(testutil::readBytes(path), QByteArray(c.line));
        // Every written line must load again through the line check.
        for (const QString& line : painter::ReadTargetLines(path)) {
            EXPECT_EQ(CheckTargetLine(line).fault, "");
        }
    }
}

// Every line loads as written, with one blank row added after them. The current code "ABC   ",
// with its trailing blanks, still matches " ABC ", so blanks are ignored in that match, but it
// does not match "abc", so case counts.
TEST_F(TargetsWindow, LoadsEveryLineWithABlankRowAndTheCursorOnTheChartsSecurity)
{
    const QByteArray file = "ABC,2.00,U\r\n ABC , 1.50 , D \r\nabc,3.00,U\r\nXYZ,1.00,D\r\n";
    testutil::writeBytes(targetsPath(), file);
    Targets& window = open("ABC   ");
    EXPECT_EQ(window.caption(), "Varnel Alerts");
    EXPECT_EQ(window.Label1->text(), "Max. 2 alerts per stock");
    platform::SheetGrid* grid = window.SS1;
    ASSERT_EQ(grid->maxRow(), 5);
    EXPECT_EQ(grid->headingText(2), "Target $");
    // Loaded as they stand: blanks kept, a lower-case code left alone.
    EXPECT_EQ(grid->text(2, 1), " ABC ");
    EXPECT_EQ(grid->text(3, 1), "abc");
    EXPECT_EQ(grid->text(5, 1), "");
    // The later of the security's rows gets the cursor, on its target.
    EXPECT_EQ(grid->activeRow(), 2);
    EXPECT_EQ(grid->activeCol(), 2);
    // Down targets in dark red, all cells centred at the top.
    EXPECT_EQ(grid->cellFormat(2, 1).textColor, 192);
    EXPECT_EQ(grid->cellFormat(4, 3).textColor, 192);
    EXPECT_EQ(grid->cellFormat(1, 1).textColor, 0);
    EXPECT_EQ(grid->cellFormat(5, 3).horizontal, 3);
    EXPECT_EQ(grid->cellFormat(1, 2).vertical, 1);

    window.unload();
    // Closing without a change writes nothing, so the blanks and the lower-case code survive byte
    // for byte.
    EXPECT_EQ(list(), file); // nothing changed, nothing saved

    open("QQQ");
    // No row holds QQQ, so the cursor stays on the first cell.
    EXPECT_EQ(Targets::instance().SS1->activeRow(), 1);
    EXPECT_EQ(Targets::instance().SS1->activeCol(), 1);
    choose(Targets::instance(), "ttSave");
    // An explicit save trims the blanks around each field but leaves the lower-case abc as it was
    // loaded.
    EXPECT_EQ(list(), "ABC,2.00,U\r\nABC,1.50,D\r\nabc,3.00,U\r\nXYZ,1.00,D\r\n");
}

// The second line's vertical tab keeps it out of the grid, the third line's missing field keeps
// its row out of the save, and the fourth line loses its fourth field; the line holding only a
// form feed draws no report.
TEST_F(TargetsWindow, HandEditedLinesAreReportedAndWhatTheListCannotHoldIsLeftOut)
{
    testutil::writeBytes(targetsPath(), "QZA,2.00,U\r\nQZ\x0b"
                                        "B,1.00,D\r\nQZC,3.00\r\n"
                                        "QZD,4.00,U,NOTE\r\n\x0c\r\n");
    script().answer(MsgAnswer::OK,
                    "line 2: the code holds a vertical tab (character 11), so the line is left "
                    "out\nline 3: 2 fields, not 3, so the row is left out when the list is saved"
                    "\nline 4: 4 fields, not 3; only the first 3 are kept");
    Targets& window = open();
    EXPECT_EQ(dialogLog().back().title, "Varnel Alerts");
    platform::SheetGrid* grid = window.SS1;
    EXPECT_EQ(grid->text(1, 1), "QZA");
    // The vertical-tab line never reaches the grid, so QZC follows QZA directly.
    EXPECT_EQ(grid->text(2, 1), "QZC");
    EXPECT_EQ(grid->text(3, 1), "QZD");
    EXPECT_EQ(grid->text(4, 1), "");
    choose(window, "ttSave");
    // QZC, with two fields, is dropped on saving, and QZD keeps its first three fields.
    EXPECT_EQ(list(), "QZA,2.00,U\r\nQZD,4.00,U\r\n");
}

// Each typed cell goes through the entry check: an accepted entry is stored in its formatted form,
// and a refused one leaves the cell empty after its message.
TEST_F(TargetsWindow, EditsAreCheckedAndClosingSavesTheCompleteRows)
{
    Targets& window = open();
    platform::SheetGrid* grid = window.SS1;
    ASSERT_EQ(grid->maxRow(), 1);
    choose(window, "ttAddRow");
    // Adding rows appends five, and the cursor stays on row 1.
    EXPECT_EQ(grid->maxRow(), 6);
    EXPECT_EQ(grid->activeRow(), 1);
    typeInto(grid, 1, 1, "kwa");
    typeInto(grid, 1, 2, "2");
    typeInto(grid, 1, 3, "u");
    typeInto(grid, 2, 1, "MOR");
    typeInto(grid, 2, 2, "1.23456");
    script().answer(MsgAnswer::OK, "Must be either U or D");
    typeInto(grid, 2, 3, "x");
    EXPECT_EQ(dialogLog().back().title, "Up or Down");
    EXPECT_EQ(grid->text(2, 3), "");
    script().answer(MsgAnswer::OK, "Must be numeric");
    typeInto(grid, 3, 2, "lots");
    EXPECT_EQ(dialogLog().back().title, "Varnel Alerts");
    script().answer(MsgAnswer::OK, "Commas cannot be used");
    typeInto(grid, 3, 1, "A,B");
    typeInto(grid, 4, 1, "ZED");
    typeInto(grid, 4, 2, "0.125");
    typeInto(grid, 4, 3, " d ");
    // Accepted edits mark the list changed, which makes closing save it.
    EXPECT_TRUE(window.TargetsChanged);

    // Closing saves only complete rows: row 2 lost its direction and row 3 holds nothing, while
    // the blanks around " D " are trimmed on saving.
    window.unload();
    // The row without a direction is left out; blanks around a letter go on saving.
    EXPECT_EQ(list(), "KWA,2.00,U\r\nZED,0.125,D\r\n");
}

// Deleting a selection that covers every row, the blank one included, leaves one blank row, and
// closing then removes the file; emptying the last row's code instead keeps the file but writes it
// empty.
TEST_F(TargetsWindow, DeletingEveryRowRemovesTheFileAndBlankRowsLeaveAnEmptyOne)
{
    testutil::writeBytes(targetsPath(), "ABC,2.00,U\r\nXYZ,1.00,D\r\n");
    Targets& window = open();
    platform::SheetGrid* grid = window.SS1;
    grid->setSelection(1, 1, 3, 3);
    choose(window, "ttDel");
    EXPECT_EQ(grid->maxRow(), 1);
    EXPECT_EQ(grid->text(1, 1), "");
    window.unload();
    EXPECT_FALSE(QFile::exists(targetsPath()));

    testutil::writeBytes(targetsPath(), "ABC,2.00,U\r\nXYZ,1.00,D\r\n");
    open();
    grid = Targets::instance().SS1;
    grid->setSelection(1, 1, 1, 3);
    choose(Targets::instance(), "ttDel");
    // Deleting the first row leaves XYZ and the blank row.
    EXPECT_EQ(grid->maxRow(), 2);
    EXPECT_EQ(grid->text(1, 1), "XYZ");
    typeInto(grid, 1, 1, "");
    Targets::instance().unload();
    EXPECT_TRUE(QFile::exists(targetsPath()));
    EXPECT_EQ(list(), "");
}

// SortCount is set to 0 because it outlasts an opening; each sort flips the order, the first going
// descending, and the blank row stays last.
TEST_F(TargetsWindow, SortListAlternatesAcrossOpeningsAndClosingSavesTheOrder)
{
    testutil::writeBytes(targetsPath(), "BBB,2.00,U\r\nAAA,1.00,D\r\nCCC,3.00,U\r\n");
    Targets& window = open();
    window.SortCount = 0;
    platform::SheetGrid* grid = window.SS1;
    choose(window, "tSrt");
    EXPECT_EQ(grid->text(1, 1), "CCC");
    EXPECT_EQ(grid->text(3, 1), "AAA");
    EXPECT_EQ(grid->text(4, 1), ""); // the blank row stays last
    // AAA is a down target, so its red moves with it to row 3.
    EXPECT_EQ(grid->cellFormat(3, 2).textColor, 192); // the colour travels with its row
    choose(window, "tSrt");
    EXPECT_EQ(grid->text(1, 1), "AAA");
    choose(window, "tSrt");
    EXPECT_EQ(grid->text(1, 1), "CCC");
    window.unload();
    // Closing saves the rows in their sorted order.
    EXPECT_EQ(list(), "CCC,3.00,U\r\nBBB,2.00,U\r\nAAA,1.00,D\r\n");

    open();
    // The count carries over from the three earlier sorts, so this fourth sort goes ascending, as
    // the second did.
    choose(Targets::instance(), "tSrt");
    EXPECT_EQ(Targets::instance().SS1->text(1, 1), "AAA");
}

// Pointing TargetFile into a missing folder makes the save fail. The list stays marked changed, so
// closing tries again, reports again and still unloads, and the old file is left as it was.
TEST_F(TargetsWindow, ASaveThatFailsSaysSoAndKeepsTheOldList)
{
    testutil::writeBytes(targetsPath(), "ABC,2.00,U\r\n");
    Targets& window = open();
    typeInto(window.SS1, 2, 1, "NEW");
    typeInto(window.SS1, 2, 2, "1");
    typeInto(window.SS1, 2, 3, "D");
    window.TargetFile = root_.path() + "/nowhere/Targets.txt";
    script().answer(MsgAnswer::OK, "could not be saved to " + window.TargetFile);
    choose(window, "ttSave");
    EXPECT_EQ(dialogLog().back().title, "Varnel Alerts");
    EXPECT_TRUE(window.TargetsChanged);
    script().answer(MsgAnswer::OK, "could not be saved");
    window.unload();
    EXPECT_FALSE(window.isLoaded());
    EXPECT_EQ(list(), "ABC,2.00,U\r\n");
}

// A click on a heading sends a down key and then an up key, moving the cursor away and back.
TEST_F(TargetsWindow, AHeadingClickMovesTheCursorDownAndBack)
{
    Targets& window = open();
    window.SS1->onClick(0, 2);
    EXPECT_EQ(platform::sendKeysLog().back(), "{DOWN}{UP}");
}

} // namespace
