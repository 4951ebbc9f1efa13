/*
 * Tests the sorting of the name scratch file. nameSortKey builds a twelve-byte key from a record's
 * encoded bytes for each sort order, and shellSort orders entries with a swap test.
 * sortNameScratchFile sorts the records in ScratchFileName2 in a folder, leaves out those marked 1
 * when there are several, and returns how many it wrote. The NameSort fixture writes records into
 * a temporary folder's scratch file and reads their trimmed codes back in file order.
 */
#include "data/namesort.h"
#include "data/records.h"
#include "data/shellsort.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace data;

namespace {

NameRecord name(const char* code, qint16 category = 1, qint16 type = 4, const char* cls = "",
                const char* gics = "")
{
    NameRecord r;
    r.Code = QString::fromLatin1(code);
    r.Category = category;
    r.RecordType = type;
    r.IndustryClass = QString::fromLatin1(cls);
    r.GicsCode = QString::fromLatin1(gics);
    return r;
}

// The key of a record as the file holds it.
QByteArray keyOf(const NameRecord& record, int sortKey)
{
    // The key is built from encoded bytes, as the sort reads it from the file, not from the
    // NameRecord fields.
    const NameSortKey key = nameSortKey(record.encode().constData(), sortKey);
    return QByteArray(key.data(), qsizetype(key.size()));
}

class NameSort : public ::testing::Test
{
protected:
    QString scratch() const { return dir_.path() + "/" + ScratchFileName2; }
    void write(const std::vector<NameRecord>& records) { rewriteRecords(scratch(), records); }
    QStringList codes() const
    {
        QStringList result;
        for (const NameRecord& r : readAllRecords<NameRecord>(scratch())) {
            result << r.Code.trimmed();
        }
        return result;
    }
    // The folder is passed with its trailing separator, the way scratch() builds its path.
    qint32 sort(int key) { return sortNameScratchFile(dir_.path() + "/", key); }

    QTemporaryDir dir_;
};

} // namespace

TEST(NameSortKeys, EachKeyIsTwelveCharactersOfItsFields)
{
    // The category key is the category in three digits, the record type in one, then the code
    // padded to eight: 5 and 4 give "0054", and 10 and 1 give "0101". The class key is three
    // characters plus nine of code, the sector key four plus eight, and the code key is the
    // trimmed code padded to twelve.
    EXPECT_EQ(keyOf(name("BQM", 5, 4), SortByCategory), QByteArray("0054BQM     "));
    EXPECT_EQ(keyOf(name("MNO", 10, 1), SortByCategory), QByteArray("0101MNO     "));
    EXPECT_EQ(keyOf(name("BQM", 5, 4, "101", "4510"), SortByIndustryClass),
              QByteArray("101BQM      "));
    EXPECT_EQ(keyOf(name("BQM", 5, 4, "101", "4510"), SortByGics), QByteArray("4510BQM     "));
    EXPECT_EQ(keyOf(name(" BQM  "), SortByCode), QByteArray("BQM         "));
    // Any other key sorts by category.
    EXPECT_EQ(keyOf(name("BQM", 5, 4), 9), QByteArray("0054BQM     "));
}

TEST(NameSortKeys, TheSortLeavesEqualKeysWhereThisExactProcedureLeavesThem)
{
    // Ten entries take the gaps 7, 3 and 1; equal keys change places.
    std::vector<std::pair<int, int>> entries = {{2, 0}, {1, 1}, {2, 2}, {1, 3}, {2, 4},
                                                {1, 5}, {2, 6}, {1, 7}, {2, 8}, {1, 9}};
    // The comparison gets the later and the earlier entry and returns true when they must change
    // places. Equal keys are never swapped with each other directly, yet the gapped passes carry
    // them past one another, which gives this order of original positions.
    shellSort(entries, [](const auto& later, const auto& earlier) {
        return later.first > earlier.first;
    });
    std::vector<int> order;
    for (const auto& e : entries) {
        order.push_back(e.second);
    }
    EXPECT_EQ(order, (std::vector<int>{9, 7, 5, 1, 3, 6, 8, 4, 2, 0}));
}

TEST_F(NameSort, ByCodeABlankCodeSortsFirst)
{
    write({name("BQM"), name(""), name("AZB"), name("BQM")});
    // Duplicate codes are kept, and the count is all four records.
    EXPECT_EQ(sort(SortByCode), 4);
    EXPECT_EQ(codes(), (QStringList{"", "AZB", "BQM", "BQM"}));
    // The sorted list has taken the scratch file's name; the other scratch file is gone.
    EXPECT_FALSE(QFile::exists(dir_.path() + "/" + ScratchFileName1));
}

