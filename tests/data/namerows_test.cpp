/*
 * Checks how stored name records become the cells of the name window and how cells are written
 * back. nameCells renders a NameRecord as column texts, and NameRowReader renders the same cells
 * straight from a record's encoded bytes. nameRecordFromCells writes cells over a carried record,
 * so fields without a column keep the carried values. Further tests cover edit checks for each
 * column, the checks and filtering run before a save (incomplete rows, blank codes, runs of
 * duplicate codes), title casing, and how warrant and expired option rows are recognised.
 */
#include "data/namerows.h"

#include "platform/values.h"

#include <gtest/gtest.h>

using namespace data;

namespace {

// Every field is set to a distinct value, with padded code and class texts, so a test can tell
// which field reached which cell and which carried field survived a write.
NameRecord stored()
{
    NameRecord r;
    r.Mark = 9;
    r.Code = QStringLiteral("QRS   ");
    r.RecordType = 4;
    r.Name = QStringLiteral("QUARRYSIDE STONE");
    r.OtherDetails = QStringLiteral("ORD");
    r.ChartBase = 1.25f;
    r.PFIncrement = 0.05f;
    r.Reserved = 0.05f;
    r.BandAbove = 7;
    r.BandBelow = 9;
    r.Band3 = 11;
    r.Band4 = 13;
    r.Category = 5;
    r.Id = QStringLiteral("S");
    r.IndustryClass = QStringLiteral("7  ");
    r.GicsCode = QStringLiteral("45  ");
    r.Spare = QStringLiteral("xy");
    return r;
}

// Only code, type and category are filled; every other column keeps NameCells' default text, which
// is what the save checks see.
NameCells cellsOf(const char* code, const char* type, const char* category = "1")
{
    NameCells c;
    c[NameColCode] = QString::fromLatin1(code);
    c[NameColType] = QString::fromLatin1(type);
    c[NameColCategory] = QString::fromLatin1(category);
    return c;
}

// Each row carries a default NameRecord, so anything written from these rows takes its column-less
// fields from an empty record.
std::vector<NameRow> rowsOf(const std::vector<NameCells>& cells)
{
    std::vector<NameRow> rows;
    for (const NameCells& c : cells) {
        rows.push_back({c, NameRecord{}});
    }
    return rows;
}

} // namespace

TEST(NameRows, ARecordIsShownAsTheWindowShowsIt)
{
    // Row number 12 goes to the Rec column. The code comes back trimmed, and class "7  " and
    // sector "45  " are zero-padded to three and four digits.
    const NameCells c = nameCells(stored(), 12);
    EXPECT_EQ(c[NameColRec], "12");
    EXPECT_EQ(c[NameColCode], "QRS");
    EXPECT_EQ(c[NameColType], "4");
    EXPECT_EQ(c[NameColCategory], "5");
    EXPECT_EQ(c[NameColClass], "007");
    EXPECT_EQ(c[NameColGics], "0045");
    EXPECT_EQ(c[NameColName], "QUARRYSIDE STONE");
    EXPECT_EQ(c[NameColOther], "ORD");
    EXPECT_EQ(c[NameColBase], "1.25");
    // stored() never sets ChartTop, and its cell is empty, like the zero chart base in a later
    // test.
    EXPECT_EQ(c[NameColTop], "");
    // A fraction below one shows without its leading zero.
    EXPECT_EQ(c[NameColPFInc], ".05");
    EXPECT_EQ(c[NameColId], "S");
}

