// The snapshot lists, the exchange files of the comms program, the sheet's layout and the
// watchlist's prices file, without windows.
#include "platform/dates.h"
#include "platform/errors.h"
#include "platform/listtext.h"
#include "snapshots/snapexchange.h"
#include "snapshots/snaplists.h"
#include "snapshots/snapsheet.h"
#include "snapshots/watchlistprices.h"

#include "snapshots/snapshottest.h"

using namespace snapshots;

namespace {

TEST(SnapLists, ReadTrimsAndUpperCasesAndSaveKeepsOnlyRowsWithACode)
{
    QTemporaryDir dir;
    const QString path = dir.path() + "/Snapshot.Dat";
    testutil::writeBytes(path, " qza , s ,extra,more\r\nQZB\r\n,I\r\n");
    const std::vector<SnapEntry> read = readSnapList(path);
    ASSERT_EQ(read.size(), 3u);
    EXPECT_EQ(read[0].code, "QZA");
    EXPECT_EQ(read[0].tag, "S");
    EXPECT_EQ(read[1].tag, "");
    EXPECT_EQ(read[2].code, "");

    // The code is upper-cased but not trimmed; a blank tag leaves the comma; no code, no line.
    writeSnapList(path, {{"qzc ", " i "}, {"qzd", ""}, {"  ", "S"}});
    EXPECT_EQ(testutil::readBytes(path), "QZC ,I\r\nQZD,\r\n");
    EXPECT_TRUE(readSnapList(dir.path() + "/Snap2.Dat").empty());

    // A list that cannot be written leaves the old file as it was.
    EXPECT_NE(testutil::errorOf([&] { writeSnapList(dir.path() + "/gone/Snap3.Dat", {{"QZE", "S"}}); }),
              0);
}

// Text as a table writes it, NULs included.
template <std::size_t N> QString text(const char16_t (&chars)[N])
{
    return QString(reinterpret_cast<const QChar*>(chars), qsizetype(N - 1));
}

TEST(SnapLists, WhiteSpaceIsBlankOnBothSidesAndAHandEditedLineIsReported)
{
    QTemporaryDir dir;
    const QString path = dir.path() + "/Snapshot.Dat";
    // A form feed after a lone CR is a line of white space: a blank row, never stored.
    testutil::writeBytes(path, "QZA,S\r\x0c\r\nQZ\x0b"
                               "B,I\r\nQZC,\tS\r\nQZD,I\r\n");
    std::vector<platform::ListLineFault> faults;
    const std::vector<SnapEntry> read = readSnapList(path, &faults);
    ASSERT_EQ(read.size(), 3u);
    EXPECT_EQ(read[0].code, "QZA");
    EXPECT_EQ(read[1].code, "");
    EXPECT_EQ(read[2].code, "QZD");
    EXPECT_EQ(faults, (std::vector<platform::ListLineFault>{
                          {3, "the code holds a vertical tab (character 11)"},
                          {4, "the tag holds a tab (character 9)"}}));
    writeSnapList(path, read);
    EXPECT_EQ(testutil::readBytes(path), "QZA,S\r\nQZD,I\r\n");
}

TEST(SnapLists, ARowIsStoredOnlyAsItReadsBack)
{
    const struct
    {
        const char* what;
        SnapEntry entry;
        bool stored;
    } cases[] = {
        {"form feed for a code", {text(u"\f"), "S"}, true},
        {"NUL", {text(u"QZ\0A"), "S"}, false},
        {"lone CR", {text(u"QZA\r"), "S"}, false},
        {"tab", {"QZA", text(u"\tS")}, false},
        {"comma", {"QZ,A", "S"}, false},
        {"outside the code page", {text(u"QZ\u0141"), "S"}, false},
        {"no-break space", {text(u"QZ\u00a0A"), "S"}, true},
        {"quote", {"\"QZA\"", "S"}, true},
        {"over-long code", {"QZAQZAQZA", "I"}, true},
    };
    QTemporaryDir dir;
    const QString path = dir.path() + "/Snapshot.Dat";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testutil::writeBytes(path, "OLD,S\r\n");
        const std::vector<SnapEntry> rows{{"QZB", "I"}, c.entry};
        if (!c.stored) {
            try {
                writeSnapList(path, rows);
                ADD_FAILURE() << "saved";
            } catch (const platform::RuntimeError& e) {
                EXPECT_TRUE(e.description().startsWith("Row 2: the "))
                    << e.description().toStdString();
            }
            EXPECT_EQ(testutil::readBytes(path), "OLD,S\r\n");
            continue;
        }
        writeSnapList(path, rows);
        const std::vector<SnapEntry> back = readSnapList(path);
        ASSERT_FALSE(back.empty());
        EXPECT_EQ(back.back().code, platform::isBlankListText(c.entry.code) ? "QZB" : c.entry.code);
        EXPECT_EQ(back.size(), platform::isBlankListText(c.entry.code) ? 1u : 2u);
    }
}