TEST_F(NameSort, TheWindowHearsWhenTheKeysAreBuiltAndWhenTheyAreSorted)
{
    write({name("BQM"), name("AZB"), name("QXV")});
    std::vector<int> heard;
    // The callback hears exactly two values, 40 and then 60.
    EXPECT_EQ(sortNameScratchFile(dir_.path() + "/", SortByCode,
                                  [&heard](int value) { heard.push_back(value); }),
              3);
    EXPECT_EQ(heard, (std::vector<int>{40, 60}));
    EXPECT_EQ(codes(), (QStringList{"AZB", "BQM", "QXV"}));
}

TEST_F(NameSort, ByCategoryThenTypeThenCode)
{
    // Category 5 with type 4 comes before category 5 with type 5, and both come before category
    // 10, whatever their codes.
    write({name("MNO", 10, 1), name("QRS", 5, 4), name("ABC", 5, 5)});
    sort(SortByCategory);
    EXPECT_EQ(codes(), (QStringList{"QRS", "ABC", "MNO"}));
}

TEST_F(NameSort, ByClassARowWithoutAClassSortsByItsCodeAfterTheClasses)
{
    // Classes order as text, "050" before "101", and the record with no class follows both.
    write({name("ABC", 1, 4, ""), name("ZZZ", 1, 4, "101"), name("MMM", 1, 4, "050")});
    sort(SortByIndustryClass);
    EXPECT_EQ(codes(), (QStringList{"MMM", "ZZZ", "ABC"}));
}

TEST_F(NameSort, RecordsMarkedForDroppingAreLeftOutAndTheRestKeepTheirFields)
{
    NameRecord marked = name("DDD");
    // Only Mark 1 drops a record. Mark 9 is kept and written back with its other fields, such as
    // BandAbove.
    marked.Mark = 1;
    NameRecord kept = name("CCC");
    kept.Mark = 9;
    kept.BandAbove = 12;
    write({name("EEE"), marked, kept});
    EXPECT_EQ(sort(SortByCode), 2);
    const auto records = readAllRecords<NameRecord>(scratch());
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].Code.trimmed(), "CCC");
    EXPECT_EQ(records[0].Mark, 9);
    EXPECT_EQ(records[0].BandAbove, 12);
}

TEST_F(NameSort, AListOfOneRecordIsLeftAsItIs)
{
    NameRecord marked = name("ONE");
    marked.Mark = 1;
    write({marked});
    // With a single record nothing is dropped: the count is 1 and the record still has Mark 1.
    EXPECT_EQ(sort(SortByCode), 1);
    const auto records = readAllRecords<NameRecord>(scratch());
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].Mark, 1);
}

// Codes with the code page's letters beyond ASCII sort after every ASCII letter, by their bytes,
// and each record is written back as it stood, byte for byte: what its texts hold beside the key
// (NULs, letters beyond ASCII, blanks) and its numbers.
TEST_F(NameSort, LettersBeyondAsciiSortAfterAsciiAndEveryRecordIsWrittenAsItStood)
{
    std::vector<NameRecord> records;
    const QString euro(QChar(0x20AC)); // the code page's byte 0x80
    const QString acute(QChar(0xC9));  // and its 0xC9
    for (const QString& code : {acute + "CU", QStringLiteral("ZED"), euro + "UR",
                                QStringLiteral("abc"), QStringLiteral("ABC")}) {
        NameRecord r = name("");
        r.Code = code;
        // The texts beside the code hold a NUL, a letter beyond ASCII and trailing blanks, and
        // ChartTop is negative zero, so any re-encoding would show in the byte comparison.
        r.Name = QStringLiteral("QUAI ") + euro + QChar(0) + QStringLiteral(" LTD  ");
        r.OtherDetails = QString(QChar(0xA0));
        r.ChartTop = -0.0f;
        r.Spare = QString(2, QChar(0));
        records.push_back(r);
    }
    write(records);
    QFile before(scratch());
    ASSERT_TRUE(before.open(QIODevice::ReadOnly));
    const QByteArray written = before.readAll();
    before.close();
    ASSERT_EQ(sort(SortByCode), 5);
    // ASCII upper case comes before lower case, as the bytes order them.
    EXPECT_EQ(codes(), (QStringList{"ABC", "ZED", "abc", euro + "UR", acute + "CU"}));
    QFile after(scratch());
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    const QByteArray sorted = after.readAll();
    ASSERT_EQ(sorted.size(), written.size());
    const int stood[] = {4, 1, 3, 2, 0}; // where each sorted record stood before
    for (int now = 0; now < 5; ++now) {
        EXPECT_EQ(sorted.mid(now * NameRecord::Size, NameRecord::Size),
                  written.mid(stood[now] * NameRecord::Size, NameRecord::Size));
    }
}
