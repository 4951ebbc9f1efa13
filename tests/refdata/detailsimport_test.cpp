/*
 * Tests the security details import, which turns a downloaded comma-separated file into three
 * files in the system folder. These are fixed-width records sorted by code, a letter index giving
 * each first character's first record, and a label file naming the columns. The building steps are
 * checked alone before ImportSecurityDetails and ImportUKSecurityDetails run end to end against
 * the fixture's folders. On success the download is renamed to .Bak. On any failure it stays in
 * place with the old files.
 */
#include "refdata/detailsimport.h"

#include "frame/folders.h"
#include "frame/globals.h"
#include "frame/helpers.h"
#include "platform/ui/dialogs.h"
#include "refdata/securitydetails.h"

#include "support/testutil.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace refdata;

namespace {

// Builds the 312-byte record the import writes: the code padded or cut to 6 bytes, then the
// details padded or cut to 306.
QByteArray rec(const char* code, const char* details)
{
    return QByteArray(code).leftJustified(6, ' ', true) +
           QByteArray(details).leftJustified(306, ' ', true);
}

// Joins the trimmed codes of the records with single blanks for compact comparisons.
QByteArray codesOf(const std::vector<QByteArray>& records)
{
    QByteArray codes;
    for (const QByteArray& r : records) {
        codes += r.left(6).trimmed() + ' ';
    }
    return codes.trimmed();
}

class DetailsImport : public ::testing::Test
{
protected:
    // Points the shared frame::folders() at fresh download and system folders and clears the
    // dialog log, so each test sees only its own messages. TearDown resets the folders so later
    // tests do not use the removed temporary paths.
    void SetUp() override
    {
        QDir().mkpath(in());
        QDir().mkpath(sys());
        frame::folders() = {};
        frame::folders().DLInPath = in();
        frame::folders().DLSystemPath = sys();
        platform::dialogLog().clear();
    }
    void TearDown() override { frame::folders() = {}; }

    QString in() const { return dir_.path() + QStringLiteral("/in/"); }
    QString sys() const { return dir_.path() + QStringLiteral("/sys/"); }
    QByteArray file(const QString& path) const { return testutil::readBytes(path); }

    QTemporaryDir dir_;
};

} // namespace

TEST(DetailsImportLines, MakeRecordsOnlyOfLinesWithTwoCharactersBeforeTheirFirstComma)
{
    const QString longDetails = QString(320, QLatin1Char('x'));
    // A line is kept only when at least two characters, blanks included, come before its first
    // comma. So "Q,ONE LETTER" is dropped while "  Q,BLANKS BEFORE" becomes code Q. A line with no
    // comma is dropped. Codes are cut to six characters, and details are trimmed and cut to 306.
    const std::vector<QByteArray> records = DetailsRecordsOfLines(
        {QStringLiteral("QZA,QZA MINING,ORD"), QStringLiteral("Q,ONE LETTER"),
         QStringLiteral("  Q,BLANKS BEFORE"), QStringLiteral("NO COMMA"),
         QStringLiteral("QZLONGER1,cut code"), QStringLiteral("QZB, ") + longDetails + "  "},
        true);
    ASSERT_EQ(records.size(), 4U);
    EXPECT_EQ(records[0], rec("QZA", "QZA MINING,ORD"));
    EXPECT_EQ(records[1], rec("Q", "BLANKS BEFORE"));
    EXPECT_EQ(records[2], rec("QZLONG", "cut code"));
    EXPECT_EQ(records[3], rec("QZB", QByteArray(306, 'x').constData()));
}

TEST(DetailsImportLines, LeaveOutAuxAndPrnOnlyInUpperCaseAndOnlyForTheAsx)
{
    const QStringList lines = {QStringLiteral("AUX,a"), QStringLiteral("PRN,b"),
                               QStringLiteral("prn,c")};
    // With the ASX flag set, only the upper-case AUX and PRN are left out.
    EXPECT_EQ(codesOf(DetailsRecordsOfLines(lines, true)), "prn");
    EXPECT_EQ(codesOf(DetailsRecordsOfLines(lines, false)), "AUX PRN prn");
}