TEST(SnapExchange, RequestHoldsRowsWithCodeAndTag)
{
    int lines = -1;
    EXPECT_EQ(snapRequestBytes({{"qza", "s"}, {"QZB", " "}, {" QZX ", "I"}}, lines),
              "QZA,S\r\nQZX,I\r\n");
    EXPECT_EQ(lines, 2);
    EXPECT_EQ(snapRequestBytes({{"", ""}}, lines), "");
    EXPECT_EQ(lines, 0);
    EXPECT_EQ(commStatusBytes(), "@\r\nASX\r\n");
}

TEST(SnapExchange, AnswerLinesScaleByType)
{
    struct Case
    {
        const char* line;
        SnapAnswer expected;
    };
    const Case cases[] = {
        {"qza,S,143512,,,,1234,5000,1200,1230,1235",
         {"QZA", "2:35 PM", "1.234", "1.2", "0.034", "1.23", "1.235", "5000", false}},
        {"QZA,S,093000,,,,1150,0,1200,0,0",
         {"QZA", "9:30 AM", "1.15", "1.2", "-0.05", "", "", "", true}},
        {"QZX,I,1035,,,,45678,12,45600,99,99",
         {"QZX", "0:0", "4567.8", "4560", "7.8", "", "", "12", false}},
        // No previous close: no move.
        {"QZB,S,120000,,,,500,,,,", {"QZB", "12:00 PM", "0.5", "", "", "", "", "", false}},
        // Another type fills only the time.
        {"QZC,W,101500,,,,500,10,400,1,1", {"QZC", "10:15 AM", "", "", "", "", "", "", false}},
    };
    for (const Case& c : cases) {
        const SnapAnswer a = parseSnapAnswer(QString::fromLatin1(c.line));
        EXPECT_EQ(a.code, c.expected.code) << c.line;
        EXPECT_EQ(a.time, c.expected.time) << c.line;
        EXPECT_EQ(a.latest, c.expected.latest) << c.line;
        EXPECT_EQ(a.previous, c.expected.previous) << c.line;
        EXPECT_EQ(a.move, c.expected.move) << c.line;
        EXPECT_EQ(a.bid, c.expected.bid) << c.line;
        EXPECT_EQ(a.ask, c.expected.ask) << c.line;
        EXPECT_EQ(a.volume, c.expected.volume) << c.line;
        EXPECT_EQ(a.moveNegative, c.expected.moveNegative) << c.line;
    }
    // Fields beyond the 25th are ignored.
    QString longLine = "QZA,S,100000,,,,1000,,900";
    for (int i = 10; i <= 30; ++i) {
        longLine += ",7";
    }
    EXPECT_EQ(parseSnapAnswer(longLine).latest, "1");
}

TEST(SnapExchange, CountOfTheDay)
{
    QTemporaryDir dir;
    const QString path = dir.path() + "/Snap.Lct";
    const double today = platform::DateSerial(2026, 12, 3);
    EXPECT_EQ(fetchCountBytes(today, 4), "3/12/26, 4\r\n");
    EXPECT_EQ(fetchCountFromFile(path, today), "0"); // no file
    testutil::writeBytes(path, fetchCountBytes(today, 4));
    EXPECT_EQ(fetchCountFromFile(path, today), "4");
    testutil::writeBytes(path, fetchCountBytes(today - 1, 9));
    EXPECT_EQ(fetchCountFromFile(path, today), "0"); // yesterday's
    testutil::writeBytes(path, "rubbish");
    EXPECT_EQ(fetchCountFromFile(path, today), "0");
    testutil::writeBytes(path, "");
    EXPECT_EQ(fetchCountFromFile(path, today), "0");
    EXPECT_EQ(nextFetchCount("0"), " 1");
    EXPECT_EQ(nextFetchCount(" 9"), " 10");
}

