/*
 * Tests for the price-file editor window: where it opens in a file, how each column checks typed
 * cells, and saving with a backup. They also cover deleting and sorting rows, asking about unsaved
 * changes on close, the right-click edit menu and printing the listing. Helpers build dated
 * PriceRecord rows and write them to a file with data::rewriteRecords, then set the current data
 * file and security name and show the singleton DataForm. Each test drives the window through its
 * grid, through menu items looked up by name, and through scripted dialog answers queued before
 * the action that raises them. Results are checked against grid text, file bytes and the quoted
 * strings pulled out of the print log.
 */
#include "editorfixture.h"

#include "frame/settings.h"
#include "platform/ui/printer.h"

#include <QHeaderView>

using namespace editortest;
using data::DataForm;
using data::PriceRecord;

namespace {

// Builds one record dated in January 2024, its day zero-padded to two digits (n = 5 gives
// "20240105"), with fixed open, high and low prices. Volume is 1000 + n, so every row's volume
// differs; row 1 shows " 1001".
PriceRecord day(int n, float close = 1.5f)
{
    PriceRecord r;
    r.TradeDate = QStringLiteral("202401%1").arg(n, 2, 10, QLatin1Char('0'));
    r.Open = 1.25f;
    r.High = 2;
    r.Low = 0.5f;
    r.Close = close;
    r.Volume = 1000 + n;
    return r;
}

// Records for days 1 to count in ascending date order; a count of 0 gives an empty vector.
std::vector<PriceRecord> days(int count)
{
    std::vector<PriceRecord> records;
    for (int i = 1; i <= count; ++i) {
        records.push_back(day(i));
    }
    return records;
}

// Concatenates each record's encoding in order, giving the exact file bytes those records should
// produce, so a save can be checked byte for byte.
QByteArray bytesOf(const std::vector<PriceRecord>& records)
{
    QByteArray bytes;
    for (const PriceRecord& r : records) {
        bytes += r.encode();
    }
    return bytes;
}

class DataFormTest : public EditorTest
{
protected:
    QString pricePath() const { return dataDir() + "QRS.WDT"; }

    // Rewrites the file from the given records before opening it, so every open starts from
    // exactly these bytes.
    DataForm& open(const std::vector<PriceRecord>& records)
    {
        data::rewriteRecords(pricePath(), records);
        return openFile(pricePath());
    }
    // Only sets the current file and a 35-character padded name, which the status bar shows before
    // the path; it writes nothing, so a path with no file behind it can be opened.
    DataForm& openFile(const QString& path)
    {
        data::current().CurDataFile = path;
        data::current().NameRec.Name = QStringLiteral("QUARRYSIDE STONE").leftJustified(35);
        DataForm& w = DataForm::instance();
        w.show();
        return w;
    }
    // Reads the singleton window's grid, whose rows and columns are numbered from 1 as the tests
    // use them.
    QString cell(int row, int col) const { return DataForm::instance().SS1->text(row, col); }
    void run(const char* menuItem) { item(DataForm::instance(), menuItem)->trigger(); }

    // The print dialog answered: all rows (option 0) or the selected ones (1), or closed.
    void printDialog(int option, const QString& copies = QStringLiteral("1"))
    {
        // Queues a handler for the next print dialog that ticks the chosen option, sets the copies
        // text and presses the print button; it has to be queued before nmPrint runs.
        script().window<print::PrintMeru>([option, copies](print::PrintMeru& d) {
            d.Option1[option]->setValue(true);
            d.Text1->setText(copies);
            d.Command1->press();
        });
    }
    QStringList printedTexts() const
    {
        QStringList texts;
        // Matches a print-log line made of "text", three space-free fields and a quoted string,
        // and captures what lies between the quotes.
        static const QRegularExpression text(R"re(^text \S+ \S+ \S+ "(.*)"$)re");
        for (const QString& line : printLog()) {
            const auto m = text.match(line);
            if (m.hasMatch()) {
                texts << m.captured(1);
            }
        }
        return texts;
    }
};

} // namespace

