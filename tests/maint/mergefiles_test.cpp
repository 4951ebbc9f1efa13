/*
 * Tests the moving of a price file into another folder. mergeDecision compares the first and last
 * dates of the incoming and existing records to choose a row. mergedRecords builds the combined
 * list for a row. transferPriceFile copies a new file, or merges into an existing one and sets
 * that file aside as ".Old", and in either case adds the code to the destination's Names.dat. The
 * tests also check failures: a failed step leaves the destination unchanged, and copy error
 * numbers turn into the messages shown.
 */
#include "maintfixture.h"

#include "data/namecheck.h"
#include "maint/filejobs.h"
#include "maint/mergefiles.h"

using namespace mainttest;
using data::PriceRecord;
using maint::MergeRow;

namespace {

// The source is the data folder, so writePrices("ZQA.WDT", …) with a bare name writes the incoming
// file. The destination is the separate "other" folder.
class MergeTest : public MaintTest
{
protected:
    QString source() const { return dataDir(); }
    QString dest() const { return otherDir(); }
};

} // namespace

TEST(MergeDecision, FirstAndLastDatesChooseTheRow)
{
    struct Case
    {
        int i1, in, e1, en;
        MergeRow row;
    };
    // For example, incoming 2000-2005 against existing 2003-2006/06 starts and ends earlier,
    // giving IncomingLeadThenExisting. Incoming that starts earlier and ends no sooner replaces
    // the existing file. Incoming within the existing range, or matching it, changes nothing.
    const Case cases[] = {
        {200001, 200512, 200301, 200606, MergeRow::IncomingLeadThenExisting},
        {200301, 200606, 200001, 200512, MergeRow::ExistingLeadThenIncoming},
        {199901, 200606, 200001, 200512, MergeRow::IncomingReplaces},
        {199901, 200512, 200001, 200512, MergeRow::IncomingReplaces},
        {200101, 200412, 200001, 200512, MergeRow::NoChange},
        {200001, 200512, 200001, 200512, MergeRow::NoChange},
    };
    for (const Case& c : cases) {
        // Closes of 1 and 2 mark which file a record came from. The streamed range names the
        // failing case.
        EXPECT_EQ(maint::mergeDecision(months(c.i1, c.in, 1), months(c.e1, c.en, 2)), c.row)
            << c.i1 << "-" << c.in;
    }
    // An empty incoming file changes nothing; an empty existing file is replaced.
    EXPECT_EQ(maint::mergeDecision({}, months(200001, 200012, 2)), MergeRow::NoChange);
    EXPECT_EQ(maint::mergeDecision(months(200001, 200012, 1), {}), MergeRow::IncomingReplaces);
}

TEST(MergeDecision, TheLaterFileWinsTheSharedDates)
{
    // Row 2: the incoming 2000-2002 records, then all existing ones.
    auto merged = maint::mergedRecords(MergeRow::IncomingLeadThenExisting, months(200001, 200512, 1),
                                       months(200301, 200606, 2));
    // The 36 incoming months before 200301, then all 42 existing months, 78 records in all. The
    // shared dates from 2003 to 2005 keep the existing close of 2.
    auto expected = months(200001, 200212, 1);
    const auto existing = months(200301, 200606, 2);
    expected.insert(expected.end(), existing.begin(), existing.end());
    EXPECT_EQ(bytesOf(merged), bytesOf(expected));
    // Row 3: the existing 2000-2002 records, then all incoming ones.
    merged = maint::mergedRecords(MergeRow::ExistingLeadThenIncoming, months(200301, 200606, 1),
                                  months(200001, 200512, 2));
    // The existing months 200001 to 200212 come first, then all 42 incoming months, whose close of
    // 1 wins from 2003 on.
    expected = months(200001, 200212, 2);
    const auto incoming = months(200301, 200606, 1);
    expected.insert(expected.end(), incoming.begin(), incoming.end());
    EXPECT_EQ(bytesOf(merged), bytesOf(expected));
}

