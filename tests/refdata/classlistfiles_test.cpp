#include "refdata/classlistfiles.h"

#include "support/testutil.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace refdata;

TEST(ClassListFiles, ReadEntriesAndEndWhereTheFileCutsOneShort)
{
    QTemporaryDir dir;
    const QString path = dir.path() + "/Gics.dat";
    testutil::writeBytes(path, "1010,Energy,\"Oil, Gas\"\r\n2020,Materials\r\n");
    const std::vector<QStringList> entries = readClassList(path, 3);
    ASSERT_EQ(entries.size(), 2U);
    EXPECT_EQ(entries[0], (QStringList{"1010", "Energy", "Oil, Gas"}));
    EXPECT_EQ(entries[1], (QStringList{"2020", "Materials", ""}));
    EXPECT_TRUE(readClassList(dir.path() + "/missing.dat", 2).empty());
}

TEST(ClassListFiles, WriteTrimmedFieldsQuotingCommasAndSkippingBlankEntries)
{
    EXPECT_EQ(classListLine({QStringLiteral(" 010 "), QStringLiteral("Plain")}), "010,Plain");
    EXPECT_EQ(classListLine({QStringLiteral("010"), QStringLiteral("Say \"a, b\"")}),
              "010,\"Say a, b\"");

    QTemporaryDir dir;
    const QString path = dir.path() + "/IndClass.dat";
    writeClassList(path, {{"010", "Quoted, name"}, {" ", ""}, {"020", "Second"}});
    EXPECT_EQ(testutil::readBytes(path), "010,\"Quoted, name\"\r\n020,Second\r\n");
    // What was written reads back field for field.
    EXPECT_EQ(readClassList(path, 2)[0], (QStringList{"010", "Quoted, name"}));
}

TEST(ClassListFiles, SortFollowsTheShellSortAndComparesIdsAsText)
{
    EXPECT_EQ(classListOrder({"3", "1", "2"}), (std::vector<int>{1, 2, 0}));
    EXPECT_EQ(classListOrder({}), std::vector<int>{});
    EXPECT_EQ(classListOrder({"200", "1000", "030", ""}), (std::vector<int>{3, 2, 1, 0}));
    EXPECT_EQ(classListOrder({"9", "8", "7", "6", "5", "4", "3", "2", "1", "0"}),
              (std::vector<int>{9, 8, 7, 6, 5, 4, 3, 2, 1, 0}));
}