TEST_F(DataFormTest, ALongFileOpensAtItsEndAndAShortOneAtItsStart)
{
    // A 31-record file opens with its last row active, while the 30-record one below opens at row
    // 1.
    DataForm& w = open(days(31));
    EXPECT_EQ(w.SS1->maxRow(), 31);
    EXPECT_EQ(w.SS1->activeRow(), 31);
    EXPECT_EQ(w.SS1->activeCol(), data::PriceColDate);
    EXPECT_EQ(cell(31, data::PriceColDate), "20240131");
    EXPECT_EQ(cell(1, data::PriceColOpen), " 1.25");
    EXPECT_EQ(cell(1, data::PriceColVolume), " 1001");
    EXPECT_EQ(cell(1, data::PriceColRec), " 1");
    EXPECT_EQ(w.SS1->headingText(data::PriceColAdjFactor), "Adj.Factor");
    EXPECT_EQ(w.SS1->colWidth(data::PriceColAdjDesc), 900);
    EXPECT_EQ(w.StatusBar1->simpleText(),
              QStringLiteral("QUARRYSIDE STONE").leftJustified(35) + "      " + pricePath());
    EXPECT_FALSE(w.DataChanged);
    EXPECT_EQ(frame::frameState().CurrentForm, "DataForm");
    w.unload();

    open(days(30));
    EXPECT_EQ(w.SS1->activeRow(), 1);
    EXPECT_EQ(w.SS1->activeCol(), data::PriceColDate);
    w.unload();

    // With a single record the progress bar still runs from 1 to 2.
    open(days(1));
    EXPECT_EQ(w.ProgressBar1->min(), 1);
    EXPECT_EQ(w.ProgressBar1->max(), 2);
}

TEST_F(DataFormTest, OpenedAtItsLastRecordTheGridShowsWholeRows)
{
    // The window fills the frame's inner area, whose height on a small and a large screen
    // rarely holds a whole number of rows; a frame a pixel or half a row higher or lower too.
    for (const int innerPixels : {600, 601, 609, 853, 862}) {
        // The inner height is kept in twips, so the pixel count is converted before the window is
        // sized.
        frame::frameState().MainInnerHeight = float(innerPixels * platform::twipsPerPixelY());
        for (const int count : {31, 45, 400}) {
            SCOPED_TRACE(testing::Message()
                         << count << " records, frame " << innerPixels << " px high");
            DataForm& w = open(days(count));
            // Lets the pending layout and scrolling settle before any geometry is read.
            platform::doEvents();
            platform::SheetGrid& grid = *w.SS1;
            const int top = grid.rowAt(0);
            ASSERT_GE(top, 0);
            // The top shown row's top is at or below the headings' bottom edge.
            const int rowTop =
                grid.viewport()->mapTo(&grid, QPoint(0, grid.rowViewportPosition(top))).y();
            EXPECT_GE(rowTop, grid.horizontalHeader()->geometry().bottom() + 1);
            // And the last record, whose date cell is chosen, shows whole at the bottom.
            const QRect last =
                grid.visualRect(grid.model()->index(count - 1, data::PriceColDate - 1));
            EXPECT_LE(last.bottom(), grid.viewport()->height() - 1);
            w.unload();
        }
    }
}

TEST_F(DataFormTest, AMissingOrEmptyFileIsReportedAndAnEmptyOneStaysEmpty)
{
    // The queued answer carries the expected message text: the missing file is reported under the
    // "Data File" title.
    script().answer(MsgAnswer::OK, dataDir() + "NONE.WDT NOT FOUND");
    DataForm& w = openFile(dataDir() + "NONE.WDT");
    EXPECT_EQ(dialogLog().back().title, "Data File");
    w.unload();

    script().answer(MsgAnswer::OK, "No data on file for " + pricePath());
    // An empty file is reported too, yet the grid keeps one row and a save writes zero bytes.
    open({});
    EXPECT_EQ(w.SS1->maxRow(), 1);
    EXPECT_TRUE(w.SaveData());
    EXPECT_EQ(QFileInfo(pricePath()).size(), 0);
}