TEST(DetailsImportLabels, NameTheColumnsByTheTableAndKeepOtherNames)
{
    // The first line holds the column count, here 4, which includes the empty column after the
    // trailing comma. "exdate" is matched trimmed and regardless of case, and an unknown name is
    // kept as it stands.
    EXPECT_EQ(DetailsLabelFile(QStringLiteral("CODE, exdate ,Oddity,"), true),
              QByteArray(" 4 \r\nCODE\r\nEx Div Date\r\nOddity\r\n\r\n"));
    // Labels come back as the table holds them, trailing blanks included.
    EXPECT_EQ(DetailsColumnLabel(QStringLiteral("DividendPayableDate"), true), "Div. Payable  ");
    // The London names are looked up only for London.
    EXPECT_EQ(DetailsColumnLabel(QStringLiteral("LongName"), true), "LongName");
    EXPECT_EQ(DetailsColumnLabel(QStringLiteral("LongName"), false), "Name");
    EXPECT_EQ(DetailsColumnLabel(QStringLiteral("SECURITYTYPE"), false), "Type");
}

TEST(DetailsImportSort, OrdersByCodeDropsBlankCodesAndKeepsALoneRecord)
{
    // Records compare byte by byte on the blank-padded code. So "AB    " precedes "ABC   " because
    // a blank sorts below a letter, and upper case sorts below lower case.
    EXPECT_EQ(codesOf(SortDetailsRecords({rec("ZZZ", "1"), rec("AAA", "2"), rec("MMM", "3")})),
              "AAA MMM ZZZ");
    // Shorter codes first, upper case before lower case.
    EXPECT_EQ(codesOf(SortDetailsRecords({rec("ABC", ""), rec("ab", ""), rec("AB", "")})),
              "AB ABC ab");
    // Records with empty or blank codes are dropped, leaving three of the five.
    EXPECT_EQ(SortDetailsRecords({rec("QZA", "1"), rec("", "x"), rec("QZC", "2"), rec(" ", "y"),
                                  rec("QZB", "3")})
                  .size(),
              3U);
    // A single record comes back unchanged, even with a blank code.
    const std::vector<QByteArray> lone = SortDetailsRecords({rec("", "alone")});
    ASSERT_EQ(lone.size(), 1U);
    EXPECT_EQ(lone[0], rec("", "alone"));
}

TEST(DetailsImportSort, KeepsEqualCodesTogetherAndSortsBeyondSixteenThousandRecords)
{
    const std::vector<QByteArray> twins =
        SortDetailsRecords({rec("QZB", "first"), rec("QZA", ""), rec("QZB", "second")});
    EXPECT_EQ(codesOf(twins), "QZA QZB QZB");

    std::vector<QByteArray> many;
    for (int i = 20000; i > 0; --i) {
        many.push_back(rec(QByteArray::number(i).rightJustified(6, '0').constData(), ""));
    }
    // Twenty thousand records in reverse order come back fully ordered.
    const std::vector<QByteArray> sorted = SortDetailsRecords(many);
    ASSERT_EQ(sorted.size(), many.size());
    EXPECT_EQ(sorted.front().left(6), "000001");
    EXPECT_EQ(sorted.back().left(6), "020000");
    EXPECT_TRUE(std::is_sorted(sorted.begin(), sorted.end()));
}

TEST(DetailsImportIndex, HasOneLineForEachFirstCharacter)
{
    // Each line holds a first character and the 1-based position of its first record, so B's first
    // record is the third. A blank code gives a blank character, and no records give an empty
    // file.
    EXPECT_EQ(DetailsLetterIndex({rec("AB", ""), rec("ABC", ""), rec("B1", ""), rec("BQZ", "")}),
              QByteArray("A,1\r\nB,3\r\n"));
    EXPECT_EQ(DetailsLetterIndex({rec("", "x")}), QByteArray(" ,1\r\n"));
    EXPECT_EQ(DetailsLetterIndex({}), QByteArray());
}