// Class and sector codes as stored (three and four characters, any text) padded to their
// patterns of zeros, whatever their digits, blanks or other letters.
TEST(NameRows, ClassAndSectorCodesArePaddedAsTheirPatternsShowThem)
{
    struct Case
    {
        const char* stored;
        const char* classCell; // pattern "000"
        const char* gicsCell;  // pattern "0000"
    };
    // Numeric texts are read as numbers and formatted. Blanks around the text are ignored, "1.6"
    // rounds to 2, "-3" keeps its sign in front of the padding, and "1234" is wider than the
    // three-digit class pattern and shows whole. A value of zero, or an empty or blank text, gives
    // an empty cell. A text with a letter or an inner blank is shown unchanged.
    const std::vector<Case> cases = {
        {"7", "007", "0007"},   {"07", "007", "0007"},    {"0070", "070", "0070"},
        {"123", "123", "0123"}, {"1234", "1234", "1234"}, {" 12 ", "012", "0012"},
        {"0", "", ""},          {"000", "", ""},          {"", "", ""},
        {"   ", "", ""},        {"1.6", "002", "0002"},   {"-3", "-003", "-0003"},
        {"12a", "12a", "12a"},  {"1 2", "1 2", "1 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // Both fields get the same stored text, so one case checks both patterns.
        NameRecord r = stored();
        r.IndustryClass = QString::fromLatin1(c.stored);
        r.GicsCode = QString::fromLatin1(c.stored);
        const NameCells cells = nameCells(r, 1);
        EXPECT_EQ(cells[NameColClass], QString::fromLatin1(c.classCell));
        EXPECT_EQ(cells[NameColGics], QString::fromLatin1(c.gicsCell));
    }
}

// The row number, the type and the category as the program shows whole numbers elsewhere.
TEST(NameRows, WholeNumbersShowAsTheProgramShowsThem)
{
    // The qint16 extremes check that type and category are formatted from their 16-bit fields,
    // while the row number is formatted as a qint32.
    for (const int value : {0, 7, -5, 99, 32767, -32768}) {
        SCOPED_TRACE(value);
        NameRecord r = stored();
        r.RecordType = qint16(value);
        r.Category = qint16(value);
        const NameCells c = nameCells(r, value);
        EXPECT_EQ(c[NameColRec], platform::NumText(qint32(value)));
        EXPECT_EQ(c[NameColType], platform::NumText(qint16(value)));
        // Category is the only one of these columns with a range: anything outside 0 to 99,
        // negative values included, shows as "0".
        EXPECT_EQ(c[NameColCategory], value >= 0 && value <= 99 ? platform::NumText(qint16(value))
                                                                : QStringLiteral("0"));
    }
}

TEST(NameRows, EmptyAndOutOfRangeValuesShowAsTheWindowShowsThem)
{
    // Each field here sits on a display rule: a category above 99, a class and a sector of only
    // zeros, and a zero chart base.
    NameRecord r = stored();
    r.Category = 150;
    r.IndustryClass = QStringLiteral("000");
    r.GicsCode = QStringLiteral("0000");
    r.ChartBase = 0;
    const NameCells c = nameCells(r, 1);
    EXPECT_EQ(c[NameColCategory], "0");
    EXPECT_EQ(c[NameColClass], "");
    EXPECT_EQ(c[NameColGics], "");
    EXPECT_EQ(c[NameColBase], "");
}

// A name file read into the window row by row straight from its bytes shows what each record
// decoded whole shows, and is written back as it would be: whatever its fields hold (blanks
// around, NULs, the code page's letters beyond ASCII, numbers out of range). The texts that
// repeat are one string.
TEST(NameRows, RowsReadFromTheFilesBytesAreTheRowsOfItsRecords)
{
    struct Case
    {
        const char* what;
        int at;           // where the bytes are put into the stored record's
        QByteArray bytes; // what they are
    };
    // Each case overwrites one field at its byte offset in the record layout: 2 code, 8 type, 10
    // name, 45 other details, 60 chart base, 84 category, 86 id, 87 class, 90 sector, 94 spare.
    // The first case, with no bytes, checks the record unchanged.
    const std::vector<Case> cases = {
        {"as stored", 0, {}},
        {"a code with blanks around", 2, QByteArray("  QB  ")},
        {"a code of NULs", 2, QByteArray(6, '\0')},
        {"a name with the code page's own letters", 10, QByteArray("QUAI \x80\x9F\xA0 STONE")},
        {"a blank name", 10, QByteArray(35, ' ')},
        {"other details of one letter", 45, QByteArray("              X")},
        {"a negative type", 8, QByteArray("\xF6\xFF", 2)},
        {"a category out of range", 84, QByteArray("\x96\x00", 2)},
        {"a chart base", 60, QByteArray("\x00\x00\xC0\x3F", 4)},
        {"a class of blanks", 87, QByteArray("   ")},
        {"a class of NULs", 87, QByteArray(3, '\0')},
        {"a class with a letter", 87, QByteArray("12a")},
        {"a sector of zeros", 90, QByteArray("0000")},
        {"a blank id", 86, QByteArray(" ")},
        {"a spare of NULs", 94, QByteArray(2, '\0')},
    };
    NameRowReader reader;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QByteArray bytes = stored().encode();
        // Replacing the same number of bytes keeps the record at NameRecord::Size, which is
        // asserted before decoding.
        bytes.replace(c.at, c.bytes.size(), c.bytes);
        ASSERT_EQ(bytes.size(), NameRecord::Size);
        const NameRecord record = NameRecord::decode(bytes.constData());
        // The reader never builds a NameRecord, yet its cells must equal those rendered from the
        // fully decoded record for the same row number.
        const NameCells cells = reader.cells(bytes.constData(), 77);
        EXPECT_EQ(cells, nameCells(record, 77));
        // Written back with the record the row carries, or with what the window keeps of it.
        const NameRecord carried = reader.carried(bytes.constData());
        for (const NameRecord& kept : {carried, CarriedFields(carried).record()}) {
            for (ClassCells classCells : {ClassCells::AsTheyStand, ClassCells::Trimmed}) {
                EXPECT_EQ(nameRecordFromCells(cells, kept, classCells).encode(),
                          nameRecordFromCells(cells, record, classCells).encode());
            }
        }
    }
    // Two rows of the same type, category, class, sector and id hold one string of each.
    const QByteArray bytes = stored().encode();
    const NameCells first = reader.cells(bytes.constData(), 1);
    const NameCells second = reader.cells(bytes.constData(), 2);
    for (int col : {NameColType, NameColCategory, NameColClass, NameColGics, NameColId}) {
        SCOPED_TRACE(col);
        // Comparing constData pointers rather than values checks that repeated texts share one
        // QString's data across rows.
        EXPECT_EQ(first[col].constData(), second[col].constData());
    }
}