TEST_F(DataFormTest, TypedCellsAreCheckedByColumn)
{
    DataForm& w = open(days(3));
    script().answer(MsgAnswer::OK, "Data must be numeric");
    // Letters in the Close column are refused with a message and the cell goes back to " 1.5", but
    // DataChanged is set anyway.
    typeInto(w.SS1, 2, data::PriceColClose, "abc");
    EXPECT_EQ(cell(2, data::PriceColClose), " 1.5");
    EXPECT_TRUE(w.DataChanged);
    EXPECT_EQ(dialogLog().back().title, "Data");
    // Both the record-number and adjustment-factor columns refuse typing, each with the same
    // queued message.
    for (int col : {data::PriceColRec, data::PriceColAdjFactor}) {
        script().answer(MsgAnswer::OK, "Cannot edit this column");
        typeInto(w.SS1, 2, col, "9");
    }
    EXPECT_EQ(cell(2, data::PriceColAdjFactor), " 0");
    // Date and Volume cells keep the text as typed, with no check at entry.
    typeInto(w.SS1, 2, data::PriceColDate, "not a date");
    EXPECT_EQ(cell(2, data::PriceColDate), "not a date");
    typeInto(w.SS1, 2, data::PriceColVolume, "12.5");
    EXPECT_EQ(cell(2, data::PriceColVolume), "12.5");
}

TEST_F(DataFormTest, ASaveKeepsABackupAndWritesUntouchedValuesExactly)
{
    std::vector<PriceRecord> records = days(3);
    // These values carry more digits than a cell shows, so the save has to keep untouched fields
    // from the records rather than from the cell text.
    records[0].Close = 1.2345678f; // more digits than a cell shows
    records[1].AdjFactor = 0.8333333f;
    records[1].AdjDesc = QStringLiteral("BONUS 1:4");
    records[2].UpdateFlag = QStringLiteral("I");
    DataForm& w = open(records);
    const QByteArray before = testutil::readBytes(pricePath());
    typeInto(w.SS1, 3, data::PriceColVolume, "13.5");
    typeInto(w.SS1, 3, data::PriceColDate, "");
    // The save first copies the old bytes to Temp.WRK, then writes Volume 13.5 as 14 and the
    // emptied date as an empty string.
    run("nmSave");

    EXPECT_EQ(testutil::readBytes(dataDir() + "Temp.WRK"), before);
    std::vector<PriceRecord> expected = records;
    expected[2].Volume = 14;
    expected[2].TradeDate = QString();
    EXPECT_EQ(testutil::readBytes(pricePath()), bytesOf(expected));
    EXPECT_FALSE(w.DataChanged);
    EXPECT_FALSE(frame::TaskBox::instance().isLoaded());
}

TEST_F(DataFormTest, DeletingRowsNumbersTheRestAgain)
{
    DataForm& w = open(days(10));
    // Selects rows 1 to 3, so after the delete seven rows remain, renumbered from 1, and day 4 is
    // first.
    w.SS1->setSelection(1, 2, 3, 4);
    script().answer(MsgAnswer::OK, "Delete items  1 to  3 ?");
    run("nmDelete");
    EXPECT_EQ(w.SS1->maxRow(), 7);
    EXPECT_EQ(cell(1, data::PriceColDate), "20240104");
    EXPECT_EQ(cell(7, data::PriceColRec), " 7");
    EXPECT_TRUE(w.DataChanged);
    w.SaveData();
    const std::vector<PriceRecord> all = days(10);
    EXPECT_EQ(testutil::readBytes(pricePath()),
              bytesOf(std::vector<PriceRecord>(all.begin() + 3, all.end())));

    w.SS1->setSelection(2, 2, 2, 2);
    // Cancel leaves the row in place, so the count stays at 7.
    script().answer(MsgAnswer::Cancel, "Delete row  2 ?");
    run("nmDelete");
    EXPECT_EQ(w.SS1->maxRow(), 7);
}

