/*
 * Checks the reading and writing of comma-separated class list files. readClassList splits a file
 * into entries of a fixed number of fields and can report faulty lines. classListLine and
 * writeClassList turn entries back into CRLF-ended lines and refuse fields that would not read
 * back. classListOrder gives the order a sort puts the ids in. The tests write raw bytes into a
 * QTemporaryDir and compare raw bytes back.
 */
#include "refdata/classlistfiles.h"

#include "platform/strings.h"

#include "support/testutil.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace refdata;

TEST(ClassListFiles, ReadEntriesAndEndWhereTheFileCutsOneShort)
{
    QTemporaryDir dir;
    const QString path = dir.path() + "/Gics.dat";
    testutil::writeBytes(path, "1010,Energy,\"Oil, Gas\"\r\n2020,Materials\r\n");
    // With three fields per entry, the quoted field keeps its comma. The second entry gets an
    // empty third field because the file ends after two.
    const std::vector<QStringList> entries = readClassList(path, 3);
    ASSERT_EQ(entries.size(), 2U);
    EXPECT_EQ(entries[0], (QStringList{"1010", "Energy", "Oil, Gas"}));
    EXPECT_EQ(entries[1], (QStringList{"2020", "Materials", ""}));
    // A missing file reads as no entries rather than failing.
    EXPECT_TRUE(readClassList(dir.path() + "/missing.dat", 2).empty());
}

TEST(ClassListFiles, WriteTrimmedFieldsQuotingCommasAndSkippingBlankEntries)
{
    // Fields are trimmed. A field holding a comma is wrapped in quotes and, as the second case
    // shows, its own quote marks are not kept.
    EXPECT_EQ(classListLine({QStringLiteral(" 010 "), QStringLiteral("Plain")}), "010,Plain");
    EXPECT_EQ(classListLine({QStringLiteral("010"), QStringLiteral("Say \"a, b\"")}),
              "010,\"Say a, b\"");

    QTemporaryDir dir;
    const QString path = dir.path() + "/IndClass.dat";
    // The middle entry is all blank, so it is left out of the file.
    writeClassList(path, {{"010", "Quoted, name"}, {" ", ""}, {"020", "Second"}});
    EXPECT_EQ(testutil::readBytes(path), "010,\"Quoted, name\"\r\n020,Second\r\n");
    // What was written reads back field for field.
    EXPECT_EQ(readClassList(path, 2)[0], (QStringList{"010", "Quoted, name"}));
}

TEST(ClassListFiles, AFieldIsStoredOnlyAsItReadsBack)
{
    const struct
    {
        const char* what;
        QString name;
        bool stored;
    } cases[] = {
        {"tab at the edge", "\tMining", false},
        {"line feed", "Mining\nAlpha", false},
        {"vertical tab", "Mining\v", false},
        {"NUL", QString("Mining") + QChar(0) + "Alpha", false},
        {"end-of-file mark", "Mining\x1a", false},
        {"outside the code page", QString::fromUtf8("Mining \xc5\x81\x61"), false},
        {"opening quote", "\"Alpha\" Mining", false},
        {"quote and comma", "Alpha \"A\", Mining", false},
        {"quote inside", "Alpha \"A\" Mining", true},
        {"comma", "Mining, Alpha", true},
        {"no-break space",
         QString::fromUtf8("Mining\xc2\xa0"
                           "Alpha"),
         true},
        {"trailing blanks", "Mining   ", true},
    };
    QTemporaryDir dir;
    const QString path = dir.path() + "/IndClass.dat";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testutil::writeBytes(path, "010,Old\r\n");
        if (!c.stored) {
            // A field that would not read back unchanged makes the write fail with error 5 before
            // the old file is touched, so the check below still finds its first contents.
            EXPECT_EQ(testutil::errorOf([&] {
                          writeClassList(path, {{"010", "Plain"}, {"020", c.name}});
                      }),
                      5);
            EXPECT_EQ(testutil::readBytes(path), "010,Old\r\n");
            continue;
        }
        writeClassList(path, {{"010", "Plain"}, {"020", c.name}});
        std::vector<platform::ListLineFault> faults;
        EXPECT_EQ(readClassList(path, 2, &faults),
                  (std::vector<QStringList>{{"010", "Plain"}, {"020", platform::Trim(c.name)}}));
        EXPECT_TRUE(faults.empty());
    }
}

TEST(ClassListFiles, HandEditedEntriesAreReported)
{
    QTemporaryDir dir;
    const QString path = dir.path() + "/IndClass.dat";
    testutil::writeBytes(path, "010,Mining\r\n020,Energy\x0c\r\n030,Banks,Extra\r\n040,Retail\r\n");
    std::vector<platform::ListLineFault> faults;
    EXPECT_EQ(readClassList(path, 2, &faults),
              (std::vector<QStringList>{
                  {"010", "Mining"}, {"030", "Banks"}, {"Extra", "040"}, {"Retail", ""}}));
    EXPECT_EQ(faults, (std::vector<platform::ListLineFault>{
                          {2, "a field holds a form feed (character 12), so the entry is left out"},
                          {3, "the entry does not end its line, so the entries after it are read "
                              "shifted"}}));
}

TEST(ClassListFiles, SortFollowsTheShellSortAndComparesIdsAsText)
{
    EXPECT_EQ(classListOrder({"3", "1", "2"}), (std::vector<int>{1, 2, 0}));
    EXPECT_EQ(classListOrder({}), std::vector<int>{});
    // Ids compare as text, so "" < "030" < "1000" < "200", which gives indices 3, 2, 1, 0.
    EXPECT_EQ(classListOrder({"200", "1000", "030", ""}), (std::vector<int>{3, 2, 1, 0}));
    EXPECT_EQ(classListOrder({"9", "8", "7", "6", "5", "4", "3", "2", "1", "0"}),
              (std::vector<int>{9, 8, 7, 6, 5, 4, 3, 2, 1, 0}));
}
