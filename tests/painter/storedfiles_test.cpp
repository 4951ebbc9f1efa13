// The files the chart reads its stored overlays from: the price targets, the trendline records
// and the note lines, and where a stored date falls on the chart.
#include "painter/targetprices.h"
#include "painter/trendfiles.h"

#include "support/testutil.h"

#include <gtest/gtest.h>

using painter::ChartBar;
using painter::ChartNote;
using painter::GetTargetPrices;
using painter::parseNoteLine;
using painter::StoredDateX;
using painter::TrendlineRecord;

namespace {

// GetTargetPrices matches the code whatever its case and returns the second field of the first two
// matching lines, so the third ABC line is never reported.
TEST(StoredFiles, TargetsOfACodeInAnyCaseFirstTwoLinesOnly)
{
    QTemporaryDir dir;
    const QString path = dir.path() + "/Targets.txt";
    // Lines end in CR LF, and "abc" is the first match for "ABC", which is why its 45.50 comes
    // first.
    testutil::writeBytes(path, "ZYX,9,U\r\nabc,45.50,U\r\nABC,52,D\r\nABC,60,U\r\n");
    const painter::TargetPrices found = GetTargetPrices(path, "ABC");
    EXPECT_EQ(found.first, QStringLiteral("45.50"));
    EXPECT_EQ(found.second, QStringLiteral("52"));

    const painter::TargetPrices one = GetTargetPrices(path, "ZYX");
    EXPECT_EQ(one.first, QStringLiteral("9"));
    // A code on one line only leaves the second target empty, and a code on no line leaves both
    // empty.
    EXPECT_TRUE(one.second.isEmpty());
    EXPECT_TRUE(GetTargetPrices(path, "QQQ").first.isEmpty());
}

TEST(StoredFiles, ABadTargetLineShiftsNoOtherTarget)
{
    // A stray comma in one line and a short line: every other line still reads as written.
    QTemporaryDir dir;
    const QString path = dir.path() + "/Targets.txt";
    // The stray comma in the first KLV line still yields "1", the field after the code. The
    // two-field MNR line gives no target, so MNR's first target is 2.75.
    testutil::writeBytes(path, "KLV,1,250,U\r\nMNR,3\r\nKLV,4.10,D\r\nMNR,2.75,U\r\n");
    EXPECT_EQ(GetTargetPrices(path, "KLV").first, QStringLiteral("1"));
    EXPECT_EQ(GetTargetPrices(path, "KLV").second, QStringLiteral("4.10"));
    EXPECT_EQ(GetTargetPrices(path, "MNR").first, QStringLiteral("2.75"));
    EXPECT_EQ(painter::TargetPriceValue("4.10"), 4.1f);
    // Text that is not a number reads as 0.
    EXPECT_EQ(painter::TargetPriceValue("abc"), 0.0f);
}

TEST(StoredFiles, TrendlineRecordsAre27Bytes)
{
    TrendlineRecord rec;
    rec.LineNo = 3;
    rec.Period = "W";
    rec.Date1 = "20080104";
    rec.Price1 = 1.25f;
    rec.Date2 = "X12";
    rec.Price2 = 2.5f;
    // The layout pinned here is two bytes of LineNo, low byte first, then one byte of Period and
    // eight of Date1, with Date2 at offset 15 padded with blanks to eight. That makes 27 bytes in
    // all.
    const QByteArray bytes = rec.encode();
    ASSERT_EQ(bytes.size(), 27);
    EXPECT_EQ(bytes.mid(0, 11), QByteArray("\x03\x00W20080104", 11));
    EXPECT_EQ(bytes.mid(15, 8), QByteArray("X12     "));
    const TrendlineRecord back = TrendlineRecord::decode(bytes.constData());
    // Decoding keeps the padding blanks, so the short date comes back eight characters long.
    EXPECT_EQ(back.Date2, QStringLiteral("X12     "));
    EXPECT_EQ(back.Price1, 1.25f);
    EXPECT_EQ(back.Price2, 2.5f);
}

TEST(StoredFiles, NoteLines)
{
    struct Case
    {
        const char* line;
        bool isNote;
        const char* text;
    };
    // A note is a T line of at least six fields, each trimmed of blanks. It needs a numeric size
    // and price (".75" counts), an eight-digit date and non-empty text.
    const Case cases[] = {
        {"T,8.25,20080104,1.50,Buy,255", true, "Buy"},
        {" T , 8.25 , 20080104 , .75 , Sell here , 65280", true, "Sell here"},
        {"T,8.25,20080104,1.50,Buy", false, ""},      // five fields
        {"T,big,20080104,1.50,Buy,255", false, ""},   // size not a number
        {"T,8.25,2008-1-4,1.50,Buy,255", false, ""},  // date not eight digits
        {"T,8.25,20080104,n/a,Buy,255", false, ""},   // price not a number
        {"T,8.25,20080104,1.50,,255", false, ""},     // no text
        {"S,8.25,20080104,1.50,Buy,255", false, ""},  // not a note
    };
    for (const Case& c : cases) {
        const std::optional<ChartNote> note = parseNoteLine(QString::fromLatin1(c.line));
        EXPECT_EQ(note.has_value(), c.isNote) << c.line;
        if (note) {
            EXPECT_EQ(note->text, QString::fromLatin1(c.text)) << c.line;
        }
    }
    // Past six fields, the rest of the line stays in colourText, commas included.
    const ChartNote note = *parseNoteLine("T,9.75,20080104,.75,Buy,255,extra");
    EXPECT_FLOAT_EQ(note.size, 9.75f);
    EXPECT_FLOAT_EQ(note.price, 0.75f);
    EXPECT_EQ(note.colourText, QStringLiteral("255,extra"));
}

TEST(StoredFiles, StoredDatesFallOnTheirBarOrTheNext)
{
    painter::PainterState s;
    for (const char* d : {"20080102", "20080103", "20080107", "20080108"}) {
        ChartBar b;
        b.BarDate = QString::fromLatin1(d);
        s.Bars.push_back(b);
    }
    s.LastIdx = 3;
    s.PaneLeft = 5;
    struct Case
    {
        const char* date;
        bool nextBar;
        qint16 x;
    };
    // Here x is PaneLeft + 1 + bar index × 3. A date between bars takes the next bar only when
    // nextBar is set, and a date after the last bar gives 0.
    const Case cases[] = {
        {"20080103", true, 5 + 1 + 1 * 3},  {"20080105", true, 5 + 1 + 2 * 3},
        {"20080105", false, 0},             {"20080109", true, 0},
        {"20080102", true, 5 + 1 + 1 * 3}, // bar 0 is never taken: the next bar is
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StoredDateX(QString::fromLatin1(c.date), c.nextBar, 3, s), c.x) << c.date;
    }
}

} // namespace
