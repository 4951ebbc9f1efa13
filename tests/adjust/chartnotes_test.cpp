/*
 * Tests that chart notes and trendlines dated up to an adjustment's date have their prices
 * multiplied by the factor, while later ones keep theirs. A notes file is found from a padded code
 * despite a difference in case, and it is rewritten only when it holds at least one note. A
 * trendline file is written only when a line moves, which the test checks by making the file
 * read-only.
 */
#include "adjust/chartnotes.h"
#include "adjust/trendlines.h"

#include "adjustfixture.h"

using namespace adjust;
using namespace adjtest;
using platform::Currency;

namespace {

TEST(ChartNotes, NotesUpToTheAdjustmentMoveWithThePrices)
{
    // The fourth field of a note is its price and the sixth its colour.
    const QStringList lines = {
        QStringLiteral("T,8.25,20080306,1.25,Top of range,16776960"),
        QStringLiteral("T,8.25,20080305,0.50,  low  ,16776960"),
        QStringLiteral("   "),
        QStringLiteral("T,8.25,20080307,2.00,After the issue,16776960"),
        QStringLiteral("T,8.25,20080301"), // cannot be taken apart: kept as it stands
    };
    // 1.25 × 0.8 gives 1.00, and 0.50 × 0.8 gives .40, written without a leading zero. Text is
    // trimmed and blank lines are dropped. Every rewritten note, including the one after the date,
    // takes the new colour 65535, while the line that cannot be split stays as it was.
    EXPECT_EQ(rescaledNoteLines(lines, QStringLiteral("20080306"), 0.8, 65535),
              QStringList({QStringLiteral("T,8.25,20080306,1.00,Top of range,65535"),
                           QStringLiteral("T,8.25,20080305,.40,low,65535"),
                           QStringLiteral("T,8.25,20080307,2.00,After the issue,65535"),
                           QStringLiteral("T,8.25,20080301")}));
    // 0.50 × 0.5 gives .25, and the colour becomes 7.
    EXPECT_EQ(rescaledNoteLines({QStringLiteral("T,8.25,20080305,0.50,x,1")},
                                QStringLiteral("20080306"), 0.5, 7),
              QStringList({QStringLiteral("T,8.25,20080305,.25,x,7")}));
}

class ChartFiles : public AdjustTest
{
};

TEST_F(ChartFiles, TheNotesFileIsRewrittenOnlyWhenItHoldsANote)
{
    const QString path = miscFolder() + "QZB.txt"; // the chart window's spelling differs
    write(path, lines({"T,8.25,20080305,1.25,Low,16776960", "", "T,8.25,20080310,1.25,Later,1"}));
    // The padded code "QZB   " still finds the file whose extension is written in lower case.
    const std::optional<QString> found = notesFileName(miscFolder(), QStringLiteral("QZB   "));
    ASSERT_TRUE(found);
    rescaleNotes(*found, QStringLiteral("20080306"), 0.8, 65535);
    // The note of 10 March keeps its price of 1.25 but takes the new colour, and the blank line is
    // gone.
    EXPECT_EQ(read(path),
              lines({"T,8.25,20080305,1.00,Low,65535", "T,8.25,20080310,1.25,Later,65535"}));

    // A file holding only blank lines has no note, so it is left byte for byte as it was.
    write(path, "\r\n  \r\n");
    rescaleNotes(*found, QStringLiteral("20080306"), 0.8, 65535);
    EXPECT_EQ(read(path), "\r\n  \r\n");

    // A security without notes is adjusted without them.
    rescaleNotes(miscFolder() + "QZC.Txt", QStringLiteral("20080306"), 0.8, 65535);
    EXPECT_FALSE(exists(miscFolder() + "QZC.Txt"));
    // A code that leads out of the folder gives no file name.
    EXPECT_FALSE(notesFileName(miscFolder(), QStringLiteral("../QZB")));
}

// Builds a daily trendline; the fields not set here keep their defaults.
TrendlineRecord trendline(qint16 no, const char* d1, float p1, const char* d2, float p2)
{
    TrendlineRecord r;
    r.LineNo = no;
    r.Period = QStringLiteral("D");
    r.Date1 = QLatin1String(d1);
    r.Price1 = p1;
    r.Date2 = QLatin1String(d2);
    r.Price2 = p2;
    return r;
}

TEST_F(ChartFiles, TrendlinesWhollyBeforeTheAdjustmentMoveEvenASingleOne)
{
    const QString path = miscFolder() + "QZB.TND";
    // A security's one trendline is rescaled like any other.
    write(path, bytesOf(std::vector<TrendlineRecord>{
                    trendline(1, "20080303", 1.25f, "20080305", 1.5f)}));
    // Both ends fall on or before 20080305, so 1.25 becomes 1.0 and 1.5 becomes 1.2.
    AdjustTrendlines(path, Currency(0.8), QStringLiteral("20080305"));
    EXPECT_EQ(read(path), bytesOf(std::vector<TrendlineRecord>{
                              trendline(1, "20080303", 1.0f, "20080305", 1.2f)}));

    const std::vector<TrendlineRecord> lines = {
        trendline(1, "20080303", 1.25f, "20080305", 1.5f),
        trendline(2, "20080303", 1.25f, "20080310", 1.5f), // reaches past the date
        trendline(3, "", 1.25f, "", 1.5f),                 // a deleted line
    };
    write(path, bytesOf(lines));
    AdjustTrendlines(path, Currency(0.5), QStringLiteral("20080305"));
    std::vector<TrendlineRecord> expected = lines;
    expected[0].Price1 = 0.625f;
    expected[0].Price2 = 0.75f;
    EXPECT_EQ(read(path), bytesOf(expected));
    // The file keeps all three records, including the deleted one.
    EXPECT_EQ(read(path).size(), 3 * TrendlineRecord::Size);

    // Nothing to move: the file is not touched.
    QFile::setPermissions(path, QFile::ReadOwner);
    AdjustTrendlines(path, Currency(0.5), QStringLiteral("20080301"));
    EXPECT_EQ(testutil::errorOf(
                  [&] { AdjustTrendlines(path, Currency(0.5), QStringLiteral("20080305")); }),
              75);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(read(path), bytesOf(expected));
}

} // namespace
