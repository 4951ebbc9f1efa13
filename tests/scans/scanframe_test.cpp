// The scans' shared frame: the list choice, the class box and filter, the text-file lines and
// the result files replaced in one step.
#include "scans/scanframe.h"

#include "data/listnames.h"

#include "scanstest.h"

namespace {

// Fixture for the cases that read or write files in the test's own data folder; the plain TEST
// cases below need no folder.
class ScanFrameFiles : public scanstest::ScansTest
{
};

} // namespace

TEST(ScanFrame, ListChoiceNamesAndFiles)
{
    scans::ScanSourceChoice choice;
    scans::chooseScanSource(choice, 7);
    EXPECT_TRUE(choice.ScanFromList);
    EXPECT_EQ(choice.ScanListFile, "SubListG.dat");
    scans::chooseScanSource(choice, 9);
    EXPECT_EQ(choice.ScanListFile, "SubListJ.dat");
    scans::chooseScanSource(choice, 0);
    EXPECT_FALSE(choice.ScanFromList);
    EXPECT_EQ(choice.ScanListFile, "Names.dat");
    // A negative index, as for no entry chosen, marks a list scan yet keeps Names.dat as the file.
    scans::chooseScanSource(choice, -1);
    EXPECT_TRUE(choice.ScanFromList);
    EXPECT_EQ(choice.ScanListFile, "Names.dat");
}

TEST_F(ScanFrameFiles, ListChoiceShowsTheUsersListNames)
{
    QStringList names = data::readSubListNames();
    // Entry 0 is the full list, so the sub-list at index 2 shows as entry 3.
    names[2] = "Gold Watch";
    data::saveSubListNames(names);
    const QStringList entries = scans::scanListEntries();
    // The full list and ten chart lists, with entry 10 named by its default name.
    ASSERT_EQ(entries.size(), 11);
    EXPECT_EQ(entries[0], "Full List (Names.dat)");
    EXPECT_EQ(entries[3], "Gold Watch");
    EXPECT_EQ(entries[10], "Chart List K");
}

TEST(ScanFrame, ClassIdsAndTheClassFilter)
{
    // Digit strings are padded with leading zeros to three places, blanks pass through unchanged,
    // and any other character yields no id.
    EXPECT_EQ(scans::checkedClassId("5"), "005");
    EXPECT_EQ(scans::checkedClassId("10"), "010");
    EXPECT_EQ(scans::checkedClassId("   "), "   ");
    EXPECT_EQ(scans::checkedClassId("12a"), std::nullopt);
    struct Case
    {
        const char* filter;
        const char* security;
        bool matches;
    };
    // A filter ending in 0 accepts any class with the same first two digits, so 120 takes 129.
    // Other filters need the exact class. Blanks around the security's class are ignored, and a
    // short or empty class fails.
    const Case cases[] = {{"120", "120", true}, {"120", "129", true}, {"120", "12", false},
                          {"120", "130", false}, {"125", "125", true}, {"125", "126", false},
                          {"123", " 123 ", true}, {"150", "", false}};
    for (const Case& c : cases) {
        EXPECT_EQ(scans::classMatches(c.filter, c.security), c.matches) << c.filter << " " << c.security;
    }
    EXPECT_TRUE(scans::isWarrantCode("QWARNT"));
    // The two codes differ only in their sixth character, which alone decides.
    EXPECT_FALSE(scans::isWarrantCode("QWARN "));
}

TEST(ScanFrame, TextLinesAtFixedColumns)
{
    // Each of the first three fields fills 14 columns ("QZA" plus 11 blanks), and the last is
    // appended as it stands.
    EXPECT_EQ(scans::scanTextLine("QZA   ", "150", ".30", "QUAY ZINC"),
              "QZA           150           .30           QUAY ZINC");
    // A long field pushes the next one on rather than being cut.
    EXPECT_EQ(scans::scanTextLine("ABCDEFGHIJKLMNOP", "1", "2", "3").left(20), "ABCDEFGHIJKLMNOP1   ");
}

TEST_F(ScanFrameFiles, ResultsReplaceTheOldFilesWhole)
{
    // An 80-byte file beforehand shows the new list replaces it rather than being written over its
    // start.
    testutil::writeBytes(dataDir() + "SubListZ.Dat", QByteArray(80, 'x'));
    // One entry is 8 bytes: the record number as two bytes, low byte first, then the code padded
    // to six. Text lines end in CR LF.
    scans::writeScanResults(dataDir(), {scans::listZEntry(2, "QRA")}, "ChtScan2.txt", {"one", "two"});
    EXPECT_EQ(fileBytes("SubListZ.Dat"), QByteArray("\x02\x00QRA   ", 8));
    EXPECT_EQ(fileBytes("ChtScan2.txt"), "one\r\ntwo\r\n");
    // With no entries and no text file named, list Z is emptied while the earlier ChtScan2.txt
    // stays as it was.
    scans::writeScanResults(dataDir(), {});
    EXPECT_EQ(fileBytes("SubListZ.Dat"), QByteArray());
    EXPECT_EQ(fileBytes("ChtScan2.txt"), "one\r\ntwo\r\n");
}

TEST_F(ScanFrameFiles, AListOfMoreRecordsThanListZCanNumberIsRefused)
{
    std::vector<data::NameRecord> names(1);
    writeNames(names);
    // At 96 bytes a record this holds 32768 records, one past the largest value of the qint16
    // NameRecNo. Reading it must fail with error 6.
    testutil::writeBytes(dataDir() + "Names.dat", QByteArray(96 * 32768, ' '));
    EXPECT_EQ(testutil::errorOf([&] { scans::readScanSource(dataDir(), {}); }), 6);
}