TEST(NameRows, ARowIsWrittenBackWithTheFieldsItCarries)
{
    NameCells c = nameCells(stored(), 1);
    c[NameColCode] = QStringLiteral(" ab ");
    c[NameColType] = QStringLiteral("4.5"); // halves to the even neighbour
    c[NameColCategory] = QStringLiteral("150");
    c[NameColGics] = QString(); // an empty sector is written as blanks, not "0000"
    c[NameColTop] = QStringLiteral("abc");
    const NameRecord r = nameRecordFromCells(c, stored(), ClassCells::AsTheyStand);
    // Mark has no column and is not taken from the carried record: it comes back 0 although
    // stored() holds 9.
    EXPECT_EQ(r.Mark, 0);
    EXPECT_EQ(r.Code, "ab");
    EXPECT_EQ(r.RecordType, 4);
    // Writing back applies no range to the category, unlike checkNameCellEdit, which refuses 100
    // and above.
    EXPECT_EQ(r.Category, 150);
    // The class cell "007" that nameCells produced is written as it stands.
    EXPECT_EQ(r.IndustryClass, "007");
    EXPECT_EQ(r.GicsCode, "");
    // A Top cell that is not a number is written as 0.
    EXPECT_EQ(r.ChartTop, 0.0f);
    // The Base cell "1.25" reads back as the same float.
    EXPECT_EQ(r.ChartBase, 1.25f);
    // The fields without a column are the carried record's.
    EXPECT_EQ(r.Reserved, 0.05f);
    EXPECT_EQ(r.BandAbove, 7);
    EXPECT_EQ(r.BandBelow, 9);
    EXPECT_EQ(r.Band3, 11);
    EXPECT_EQ(r.Band4, 13);
    EXPECT_EQ(r.Spare, "xy");
    // Encoded, the empty sector is four blanks at offset 90.
    EXPECT_EQ(r.encode().mid(90, 4), QByteArray("    "));

    c[NameColClass] = QStringLiteral(" 7 ");
    // With AsTheyStand the blanks around the class cell are kept; with Trimmed they are stripped.
    EXPECT_EQ(nameRecordFromCells(c, stored(), ClassCells::AsTheyStand).IndustryClass, " 7 ");
    EXPECT_EQ(nameRecordFromCells(c, stored(), ClassCells::Trimmed).IndustryClass, "7");
}

