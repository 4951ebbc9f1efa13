/*
 * Tests the company details grid window (Fundmnt) and the security information window (StockInf)
 * against a small set of files that the fixture's constructor writes. These are a 35-column
 * header, fixed-width details records for QZA, QZB and QZC, an index, an industry class list,
 * price files for QZA and QZC, and a names file holding QZA and QZC. Each test opens a window
 * through its single instance. It then drives menu handlers, grid clicks or scripted answers and
 * checks cells, list items, saved settings or the files written. Scripted answers and window
 * callbacks must be queued before the call that shows them, because the fixture fails any test
 * that leaves one unused.
 */
#include "refdatawindows/fundmnt.h"
#include "refdatawindows/stockinf.h"

#include "data/lookups.h"
#include "frame/settings.h"
#include "painter/drawchart.h"
#include "refdata/securitydetails.h"

#include "refdatafixture.h"

using namespace refdata;
using namespace refdatatest;

namespace {

// A header of 35 columns: the code, the description, and columns named after their position.
QByteArray header35()
{
    // The first line carries the column count, padded with spaces. The 35 names follow, one per
    // line: CODE, Description, then Col3 to Col35.
    QByteArray text = " 35 \r\nCODE\r\nDescription\r\n";
    for (int k = 3; k <= 35; ++k) {
        // Column 20 gets trailing spaces so that the heading check further down, which expects
        // "Div. Payable", shows the window trims them.
        text += (k == 20 ? QByteArray("Div. Payable  ") : "Col" + QByteArray::number(k)) + "\r\n";
    }
    return text;
}

// Details of columns 2 to 35, with the given columns set.
QByteArray detailsLine(const std::map<int, const char*>& columns)
{
    // Fields 2 to 35 make 34 fields joined by 33 commas. A column missing from the map stays an
    // empty field, so every record keeps the same field positions.
    QByteArrayList fields;
    for (int k = 2; k <= 35; ++k) {
        const auto it = columns.find(k);
        fields.append(it == columns.end() ? QByteArray() : QByteArray(it->second));
    }
    return fields.join(',');
}

QByteArray record(const char* code, const QByteArray& details)
{
    // Each record is 312 bytes: the code is padded or cut to 6 and the details to 306.
    return QByteArray(code).leftJustified(6, ' ', true) + details.leftJustified(306, ' ', true);
}

data::PriceRecord day(const char* date, float close)
{
    data::PriceRecord r;
    r.TradeDate = QString::fromLatin1(date);
    // Open, high, low and close are all set to the close, so every price the window reads from
    // this day gives the same value.
    r.Open = r.High = r.Low = r.Close = close;
    return r;
}

data::NameRecord name(const char* code, const char* cls, const char* gics)
{
    data::NameRecord r;
    r.Code = QString::fromLatin1(code);
    // The name is the code plus " VENTURES", which the information window shows in its first label
    // ("QZA VENTURES").
    r.Name = r.Code + QStringLiteral(" VENTURES");
    r.IndustryClass = QString::fromLatin1(cls);
    r.GicsCode = QString::fromLatin1(gics);
    return r;
}

class CompanyDetails : public RefDataTest
{
protected:
    // QZB has a details record but neither prices nor a name record, so its price and computed
    // cells stay empty. QZC has prices but no industry class.
    CompanyDetails()
    {
        testutil::writeBytes(sysDir() + "STKHeader.txt", header35());
        testutil::writeBytes(sysDir() + "SecurityDetails.Mru",
                             record("QZA", detailsLine({{2, "QZA HOLDINGS"},
                                                        {10, "1234567"},
                                                        {14, "0.25"},
                                                        {15, "0.125"},
                                                        {18, "F"},
                                                        {26, "1500000"},
                                                        {28, "20080315"},
                                                        {31, "Y"},
                                                        {33, "525"}})) +
                                 record("QZB", detailsLine({{2, "QZB MINES"}, {5, "0"}})) +
                                 record("QZC", detailsLine({{2, "QZC ENERGY"}, {14, "0.1"}})));
        // The index file is what the no-index test removes; without it each look-up adds a no-data
        // row.
        testutil::writeBytes(sysDir() + "Sdix1.inx", "Q,1\r\n");
        testutil::writeBytes(programDir() + "IndClass.dat", "010,Mining Alpha\r\n");
        data::rewriteRecords(dataDir() + "QZA.WDT", std::vector<data::PriceRecord>{
                                                        day("20240102", 3), day("20240103", 2.5f)});
        data::rewriteRecords(dataDir() + "QZC.WDT",
                             std::vector<data::PriceRecord>{day("20240103", 5)});
        data::rewriteRecords(
            dataDir() + "Names.dat",
            std::vector<data::NameRecord>{name("QZA", "010", "1010"), name("QZC", "", "2020")});
    }

