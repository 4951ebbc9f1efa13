// Advance/decline totals recomputed from a base.
#include "maintfixture.h"

#include "maint/advancedecline.h"

using namespace mainttest;

namespace {

using AdvanceDeclineFile = MaintTest;

} // namespace

TEST(AdvanceDecline, TotalsRunFromTheBase)
{
    // Each record's total is the total before it plus High minus Low, and the base is what comes
    // before the first record: 1100 - (300 - 200) = 1000. Then 1000 + 100 = 1100 and 1100 + 110 =
    // 1210.
    std::vector<data::PriceRecord> records = {day("20240102", 1100, 0, 7, 300, 200),
                                              day("20240103", 50, 0, 7, 150, 40),
                                              day("20240104", 50, 0, 7, 10.5f, 20.25f)};
    EXPECT_EQ(maint::advanceDeclineBase(records[0]), 1000.0f);
    maint::TotalsResult result = maint::recomputeTotals(records, 1000);
    EXPECT_FALSE(result.overflowRecord);
    EXPECT_EQ(records[0].Close, 1100.0f);
    EXPECT_EQ(records[1].Close, 1210.0f);
    // 1210 + 10.5 - 20.25 = 1200.25 becomes a whole number again.
    EXPECT_EQ(records[2].Close, 1200.0f);
    EXPECT_EQ(result.finalTotal, 1200);
    for (const data::PriceRecord& r : records) {
        EXPECT_EQ(r.Open, 0.0f);
    }
    // A base of 0 lowers every total by the old base.
    result = maint::recomputeTotals(records, 0);
    // From base 0: 0 + 100 = 100, 100 + 110 = 210, and 210 - 9.75 = 200.25, which becomes 200.
    EXPECT_EQ(records[0].Close, 100.0f);
    EXPECT_EQ(result.finalTotal, 200);
    // Halves go to the even neighbour.
    std::vector<data::PriceRecord> half = {day("20240102", 0, 0, 1, 0.5f, 0)};
    // 0.5 rounds to 0 and 1.5 rounds to 2.
    EXPECT_EQ(maint::recomputeTotals(half, 0).finalTotal, 0);
    half[0].High = 1.5f;
    EXPECT_EQ(maint::recomputeTotals(half, 0).finalTotal, 2);
}

TEST_F(AdvanceDeclineFile, ATotalTooLargeStopsBeforeItsRecord)
{
    std::vector<data::PriceRecord> records = {day("20240102", 5, 0, 1, 10, 0),
                                              day("20240103", 5, 0, 1, 1.0e8f, 0),
                                              day("20240104", 5, 0, 1, 2.0e9f, 0)};
    writePrices("ZQX.WDT", records);
    // From base 2000000000, the totals run 2000000010, then 2100000010 stored as a float. Adding
    // 2e9 for the third record goes past 2147483647, so the result names record 3 (counted from
    // 1).
    const maint::TotalsResult result = maint::recomputeTotalsOfFile(path("ZQX.WDT"), 2000000000);
    EXPECT_EQ(result.overflowRecord.value_or(0), 3);
    const auto after = prices("ZQX.WDT");
    EXPECT_EQ(after[0].Close, 2000000010.0f);
    EXPECT_EQ(after[1].Close, float(2100000010.0));
    // The third record's bytes are left as they were written.
    EXPECT_EQ(bytes("ZQX.WDT").mid(100), bytesOf(std::vector<data::PriceRecord>{records[2]}));
}
