/*
 * Tests of the classification file reader and of the updates that carry a sector code, a name or a
 * class from a stock to the codes built on it. Each update test builds name-row cells with the
 * local row helper, runs one update on them, then checks both the changed cells and the returned
 * flag, which is true only when something changed.
 */
#include "data/classupdates.h"

#include <QTemporaryDir>

#include "support/testutil.h"

#include <gtest/gtest.h>

using namespace data;

namespace {

// Sets only the code, name and class columns; every other column keeps the default NameCells gives
// it.
NameCells row(const char* code, const char* name = "", const char* cls = "")
{
    NameCells c;
    c[NameColCode] = QString::fromLatin1(code);
    c[NameColName] = QString::fromLatin1(name);
    c[NameColClass] = QString::fromLatin1(cls);
    return c;
}

} // namespace

TEST(ClassUpdates, TheClassificationFileIsReadLineByLine)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(ClassificationFileName);
    // The blank middle line still counts as a line, with an empty code. Fields after the third are
    // ignored, so the last line's sector is "1010".
    testutil::writeBytes(path, "QRS,QUARRYSIDE STONE,45\r\n\r\nTUV,TUVALA,1010,a,b,c,d,e,f,g,h,i\r\n");
    const auto lines = readClassificationFile(path);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].code, "QRS");
    EXPECT_EQ(lines[0].name, "QUARRYSIDE STONE");
    EXPECT_EQ(lines[0].gics, "45");
    EXPECT_EQ(lines[1].code, "");
    EXPECT_EQ(lines[2].gics, "1010");
    // A file that does not exist raises error 53.
    EXPECT_EQ(testutil::errorOf([&] { readClassificationFile(dir.filePath("none")); }), 53);
}

TEST(ClassUpdates, OptionsAndWarrantsTakeTheSectorOfTheirUnderlyingStock)
{
    // The blank line is passed over and the first QRS line wins. The stock gets "45" widened to
    // "0045", not the later "99".
    const std::vector<ClassificationLine> lines = {
        {"", "", ""}, {"QRS", "QUARRYSIDE STONE", "45"}, {"QRS", "SECOND LINE", "99"}};
    NameCells stock = row("QRS");
    // QRSO and QRSWOA begin with QRS and so take its sector. XYZ has no line, so it returns false
    // and its sector stays empty.
    NameCells option = row("QRSO");
    NameCells warrant = row("QRSWOA");
    NameCells other = row("XYZ", "XYZ HOLDINGS");
    EXPECT_TRUE(updateGicsFromClassification(stock, lines));
    EXPECT_TRUE(updateGicsFromClassification(option, lines));
    EXPECT_TRUE(updateGicsFromClassification(warrant, lines));
    EXPECT_FALSE(updateGicsFromClassification(other, lines));
    EXPECT_EQ(stock[NameColGics], "0045");
    EXPECT_EQ(option[NameColGics], "0045");
    // A blank name is filled, except for a six-character code.
    EXPECT_EQ(stock[NameColName], "QUARRYSIDE STONE");
    EXPECT_EQ(option[NameColName], "QUARRYSIDE STONE");
    EXPECT_EQ(warrant[NameColName], "");
    EXPECT_EQ(other[NameColGics], "");
    // Nothing new: no change.
    EXPECT_FALSE(updateGicsFromClassification(stock, lines));
}

TEST(ClassUpdates, TheClassOfAnUnderlyingStockGoesToItsOptionsAndWarrants)
{
    // ABCXYZ takes 101 from ABC. ABDQ stays blank because ABD has no row. ABCQ already has 200 and
    // keeps it.
    std::vector<NameCells> rows = {row("ABC", "", "101"), row("ABCXYZ"), row("ABDQ"),
                                   row("ABCQ", "", "200")};
    EXPECT_TRUE(updateClassesFromUnderlying(rows));
    EXPECT_EQ(rows[1][NameColClass], "101");
    EXPECT_EQ(rows[2][NameColClass], "");
    EXPECT_EQ(rows[3][NameColClass], "200");

    // With only these two rows the test expects no change and a false result.
    std::vector<NameCells> two = {row("ABC", "", "101"), row("ABCXYZ")};
    EXPECT_FALSE(updateClassesFromUnderlying(two));
    EXPECT_EQ(two[1][NameColClass], "");
}

TEST(ClassUpdates, AnOptionsExpiryComesFromTheDateAtTheEndOfItsName)
{
    struct Case
    {
        const char* name;
        const char* other;
    };
    // A matching name gives O, then C for CALL or P for PUT, then day/month/two-digit year; 27 MAR
    // 2008 becomes OC27/3/08. Every other case leaves the cell as "old".
    const Case cases[] = {
        {"XYZ CALL 27 MAR 2008", "OC27/3/08"},
        {"XYZ PUT 5 DEC 2007", "OP5/12/07"},
        {"XYZ call 27 MAR 2008", "old"}, // exact case only
        {"XYZ 27 MAR 2008", "old"},
        {"XYZ CALL MARCH", "old"},
        {"27 MAR 2008", "old"}, // no longer than the date
    };
    for (const Case& c : cases) {
        NameCells cells = row("XYZ", c.name);
        // Presetting "old" shows whether refreshOptionDetails wrote the cell or left it.
        cells[NameColOther] = QStringLiteral("old");
        refreshOptionDetails(cells);
        EXPECT_EQ(cells[NameColOther], QString::fromLatin1(c.other)) << c.name;
    }
}