    // doEvents lets the window's load run before the caller checks it. On a missing header the
    // returned window is already unloaded.
    Fundmnt& openDetails()
    {
        Fundmnt& window = Fundmnt::instance();
        window.show();
        platform::doEvents();
        return window;
    }
};

} // namespace

TEST_F(CompanyDetails, LoadOneRowPerRecordUnderTheLabels)
{
    Fundmnt& window = openDetails();
    ASSERT_TRUE(window.isLoaded());
    EXPECT_EQ(window.caption(), "Fundamentals");
    platform::SheetGrid* grid = window.SS1;
    ASSERT_EQ(grid->maxCol(), 35);
    // One grid row per details record; the header's count sets the 35 columns.
    ASSERT_EQ(grid->maxRow(), 3);
    EXPECT_EQ(grid->headingText(20), "Div. Payable");
    EXPECT_EQ(grid->text(1, 1), "QZA");
    EXPECT_EQ(grid->text(1, 2), "QZA HOLDINGS");
    EXPECT_EQ(grid->text(1, 10), "1234567");
    EXPECT_EQ(grid->text(1, 18), "Final");
    EXPECT_EQ(grid->text(1, 26), "15.00");
    EXPECT_EQ(grid->text(1, 28), "15Mar08");
    EXPECT_EQ(grid->text(1, 31), "YES");
    EXPECT_EQ(grid->text(1, 33), "0.0525");
    EXPECT_EQ(grid->text(2, 5), "");
    // The grid keeps its own font; the chart font stays the user's.
    EXPECT_EQ(grid->cellFormat(1, 1).fontName, "Arial");
    EXPECT_EQ(frame::chartDefaults().CFontSize, "8");
    EXPECT_EQ(frame::chartDefaults().CFont, "Arial");
}

TEST_F(CompanyDetails, KeepTheColumnLayoutPerUser)
{
    frame::SaveSetting(QStringLiteral("ASX Details"), QStringLiteral("2000,,0,-5,1500"));
    frame::SaveSetting(QStringLiteral("ASX Columns"), QStringLiteral(" 1, 3, 99,"));
    Fundmnt& window = openDetails();
    platform::SheetGrid* grid = window.SS1;
    // Only the positive widths in "2000,,0,-5,1500" are checked: column 1 gets 2000 and column 5
    // gets 1500.
    EXPECT_EQ(grid->colWidth(1), 2000);
    EXPECT_EQ(grid->colWidth(5), 1500);
    EXPECT_TRUE(grid->colHidden(3));
    // Column 1 is listed in the saved hidden columns but stays visible, and the out-of-range 99 is
    // ignored.
    EXPECT_FALSE(grid->colHidden(1));

    grid->setColHidden(35, true);
    window.unload();
    // Saving writes the hidden set again from the grid: the listed 1 and 99 are dropped, and the
    // newly hidden 35 is added after 3.
    EXPECT_EQ(frame::GetSetting(QStringLiteral("ASX Columns"), QString()), " 3, 35");
    EXPECT_TRUE(frame::GetSetting(QStringLiteral("ASX Details"), QString()).startsWith("2000,"));
}

TEST_F(CompanyDetails, AMissingHeaderClosesTheWindowAtOnce)
{
    QFile::remove(sysDir() + "STKHeader.txt");
    Fundmnt& window = openDetails();
    EXPECT_FALSE(window.isLoaded());
    // The window closes without setting a caller code and without showing any message box.
    EXPECT_EQ(frame::frameState().CallerCode, 0);
    EXPECT_TRUE(dialogLog().empty());
}

