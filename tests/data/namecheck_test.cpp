/*
 * Tests of the name file check: the sort key built from a record, the shell sort over those keys,
 * which price file names may become codes, the blank new entry, and the sorted rewrite of
 * Names.dat. The pure functions are plain tests; the rewrite uses DataFolderTest's data folder and
 * its record readers.
 */
#include "data/namecheck.h"

#include "datafoldertest.h"

#include <QFile>

using namespace data;
using datatest::security;
using testutil::readBytes;

namespace {

class NameCheckFiles : public datatest::DataFolderTest
{
};

} // namespace

TEST(NameCheck, SortKeysAreCategoryTypeAndCode)
{
    struct Case
    {
        qint16 category;
        qint16 type;
        const char* code;
        const char* key;
    };
    // A key is the category right-aligned in two characters, the type in one, then the code
    // trimmed and blank-padded to nine. Category 12, type 5, XSM gives "125XSM      ", twelve
    // bytes in all.
    const Case cases[] = {
        {1, 4, "ACM", " 14ACM      "},
        {12, 5, "XSM", "125XSM      "},
        {0, 1, "ABCDEF", " 01ABCDEF   "},
        {99, 4, " KP ", "994KP       "},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(nameSortKey(security(QString::fromLatin1(c.code), c.category, c.type)),
                  QByteArray(c.key))
            << c.code;
    }
}

TEST(NameCheck, TheShellSortOrdersByKeyAndExchangesEqualKeys)
{
    std::vector<NameSortEntry> entries;
    // Sorted, the keys group as A (records 2, 4), B (3, 6), C (1), D (5).
    const char* keys[] = {"C", "A", "B", "A", "D", "B"};
    for (int i = 0; i < 6; ++i) {
        entries.push_back({i + 1, QByteArray(keys[i])});
    }
    shellSortNameEntries(entries);
    std::vector<qint32> order;
    for (const NameSortEntry& e : entries) {
        order.push_back(e.recordNo);
    }
    EXPECT_EQ(order, (std::vector<qint32>{2, 4, 3, 6, 1, 5}));

    // Equal keys are exchanged too: of two records with one key the later comes first.
    std::vector<NameSortEntry> pair = {{1, "A"}, {2, "A"}};
    shellSortNameEntries(pair);
    EXPECT_EQ(pair[0].recordNo, 2);

    // The 100 keys (i*37)%101 are all distinct, since 37 and 101 share no factor. Zero-padding
    // them to three digits makes byte order match numeric order. Sizes 0, 1 and 2 cover the edge
    // cases.
    for (std::size_t k : {0u, 1u, 2u, 100u}) {
        std::vector<NameSortEntry> many;
        for (std::size_t i = 0; i < k; ++i) {
            const qint64 key = qint64((i * 37) % 101);
            many.push_back({qint32(i + 1), QByteArray::number(key).rightJustified(3, '0')});
        }
        shellSortNameEntries(many);
        EXPECT_TRUE(std::is_sorted(many.begin(), many.end(),
                                   [](const NameSortEntry& a, const NameSortEntry& b) {
                                       return a.key < b.key;
                                   }))
            << k;
    }
}

TEST(NameCheck, PriceFileNamesThatCanBeCodes)
{
    // Accepted stems are one to six letters or digits in either case. Blanks, a tab, a colon, a
    // backslash or dots are refused.
    const std::pair<const char*, bool> cases[] = {
        {"ACM", true},    {"acm", true},     {"ABCDEF", true}, {"ABCDEFG", false},
        {"", false},      {" ACM", false},   {"AC M", false},   {"A:B", false},
        {"A\\B", false},  {"..", false},     {"\tX", false},
    };
    for (const auto& [stem, addable] : cases) {
        EXPECT_EQ(isAddableCode(QString::fromLatin1(stem)), addable) << stem;
    }
}

TEST(NameCheck, ANewEntryIsLiveWithBlankFields)
{
    // " kpw " is trimmed and upper-cased, so the stored code is "KPW   ".
    const NameRecord entry = newNameEntry(QStringLiteral(" kpw "));
    // The record starts as all blanks, then numeric fields are written little-endian at their
    // offsets. The three floats at 60 to 68 are zero, Reserved is 0.05 at 72, the four bands are
    // zero, and Category is 1 at 84.
    QByteArray expected(NameRecord::Size, ' ');
    auto put16 = [&expected](int at, qint16 v) { qToLittleEndian<qint16>(v, expected.data() + at); };
    auto putF = [&expected](int at, float v) { qToLittleEndian<float>(v, expected.data() + at); };
    put16(0, 0);                           // Mark: live
    expected.replace(2, 6, "KPW   ");      // Code
    put16(8, 4);                           // RecordType
    for (int at : {60, 64, 68}) {
        putF(at, 0);
    }
    putF(72, 0.05f);                       // Reserved
    for (int at : {76, 78, 80, 82}) {
        put16(at, 0);                      // bands
    }
    put16(84, 1);                          // Category
    EXPECT_EQ(entry.encode(), expected);   // Id, IndustryClass, GicsCode, Spare blank
}

TEST_F(NameCheckFiles, TheRewriteDropsMarkOneSortsAndKeepsABackup)
{
    // By key, BRX (" 14") comes before ACM (" 15"), then CWL (" 34"), then KPW ("124"). GLX
    // carries Mark 1 and is left out, and the expected result of 1 matches that single record.
    // names.bak must equal the bytes written before the rewrite. CWL, now third, keeps its Mark of
    // 9, and the file shrinks to four records.
    std::vector<NameRecord> records = {
        security(QStringLiteral("KPW"), 12), security(QStringLiteral("ACM"), 1, 5),
        security(QStringLiteral("GLX"), 1), security(QStringLiteral("BRX"), 1),
        security(QStringLiteral("CWL"), 3),
    };
    records[2].Mark = 1; // chosen for removal
    records[4].Mark = 9; // the adjustment run's mark: kept as it is
    const QString names = path(QStringLiteral("Names.dat"));
    rewriteRecords(names, records);
    const QByteArray before = readBytes(names);

    EXPECT_EQ(rewriteNameFileSorted(folder()), 1);
    EXPECT_EQ(readBytes(path(QStringLiteral("names.bak"))), before);
    EXPECT_EQ(nameCodes(), QStringList({"BRX", "ACM", "CWL", "KPW"}));
    EXPECT_EQ(nameFile()[2].Mark, 9);
    EXPECT_EQ(QFile(names).size(), 4 * NameRecord::Size);
}
