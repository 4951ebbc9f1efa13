#include "data/chartlists.h"
#include "data/codeimport.h"

#include "datafoldertest.h"

#include <QFile>

using namespace data;
using datatest::listBytes;
using testutil::readBytes;
using testutil::writeBytes;

namespace {

class ChartListFiles : public datatest::DataFolderTest
{
};

} // namespace

TEST_F(ChartListFiles, PickerPositionsNameTheListFiles)
{
    const std::pair<int, const char*> cases[] = {
        {0, "SubListA.Dat"}, {7, "SubListH.Dat"}, {8, "SubListJ.Dat"}, // no list I
        {9, "SubListK.Dat"}, {10, "SubListZ.Dat"}, {11, ""},          {-1, ""},
    };
    for (const auto& [position, file] : cases) {
        EXPECT_EQ(chartListFileAt(position), QString::fromLatin1(file)) << position;
    }
}

TEST_F(ChartListFiles, ReadingGivesTheTrimmedCodesInFileOrderAndCreatesAMissingList)
{
    writeBytes(list('C'), listBytes({{4, "KPW"}, {1, "ACM"}, {0, " BRX"}}));
    EXPECT_EQ(readChartListCodes(QStringLiteral("SubListC.Dat")),
              QStringList({"KPW", "ACM", "BRX"}));
    EXPECT_EQ(current().ListRecCount, 3);

    EXPECT_TRUE(readChartListCodes(QStringLiteral("SubListD.Dat")).isEmpty());
    EXPECT_TRUE(QFile::exists(list('D')));
    EXPECT_EQ(QFile(list('D')).size(), 0);
}

TEST_F(ChartListFiles, WritingLinksEachCodeToItsFirstNameRecord)
{
    names({"GLX", "ACM", "BRX", "ACM", "CWL"});
    writeBytes(list('E'), listBytes({{9, "OLD"}}));
    const int written = writeChartListCodes(
        QStringLiteral("SubListE.Dat"),
        {"ACM", "  BRX ", "", "   ", "acm", "ZZZ", "CWL", "ACM"});
    // The blank entries, the code in lower case and the code no longer in the name file go
    // without a word; the others are numbered from 1 without gaps, in the order given.
    EXPECT_EQ(written, 4);
    EXPECT_EQ(readBytes(list('E')),
              listBytes({{2, "ACM"}, {3, "BRX"}, {5, "CWL"}, {2, "ACM"}}));

    writeChartListCodes(QStringLiteral("SubListE.Dat"), {});
    EXPECT_EQ(readBytes(list('E')), QByteArray());
}

TEST_F(ChartListFiles, AListThatCannotBeWrittenIsLeftAsItWas)
{
    names({"ACM"});
    const QByteArray before = listBytes({{1, "ACM"}});
    writeBytes(list('F'), before);
    QFile(list('F')).setPermissions(QFile::ReadOwner);
    EXPECT_EQ(testutil::errorOf([] { writeChartListCodes(QStringLiteral("SubListF.Dat"), {}); }),
              75);
    EXPECT_EQ(readBytes(list('F')), before);
}

TEST(CodeImport, ALineIsACodeOfOneToSixLettersOrDigits)
{
    const std::pair<const char*, bool> cases[] = {
        {"ACM", true},     {"a1", true},   {"ZZZZZ9", true}, {"", false},
        {"ABCDEFG", false}, {"AC M", false}, {"ACM ", false}, {"AC-M", false},
        {"AC.M", false},   {"\xc4" "BC", false},
    };
    for (const auto& [line, code] : cases) {
        EXPECT_EQ(isImportableCode(QString::fromLatin1(line)), code) << line;
    }
}

TEST(CodeImport, LinesEndAtACarriageReturnAndCodesAreUpperCased)
{
    QTemporaryDir dir;
    const QString file = dir.path() + QStringLiteral("/codes.txt");
    // Three codes, a blank line, a code and a blank, seven letters, a code in lower case, a
    // line feed alone inside a line, and a last line without its ending.
    writeBytes(file, "ACM\r\nBRX\r\n\r\nCWL \r\nDUNAVAL\r\nkpw\r\nGL\nX\r\nFTH\rHBR");
    EXPECT_EQ(readImportCodes(file), QStringList({"ACM", "BRX", "KPW", "FTH", "HBR"}));

    writeBytes(file, "ACM\r\nACM\r\n");
    EXPECT_EQ(readImportCodes(file), QStringList({"ACM", "ACM"})); // no duplicate test

    EXPECT_TRUE(readImportCodes(dir.path() + QStringLiteral("/missing.txt")).isEmpty());
}
