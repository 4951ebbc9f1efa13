#include "refdata/securitydetails.h"

#include "platform/errors.h"

#include "support/testutil.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

using namespace refdata;

namespace {

SecurityDetailsRecord record(const QString& code, const QString& details = QString())
{
    return SecurityDetailsRecord{code,
                                 details.isEmpty() ? code + QStringLiteral(" details") : details};
}

class SecurityDetails : public ::testing::Test
{
protected:
    QString path(const char* name) const { return dir_.path() + QLatin1Char('/') + name; }

    void writeRecords(const std::vector<SecurityDetailsRecord>& records)
    {
        QByteArray bytes;
        for (const SecurityDetailsRecord& r : records) {
            bytes += r.encode();
        }
        testutil::writeBytes(path("SecurityDetails.Mru"), bytes);
    }
    void writeIndex(const QByteArray& text) { testutil::writeBytes(path("Sdix1.inx"), text); }

    std::optional<SecurityDetailsRecord> find(const QString& code)
    {
        return FindSecurityDetails(path("Sdix1.inx"), path("SecurityDetails.Mru"), code);
    }

    QTemporaryDir dir_;
};

} // namespace

TEST(SecurityDetailsRecordTest, IsTheCodeAndTheDetailsBlankPaddedToTheirWidths)
{
    const SecurityDetailsRecord r{QStringLiteral("BQM"), QStringLiteral("BQM MINERALS,12,0.5")};
    const QByteArray bytes = r.encode();
    ASSERT_EQ(bytes.size(), 312);
    EXPECT_EQ(bytes.left(6), "BQM   ");
    EXPECT_EQ(bytes.mid(6), QByteArray("BQM MINERALS,12,0.5").leftJustified(306, ' '));

    const SecurityDetailsRecord back = SecurityDetailsRecord::decode(bytes.constData());
    EXPECT_EQ(back.Code, "BQM   ");
    EXPECT_EQ(back.Details, QString("BQM MINERALS,12,0.5").leftJustified(306, ' '));

    // A longer code and longer details are cut to their widths.
    const SecurityDetailsRecord longer{QStringLiteral("ABCDEFGH"), QString(320, 'x')};
    EXPECT_EQ(longer.encode(), "ABCDEF" + QByteArray(306, 'x'));
}

TEST(SplitDetailFieldsTest, CodeFirstThenThePartsBetweenCommasInSlotsOfAFixedNumber)
{
    struct Case
    {
        const char* details;
        int fieldSlots;
        QStringList expected;
    };
    const std::vector<Case> cases = {
        // Blanks inside and around a part stay; only commas separate.
        {"NAME, 12 ,x", 5, {"BQM", "NAME", " 12 ", "x", ""}},
        {"a,b   ", 3, {"BQM", "a", "b   "}},
        {",,", 5, {"BQM", "", "", "", ""}},
        {"", 3, {"BQM", "", ""}},
        // Parts beyond the last slot are dropped instead of failing.
        {"a,b,c,d,e", 3, {"BQM", "a", "b"}},
        {"a,b", 1, {"BQM"}},
        {"a,b", 0, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SplitDetailFields("BQM", c.details, c.fieldSlots), c.expected)
            << c.details << " in " << c.fieldSlots;
    }
}

TEST_F(SecurityDetails, LetterIndexGivesTheFirstRecordOfTheCodesFirstCharacter)
{
    writeIndex("A,1\r\n B , 3\r\nC,\r\nZ,7\r\n");
    struct Case
    {
        const char* code;
        std::optional<qint32> expected;
    };
    const std::vector<Case> cases = {
        {"ABC", 1}, {"BQM", 3},  {" bqm ", 3}, // the code is trimmed and upper-cased
        {"CQB", 0},                            // an empty number reads as 0
        {"ZZZ", 7}, {"DJS", {}}, {"", {}},     {"   ", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LetterIndexRecord(path("Sdix1.inx"), c.code), c.expected) << c.code;
    }
    EXPECT_EQ(LetterIndexRecord(path("Missing.inx"), "BQM"), std::nullopt);
}

