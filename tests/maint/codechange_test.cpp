#include "maintfixture.h"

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