TEST_F(CompanyDetails, PricesRatiosAndGicsAreAppendedAndSortedByTheirHeadings)
{
    Fundmnt& window = openDetails();
    window.mnYCP_Click();
    platform::SheetGrid* grid = window.SS1;
    // The command appends four columns after the 35: price, PE ratio, a percentage and the GICS
    // code.
    ASSERT_EQ(grid->maxCol(), 39);
    EXPECT_EQ(grid->headingText(36), "Price $");
    // QZA's last close in QZA.WDT is 2.5.
    EXPECT_EQ(grid->text(1, 36), "2.50");
    // The expected values agree with 2.50 / 0.25 = 10.0 and 0.125 / 2.50 = 5 %, using QZA's
    // columns 14 and 15. QZC's 5 / 0.1 gives 50.0.
    EXPECT_EQ(grid->text(1, 37), "010.0");
    EXPECT_EQ(grid->text(1, 38), "005.0");
    EXPECT_EQ(grid->text(1, 39), "1010");
    EXPECT_EQ(grid->text(2, 36), "");
    EXPECT_EQ(grid->text(3, 37), "050.0");
    EXPECT_EQ(grid->text(3, 39), "2020");
    // The chart state is left holding the close of the last security read, QZC's 5.
    EXPECT_FLOAT_EQ(painter::chartState().LastClose, 5.0f);

    // Sorting by PE highest first puts QZC (50.0) ahead of QZA (10.0).
    grid->onClick(0, 37); // PE ratio, highest first
    EXPECT_EQ(grid->text(1, 1), "QZC");
    grid->onClick(0, 38); // the next click restores code order
    EXPECT_EQ(grid->text(1, 1), "QZA");
    // Sorting by PE and then undoing it leaves the toggle back at zero.
    EXPECT_EQ(window.SortToggle, 0);

    window.mnInGrp_Click();
    EXPECT_EQ(grid->headingText(40), "Ind Class");
    EXPECT_EQ(grid->text(1, 40), "010");
    // QZC's name record has an empty industry class, so its cell stays empty.
    EXPECT_EQ(grid->text(3, 40), "");
}

TEST_F(CompanyDetails, HighlightedRowsBecomeTheScanResultsList)
{
    Fundmnt& window = openDetails();
    // The highlighted rows cover all three securities. Only QZA and QZC have entries in Names.dat,
    // and the test expects two list records, with QZC's at name record 2.
    window.SS1->setSelection(1, 1, 3, 2);
    window.mnScanList_Click();
    const auto list = data::readAllRecords<data::ChartListRecord>(dataDir() + "SubListZ.Dat");
    ASSERT_EQ(list.size(), 2U);
    // Codes are written padded to six characters.
    EXPECT_EQ(list[0].Code, "QZA   ");
    EXPECT_EQ(list[1].NameRecNo, 2);
}

TEST_F(CompanyDetails, HideAndShowColumnsFromTheDisplayMenu)
{
    Fundmnt& window = openDetails();
    window.SelFirstCol = 1;
    window.SelLastCol = 4;
    // Columns 2 to 4 of the selection 1 to 4 are hidden; the code column stays visible.
    choose(window, "mnHdCol");
    EXPECT_FALSE(window.SS1->colHidden(1));
    EXPECT_TRUE(window.SS1->colHidden(2) && window.SS1->colHidden(4));
    choose(window, "mnSeeAll");
    EXPECT_FALSE(window.SS1->colHidden(3));
}

TEST_F(CompanyDetails, AColumnChosenInTheInformationWindowGoesToOtherDetails)
{
    Fundmnt& window = openDetails();
    // The active cell is in column 2, the Description column, of QZA's row.
    window.SS1->setActiveCell(1, 2);
    // Both the answer and the window callback are queued before mnUpName_Click shows them, in the
    // order they appear.
    script().answer(MsgAnswer::OK, QStringLiteral("Click the description"));
    script().window<StockInf>([](StockInf& info) {
        ASSERT_GE(info.ListView1->itemCount(), 2);
        EXPECT_EQ(info.Text1->text(), "QZA");
        script().answer(MsgAnswer::Yes, QStringLiteral("Transfer data in Description column"));
        // Clicking item 2 picks the Description row, and the queued Yes confirms the transfer.
        info.ListView1->onItemClick(2);
    });
    window.mnUpName_Click();
    const auto names = data::readAllRecords<data::NameRecord>(dataDir() + "Names.dat");
    // Each name record's OtherDetails is filled from that security's description, padded to 15
    // characters.
    EXPECT_EQ(names[0].OtherDetails, "QZA HOLDINGS   ");
    EXPECT_EQ(names[1].OtherDetails, "QZC ENERGY     ");
    EXPECT_EQ(frame::frameState().CallerCode, 0);
}

// ---- the security information window -----------------------------------------------------------