TEST_F(DataFormTest, SortingOrdersTheGridByDateAndTheFileChangesOnlyWhenSaved)
{
    std::vector<PriceRecord> records = {day(5, 5), day(2, 2), day(9, 9)};
    // A close price just above 9 checks that sorting and saving keep the exact value.
    records[2].Close = 9.0000001f;
    DataForm& w = open(records);
    const QByteArray before = testutil::readBytes(pricePath());
    run("nmSort");
    EXPECT_EQ(cell(1, data::PriceColDate), "20240102");
    EXPECT_EQ(cell(3, data::PriceColDate), "20240109");
    EXPECT_EQ(cell(3, data::PriceColRec), " 3");
    EXPECT_TRUE(w.DataChanged);
    EXPECT_EQ(testutil::readBytes(pricePath()), before);
    // Sorting writes the reordered records to Temp.Wk1 and leaves no Temp.Wk2; the data file
    // changes only when saved.
    EXPECT_FALSE(QFile::exists(dataDir() + "Temp.Wk2"));
    EXPECT_EQ(testutil::readBytes(dataDir() + "Temp.Wk1"),
              bytesOf({records[1], records[0], records[2]}));

    // Closing without saving leaves the file and shows the code selection again.
    script().answer(MsgAnswer::No, "Data File has changed\nSAVE " + pricePath() + "?");
    run("nmClose");
    EXPECT_FALSE(w.isLoaded());
    EXPECT_EQ(testutil::readBytes(pricePath()), before);
    EXPECT_TRUE(data::EnterCode::instance().isLoaded());
    // Closing stores the nine column widths under the "Data_Form" setting.
    EXPECT_EQ(frame::GetSetting("Data_Form", QString()), "900,900,900,900,900,900,900,900,900");

    // Yes saves the sorted rows, the long close included exactly.
    writeNames({security("QRS")});
    open(records);
    run("nmSort");
    script().answer(MsgAnswer::Yes, "Data File has changed");
    EXPECT_TRUE(w.unload());
    EXPECT_EQ(testutil::readBytes(pricePath()), bytesOf({records[1], records[0], records[2]}));
}

TEST_F(DataFormTest, ASaveThatFailsKeepsTheWindowAndItsChanges)
{
    DataForm& w = open(days(2));
    typeInto(w.SS1, 1, data::PriceColClose, "3");
    // With the file removed the backup cannot be taken, so the save fails, the error is shown, and
    // unload returns false with the window and its edits kept.
    QFile::remove(pricePath()); // the backup cannot be taken
    script().answer(MsgAnswer::Yes, "Data File has changed");
    script().answer(MsgAnswer::OK, "53 Cannot continue");
    EXPECT_FALSE(w.unload());
    EXPECT_TRUE(w.isLoaded());
    EXPECT_EQ(cell(1, data::PriceColClose), "3");
    EXPECT_FALSE(QFile::exists(pricePath()));
}

TEST_F(DataFormTest, ARightClickOnAPriceOffersTheEditMenuForTheDataModification)
{
    int shown = 0;
    // The hook stands in for the data-modification window and checks that the range passed to it
    // covers row 4 only.
    data::dataModificationHook() = [&shown] {
        ++shown;
        EXPECT_EQ(data::dataGridRange().GridRowFrom, 4);
        EXPECT_EQ(data::dataGridRange().GridRowTo, 4);
    };
    DataForm& w = open(days(6));
    // Scripts the popup to choose nmAdjVol from the nmEdit menu.
    script().choosePopupItem("nmAdjVol", "nmEdit");
    w.SS1->onRClick(4, data::PriceColHigh);
    EXPECT_EQ(shown, 1);
    // NoteRec holds the clicked column, the Sort item is hidden, and the data counts as changed.
    EXPECT_EQ(data::dataGridRange().NoteRec, data::PriceColHigh);
    EXPECT_FALSE(item(w, "nmSort")->isVisible());
    EXPECT_TRUE(w.DataChanged);

    // A right click elsewhere only selects the cell.
    w.SS1->onRClick(2, data::PriceColDate);
    EXPECT_EQ(w.SS1->activeRow(), 2);
}

