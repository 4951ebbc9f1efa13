// The duplicate-date and specific-date jobs over price files and over a whole data folder.
#include "maintfixture.h"

#include "maint/duplicatedates.h"
#include "maint/filejobs.h"
#include "maint/removedate.h"

using namespace mainttest;
using data::PriceRecord;

namespace {

using DateJobsTest = MaintTest;

// Records by date and volume; the close tells them apart.
std::vector<PriceRecord> days(std::initializer_list<std::pair<const char*, qint32>> list)
{
    // Each record gets the next close, starting at 1, so a close gives a record's position in the
    // list: days({{"20240102", 7}, {"20240102", 8}}) has closes 1 and 2.
    std::vector<PriceRecord> records;
    float close = 1;
    for (const auto& [date, volume] : list) {
        records.push_back(day(date, close, volume));
        close += 1;
    }
    return records;
}

// Reduces records to their closes, so a result can be compared as text such as "1 3".
QStringList closes(const std::vector<PriceRecord>& records)
{
    QStringList out;
    for (const PriceRecord& r : records) {
        out.append(QString::number(r.Close));
    }
    return out;
}

} // namespace

// As the cases show, of two neighbouring records with the same date the later one stays only when
// the earlier has zero volume. With 5000 then 0 the first stays, with 0 then 5000 the second, and
// with 0 and 0 the second. Each record is paired at most once per pass.
TEST(DuplicateDates, NeighboursOfOneDateBecomeOneRecord)
{
    struct Case
    {
        std::vector<PriceRecord> records;
        const char* kept;
    };
    const Case cases[] = {
        {days({{"20240102", 5000}, {"20240102", 0}, {"20240103", 9}}), "1 3"},
        {days({{"20240102", 0}, {"20240102", 5000}}), "2"},
        {days({{"20240102", 0}, {"20240102", 0}}), "2"},
        // Three of one date: the first pair becomes one, the third stays.
        {days({{"20240102", 7}, {"20240102", 8}, {"20240102", 9}}), "1 3"},
        // Not neighbours: both stay.
        {days({{"20240102", 7}, {"20240103", 8}, {"20240102", 9}}), "1 2 3"},
        {days({{"20240102", 7}}), "1"},
        {{}, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(closes(maint::withoutDuplicateDates(c.records)).join(' '), c.kept);
    }
    // A second pass takes the remaining pair.
    const auto three = days({{"20240102", 7}, {"20240102", 8}, {"20240102", 9}});
    // The pass over 7, 8, 9 leaves closes 1 and 3, which are again neighbours of one date. Both
    // have volume, so the second pass keeps close 1.
    EXPECT_EQ(closes(maint::withoutDuplicateDates(maint::withoutDuplicateDates(three))).join(' '),
              "1");
}

// The progress callback runs once for each entry of the name file, counted against all four, ahead
// of that entry's file. The file callback runs only for codes whose price file exists, so ZQM adds
// just "4/4". In ZQA's file the zero-volume first record gives way to its neighbour, leaving
// dup[1] and dup[2]. No scratch file stays in the folder afterwards.
TEST_F(DateJobsTest, EveryPriceFileOfTheFolderIsRewrittenThroughTheScratchFile)
{
    writeNames({security("ZQA"), security("ZQB"), security("ZQC"), security("ZQM")});
    const auto dup = days({{"20240102", 0}, {"20240102", 50}, {"20240103", 9}});
    writePrices("ZQA.WDT", dup);
    writePrices("ZQB.WDT", series(4));
    writePrices("ZQC.WDT", series(1));
    QStringList seen;
    maint::forEachPriceFile(
        dataDir(), [&](qint32 n, qint32 count, const data::NameRecord&) {
            seen.append(QStringLiteral("%1/%2").arg(n).arg(count));
        },
        [&](const data::NameRecord& r, const QString& file) {
            seen.append(r.Code.trimmed());
            maint::removeDuplicateDates(file);
        });
    EXPECT_EQ(seen, QStringList({"1/4", "ZQA", "2/4", "ZQB", "3/4", "ZQC", "4/4"}));
    EXPECT_EQ(bytes("ZQA.WDT"), bytesOf(std::vector<PriceRecord>{dup[1], dup[2]}));
    EXPECT_EQ(bytes("ZQB.WDT"), bytesOf(series(4)));
    EXPECT_EQ(bytes("ZQC.WDT"), bytesOf(series(1)));
    EXPECT_EQ(filesIn(dataDir()), QStringList({"Names.dat", "ZQA.WDT", "ZQB.WDT", "ZQC.WDT"}));
}

TEST_F(DateJobsTest, AFileThatCannotBeReplacedIsKeptAndNamed)
{
    writePrices("ZQA.WDT", days({{"20240102", 0}, {"20240102", 50}}));
    makeReadOnly(path("ZQA.WDT"));
    const QByteArray before = bytes("ZQA.WDT");
    // Replacing the read-only file fails with error 75. The file keeps its bytes, and the scratch
    // file is gone.
    EXPECT_EQ(testutil::errorOf([&] { maint::removeDuplicateDates(path("ZQA.WDT")); }), 75);
    EXPECT_EQ(bytes("ZQA.WDT"), before);
    EXPECT_FALSE(exists("Temp.Tmp"));
}

// Dates are typed day first, with "/" or "-" between the parts and blanks trimmed. A two-digit
// year up to 29 falls in the 2000s and 30 or more in the 1900s. Impossible days such as 29/2/23,
// which is not in a leap year, are refused.
TEST(RemoveDate, TheKeyIsADayFirstDate)
{
    struct Case
    {
        const char* typed;
        const char* key; // "" for a refused text
    };
    const Case cases[] = {
        {"1/12/97", "19971201"}, {" 1-12-1997 ", "19971201"}, {"29/2/24", "20240229"},
        {"31/12/29", "20291231"}, {"1/1/30", "19300101"},   {"45/13/99", ""},
        {"29/2/23", ""},          {"tomorrow", ""},         {"12:30", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(maint::removalDateKey(QString::fromLatin1(c.typed)).value_or(""),
                  QString::fromLatin1(c.key))
            << c.typed;
    }
}

// With the first flag true every record of the date goes (closes 2 and 4, dropped 2). With it
// false only the later one goes (close 4). An absent date leaves all five and sets dropped to 0.
TEST(RemoveDate, AllInstancesOrTheLatestOne)
{
    const auto records =
        days({{"19971128", 1}, {"19971201", 2}, {"19971202", 3}, {"19971201", 4}, {"19971203", 5}});
    qint32 dropped = 0;
    EXPECT_EQ(closes(maint::withoutDate(records, "19971201", true, dropped)).join(' '), "1 3 5");
    EXPECT_EQ(dropped, 2);
    EXPECT_EQ(closes(maint::withoutDate(records, "19971201", false, dropped)).join(' '), "1 2 3 5");
    EXPECT_EQ(dropped, 1);
    EXPECT_EQ(closes(maint::withoutDate(records, "19971204", false, dropped)).join(' '),
              "1 2 3 4 5");
    EXPECT_EQ(dropped, 0);
    // Dates compare as numbers: a date stored with a blank before or after it still matches
    // (seven digits, so that the blank fits the field's eight bytes).
    for (const char* stored : {" 1997112", "1997112 "}) {
        auto padded = records;
        padded[0].TradeDate = stored;
        EXPECT_EQ(closes(maint::withoutDate(padded, "1997112", true, dropped)).join(' '), "2 3 4 5")
            << stored;
    }
}

// removeDate returns how many records it dropped. ZQB loses its only record and is left empty. ZQC
// and the empty ZQD do not hold the date, so they return 0 and ZQC's bytes stay as they were.
TEST_F(DateJobsTest, OnlyFilesHoldingTheDateAreRewritten)
{
    std::vector<PriceRecord> ten = series(10);
    writePrices("ZQA.WDT", ten);
    writePrices("ZQB.WDT", {ten[3]});
    writePrices("ZQC.WDT", {ten[0], ten[1]});
    testutil::writeBytes(path("ZQD.WDT"));
    const QByteArray untouched = bytes("ZQC.WDT");
    const QString key = ten[3].TradeDate;
    EXPECT_EQ(maint::removeDate(path("ZQA.WDT"), key, false), 1);
    EXPECT_EQ(maint::removeDate(path("ZQB.WDT"), key, true), 1);
    EXPECT_EQ(maint::removeDate(path("ZQC.WDT"), key, true), 0);
    EXPECT_EQ(maint::removeDate(path("ZQD.WDT"), key, true), 0);
    ten.erase(ten.begin() + 3);
    EXPECT_EQ(bytes("ZQA.WDT"), bytesOf(ten));
    EXPECT_EQ(bytes("ZQB.WDT"), "");
    EXPECT_EQ(bytes("ZQC.WDT"), untouched);
    EXPECT_FALSE(exists("Temp.Tmp"));
}