TEST_F(MergeTest, APlainCopyAddsTheNameEntryOnce)
{
    // ZQB is listed first so the test shows that only ZQA's entry is carried over, with its type 5
    // and its own name.
    std::vector<data::NameRecord> sourceNames = {security("ZQB"), security("ZQA", 5, "ZQA PARTNERS")};
    writeNames(sourceNames, source());
    writePrices("ZQA.WDT", months(200001, 200003, 1));
    writeNames({security("ZQC")}, dest());

    maint::TransferResult result = maint::transferPriceFile(source(), dest(), "ZQA.WDT");
    EXPECT_FALSE(result.merged);
    EXPECT_EQ(bytes(dest() + "ZQA.WDT"), bytes("ZQA.WDT"));
    // The copied entry is appended after the destination's own ZQC entry.
    EXPECT_EQ(bytes(dest() + "Names.dat"),
              bytesOf(std::vector<data::NameRecord>{security("ZQC"), sourceNames[1]}));
    // A plain copy leaves no ".Old" or temporary file behind.
    EXPECT_EQ(filesIn(dest()), QStringList({"Names.dat", "ZQA.WDT"}));

    // Again: the file is there now, so this is a merge that changes nothing.
    result = maint::transferPriceFile(source(), dest(), "ZQA.WDT");
    EXPECT_TRUE(result.merged);
    EXPECT_EQ(result.row, MergeRow::NoChange);
    // A second transfer of the same code adds no duplicate name entry.
    EXPECT_EQ(names(dest()).size(), 2u);
    EXPECT_EQ(filesIn(dest()), QStringList({"Names.dat", "ZQA.WDT"}));
    EXPECT_EQ(filesIn(source()), QStringList({"Names.dat", "ZQA.WDT"}));
}

TEST_F(MergeTest, ASourceWithoutTheCodeGivesANewEntry)
{
    // The source has no Names.dat, and the file name is in lower case.
    writePrices("zqa.wdt", months(200001, 200003, 1));
    maint::transferPriceFile(source(), dest(), "zqa.wdt");
    // The new entry is built from the upper-case code, with record type 4 and category 1.
    EXPECT_EQ(bytes(dest() + "Names.dat"), data::newNameEntry("ZQA").encode());
    EXPECT_EQ(names(dest()).front().RecordType, 4);
    EXPECT_EQ(names(dest()).front().Category, 1);
}

TEST_F(MergeTest, AMergeKeepsThePreviousFileAsTheOldFile)
{
    struct Case
    {
        int i1, in, e1, en;
        MergeRow row;
    };
    const Case cases[] = {
        {200001, 200512, 200301, 200606, MergeRow::IncomingLeadThenExisting},
        {200301, 200606, 200001, 200512, MergeRow::ExistingLeadThenIncoming},
        {199901, 200606, 200001, 200512, MergeRow::IncomingReplaces},
    };
    for (const Case& c : cases) {
        const auto incoming = months(c.i1, c.in, 1);
        const auto existing = months(c.e1, c.en, 2);
        writePrices("ZQA.WDT", incoming);
        // The existing file is spelt "zqa.WDT". The merge writes into that file, and no second
        // copy appears under the incoming file's spelling.
        writePrices(dest() + "zqa.WDT", existing);
        // Filled with other text first, so the test proves the ".Old" file is replaced by the
        // existing records.
        testutil::writeBytes(dest() + "ZQA.Old", "an older set-aside file");
        const maint::TransferResult result =
            maint::transferPriceFile(source(), dest(), "ZQA.WDT");
        EXPECT_TRUE(result.merged);
        EXPECT_EQ(result.row, c.row);
        // For IncomingReplaces the result is the incoming records exactly, with nothing merged in.
        const auto expected = c.row == MergeRow::IncomingReplaces
                                  ? incoming
                                  : maint::mergedRecords(c.row, incoming, existing);
        EXPECT_EQ(bytes(dest() + "zqa.WDT"), bytesOf(expected));
        EXPECT_EQ(bytes(dest() + "ZQA.Old"), bytesOf(existing));
        // Names.dat is there because the transfer adds the code's entry.
        EXPECT_EQ(filesIn(dest()), QStringList({"Names.dat", "ZQA.Old", "zqa.WDT"}));
        EXPECT_EQ(bytes("ZQA.WDT"), bytesOf(incoming));
    }
}