TEST(NameRows, TypedTextIsJudgedByItsColumn)
{
    struct Case
    {
        int col;
        const char* typed;
        bool accepted;
        const char* kept;
        const char* message;
        const char* title;
    };
    // An accepted edit may change the text: the code is upper-cased and a class is zero-padded to
    // three digits. A refused edit carries the message and the title to show, and both comma
    // messages use the "Name" title, even for Other Details. The sector and id columns accept any
    // text, commas included.
    const Case cases[] = {
        {NameColCode, "abc", true, "ABC", "", ""},
        {NameColType, "5", true, "5", "", ""},
        {NameColType, "0", false, "", "Record Type must be either 1,2,3,4 or 5", "Record Type"},
        {NameColType, "6", false, "", "Record Type must be either 1,2,3,4 or 5", "Record Type"},
        {NameColCategory, "99", true, "99", "", ""},
        {NameColCategory, "100", false, "", "Category range 0 - 99", "Category"},
        {NameColClass, "7", true, "007", "", ""},
        {NameColClass, "1000", false, "", "Industry Classification range 0  to 999",
         "Industry Classification"},
        {NameColName, "ONE, TWO", false, "", "Commas NOT to be used in Name or Other Details columns",
         "Name"},
        {NameColOther, "A,B", false, "", "Commas NOT to be used in Name or Other Details columns",
         "Name"},
        {NameColGics, "1,2", true, "1,2", "", ""},
        {NameColId, "anything", true, "anything", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.col) + " " + c.typed);
        const CellEditResult r = checkNameCellEdit(c.col, QString::fromLatin1(c.typed));
        EXPECT_EQ(r.accepted, c.accepted);
        if (c.accepted) {
            EXPECT_EQ(r.text, QString::fromLatin1(c.kept));
        } else {
            EXPECT_EQ(r.message, QString::fromLatin1(c.message));
            EXPECT_EQ(r.title, QString::fromLatin1(c.title));
        }
    }
}

TEST(NameRows, TheFirstIncompleteRowStopsASave)
{
    // Empty rows pass; each row is judged by its own cells.
    EXPECT_FALSE(checkNameRows(rowsOf({cellsOf("AAA", "4"), cellsOf("", ""), cellsOf("BBB", "5")})));

    // Row numbers in the result count from 1. The third row, with a type but no code, is the first
    // incomplete one, and the empty second row is passed over.
    auto blankCode = checkNameRows(rowsOf({cellsOf("AAA", "4"), cellsOf("", ""), cellsOf("", "4")}));
    ASSERT_TRUE(blankCode);
    EXPECT_EQ(blankCode->row, 3);
    EXPECT_EQ(blankCode->col, NameColCode);
    EXPECT_EQ(blankCode->message, "Code must be entered");

    // A type of "0" counts as no type.
    auto noType = checkNameRows(rowsOf({cellsOf("AAA", "4"), cellsOf("BBB", "0")}));
    ASSERT_TRUE(noType);
    EXPECT_EQ(noType->row, 2);
    EXPECT_EQ(noType->col, NameColType);
    EXPECT_EQ(noType->message, "Record Type must be entered");
}

TEST(NameRows, ASaveWritesTheRowsWithACodeWithoutGaps)
{
    // Rows whose code is empty or only blanks are skipped, and the rest are packed together in
    // their order.
    const auto records = nameRecordsToSave(
        rowsOf({cellsOf("AAA", "4"), cellsOf("", ""), cellsOf("BBB", "5"), cellsOf(" ", "")}));
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].Code, "AAA");
    EXPECT_EQ(records[1].Code, "BBB");
}