TEST_F(SecurityDetails, LetterIndexSkipsEntriesItCannotUse)
{
    // A record number that is no number or does not fit in 32 bits is passed over, and a file
    // that ends inside an entry simply ends.
    writeIndex("A,1\r\nB,x3\r\nB,4\r\nC,99999999999\r\nD,5,E\r\nF,6\r\n\r\n");
    struct Case
    {
        const char* code;
        std::optional<qint32> expected;
    };
    const std::vector<Case> cases = {
        {"AQX", 1},  {"BRX", 4},  // after the entry whose number is no number
        {"CWL", {}},              // only an entry beyond 32 bits
        {"DQN", 5},  {"EVX", {}}, // "E" stands where a letter's number goes, and "F" after it
        {"ZYQ", {}},              // the search reaches the blank line at the end
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LetterIndexRecord(path("Sdix1.inx"), c.code), c.expected) << c.code;
    }
    for (const QByteArray& index : {QByteArray("A,1\r\nB"), QByteArray("A,1\r\n\r\n"),
                                    QByteArray("A,1,\r\n"), QByteArray("A,1\r\nB,\"4")}) {
        writeIndex(index);
        EXPECT_EQ(LetterIndexRecord(path("Sdix1.inx"), "ZYQ"), std::nullopt) << index.data();
    }
}

TEST_F(SecurityDetails, FindsTheCodeFromItsLettersFirstRecordToTheEndOfTheFile)
{
    writeRecords({record("AB"), record("ABC"), record("B1"), record("BQM"), record("CQB"),
                  record("AX")}); // out of order: still found after A's first record
    writeIndex("A,1\r\nB,3\r\nC,5\r\n");

    for (const char* code : {"AB", "ABC", "abc", "BQM", "CQB", "AX"}) {
        const auto found = find(code);
        ASSERT_TRUE(found) << code;
        EXPECT_EQ(found->Code.trimmed(), QString(code).toUpper());
        EXPECT_EQ(found->Details.trimmed(), QString(code).toUpper() + " details");
    }
    // Exact codes only: a shorter or longer code is another security.
    EXPECT_EQ(find("A"), std::nullopt);
    EXPECT_EQ(find("BQMX"), std::nullopt);
    // A letter the index does not hold finds nothing, even with the record in the file.
    writeIndex("A,1\r\nC,5\r\n");
    EXPECT_EQ(find("BQM"), std::nullopt);
    // The search starts at the index's record: a record before it is not found.
    writeIndex("A,1\r\nB,4\r\nC,5\r\n");
    EXPECT_EQ(find("B1"), std::nullopt);
    EXPECT_TRUE(find("BQM"));
}

TEST_F(SecurityDetails, FindsNothingFromRecordZeroOrAMissingFileAndCreatesNoFile)
{
    writeRecords({record("BQM")});
    EXPECT_EQ(FindDetailsRecord(path("SecurityDetails.Mru"), 0, "BQM"), std::nullopt);
    EXPECT_EQ(FindDetailsRecord(path("SecurityDetails.Mru"), -1, "BQM"), std::nullopt);
    EXPECT_EQ(FindDetailsRecord(path("SecurityDetails.Mru"), 2, "BQM"), std::nullopt);
    EXPECT_TRUE(FindDetailsRecord(path("SecurityDetails.Mru"), 1, "BQM"));

    EXPECT_EQ(FindDetailsRecord(path("Other.Mru"), 1, "BQM"), std::nullopt);
    EXPECT_FALSE(QFile::exists(path("Other.Mru")));

    writeIndex("B,1\r\n");
    QFile::remove(path("SecurityDetails.Mru"));
    EXPECT_EQ(find("BQM"), std::nullopt);
    EXPECT_FALSE(QFile::exists(path("SecurityDetails.Mru")));
}