TEST_F(MergeTest, EmptyFilesMergeWithoutReadingPastTheirEnd)
{
    // An empty destination file is replaced and kept as the ".Old" file.
    writePrices("ZQA.WDT", months(200001, 200003, 1));
    // A file with no bytes.
    testutil::writeBytes(dest() + "ZQA.WDT");
    EXPECT_EQ(maint::transferPriceFile(source(), dest(), "ZQA.WDT").row, MergeRow::IncomingReplaces);
    EXPECT_EQ(bytes(dest() + "ZQA.WDT"), bytes("ZQA.WDT"));
    // The empty existing file is still set aside, as an ".Old" file of zero bytes.
    EXPECT_EQ(bytes(dest() + "ZQA.Old"), "");
    // An empty incoming file changes nothing.
    testutil::writeBytes(path("ZQB.WDT"));
    writePrices(dest() + "ZQB.WDT", months(200001, 200003, 2));
    EXPECT_EQ(maint::transferPriceFile(source(), dest(), "ZQB.WDT").row, MergeRow::NoChange);
    EXPECT_EQ(prices(dest() + "ZQB.WDT").size(), 3u);
    // NoChange writes neither a ".Old" file nor a temporary file.
    EXPECT_FALSE(exists(dest() + "ZQB.Old"));
    EXPECT_FALSE(exists(dest() + "ZQB.TMP"));
}

TEST_F(MergeTest, AFailedStepLeavesTheDestinationWhole)
{
    writePrices("ZQA.WDT", months(200001, 200512, 1));
    const auto existing = months(200301, 200606, 2);
    writePrices(dest() + "ZQA.WDT", existing);
    // The read-only destination makes the replacing step fail.
    makeReadOnly(dest() + "ZQA.WDT");
    try {
        maint::transferPriceFile(source(), dest(), "ZQA.WDT");
        ADD_FAILURE() << "a read-only destination was replaced";
    } catch (const maint::FileJobError& e) {
        // The error names the destination file that could not be replaced.
        EXPECT_EQ(e.path(), dest() + "ZQA.WDT");
    }
    EXPECT_EQ(bytes(dest() + "ZQA.WDT"), bytesOf(existing));
    // The failed merge leaves no temporary file behind.
    EXPECT_FALSE(exists(dest() + "ZQA.TMP"));
    EXPECT_FALSE(exists(dest() + "Temp.TMP"));

    // A source that has gone fails the first copy, with nothing done.
    try {
        // ZQX.WDT was never written, so the first copy step fails.
        maint::transferPriceFile(source(), dest(), "ZQX.WDT");
        ADD_FAILURE() << "copied a missing file";
    } catch (const maint::CopyStepError& e) {
        EXPECT_EQ(maint::copyErrorText(e), "Cannot copy - reselect file and try again");
    }
    // ZQA's entry was added during the earlier, failed transfer. The missing ZQX gets no entry.
    EXPECT_EQ(nameCodes(dest()), QStringList({"ZQA"}));
}

TEST(MergeDecision, CopyErrorsAreToldByNumber)
{
    struct Case
    {
        int number;
        const char* text;
    };
    // Numbers 17 and 76 give the same access message. A number outside the list, here 57, gets the
    // general text carrying the number and its description.
    const Case cases[] = {
        {61, "Cannot copy - destination disk is full"},
        {67, "Cannot copy - there are too many files"},
        {68, "Cannot copy - the disk is not available"},
        {70, "Cannot copy - your disk may be write protected"},
        {71, "Cannot copy - disk not ready"},
        {17, "Cannot copy - there is a path or file access error. Reselect file and try again"},
        {76, "Cannot copy - there is a path or file access error. Reselect file and try again"},
        {57, "Cannot copy - there is an unexpected error number 57  Device I/O error"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(maint::copyErrorText(platform::RuntimeError(c.number)), c.text) << c.number;
    }
}
