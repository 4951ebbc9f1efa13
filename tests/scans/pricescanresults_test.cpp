// Chart Scan 1's result rows as data: the percentage sort and chart list Z.
#include "scans/pricescanresults.h"

#include "scanstest.h"

TEST(Scan1Results, PercentageSortLargestFirstWithTheGapSortsOrderOfEquals)
{
    struct Case
    {
        QStringList keys;
        std::vector<int> order;
    };
    const Case cases[] = {
        {{"5", "", "-3", "12"}, {4, 1, 2, 3}},
        {{"7"}, {1}},
        {{"2", "2"}, {2, 1}},
        {{"2", "2", "2"}, {3, 2, 1}},
        {{"2", "2", "2", "2"}, {4, 3, 2, 1}},
        {{"2", "2", "2", "2", "2"}, {2, 1, 3, 5, 4}},
        {{"abc", "-1", "10x"}, {3, 1, 2}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(scans::percentageSortOrder(c.keys), c.order) << c.keys.join(",").toStdString();
    }
}

TEST(Scan1Results, ListZTakesTheNameRecordOfTheWalkedFile)
{
    const std::vector<QStringList> rows = {
        {"qla", "1.10", "10", "", "", "", "", "", " 4", "0"},
        {"QLONGCODE", ".50", "", "OB", "", "", "", "", " 2", "17"},
    };
    const auto full = scans::scan1ListZ(rows, false);
    ASSERT_EQ(full.size(), 2u);
    EXPECT_EQ(full[0].encode(), QByteArray("\x04\x00QLA   ", 8));
    EXPECT_EQ(full[1].encode(), QByteArray("\x02\x00QLONGC", 8));
    const auto fromList = scans::scan1ListZ(rows, true);
    EXPECT_EQ(fromList[0].NameRecNo, 0);
    EXPECT_EQ(fromList[1].NameRecNo, 17);
}

// The record number goes into a 16-bit field: a number it cannot hold is refused with the
// overflow error, which the save reports, and never stored wrapped.
TEST(Scan1Results, ListZRefusesARecordNumberItsFieldCannotHold)
{
    struct Case
    {
        const char* number;
        int recordNo; // -1: refused (error 6)
    };
    const Case cases[] = {
        {"32767", 32767}, {" 2.5", 2}, {"-32768", -32768}, {"32768", -1},
        {"-32769", -1},   {"1E19", -1}, {"-1E19", -1},      {"1E400", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        const std::vector<QStringList> rows = {
            {"QLA", "1.10", "10", "", "", "", "", "", " 4", QString::fromLatin1(c.number)}};
        if (c.recordNo == -1) {
            EXPECT_EQ(testutil::errorOf([&] { scans::scan1ListZ(rows, true); }), 6);
        } else {
            EXPECT_EQ(scans::scan1ListZ(rows, true).at(0).NameRecNo, c.recordNo);
        }
    }
}
