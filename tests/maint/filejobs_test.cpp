/*
 * Tests the single-file jobs of data-folder maintenance against the fixture's data folder:
 * replacing a price file, finding a data folder, setting a price file aside as an .Old file,
 * listing and deleting .Old files, taking codes out of list lines, and rewriting the name file
 * without given codes. Each test writes its files first, then checks the return value and the
 * exact bytes and file names the job leaves.
 */
#include "maintfixture.h"

#include "maint/filejobs.h"
#include "maint/oldfiles.h"
#include "maint/removelisted.h"

using namespace mainttest;

namespace {

using FileJobsTest = MaintTest;

} // namespace

// The first replace succeeds with no scratch file left. After the file is made read-only, a second
// replace fails with error 75, names the file, and leaves the two-record content.
TEST_F(FileJobsTest, AReplaceThatFailsLeavesTheTargetAndNoScratchFile)
{
    writePrices("ZQA.WDT", series(3));
    maint::replacePriceFile(path("ZQA.WDT"), series(2));
    EXPECT_EQ(bytes("ZQA.WDT"), bytesOf(series(2)));
    EXPECT_EQ(filesIn(dataDir()), QStringList({"ZQA.WDT"}));

    makeReadOnly(path("ZQA.WDT"));
    try {
        maint::replacePriceFile(path("ZQA.WDT"), series(1));
        ADD_FAILURE() << "a read-only file was replaced";
    } catch (const maint::FileJobError& e) {
        EXPECT_EQ(e.number(), 75);
        EXPECT_EQ(e.path(), path("ZQA.WDT"));
        EXPECT_TRUE(maint::fileFailureText(e).startsWith("Cannot change " + path("ZQA.WDT")));
    }
    EXPECT_EQ(bytes("ZQA.WDT"), bytesOf(series(2)));
    EXPECT_EQ(filesIn(dataDir()), QStringList({"ZQA.WDT"}));
}

// An empty text, a folder with no name file and a missing folder all give nothing. The name file
// is found whatever its case, blanks are trimmed, and a trailing slash is added.
TEST_F(FileJobsTest, ADataFolderMustExistAndHoldANameFile)
{
    EXPECT_FALSE(maint::existingDataFolder(""));
    EXPECT_FALSE(maint::existingDataFolder(dataDir()));
    EXPECT_FALSE(maint::existingDataFolder(dataDir() + "missing/"));
    testutil::writeBytes(path("names.DAT"));
    EXPECT_EQ(maint::existingDataFolder(" " + dataDir().chopped(1) + " ").value_or(""), dataDir());
    // The folder as it is spelt on disk.
    testutil::writeBytes(dataDir() + "Indices/Names.dat");
    EXPECT_EQ(maint::existingDataFolder(dataDir() + "INDICES").value_or(""), dataDir() + "Indices/");
}

// The code is trimmed before use. ZQA.WDT becomes ZQA.Old and replaces the existing zqa.OLD, whose
// older bytes are gone.
TEST_F(FileJobsTest, SettingAsideReplacesAnOlderOldFile)
{
    writePrices("ZQA.WDT", series(3));
    testutil::writeBytes(path("zqa.OLD"), "older");
    maint::setAsideAsOld(dataDir(), "ZQA   ");
    EXPECT_EQ(filesIn(dataDir()), QStringList({"ZQA.Old"}));
    EXPECT_EQ(bytes("ZQA.Old"), bytesOf(series(3)));

    // Nothing to set aside: an .Old file stays.
    maint::setAsideAsOld(dataDir(), "ZQA");
    maint::setAsideAsOld(dataDir(), "../data/ZQA");
    EXPECT_EQ(filesIn(dataDir()), QStringList({"ZQA.Old"}));
}

// Any case of the .old extension is listed, but not ".Oldx". The list is ordered ignoring case.
// deleteFiles counts only the two files it removed: the read-only ZQC.old stays, and gone.Old and
// "Z*.Old" match no file.
TEST_F(FileJobsTest, OldFilesAreListedInAnyCaseAndReadOnlyOnesSurviveDeletion)
{
    for (const char* name : {"ZQB.Old", "zqa.OLD", "ZQC.old", "ZQD.WDT", "ZQE.Oldx"}) {
        testutil::writeBytes(path(name), "x");
    }
    const QStringList listed = maint::oldFileNames(dataDir());
    EXPECT_EQ(listed, QStringList({"zqa.OLD", "ZQB.Old", "ZQC.old"}));
    makeReadOnly(path("ZQC.old"));
    EXPECT_EQ(maint::deleteFiles(dataDir(), listed + QStringList{"gone.Old", "Z*.Old"}), 2);
    EXPECT_EQ(filesIn(dataDir()), QStringList({"ZQC.old", "ZQD.WDT", "ZQE.Oldx"}));
}

// The code is the file name before its extension, upper-cased. Lines without a file name give
// nothing.
TEST_F(FileJobsTest, ListLinesNameTheCodeBeforeTheirFileName)
{
    EXPECT_EQ(maint::listedCode("ZQA.WDT has no price data values").value_or("-"), "ZQA");
    EXPECT_EQ(maint::listedCode("zqb.wdt No volume and price movement for 61 days").value_or("-"),
              "ZQB");
    EXPECT_FALSE(maint::listedCode("RECORDS CHECKED"));
    EXPECT_FALSE(maint::listedCode("Cannot check - No Records in Name File"));
}

TEST_F(FileJobsTest, TheNameFileLosesTheListedAndMarkedEntriesOnly)
{
    std::vector<data::NameRecord> records = {security("ZQA"), security("ZQB"), security("ZQA"),
                                             security("ZQC"), security("ZQD"), security("ZQE")};
    records[3].Mark = 1; // marked before: dropped
    records[4].Mark = 2; // another mark: kept as it is
    writeNames(records);
    // The two ZQA entries and ZQC, marked 1, are dropped, which gives 3. ZQX, which is not in the
    // file, is ignored.
    EXPECT_EQ(maint::rewriteNamesWithout(dataDir(), {"ZQA", "ZQX"}), 3);
    EXPECT_EQ(bytes("Names.dat"), bytesOf(std::vector<data::NameRecord>{records[1], records[4],
                                                                        records[5]}));
    EXPECT_FALSE(exists("Temp.Wk1"));
}
