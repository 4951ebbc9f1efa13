#include "data/masterlist.h"
#include "data/namerows.h"
#include "frame/folders.h"

#include <QTemporaryDir>

#include "support/testutil.h"

#include <gtest/gtest.h>

using namespace data;

namespace {

class MasterList : public ::testing::Test
{
protected:
    MasterList()
    {
        saved_ = frame::folders();
        frame::folders().SystemPath = dir_.path() + "/";
        ReleaseMasterListTables();
    }
    ~MasterList() override
    {
        frame::folders() = saved_;
        ReleaseMasterListTables();
    }

    void writeList(const std::vector<MasterListEntry>& entries)
    {
        writeMasterList(dir_.path() + "/", entries);
    }

    struct Found
    {
        QString code, type, category, cls, name, other;
    };
    Found find(const char* code, qint16 start)
    {
        Found f{QString::fromLatin1(code), "t", "c", "i", "n", "o"};
        FindMasterListCode(f.code, f.type, f.category, f.cls, f.name, f.other, start);
        return f;
    }

    QTemporaryDir dir_;
    frame::Folders saved_;
};

const std::vector<MasterListEntry> kEntries = {
    {"1ST", "4", "01", "101", "FIRST DIGIT LTD", ""},
    {"ABC", "4", "05", "101", "ABACUS CORP", "ORD"},
    {"ABCWOA", "4", "84", "101", "ABACUS WARRANT", "WARRANT"},
    {"BCD", "5", "99", "", "BEECEEDEE INDEX", ""},
};

} // namespace

TEST_F(MasterList, RecordsAreStoredThroughTheSubstitution)
{
    const QByteArray stored = encodeMasterRecord(kEntries[1]);
    ASSERT_EQ(stored.size(), MasterRecordSize);
    EXPECT_EQ(stored.left(6), QByteArray("ABC   ")); // the code as it is
    EXPECT_NE(stored.mid(12, 6), QByteArray("ABACUS"));
    EXPECT_EQ(stored[18], ' '); // blanks as they are
    // The substitution is one to one among the 62 letters and digits.
    BuildMasterListTables();
    QSet<qint16> images;
    for (const char c : QByteArray("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) {
        const qint16 image = masterListTables().scramble[std::size_t(c)];
        EXPECT_TRUE(QChar(image).isLetterOrNumber());
        images.insert(image);
        EXPECT_EQ(UnscrambleChar(image), qint16(c));
    }
    EXPECT_EQ(images.size(), 62);
    EXPECT_EQ(UnscrambleChar(' '), 0);
    EXPECT_EQ(UnscrambleChar(200), 0);
    ReleaseMasterListTables();
    EXPECT_EQ(UnscrambleChar('A'), 0);
}

TEST_F(MasterList, TheIndexGivesTheFirstRecordOfEachLetter)
{
    writeList(kEntries);
    const auto starts = readMasterIndex(dir_.path() + "/" + MasterIndexFileName);
    EXPECT_EQ(starts[0], 2); // A
    EXPECT_EQ(starts[1], 4); // B
    EXPECT_EQ(starts[2], 0);

    testutil::writeBytes(dir_.path() + "/odd.idx",
                         " 1 2 , x, 40000, 7,1E+104,-1E+300,2.5\r\n9,9\r\n");
    const auto odd = readMasterIndex(dir_.path() + "/odd.idx");
    EXPECT_EQ(odd[0], 12); // blanks anywhere are ignored
    EXPECT_EQ(odd[1], 0);
    EXPECT_EQ(odd[2], 0); // beyond 16 bits
    EXPECT_EQ(odd[3], 7);
    EXPECT_EQ(odd[4], 0); // far beyond any integer
    EXPECT_EQ(odd[5], 0);
    EXPECT_EQ(odd[6], 0); // not a whole number
    EXPECT_EQ(readMasterIndex(dir_.path() + "/none.idx")[0], 0);
}

TEST_F(MasterList, ALookUpReadsTheCodesLetterGroup)
{
    writeList(kEntries);
    Found f = find(" abcwoa ", 2);
    EXPECT_EQ(f.code, "ABCWOA");
    EXPECT_EQ(f.type, "4");
    EXPECT_EQ(f.category, "84");
    EXPECT_EQ(f.cls, "101");
    EXPECT_EQ(f.name, "ABACUS WARRANT");
    EXPECT_EQ(f.other, "WARRANT");

    // A code missing from its group: the next letter's first record ends the search.
    f = find("ABD", 2);
    EXPECT_EQ(f.type + f.category + f.cls + f.name + f.other, "");
    // A code that begins with a digit is looked for from record 1.
    EXPECT_EQ(find("1ST", 1).name, "FIRST DIGIT LTD");
    // From a record past its group the code is not found.
    EXPECT_EQ(find("ABC", 4).name, "");
}

TEST_F(MasterList, ALookUpLeavesItsOutputsAloneWhenItCannotLook)
{
    EXPECT_EQ(find("ABC", 1).name, "n"); // no master list
    writeList(kEntries);
    EXPECT_EQ(find("  ", 1).name, "n");
    EXPECT_EQ(find("ABC", 5).name, "n"); // start past the end
    EXPECT_EQ(testutil::errorOf([&] { find("ABCDEFG", 1); }), 5);
}

TEST_F(MasterList, ARowTakesTheMasterValuesItsTicksAllow)
{
    auto rowOf = [](const char* type, const char* category, const char* cls, const char* name,
                    const char* other) {
        NameCells c;
        c[NameColCode] = "ABC";
        c[NameColType] = QString::fromLatin1(type);
        c[NameColCategory] = QString::fromLatin1(category);
        c[NameColClass] = QString::fromLatin1(cls);
        c[NameColName] = QString::fromLatin1(name);
        c[NameColOther] = QString::fromLatin1(other);
        return c;
    };
    const MasterValues master{"5", "05", "7", "MASTER NAME", "ORD"};

    // Nothing ticked: every master value that is set replaces the row's.
    NameCells row = rowOf("4", "1", "", "OWN NAME", "");
    EXPECT_TRUE(applyMasterValues(row, master, "00000"));
    EXPECT_EQ(row, rowOf("5", "5", "007", "MASTER NAME", "ORD"));
    // A blank master name leaves the row's name.
    row = rowOf("4", "1", "", "OWN NAME", "");
    applyMasterValues(row, MasterValues{"5", "05", "7", "", ""}, "00000");
    EXPECT_EQ(row[NameColName], "OWN NAME");

    // Everything ticked: only empty fields (and a type of 0) are filled; 0 is no empty category.
    row = rowOf("4", "0", "", "OWN NAME", "");
    applyMasterValues(row, master, "11111");
    EXPECT_EQ(row, rowOf("4", "0", "007", "OWN NAME", "ORD"));
    row = rowOf("0", "", "101", "", "X");
    applyMasterValues(row, master, "11111");
    EXPECT_EQ(row, rowOf("5", "5", "101", "MASTER NAME", "X"));

    // Nothing to change.
    row = rowOf("5", "5", "007", "MASTER NAME", "ORD");
    EXPECT_FALSE(applyMasterValues(row, master, "00000"));

    EXPECT_FALSE(needsMasterLookup(rowOf("4", "1", "101", "N", "O"), "11111"));
    EXPECT_TRUE(needsMasterLookup(rowOf("4", "1", "101", "N", ""), "11111"));
    EXPECT_TRUE(needsMasterLookup(rowOf("4", "1", "101", "N", "O"), "11110"));
}