// Snap.Lct is the comms program's folder's file, so its count may hold anything. A count that no
// 32-bit whole number holds is malformed, and a malformed count is a new day's; the count after
// a fetch is refused with the overflow error rather than written wrong. The first line is the
// input a fuzzer found.
TEST(SnapExchange, ACountBeyondItsRangeStartsTheDayAfresh)
{
    QTemporaryDir dir;
    const QString path = dir.path() + "/Snap.Lct";
    const double today = platform::DateSerial(2026, 12, 10);
    struct Case
    {
        const char* line;
        const char* read; // the count of the day as loaded
        const char* next; // the count after one more fetch; nullptr: refused (error 6)
    };
    const Case cases[] = {
        {"10/12/26,1E19", "0", " 1"},
        {"10/12/26,-1E19", "0", " 1"},
        {"10/12/26,9.3E18", "0", " 1"},
        {"10/12/26,9223372036854775807", "0", " 1"},
        {"10/12/26,123456789012345678901234567890", "0", " 1"},
        {"10/12/26,1E400", "0", " 1"},
        {"10/12/26,NaN", "0", " 1"},
        {"10/12/26,-Inf", "0", " 1"},
        {"10/12/26, 2147483648", "0", " 1"},
        {"10/12/26, 2147483646", "2147483646", " 2147483647"},
        {"10/12/26, 2147483647", "2147483647", nullptr},
        {"10/12/26,-2147483648", "-2147483648", "-2147483647"},
        {"10/12/26, 2.5", "2", " 3"},
        {"10/12/26, 7,9", "7", " 8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        testutil::writeBytes(path, QByteArray(c.line) + "\r\n");
        const QString read = fetchCountFromFile(path, today);
        EXPECT_EQ(read, c.read);
        if (c.next) {
            EXPECT_EQ(nextFetchCount(read), c.next);
        } else {
            EXPECT_EQ(testutil::errorOf([&] { nextFetchCount(read); }), 6);
        }
    }
    // A count the window holds that no 32-bit whole number holds is refused, not wrapped.
    for (const char* count : {"1E19", "-1E19", "9.3E18", "2147483647", "1E400"}) {
        EXPECT_EQ(testutil::errorOf([&] { nextFetchCount(QString::fromLatin1(count)); }), 6)
            << count;
    }
    EXPECT_EQ(fetchCountBytes(today, 2147483647), "10/12/26, 2147483647\r\n");
}

TEST(SnapSheetLayout, StopsPitchAndTitle)
{
    const SnapSheetLayout l = snapSheetLayout(10000, 15000, 500, 230.4);
    const std::array<qint16, SnapColumns> stops = {100, 900, 2800, 3800, 5000,
                                                   5700, 6800, 7800, 9500};
    EXPECT_EQ(l.stops, stops);
    EXPECT_EQ(l.linePitch, 299); // [230.4] = 230, x 1.3 = 299
    EXPECT_EQ(snapTextX(l, 1, 400), 100);
    EXPECT_EQ(snapTextX(l, 2, 400), 900);
    EXPECT_EQ(snapTextX(l, 9, 400), 9100);
    // A title W - 2 x PPLft wide starts at the left margin; one W wide at the printable edge.
    EXPECT_EQ(snapTitleX(l, 9000), 0);
    EXPECT_EQ(snapTitleX(l, 10000), -500);
    EXPECT_EQ(snapTitleX(l, 9001), -1); // 999 halved drops the fraction
    EXPECT_NE(testutil::errorOf([] { snapSheetLayout(40000, 15000, 0, 200); }), 0);
}

TEST(WatchlistPrices, BrokerAndHandOffFolder)
{
    for (const char* first : {"unknown", "0", "2", "abc", "", "1.5"}) {
        EXPECT_FALSE(secondBrokerChosen(QString::fromLatin1(first))) << first;
    }
    for (const char* second : {"1", " 1 ", "01", "1.0"}) {
        EXPECT_TRUE(secondBrokerChosen(QString::fromLatin1(second))) << second;
    }
    EXPECT_EQ(handOffFolder("\\revizid\\download\\Out\\"), "\\revizid\\download");
    EXPECT_EQ(handOffFolder(" /home/ann/revizid/download/out/ "), "/home/ann/revizid/download");
    // A long path is taken whole, and a folder that is no Out folder names no hand-off folder.
    const QString deep = "/" + QString(80, 'd') + "/download/Out/";
    EXPECT_EQ(handOffFolder(deep), "/" + QString(80, 'd') + "/download");
    EXPECT_EQ(handOffFolder("/home/ann/revizid/download/"), "");
    EXPECT_EQ(handOffFolder("Out/"), "");
}

TEST(WatchlistPrices, RowsOfThePricesFile)
{
    using Row = std::array<QString, WatchColumns>;
    EXPECT_EQ(watchRow("QZA,S,41.5,42.1,41.2,41.95,4521,0"),
              (Row{"QZA", "41.50", "42.10", "41.20", "41.95", "452100"}));
    EXPECT_EQ(watchRow("ASX"), (Row{"ASX", "", "", "", "", ""}));
    EXPECT_EQ(watchRow("10-Dec-07"), (Row{"10-Dec-07", "", "", "", "", ""}));
    EXPECT_EQ(watchRow("QZB,S,0.5,12.3456,7,-,-"),
              (Row{"QZB", ".50", "12.346", "7.00", "-", "-"}));
}

TEST(WatchlistPrices, SavedColumnWidths)
{
    using Widths = std::array<int, WatchColumns>;
    EXPECT_EQ(watchColumnWidths("0", 1300), (Widths{1300, 1300, 1300, 1300, 1300, 1300}));
    EXPECT_EQ(watchColumnWidths("1200,,abc,-5,900,1500", 1300),
              (Widths{1200, 1300, 1300, 1300, 900, 1500}));
    EXPECT_EQ(watchColumnWidths("1200.5,800", 1300), (Widths{1200, 800, 1300, 1300, 1300, 1300}));
    EXPECT_EQ(watchColumnWidthsText({1, 2, 3, 4, 5, 6}), "1,2,3,4,5,6");
}

} // namespace