TEST_F(CompanyDetails, InformationShowsTheChartsSecurityWithComputedRows)
{
    data::current().NameRec = name("QZA", "010", "1010");
    // Opened from the chart, the window looks up the current name record's code, QZA.
    frame::frameState().CallerCode = StockInfFromChartCode;
    int redrawn = 0;
    chartRedisplayHook() = [&] { ++redrawn; };
    StockInf& info = StockInf::instance();
    info.show();
    QCoreApplication::processEvents();
    platform::ListView* list = info.ListView1;
    // The 35 detail rows plus three computed rows: Last Price, PE Ratio and the percentage.
    ASSERT_EQ(list->itemCount(), 38);
    EXPECT_EQ(list->itemText(2), "Description");
    EXPECT_EQ(list->subItemText(2), "QZA HOLDINGS");
    // In this list, numbers get thousands separators, unlike in the grid.
    EXPECT_EQ(list->subItemText(10), "1,234,567");
    EXPECT_EQ(list->itemText(36), "Last Price");
    EXPECT_EQ(list->subItemText(36), "2.50");
    EXPECT_EQ(list->itemText(37), "PE Ratio");
    EXPECT_EQ(list->subItemText(37), "10.0 ");
    EXPECT_EQ(list->subItemText(38), "5.00 %");
    EXPECT_EQ(info.Label2[0]->text(), "QZA VENTURES");
    // The industry class is followed by its description from IndClass.dat.
    EXPECT_EQ(info.Label2[1]->text(), "010    Mining Alpha");

    // A typed code in lower case is found; the name record of the chart stays as it was.
    info.Text1->setText(QStringLiteral("qzc"));
    info.GetStockDetails();
    EXPECT_EQ(info.Text1->text(), "QZC");
    EXPECT_EQ(list->subItemText(37), "50.0 ");
    EXPECT_EQ(data::current().NameRec.Code, "QZA");

    info.Text1->setText(QStringLiteral("QZZ"));
    info.GetStockDetails();
    ASSERT_EQ(list->itemCount(), 1);
    EXPECT_EQ(list->itemText(1), "NO DATA FOR QZZ");
    EXPECT_EQ(info.Label2[0]->text(), "");

    info.unload();
    // The chart is redrawn once on unload because the window was opened from the chart.
    EXPECT_EQ(redrawn, 1);
    EXPECT_EQ(frame::frameState().CallerCode, 0);
    const QByteArray layout = testutil::readBytes(sysDir() + "LVCols.txt");
    // The column layout is written as four lines in the form that listLayoutText produces.
    EXPECT_EQ(layout.count("\r\n"), 4);
    EXPECT_TRUE(layout.startsWith(' '));
    chartRedisplayHook() = nullptr;
}

TEST_F(CompanyDetails, InformationWithoutAnIndexAddsANoDataRowAtEachLookUp)
{
    // Without Sdix1.inx the look-up finds nothing, so each call appends a no-data row instead of
    // replacing the list.
    QFile::remove(sysDir() + "Sdix1.inx");
    frame::frameState().CallerCode = 0;
    StockInf& info = StockInf::instance();
    info.show();
    info.Text1->setText(QStringLiteral("QZA"));
    info.GetStockDetails();
    info.GetStockDetails();
    EXPECT_EQ(info.ListView1->itemCount(), 2);
}

TEST_F(CompanyDetails, InformationOutsideTheStocksFoldersClosesItself)
{
    // The stocks path is moved away from the data folder where the files were written, so the
    // window unloads while loading.
    frame::folders().AsxStkPath() = root_.path() + "/elsewhere/";
    frame::frameState().CallerCode = StockInfFromChartCode;
    StockInf& info = StockInf::instance();
    info.show();
    QCoreApplication::processEvents();
    EXPECT_FALSE(info.isLoaded());
    EXPECT_EQ(frame::frameState().CallerCode, 0);
}

TEST(ListLayout, ReadsFourNonZeroNumbersAndWritesThemAsStrDoes)
{
    QTemporaryDir dir;
    const QString path = dir.path() + "/LVCols.txt";
    testutil::writeBytes(path, " 4035 \r\n 6000 \r\n 1800 \r\n 2200 \r\n");
    const auto layout = readListLayout(path);
    ASSERT_TRUE(layout);
    EXPECT_EQ((*layout)[0], 4035);
    EXPECT_EQ((*layout)[3], 2200);
    testutil::writeBytes(path, "4035,0,1,2");
    // A comma-separated line with a zero in it is rejected.
    EXPECT_FALSE(readListLayout(path));
    // Each number is written with a leading space and a trailing space and CRLF; 2200.5 comes out
    // as 2200.
    EXPECT_EQ(listLayoutText(4035, 6000, 1800, 2200.5), " 4035 \r\n 6000 \r\n 1800 \r\n 2200 \r\n");
}
