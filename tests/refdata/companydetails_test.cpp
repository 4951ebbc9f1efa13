/*
 * Exercises the company details helpers. These cover how a detail field is shown for its column,
 * and the price, yield and P/E strings worked out from a security's price file. They also cover
 * the industry class table read from the name file, and the scan results list and other-details
 * transfer written against the name file's record order. Finally, they cover the comma-separated
 * forms of column widths and hidden columns. Price and name files are built with
 * data::rewriteRecords in a temporary folder.
 */
#include "refdata/companydetails.h"

#include "data/records.h"

#include "support/testutil.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace refdata;

namespace {

struct DisplayCase
{
    int column;
    const char* field;
    bool groupIssued;
    const char* shown;
};

class DetailDisplay : public ::testing::TestWithParam<DisplayCase>
{
};

// Builds one day's price record whose open, high, low and close all equal the given close.
data::PriceRecord day(const char* date, float close)
{
    data::PriceRecord r;
    r.TradeDate = QString::fromLatin1(date);
    r.Open = r.High = r.Low = r.Close = close;
    return r;
}

// Builds a name record whose name is the code followed by " LIMITED", with an optional industry
// class and GICS code.
data::NameRecord name(const char* code, const char* cls = "", const char* gics = "")
{
    data::NameRecord r;
    r.Code = QString::fromLatin1(code);
    r.Name = r.Code + QStringLiteral(" LIMITED");
    r.IndustryClass = QString::fromLatin1(cls);
    r.GicsCode = QString::fromLatin1(gics);
    return r;
}

} // namespace

TEST_P(DetailDisplay, ShowsTheFieldAsItsColumnWants)
{
    const DisplayCase& c = GetParam();
    EXPECT_EQ(DetailDisplayText(c.column, QString::fromLatin1(c.field), c.groupIssued),
              QString::fromLatin1(c.shown));
}

// Column 10 rounds 1234.6 to 1235 and groups thousands only when groupIssued is set. Column 26
// shows 12345 as 0.123, column 27 shows 1500000 as 15.00, and column 33 divides by 10000 (525 to
// 0.0525). A zero in column 5 shows blank. A column 28 date shows as day, month and year unless it
// lacks eight digits.
INSTANTIATE_TEST_SUITE_P(
    Columns, DetailDisplay,
    ::testing::Values(DisplayCase{5, "0", false, ""}, DisplayCase{5, "0.00", false, ""},
                      DisplayCase{2, "QZA HOLDINGS", false, "QZA HOLDINGS"},
                      DisplayCase{4, "20080305", false, "20080305"},
                      DisplayCase{10, "1234.6", false, "1235"},
                      DisplayCase{10, "1234567", true, "1,234,567"},
                      DisplayCase{26, "12345", false, "0.123"},
                      DisplayCase{27, "1500000", false, "15.00"},
                      DisplayCase{33, "125000", false, "12.5"},
                      DisplayCase{33, "525", false, "0.0525"},
                      DisplayCase{18, "I", false, "Interim"}, DisplayCase{18, "F", false, "Final"},
                      DisplayCase{18, "X", false, "X"}, DisplayCase{31, "N", false, "NO"},
                      DisplayCase{32, "Y", false, "YES"},
                      DisplayCase{28, "20071231", false, "31Dec07"},
                      DisplayCase{28, "20080315", true, "15Mar08"},
                      DisplayCase{28, "2007123", false, "2007123"}));

TEST(PriceRatios, FollowTheLatestCloseAndTheTwoDownloadedColumns)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + "/";
    data::rewriteRecords(folder + "QZA.WDT",
                         std::vector<data::PriceRecord>{day("20240102", 9), day("20240103", 2.5f)});
    data::rewriteRecords(folder + "QZB.WDT", std::vector<data::PriceRecord>{day("20240103", 0.02f)});
    testutil::writeBytes(folder + "QZE.WDT");
    auto gics = [](const QString&) { return QStringLiteral(" 1010 "); };
    // The unary plus turns the captureless lambda into a plain function pointer whose lookups all
    // return a padded GICS code.
    QString (*gicsOf)(const QString&) = +gics;

    // The latest close, 2.50, gives a yield of 0.125 / 2.50 = 5.0 per cent from the fourth
    // argument. It gives a P/E of 2.50 / 0.25 = 10.0 from the third argument. Both are written
    // zero-padded to five characters.
    const auto a = ComputePriceRatios(folder, "QZA", "0.25", "0.125", gicsOf);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->price, "2.50");
    EXPECT_EQ(a->yield, "005.0");
    EXPECT_EQ(a->peRatio, "010.0");
    EXPECT_EQ(a->gics, "1010");
    EXPECT_EQ(ComputePriceRatios(folder, "QZA", "0", "0.125", gicsOf)->peRatio, "");
    // QZB's close of 0.02 over earnings of 0.0001 gives 200.0, while zero earnings give no P/E at
    // all.
    EXPECT_EQ(ComputePriceRatios(folder, "QZB", "0.0001", "", gicsOf)->peRatio, "200.0");

    // An empty price file has no close, so price and yield stay blank while the P/E reads n/a. A
    // missing file leaves the P/E and GICS blank instead.
    const auto empty = ComputePriceRatios(folder, "QZE", "0.25", "0.1", gicsOf);
    EXPECT_EQ(empty->price, "");
    EXPECT_EQ(empty->yield, "");
    EXPECT_EQ(empty->peRatio, "n/a");
    const auto missing = ComputePriceRatios(folder, "QZZZ", "0.25", "0.1", gicsOf);
    EXPECT_EQ(missing->peRatio, "");
    EXPECT_EQ(missing->gics, "");
    EXPECT_FALSE(ComputePriceRatios(folder, "AUX", "0.25", "0.1", gicsOf));
    // A code that would leave the folder has no price file.
    EXPECT_EQ(LastCloseOf(folder, "../QZA"), 0.0f);
}

