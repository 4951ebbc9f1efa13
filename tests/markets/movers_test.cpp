// The top-movers run: which securities a stock group takes, the change of a move, the order of
// the entries, the counts of a scan over a data folder, and the sheet the results make.
#include "markets/movers.h"

#include "marketsfixture.h"

using namespace markets;
using namespace marketstest;
using platform::Currency;

namespace {

using Movers = MarketsTest;

// Builds a change from ten-thousandths of a whole, so change(500) is 0.05, which the sheet shows
// as "5.00 %".
Currency change(std::int64_t tenThousandths)
{
    return Currency::fromTenThousandths(tenThousandths);
}

// A mover with a latest close of "1.05" and a previous close of "1.00", so only the code and the
// change vary; the sheet puts the previous close in column 3 and the latest in column 4.
MoverEntry entry(const char* code, std::int64_t tenThousandths)
{
    return MoverEntry{QString::fromLatin1(code), "1.05", change(tenThousandths), "1.00"};
}

// Each row says, for code lengths 0 to 7, whether the group takes a code: "ALL" takes every
// length, "3" only length 3, "NW" lengths 0 to 5 and "WO" only length 6.
TEST(MoverRules, StockGroupsGoByTheCodesLength)
{
    struct Case
    {
        const char* group;
        bool takes[8]; // code lengths 0 to 7
    };
    const Case cases[] = {
        {"ALL", {true, true, true, true, true, true, true, true}},
        {"3", {false, false, false, true, false, false, false, false}},
        {"NW", {true, true, true, true, true, true, false, false}},
        {"WO", {false, false, false, false, false, false, true, false}},
    };
    for (const Case& c : cases) {
        for (int length = 0; length < 8; ++length) {
            EXPECT_EQ(StockGroupTakes(c.group, length), c.takes[length])
                << c.group << " " << length;
        }
    }
}

// MoveChange gives (latest - previous) / previous in ten-thousandths, or no value when the move is
// not listed: 3.00 to 4.00 is 1/3, so 3333, and 8.00 to 7.00 is -0.125, so -1250. A zero previous
// close, an unchanged close, a change that rounds to zero and a rise that works out negative (-1
// to 1 gives -2) all give no value.
TEST(MoverRules, ChangesAreFractionsToFourDecimals)
{
    struct Case
    {
        float previous;
        float latest;
        std::optional<std::int64_t> change;
    };
    const Case cases[] = {
        {1.00f, 1.05f, 500},     // 5.00 %, from the closes as floats hold them
        {0.20f, 0.19f, -500},
        {8.00f, 7.00f, -1250},
        {3.00f, 4.00f, 3333},
        {0.00f, 1.00f, {}},      // counted as a rise, never listed
        {2.00f, 2.00f, {}},
        {100.0f, 100.004f, {}},  // rounds to 0.0000
        {-1.00f, 1.00f, {}},     // a rise that comes out negative is not listed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.previous) + " -> " + std::to_string(c.latest));
        const std::optional<Currency> got = MoveChange(c.previous, c.latest);
        // Presence is checked first, so the value is read only when both sides hold one.
        ASSERT_EQ(got.has_value(), c.change.has_value());
        if (got) {
            EXPECT_EQ(got->tenThousandths(), *c.change);
        }
    }
}

// MoverSortOrder returns indices into its input, largest change first; equal changes do not keep
// their input order but land where the gap passes leave them, and the expected orders pin that
// down.
TEST(MoverRules, TheOrderIsTheShellSortsStepForStep)
{
    using Order = std::vector<qsizetype>;
    // No changes give no indices, and a single change gives index 0.
    EXPECT_EQ(MoverSortOrder({}), Order{});
    EXPECT_EQ(MoverSortOrder({change(5)}), Order{0});
    // Four entries or fewer: one pass with gap 1, which turns equal changes round.
    EXPECT_EQ(MoverSortOrder({change(1), change(1), change(1)}), (Order{2, 1, 0}));
    // Five: gaps 3 and 1, and equal changes end where those passes leave them.
    EXPECT_EQ(MoverSortOrder({change(1), change(1), change(1), change(1), change(1)}),
              (Order{1, 0, 2, 4, 3}));
    // Changes 1, 5, 3, -2, 4 sort to 5, 4, 3, 1, -2, which sit at indices 1, 4, 2, 0, 3.
    EXPECT_EQ(MoverSortOrder({change(1), change(5), change(3), change(-2), change(4)}),
              (Order{1, 4, 2, 0, 3}));
    // The four changes of 2, at indices 0, 2, 4 and 6, come first in input order, then the changes
    // of 1 in the order 3, 5, 1 that the passes leave.
    EXPECT_EQ(MoverSortOrder({change(2), change(1), change(2), change(1), change(2), change(1),
                              change(2)}),
              (Order{0, 2, 4, 6, 3, 5, 1}));
}

TEST(MoverRules, TopNIsRoundedAndKeptWithinTheEntries)
{
    EXPECT_EQ(ListedCount(20, 3), 3);
    EXPECT_EQ(ListedCount(5, 30), 5);
    EXPECT_EQ(ListedCount(0, 30), 0);
    EXPECT_EQ(ListedCount(-4, 30), 0);
    EXPECT_EQ(ListedCount(2.5, 30), 2);
    EXPECT_EQ(ListedCount(3.5, 30), 4);
    EXPECT_EQ(ListedCount(0.4, 30), 0);
    EXPECT_EQ(ListedCount(1e300, 30), 30);
    EXPECT_EQ(ListedCount(std::nan(""), 30), 0);
}

// MoverListing puts rises in columns 1 to 5 and falls in columns 8 to 12, with the changes in
// columns 5 and 12 and columns 6 and 7 left empty; below the movers come one blank row and five
// rows of labels in column 3 with their counts in column 4.
TEST(MoverRules, TheSheetListsRisesLeftFallsRightAndTheCountsBelow)
{
    MoverScan scan;
    scan.SortedMovers = {entry("AAA", 500), entry("BBB", 200), entry("CCC", -100),
                         entry("DDD", -300)};
    // The counts go in the order rises, falls, steady, traded, untraded, which is the order of the
    // labels read back below.
    scan.counts = {4, 2, 1, 7, 3};
    const MoverSheet sheet = MoverListing(scan, 2, NameLookup());
    // Two listed rows, one blank row and five count rows make 8.
    ASSERT_EQ(sheet.rows, 8);
    const char* left[] = {"5.00 %", "2.00 %"};
    // Falls are taken from the end of the sorted list, so the largest fall, DDD at -3.00 %, comes
    // first.
    const char* right[] = {"-3.00 %", "-1.00 %"};
    for (int i = 1; i <= 2; ++i) {
        EXPECT_EQ(sheet.cell(i, 5), left[i - 1]);
        EXPECT_EQ(sheet.cell(i, 12), right[i - 1]);
        EXPECT_EQ(sheet.cell(i, 6), "");
        EXPECT_EQ(sheet.cell(i, 7), "");
    }
    EXPECT_EQ(sheet.cell(1, 1), "AAA");
    EXPECT_EQ(sheet.cell(1, 3), "1.00");
    EXPECT_EQ(sheet.cell(1, 4), "1.05");
    EXPECT_EQ(sheet.cell(1, 8), "DDD");
    for (int col = 1; col <= 12; ++col) {
        EXPECT_EQ(sheet.cell(3, col), "");
    }
    const char* labels[] = {"Rises", "Falls", "Steady", "Traded", "Untraded"};
    const char* counts[] = {"4", "2", "1", "7", "3"};
    for (int k = 0; k < 5; ++k) {
        // With 2 rows listed, the labels start at row 4, just after the blank row 3.
        EXPECT_EQ(sheet.cell(4 + k, 3), labels[k]);
        EXPECT_EQ(sheet.cell(4 + k, 4), counts[k]);
    }

    // Top 0, or nothing that moved: the counts alone, below an empty row.
    const MoverSheet empty = MoverListing(MoverScan(), 0, NameLookup());
    // With nothing listed, one blank row and the five count rows make 6, and counts left at their
    // defaults print as 0.
    ASSERT_EQ(empty.rows, 6);
    EXPECT_EQ(empty.cell(1, 3), "");
    EXPECT_EQ(empty.cell(2, 3), "Rises");
    EXPECT_EQ(empty.cell(6, 3), "Untraded");
    EXPECT_EQ(empty.cell(6, 4), "0");
}

// A side with fewer movers than the listed count leaves its remaining rows blank: for changes 300,
// -100 and -400, the rises side shows only 3.00 %, while the falls side shows -4.00 % and then
// -1.00 %.
TEST(MoverRules, EachSideListsOnlyItsOwnMoversWhenFewerMovedThanTopN)
{
    // The changes of the entries, largest first, and what each side lists under Top 20: never a
    // rise among the falls or a fall among the rises.
    struct Case
    {
        std::vector<std::int64_t> changes;
        std::vector<const char*> rises;
        std::vector<const char*> falls;
    };
    const Case cases[] = {
        {{500, 200, -100}, {"5.00 %", "2.00 %"}, {"-1.00 %"}},
        {{-250}, {}, {"-2.50 %"}},
        {{250}, {"2.50 %"}, {}},
        {{300, -100, -400}, {"3.00 %"}, {"-4.00 %", "-1.00 %"}},
    };
    for (const Case& c : cases) {
        MoverScan scan;
        for (const std::int64_t change : c.changes) {
            // Every entry shares one code, so the code columns show only whether a row on that
            // side is filled.
            scan.SortedMovers.push_back(entry("QMV", change));
        }
        scan.counts = {1, 2, 3, 4, 5};
        const MoverSheet sheet =
            MoverListing(scan, ListedCount(20, qint32(c.changes.size())), NameLookup());
        const int listed = int(std::max(c.rises.size(), c.falls.size()));
        // The longer side's rows plus one blank row and five count rows.
        ASSERT_EQ(sheet.rows, listed + 6) << c.changes.size();
        for (int i = 1; i <= listed; ++i) {
            const std::size_t k = std::size_t(i - 1);
            EXPECT_EQ(sheet.cell(i, 5), k < c.rises.size() ? c.rises[k] : "") << i;
            EXPECT_EQ(sheet.cell(i, 1), k < c.rises.size() ? "QMV" : "") << i;
            EXPECT_EQ(sheet.cell(i, 12), k < c.falls.size() ? c.falls[k] : "") << i;
            EXPECT_EQ(sheet.cell(i, 8), k < c.falls.size() ? "QMV" : "") << i;
        }
        // The counts below, as the scan made them.
        EXPECT_EQ(sheet.cell(listed + 2, 3), "Rises");
        // The first count row sits two rows below the last listed row, and the fifth, untraded,
        // sits at listed + 6.
        EXPECT_EQ(sheet.cell(listed + 2, 4), "1");
        EXPECT_EQ(sheet.cell(listed + 6, 4), "5");
    }
}

TEST_F(Movers, AScanCountsEverySecurityOfTheGroupAndOrdersTheMoves)
{
    // The names include UPA twice, a six-letter code, a two-letter code, a blank code and a code
    // holding a path; GON gets no price file.
    writeNames(dataDir(), {"UPA", "UPB", "DNA", "STY", "IDL", "NEW", "GON", "ZRO", "TNY", "UPA",
                           "WARRNT", "WX", "", "../X"});
    // UPA is counted as a rise, so the first record, 9.0, plays no part, and only the move from
    // 1.00 to 1.05 counts.
    writePrices(dataDir(), "UPA.WDT", {{9.0f}, {1.00f}, {1.05f}});
    // The lower-case file name still serves the code UPB.
    writePrices(dataDir(), "upb.wdt", {{2.00f}, {2.20f}});
    writePrices(dataDir(), "DNA.WDT", {{0.20f}, {0.19f}});
    writePrices(dataDir(), "STY.WDT", {{1.5f}, {1.5f}});
    writePrices(dataDir(), "IDL.WDT", {{1.5f}, {1.9f, 1}}); // a volume of 1 is no trade
    writePrices(dataDir(), "NEW.WDT", {{3.0f}});            // one record: counted nowhere
    writePrices(dataDir(), "ZRO.WDT", {{0.0f}, {0.5f}});    // risen from nothing: not listed
    writePrices(dataDir(), "TNY.WDT", {{100.0f}, {100.004f}});
    writePrices(dataDir(), "WARRNT.WDT", {{0.10f}, {0.08f}});
    writePrices(dataDir(), "WX.WDT", {{1.0f}, {1.1f}});

    // Group "3" takes the ten three-letter names. UPA (twice), UPB, ZRO and TNY rise, DNA falls
    // and STY is steady, which makes 7 traded. IDL is untraded, while NEW, with one record, and
    // GON, with no file, count nowhere.
    const std::optional<MoverScan> scan = ScanMovers(dataDir(), "3");
    ASSERT_TRUE(scan);
    EXPECT_EQ(scan->counts.Rises, 5); // UPA twice, UPB, ZRO, TNY
    EXPECT_EQ(scan->counts.Falls, 1);
    EXPECT_EQ(scan->counts.Steady, 1);
    EXPECT_EQ(scan->counts.Traded, 7);
    EXPECT_EQ(scan->counts.Untraded, 1);
    std::vector<QString> codes;
    for (const MoverEntry& e : scan->SortedMovers) {
        codes.push_back(e.Code);
    }
    // Equal changes: the two UPA entries are turned round, which shows only in their order.
    EXPECT_EQ(codes, (std::vector<QString>{"UPB", "UPA", "UPA", "DNA"}));
    // UPB leads with its move from 2.00 to 2.20, a change of 1000; ZRO and TNY are counted as
    // rises but are not listed.
    EXPECT_EQ(scan->SortedMovers[0].Latest, "2.20");
    EXPECT_EQ(scan->SortedMovers[0].Previous, "2.00");
    EXPECT_EQ(scan->SortedMovers[0].Change.tenThousandths(), 1000);
    EXPECT_EQ(scan->SortedMovers[3].Change.tenThousandths(), -500);

    // Group "WO" takes only the six-letter WARRNT, whose fall is its one entry.
    const std::optional<MoverScan> warrants = ScanMovers(dataDir(), "WO");
    ASSERT_TRUE(warrants);
    ASSERT_EQ(warrants->SortedMovers.size(), 1u);
    EXPECT_EQ(warrants->SortedMovers[0].Code, "WARRNT");
    EXPECT_EQ(warrants->counts.Falls, 1);

    // The blank code and the code that cannot be a file name find no file and count nowhere.
    const std::optional<MoverScan> short_ = ScanMovers(dataDir(), "NW");
    ASSERT_TRUE(short_);
    // Group "NW" adds WX, a rise, to the seven traded three-letter codes.
    EXPECT_EQ(short_->counts.Traded, 8);
    const std::optional<MoverScan> all = ScanMovers(dataDir(), "ALL");
    // Group "ALL" adds WARRNT as well, which makes 9.
    EXPECT_EQ(all->counts.Traded, 9);
}

// The start callback gets the number of name records, the record callback gets each record's
// number counting from 1, and the sorting callback fires only when there are at least two movers
// to order.
TEST_F(Movers, ProgressFollowsTheNameFileAndSortingIsToldOnlyForTwoEntriesOrMore)
{
    writeNames(dataDir(), {"AAA", "BBB", "CCC"});
    writePrices(dataDir(), "AAA.WDT", {{1.0f}, {1.1f}});
    std::vector<qint32> seen;
    int sorting = 0;
    ScanProgress progress;
    // The count is stored negated, so the start call stands apart from the record numbers in the
    // same list.
    progress.start = [&](qint32 count) { seen.push_back(-count); };
    progress.record = [&](qint32 r) { seen.push_back(r); };
    progress.sorting = [&] { ++sorting; };
    ASSERT_TRUE(ScanMovers(dataDir(), "ALL", progress));
    EXPECT_EQ(seen, (std::vector<qint32>{-3, 1, 2, 3}));
    EXPECT_EQ(sorting, 0);
    writePrices(dataDir(), "BBB.WDT", {{1.0f}, {0.9f}});
    ASSERT_TRUE(ScanMovers(dataDir(), "ALL", progress));
    // BBB's fall makes two movers, so sorting is reported once.
    EXPECT_EQ(sorting, 1);
}

TEST_F(Movers, NoNameFileOrAnEmptyOneGivesNoScan)
{
    EXPECT_FALSE(ScanMovers(dataDir(), "ALL"));
    // A names file holding only 95 blanks also gives no scan.
    testutil::writeBytes(dataDir() + "names.DAT", QByteArray(95, ' '));
    EXPECT_FALSE(ScanMovers(dataDir(), "ALL"));
}

// NameLookup matches codes exactly, case included, takes the first matching record and trims
// blanks from the name; an unknown code gives an empty name, and a missing folder gives an empty
// lookup.
TEST_F(Movers, NamesComeFromTheFirstRecordWithTheExactCode)
{
    QByteArray bytes;
    // The records are encoded one after another, so the second "ABC" record comes after "abc" and
    // is never the one used.
    for (const auto& [code, name] : {std::pair{"ABC", " First Name "}, std::pair{"abc", "Lower"},
                                     std::pair{"ABC", "Second"}}) {
        data::NameRecord r;
        r.Code = code;
        r.Name = name;
        bytes += r.encode();
    }
    testutil::writeBytes(dataDir() + "Names.dat", bytes);
    const NameLookup names = NameLookup::read(dataDir());
    EXPECT_EQ(names.nameOf("ABC"), "First Name");
    EXPECT_EQ(names.nameOf("abc"), "Lower");
    EXPECT_EQ(names.nameOf("XYZ"), "");
    EXPECT_TRUE(NameLookup::read(root_.path() + "/none/").empty());
}

} // namespace