TEST(DetailsImportMessages, FollowTheErrorNumber)
{
    EXPECT_EQ(frame::FileJobErrorMessage(7, QString()),
              "There is a memory problem. Try closing windows and restarting");
    EXPECT_EQ(frame::FileJobErrorMessage(76, QString()),
              "There is a file access problem. Check directory paths option.");
    // For 61 the passed error text is appended to the general message.
    EXPECT_EQ(frame::FileJobErrorMessage(61, QStringLiteral("Disk full")),
              "There is an unexpected error - Disk full");
    EXPECT_EQ(frame::FileJobErrorMessage(70, QString()), "There is a device problem. Check and retry");
}

TEST_F(DetailsImport, BuildsTheThreeFilesAndSetsTheDownloadAside)
{
    testutil::writeBytes(in() + "SecurityDetails.Asx.Stk",
                         "CODE,SHORTDESCRIPTION,EXDATE\r\nZQA,ZQA HOLDINGS,20080315\r\n"
                         "AUX,skip,1\r\nMQB,MQB LIMITED,\r\n");
    testutil::writeBytes(in() + "SecurityDetails.Asx.Bak", "old");
    testutil::writeBytes(sys() + "TEMP.Tmp", "scratch");

    // The header line and AUX are not stored, MQB sorts ahead of ZQA, and SHORTDESCRIPTION and
    // EXDATE get their labels. The download replaces the old .Bak, and TEMP.Tmp is removed.
    ImportSecurityDetails();

    EXPECT_EQ(file(sys() + "SecurityDetails.Mru"),
              rec("MQB", "MQB LIMITED,") + rec("ZQA", "ZQA HOLDINGS,20080315"));
    EXPECT_EQ(file(sys() + "Sdix1.inx"), QByteArray("M,1\r\nZ,2\r\n"));
    EXPECT_EQ(file(sys() + "STKHeader.txt"),
              QByteArray(" 3 \r\nCODE\r\nDescription\r\nEx Div Date\r\n"));
    EXPECT_FALSE(QFile::exists(in() + "SecurityDetails.Asx.Stk"));
    EXPECT_TRUE(file(in() + "SecurityDetails.Asx.Bak").startsWith("CODE,"));
    EXPECT_FALSE(QFile::exists(sys() + "TEMP.Tmp"));
    EXPECT_TRUE(platform::dialogLog().empty());

    // The download is consumed: a second run finds nothing to do.
    testutil::writeBytes(sys() + "SecurityDetails.Mru", "kept");
    ImportSecurityDetails();
    EXPECT_EQ(file(sys() + "SecurityDetails.Mru"), "kept");
}

TEST_F(DetailsImport, LondonUsesItsOwnFilesAndKeepsEveryCode)
{
    // London lines may end in a bare line feed, PRN is kept, LONGNAME is labelled Name, and only
    // the UK files are written.
    testutil::writeBytes(in() + "SecurityProperties.Lsx.Stk", "CODE,LONGNAME\nPRN,QZ PRINTING\n");
    ImportUKSecurityDetails();
    EXPECT_EQ(file(sys() + "UKSecurityDetails.Mru"), rec("PRN", "QZ PRINTING"));
    EXPECT_EQ(file(sys() + "UKSdix1.inx"), "P,1\r\n");
    EXPECT_EQ(file(sys() + "UKSTKHeader.txt"), " 2 \r\nCODE\r\nName\r\n");
    EXPECT_TRUE(QFile::exists(in() + "SecurityProperties.Lsx.Bak"));
    EXPECT_FALSE(QFile::exists(sys() + "SecurityDetails.Mru"));
}

TEST_F(DetailsImport, AHeaderAloneGivesEmptyRecordsAndIndex)
{
    testutil::writeBytes(in() + "SecurityDetails.Asx.Stk", "CODE,EXDATE\r\n");
    // With no entries, the record and index files are empty but the labels are still written.
    ImportSecurityDetails();
    EXPECT_EQ(file(sys() + "SecurityDetails.Mru"), QByteArray());
    EXPECT_EQ(file(sys() + "Sdix1.inx"), QByteArray());
    EXPECT_EQ(file(sys() + "STKHeader.txt"), " 2 \r\nCODE\r\nEx Div Date\r\n");
}

