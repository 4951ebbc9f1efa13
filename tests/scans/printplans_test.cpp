// Where the printed scan results fall: the page breaks of Chart Scan 1's results and of the
// two-to-a-line lists of Chart Scans 2, 3 and 5.
#include "scans/pricescanprint.h"
#include "scans/scanlistprint.h"

#include "scanstest.h"

TEST(Scan1PrintPlan, RowsFollowTheHeadingBlockAndBreakWhenThePageFills)
{
    // L 200 and a page whose rows stop at y + 2L >= 2000 (paper 4160): rows at 1 + 5L, 6L,
    // 7L, ... until the page fills.
    const scans::Scan1PrintPlan plan = scans::planScan1Print(6, 200, 180, 4160);
    ASSERT_EQ(plan.rows.size(), 6u);
    EXPECT_EQ(plan.rows[0].y, 1001);
    EXPECT_EQ(plan.rows[1].y, 1200);
    EXPECT_EQ(plan.rows[2].y, 1400);
    EXPECT_EQ(plan.rows[3].y, 1600);
    EXPECT_EQ(plan.rows[3].page, 1);
    // 1600 + 400 fills the page: the next row starts page 2 at 6L.
    EXPECT_EQ(plan.rows[4].page, 2);
    EXPECT_EQ(plan.rows[4].y, 1200);
    EXPECT_EQ(plan.pages, 2);
}

TEST(Scan1PrintPlan, TheLastRowStaysBelowALastButOneThatFillsThePage)
{
    const scans::Scan1PrintPlan plan = scans::planScan1Print(5, 200, 180, 4160);
    ASSERT_EQ(plan.rows.size(), 5u);
    EXPECT_EQ(plan.rows[4].page, 1);
    EXPECT_EQ(plan.rows[4].y, 1780);
    // ... and a page of the heading block alone follows.
    EXPECT_EQ(plan.pages, 2);
}

TEST(Scan1PrintPlan, ColumnsAtSharesOfTheWidth)
{
    const auto x = scans::scan1PrintColumns(11906);
    EXPECT_EQ(x, (std::array<double, 8>{1, 1091, 2399, 3708, 5017, 6325, 7634, 10361}));
}

TEST(ScanListPlan, TwoRowsToALineAndTheRightHalfCarriedOver)
{
    // Three rows: rows 1 and 2 share the first line, row 3 alone on the second.
    auto plan = scans::planScanList(3, 50);
    ASSERT_EQ(plan.size(), 3u);
    EXPECT_EQ(plan[0].half, 0);
    EXPECT_EQ(plan[1].half, 1);
    EXPECT_EQ(plan[1].line, 1);
    EXPECT_EQ(plan[2].line, 2);
    // A capacity of 7: page 1 takes 3 lines; the break falls after the left half of line 3.
    plan = scans::planScanList(9, 7);
    EXPECT_EQ(plan[4].page, 1);
    EXPECT_EQ(plan[4].line, 3);
    EXPECT_EQ(plan[5].page, 2);
    EXPECT_EQ(plan[5].half, 1);
    EXPECT_EQ(plan[5].line, 1);
    // Later pages take P - 3 lines: the carried right half, then lines 2 to 4.
    EXPECT_EQ(plan[6].line, 2);
    EXPECT_EQ(plan[8].page, 2);
}

TEST(ScanListPlan, FieldsSplitAtTabsTheLastTakingTheRest)
{
    EXPECT_EQ(scans::scanListFields("QJA   \t.60\t 14000\t 20%", 4),
              (QStringList{"QJA", ".60", "14000", "20%"}));
    EXPECT_EQ(scans::scanListFields("QQS\t0.0\t \t", 4), (QStringList{"QQS", "0.0", "", ""}));
    EXPECT_EQ(scans::scanListFields("QPD   \t.90\tDOWN\textra", 3),
              (QStringList{"QPD", ".90", "DOWN\textra"}));
}