TEST(IndustryClasses, ComeFromTheNameFileForThreeCharacterCodes)
{
    QTemporaryDir dir;
    const QString names = dir.path() + "/Names.dat";
    data::rewriteRecords(names, std::vector<data::NameRecord>{name("QZA", "7"), name("QZB", ""),
                                                              name("QZCD", "12")});
    // Only QZA enters the table, because QZB has no class and QZCD's code is not three characters
    // long.
    const auto table = IndustryClassTable(names);
    ASSERT_EQ(table.size(), 1U);
    EXPECT_EQ(IndustryClassOf(table, "QZA"), "007");
    // The class is padded to three digits and is found by the first three characters of a longer
    // code.
    EXPECT_EQ(IndustryClassOf(table, "QZAB"), "007");
    EXPECT_EQ(IndustryClassOf(table, "QZB"), "");
}

TEST(ScanResults, ListTheCodesFoundInTheNameFileInOrder)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + "/";
    data::rewriteRecords(folder + "Names.dat",
                         std::vector<data::NameRecord>{name("QZA"), name("QZB"), name("QZC")});
    testutil::writeBytes(folder + "SubListZ.Dat", "old entries");
    // Entries hold the 1-based record number of each code in Names.dat, in the order given. An
    // unknown code is skipped and a repeated one is written again.
    WriteScanResultsList(folder, {"QZC", "NOPE", "QZA", "QZC"});
    const auto list = data::readAllRecords<data::ChartListRecord>(folder + "SubListZ.Dat");
    ASSERT_EQ(list.size(), 3U);
    EXPECT_EQ(list[0].NameRecNo, 3);
    EXPECT_EQ(list[1].NameRecNo, 1);
    EXPECT_EQ(list[1].Code, "QZA   ");
    EXPECT_EQ(list[2].NameRecNo, 3);
    WriteScanResultsList(folder, {});
    EXPECT_EQ(testutil::readBytes(folder + "SubListZ.Dat"), QByteArray());
}

TEST(OtherDetails, TakeTheTransferredColumnCutToFifteenCharacters)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + "/";
    data::rewriteRecords(folder + "Names.dat", std::vector<data::NameRecord>{name("QZA"), name("QZB")});
    // The count returned is of codes found in the name file. The description loses its leading
    // blank and is cut to fifteen characters.
    EXPECT_EQ(TransferToOtherDetails(folder, {{"QZB", " A rather long description"}, {"ZZZ", "x"}}),
              1);
    const auto names = data::readAllRecords<data::NameRecord>(folder + "Names.dat");
    EXPECT_EQ(names[0].OtherDetails.trimmed(), "");
    EXPECT_EQ(names[1].OtherDetails, "A rather long d");
}

TEST(KeptLayout, WidthsAndHiddenColumnsReadAndWriteAsTheRegistryHoldsThem)
{
    EXPECT_EQ(FormatColumnWidths({2100, 1500, 900}), "2100,1500,900");
    // Empty, zero and negative widths all read as zero, and values beyond the requested count are
    // dropped.
    const auto widths = ParseColumnWidths("2000,,0,-5,1500", 5);
    EXPECT_EQ(widths[0], 2000);
    EXPECT_FALSE(widths[1] || widths[2] || widths[3]);
    EXPECT_EQ(widths[4], 1500);
    EXPECT_EQ(ParseColumnWidths("1,2,3,4", 2).size(), 2U);

    // Each hidden column is written as a blank, the number and a comma. The exception is the
    // column equal to the count, here 12, which gets no comma.
    EXPECT_EQ(FormatHiddenColumns({3, 7}, 12), " 3, 7,");
    EXPECT_EQ(FormatHiddenColumns({3, 12}, 12), " 3, 12");
    EXPECT_EQ(FormatHiddenColumns({}, 12), "");
    // Column 1 and column 99 (beyond the 35 columns) are both left out, and a part that is not a
    // number is skipped.
    EXPECT_EQ(ParseHiddenColumns(" 1, 3, 99,", 35), std::vector<int>{3});
    EXPECT_EQ(ParseHiddenColumns("x, 4", 35), std::vector<int>{4});
}