TEST(NameRows, TheDuplicateCheckKeepsTheFirstOfEachRunOfCodes)
{
    qint32 duplicates = -1;
    // Each dropped row counts once: the empty code at the top and the second AAA make 2. Of the
    // two AAA rows, the first one, of type 4, is kept.
    auto kept = withoutDuplicateCodes(
        rowsOf({cellsOf("", ""), cellsOf("AAA", "4"), cellsOf("AAA", "5"), cellsOf("BBB", "4")}),
        duplicates);
    EXPECT_EQ(duplicates, 2); // the empty code at the top goes too
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0].Code, "AAA");
    EXPECT_EQ(kept[0].RecordType, 4);
    EXPECT_EQ(kept[1].Code, "BBB");

    // The count is overwritten, not added to: the earlier 2 becomes 0.
    kept = withoutDuplicateCodes(rowsOf({cellsOf("AAA", "4"), cellsOf("BBB", "4")}), duplicates);
    EXPECT_EQ(duplicates, 0);
    EXPECT_EQ(kept.size(), 2u);
}

TEST(NameRows, TitleCaseStartsAWordOnlyAfterABlank)
{
    // Letters after an apostrophe or a hyphen stay lower case. Blanks around the name are removed,
    // but inner runs of blanks are kept.
    const std::pair<const char*, const char*> cases[] = {
        {"O'NEIL-SMITH CORP", "O'neil-smith Corp"},
        {"  acme   MINING ltd ", "Acme   Mining Ltd"},
        {"X", "X"},
        {"", ""},
    };
    for (const auto& [name, expected] : cases) {
        EXPECT_EQ(titleCase(QString::fromLatin1(name)), QString::fromLatin1(expected)) << name;
    }
}

TEST(NameRows, WarrantsAndExpiredOptionsAreKnownByTheirCells)
{
    struct Case
    {
        const char* code;
        const char* category;
        bool warrant;
    };
    // Only categories 80 to 89 make a warrant here. The five-character "ABCWO" is not one even at
    // category 84, and blanks around the code are ignored.
    const Case cases[] = {
        {"ABCWOA", "80", true}, {"ABCWOA", "89", true}, {"ABCWOA", "79", false},
        {"ABCWOA", "90", false}, {"ABCWO", "84", false}, {" ABCWOA ", "84", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isWarrantRow(cellsOf(c.code, "4", c.category)), c.warrant)
            << c.code << " " << c.category;
    }

    // Only the Name column is searched for **EXPIRED**, with blanks around it ignored; the same
    // text in Other Details does not count.
    NameCells option = cellsOf("ABCXA9", "4");
    option[NameColName] = QStringLiteral(" **EXPIRED** ");
    EXPECT_TRUE(isExpiredOptionRow(option));
    option[NameColName] = QString();
    option[NameColOther] = QStringLiteral("**EXPIRED**");
    EXPECT_FALSE(isExpiredOptionRow(option));
}

TEST(NameRows, TheChangeCommandsTakeOnlyNumbersInTheirRange)
{
    // Answers must be whole numbers. A category must be 0 to 99, and a record type only 4 or 5,
    // which is narrower than the 1 to 5 allowed when editing a type cell.
    const std::pair<const char*, bool> categories[] = {
        {"0", true}, {"99", true}, {"-1", false}, {"100", false}, {"", false}, {"ten", false}};
    for (const auto& [answer, accepted] : categories) {
        EXPECT_EQ(acceptsCategoryAnswer(QString::fromLatin1(answer)), accepted) << answer;
    }
    const std::pair<const char*, bool> types[] = {{"4", true},  {"5", true},  {"3", false},
                                                  {"6", false}, {"7", false}, {"", false},
                                                  {"x", false}};
    for (const auto& [answer, accepted] : types) {
        EXPECT_EQ(acceptsRecordTypeAnswer(QString::fromLatin1(answer)), accepted) << answer;
    }
}
