#include "maintfixture.h"

#include "maint/advancedecline.h"
#include "maint/codechange.h"
#include "maint/filejobs.h"

using namespace mainttest;

namespace {

using CodeChangeTest = MaintTest;

} // namespace

TEST(CodeChange, UsableCodesAreShortAndStayInTheFolder)
{
    for (const char* code : {"ZQA", " zqa ", "ZQAWBB"}) {
        EXPECT_TRUE(maint::isUsableCode(QString::fromLatin1(code))) << code;
    }
    for (const char* code : {"", "   ", "ZQAWBBX", "../ZQ", "ZQ/A", ".ZQ", "ZQ*"}) {
        EXPECT_FALSE(maint::isUsableCode(QString::fromLatin1(code))) << code;
    }
}

TEST_F(CodeChangeTest, CombiningPutsTheOldRecordsFirstUnderTheNewName)
{
    const auto old = series(100);
    const auto added = series(3, 9.0f);
    writePrices("zqa.wdt", old);
    writePrices("ZQN.WDT", added);
    maint::combineCodeFiles(path("zqa.wdt"), path("ZQN.WDT"));
    auto expected = old;
    expected.insert(expected.end(), added.begin(), added.end());
    EXPECT_EQ(bytes("ZQN.WDT"), bytesOf(expected));
    EXPECT_EQ(filesIn(dataDir()), QStringList({"ZQN.WDT"}));
}

TEST_F(CodeChangeTest, AFailedCombineKeepsBothFiles)
{
    writePrices("ZQA.WDT", series(2));
    writePrices("ZQN.WDT", series(3));
    makeReadOnly(path("ZQN.WDT"));
    EXPECT_EQ(testutil::errorOf([&] { maint::combineCodeFiles(path("ZQA.WDT"), path("ZQN.WDT")); }),
              75);
    EXPECT_EQ(bytes("ZQA.WDT"), bytesOf(series(2)));
    EXPECT_EQ(bytes("ZQN.WDT"), bytesOf(series(3)));
}

TEST_F(CodeChangeTest, ARenameNeverReplacesAFile)
{
    writePrices("ZQA.WDT", series(2));
    writePrices("zqn.wdt", series(3));
    EXPECT_EQ(testutil::errorOf([&] { maint::renameCodeFile(path("ZQA.WDT"), path("ZQN.WDT")); }),
              58);
    EXPECT_EQ(bytes("zqn.wdt"), bytesOf(series(3)));
    EXPECT_EQ(bytes("ZQA.WDT"), bytesOf(series(2)));
}

TEST_F(CodeChangeTest, OnlyTheFirstNameEntryOfTheOldCodeChanges)
{
    std::vector<data::NameRecord> records = {security("ZQN"), security("zqa"), security("ZQA")};
    writeNames(records);
    EXPECT_TRUE(maint::renameNameEntry(dataDir(), "ZQA ", "zqb"));
    records[1].Code = "ZQB";
    EXPECT_EQ(bytes("Names.dat"), bytesOf(records));
    EXPECT_FALSE(maint::renameNameEntry(dataDir(), "ZQX", "ZQY"));
    EXPECT_EQ(bytes("Names.dat"), bytesOf(records));
}

TEST(AdvanceDecline, TotalsRunFromTheBase)
{
    std::vector<data::PriceRecord> records = {day("20240102", 1100, 0, 7, 300, 200),
                                              day("20240103", 50, 0, 7, 150, 40),
                                              day("20240104", 50, 0, 7, 10.5f, 20.25f)};
    EXPECT_EQ(maint::advanceDeclineBase(records[0]), 1000.0f);
    maint::TotalsResult result = maint::recomputeTotals(records, 1000);
    EXPECT_FALSE(result.overflowRecord);
    EXPECT_EQ(records[0].Close, 1100.0f);
    EXPECT_EQ(records[1].Close, 1210.0f);
    // 1210 + 10.5 - 20.25 = 1200.25 becomes a whole number again.
    EXPECT_EQ(records[2].Close, 1200.0f);
    EXPECT_EQ(result.finalTotal, 1200);
    for (const data::PriceRecord& r : records) {
        EXPECT_EQ(r.Open, 0.0f);
    }
    // A base of 0 lowers every total by the old base.
    result = maint::recomputeTotals(records, 0);
    EXPECT_EQ(records[0].Close, 100.0f);
    EXPECT_EQ(result.finalTotal, 200);
    // Halves go to the even neighbour.
    std::vector<data::PriceRecord> half = {day("20240102", 0, 0, 1, 0.5f, 0)};
    EXPECT_EQ(maint::recomputeTotals(half, 0).finalTotal, 0);
    half[0].High = 1.5f;
    EXPECT_EQ(maint::recomputeTotals(half, 0).finalTotal, 2);
}

TEST_F(CodeChangeTest, ATotalTooLargeStopsBeforeItsRecord)
{
    std::vector<data::PriceRecord> records = {day("20240102", 5, 0, 1, 10, 0),
                                              day("20240103", 5, 0, 1, 1.0e8f, 0),
                                              day("20240104", 5, 0, 1, 2.0e9f, 0)};
    writePrices("ZQX.WDT", records);
    const maint::TotalsResult result = maint::recomputeTotalsOfFile(path("ZQX.WDT"), 2000000000);
    EXPECT_EQ(result.overflowRecord.value_or(0), 3);
    const auto after = prices("ZQX.WDT");
    EXPECT_EQ(after[0].Close, 2000000010.0f);
    EXPECT_EQ(after[1].Close, float(2100000010.0));
    EXPECT_EQ(bytes("ZQX.WDT").mid(100), bytesOf(std::vector<data::PriceRecord>{records[2]}));
}