TEST_F(DataFormTest, PrintingListsTheRowsTheDialogChose)
{
    DataForm& w = open(days(12));
    // Orientation starts at 0; printing the listing leaves it at 1.
    frame::pageLayout().Orient = 0;
    w.SS1->setSelection(5, 2, 9, 2);
    // "Print All" chosen in the dialog prints every row.
    printDialog(0);
    platform::script().answer(platform::MsgAnswer::OK, platform::PrintedToFileText);
    run("nmPrint");
    QStringList texts = printedTexts();
    ASSERT_FALSE(texts.isEmpty());
    EXPECT_EQ(texts[0], pricePath() + "   05-Jul-24");
    EXPECT_EQ(texts[1], "Page   1");
    EXPECT_EQ(texts.mid(2, 9), (QStringList{"Item", "Date", "Open", "High", "Low", "Close",
                                            "Volume", "Adj.Factor", "Adj.Desc."}));
    EXPECT_EQ(texts.count("20240101"), 1);
    EXPECT_EQ(texts.count("20240112"), 1);
    EXPECT_EQ(texts.last(), "MERU Investor Software");
    EXPECT_EQ(frame::pageLayout().Orient, 1);
    // After an all-rows print the print range is reset to 0.
    EXPECT_EQ(w.PrintFrom, 0);
    EXPECT_EQ(w.PrintTo, 0);

    // The selected rows only, two copies as two documents.
    QFile::remove(root_.path() + "/out/print.log");
    w.SS1->setSelection(5, 2, 9, 2);
    // Option 1 with copies "2" prints rows 5 to 9 twice, as two documents each ending with "end".
    printDialog(1, "2");
    platform::script().answer(platform::MsgAnswer::OK, platform::PrintedToFilesText);
    run("nmPrint");
    texts = printedTexts();
    EXPECT_EQ(texts.count("20240105"), 2);
    EXPECT_EQ(texts.count("20240109"), 2);
    EXPECT_EQ(texts.count("20240104") + texts.count("20240110"), 0);
    EXPECT_EQ(printLog().count("end"), 2);

    // A cancelled print prints nothing, and does not stop the next one.
    QFile::remove(root_.path() + "/out/print.log");
    // Command2 closes the dialog without printing anything.
    script().window<print::PrintMeru>([](print::PrintMeru& d) { d.Command2->press(); });
    run("nmPrint");
    EXPECT_TRUE(printLog().isEmpty());
    printDialog(0);
    platform::script().answer(platform::MsgAnswer::OK, platform::PrintedToFileText);
    run("nmPrint");
    EXPECT_EQ(printLog().count("end"), 1);
}

TEST_F(DataFormTest, ALongListingRepeatsItsHeadingOnEveryPage)
{
    open(days(28));
    DataForm& w = DataForm::instance();
    // Grows the grid directly to 150 rows, bypassing the file, so the listing runs over several
    // pages.
    for (int r = 29; r <= 150; ++r) {
        w.SS1->setMaxRow(r);
        w.SS1->setText(r, data::PriceColDate, QStringLiteral("D%1").arg(r));
    }
    w.SS1->setSelection(1, 1, 1, 1);
    printDialog(0);
    platform::script().answer(platform::MsgAnswer::OK, platform::PrintedToFileText);
    run("nmPrint");
    const QStringList texts = printedTexts();
    EXPECT_GE(texts.count("Item"), 2);
    // Each page carries exactly one "Page" line and one heading row.
    EXPECT_EQ(texts.filter(QRegularExpression("^Page   ")).size(), texts.count("Item"));
    EXPECT_EQ(texts.last(), "MERU Investor Software");
    // The last row (its date cell, then seven more cells) right before the closing line.
    EXPECT_EQ(texts[texts.size() - 9], "D150");
}

TEST_F(DataFormTest, WithoutAChartFontThePrintAsksForOne)
{
    DataForm& w = open(days(2));
    // With no chart font set, the print opens the font dialog first.
    frame::chartDefaults().CFont = QString();
    w.SS1->setSelection(1, 1, 1, 1);
    printDialog(0);
    script().window<platform::FontDialog>([](platform::FontDialog& d) {
        ASSERT_GT(d.List1->listCount(), 0);
        d.List1->setListIndex(0);
        d.List2->setListIndex(4); // 9 points: the sizes run from 5 to 12
        d.Command1->press();
    });
    platform::script().answer(platform::MsgAnswer::OK, platform::PrintedToFileText);
    run("nmPrint");
    const frame::ChartDefaults& fonts = frame::chartDefaults();
    EXPECT_FALSE(fonts.CFont.isEmpty());
    EXPECT_EQ(fonts.CFontSize, "9");
    // The chosen font and size are kept in the chart defaults and written to the ini file under
    // "Chart Fonts".
    EXPECT_EQ(frame::ReadIni("Chart Fonts", "CFont"), fonts.CFont);
    EXPECT_EQ(frame::ReadIni("Chart Fonts", "CFontSize"), "9");
    EXPECT_EQ(printLog().count("end"), 1);
}