TEST_F(DetailsImport, AFailureKeepsTheOldFilesAndTheDownload)
{
    testutil::writeBytes(in() + "SecurityDetails.Asx.Stk", "CODE,X\r\nQZA,1\r\n");
    // A system folder that does not exist makes the import fail. One Error dialog is shown, the
    // download keeps its name, and no .Bak appears.
    frame::folders().DLSystemPath = dir_.path() + QStringLiteral("/missing/");
    // script().answer queues the reply to the expected dialog, and script().empty() afterwards
    // shows the dialog was shown.
    platform::script().answer(platform::MsgAnswer::OK,
                              QStringLiteral("There is a file access problem."));
    ImportSecurityDetails();
    EXPECT_TRUE(platform::script().empty());
    ASSERT_EQ(platform::dialogLog().size(), 1U);
    EXPECT_EQ(platform::dialogLog()[0].title, "Error");
    EXPECT_TRUE(QFile::exists(in() + "SecurityDetails.Asx.Stk"));
    EXPECT_FALSE(QFile::exists(in() + "SecurityDetails.Asx.Bak"));
}

TEST_F(DetailsImport, AFileThatCannotBeReplacedKeepsAllThreeOldFiles)
{
    // A folder where the index or the labels go: the records before it stay as they were too,
    // so the index never points into records of another import.
    for (const char* blocked : {"Sdix1.inx", "STKHeader.txt"}) {
        SCOPED_TRACE(blocked);
        const QStringList files = {"SecurityDetails.Mru", "Sdix1.inx", "STKHeader.txt"};
        for (const QString& name : files) {
            // Removes the directory left by the previous round before the old file is written in
            // its place.
            QDir(sys() + name).removeRecursively();
            testutil::writeBytes(sys() + name, "old " + name.toLatin1());
        }
        QFile::remove(sys() + QString::fromLatin1(blocked));
        // A directory at the target path stops that file from being replaced.
        QDir().mkpath(sys() + QString::fromLatin1(blocked));
        testutil::writeBytes(in() + "SecurityDetails.Asx.Stk", "CODE,X\r\nQZA,1\r\n");
        platform::dialogLog().clear();
        platform::script().answer(platform::MsgAnswer::OK);
        ImportSecurityDetails();
        EXPECT_TRUE(platform::script().empty());
        EXPECT_EQ(platform::dialogLog().size(), 1U);
        for (const QString& name : files) {
            if (name != QLatin1String(blocked)) {
                EXPECT_EQ(file(sys() + name), "old " + name.toLatin1()) << name.toStdString();
            }
        }
        EXPECT_TRUE(QFile::exists(in() + "SecurityDetails.Asx.Stk"));
        // No temporary file from the failed replacement is left in the system folder.
        EXPECT_EQ(QDir(sys()).entryList({".lumo-new-*"}, QDir::Files | QDir::Hidden),
                  QStringList());
    }
}

TEST_F(DetailsImport, RefusesMoreSecuritiesThanTheFilesCanCount)
{
    QByteArray download = "CODE,X\r\n";
    // One line more than MaxImportedSecurities makes the import refuse the download and keep the
    // old records.
    for (int i = 0; i <= MaxImportedSecurities; ++i) {
        download += "Q" + QByteArray::number(i) + ",1\r\n";
    }
    testutil::writeBytes(in() + "SecurityDetails.Asx.Stk", download);
    testutil::writeBytes(sys() + "SecurityDetails.Mru", "previous");
    platform::script().answer(platform::MsgAnswer::OK, QStringLiteral("more than 32767"));
    ImportSecurityDetails();
    EXPECT_TRUE(platform::script().empty());
    EXPECT_EQ(file(sys() + "SecurityDetails.Mru"), "previous");
    EXPECT_TRUE(QFile::exists(in() + "SecurityDetails.Asx.Stk"));
}
