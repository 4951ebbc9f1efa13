/*
 * Runs the price data window: a grid that shows every record of the current price file, edited
 * cell by cell, with menus to delete rows, sort by date, adjust data, print and save. ShowData
 * reads the file into the grid and keeps, beside each row, the record and cells it was loaded with
 * in loaded_; gridRows hands the grid's text together with those originals to priceRecordsFromRows
 * whenever the grid is written back. Sorting and saving both rebuild records from the grid, and
 * saving takes a backup copy first. DataChanged, set by edits and by each menu that alters rows,
 * drives the save question on closing, and a failed save turns that close into a refused one.
 */
#include "dataeditors/dataform.h"

#include "data/backupcopy.h"
#include "data/current.h"
#include "data/records.h"
#include "dataeditors/entercode.h"
#include "dataeditors/gridwindows.h"
#include "dataeditors/pricelisting.h"
#include "frame/folders.h"
#include "frame/framestate.h"
#include "frame/globals.h"
#include "frame/helpers.h"
#include "frame/mainmenus.h"
#include "frame/recsav.h"
#include "frame/runstate.h"
#include "frame/settings.h"
#include "frame/taskbox.h"
#include "frame/taskcancel.h"
#include "platform/dates.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/fontdialog.h"
#include "platform/ui/menus.h"
#include "platform/ui/printer.h"
#include "platform/ui/runtime.h"
#include "platform/ui/sendkeys.h"
#include "platform/values.h"
#include "print/chtpage.h"
#include "print/f1size.h"
#include "print/printmeru.h"
#include "print/printsettings.h"

#include <QAction>
#include <QFileInfo>

#include <algorithm>

namespace data {

using namespace platform;

namespace {

const QString DataTitle = QStringLiteral("Data File");
const QString WidthsValue = QStringLiteral("Data_Form");
constexpr int DefaultWidth = 900;
constexpr int GreyFill = 192 + 256 * 192 + 65536 * 192;
// The height kept free below the grid for the status bar; layOut takes it off the inner height.
constexpr int StatusHeight = 300;

const std::vector<MenuEntry>& dataFormMenus()
{
    // Each entry gives an item's name, its parent's name (empty for a top menu) and its caption;
    // addMenuTree builds the menus from this list, and runMenu maps the same names to handlers.
    static const std::vector<MenuEntry> menus = {
        {"nmFile", -1, "", MenuKind::Top, "&File", "", 0, false, false},
        {"nmSave", -1, "nmFile", MenuKind::Item, "&Save ", "", 0, false, false},
        {"nmSep1", -1, "nmFile", MenuKind::Separator, "-", "", 0, false, false},
        {"nmPage", -1, "nmFile", MenuKind::Item, "Pa&ge Setup", "", 0, false, false},
        {"nmPrint", -1, "nmFile", MenuKind::Item, "&Print", "", 0, false, false},
        {"nmSep2", -1, "nmFile", MenuKind::Separator, "-", "", 0, false, false},
        {"nmClose", -1, "nmFile", MenuKind::Item, "&Close", "", 0, false, false},
        {"nmEdit", -1, "", MenuKind::Top, "&Edit", "", 0, false, false},
        {"nmDelete", -1, "nmEdit", MenuKind::Item, "&Delete Rows", "", 0, false, false},
        {"nmSep3", -1, "nmEdit", MenuKind::Separator, "-", "", 0, false, false},
        {"nmSort", -1, "nmEdit", MenuKind::Item, "S&ort List", "", 0, false, false},
        {"nmSep4", -1, "nmEdit", MenuKind::Separator, "-", "", 0, false, false},
        {"nmAdjVol", -1, "nmEdit", MenuKind::Item, "&Adjust Data", "", 0, false, false},
        {"dmDisp", -1, "", MenuKind::TopItem, "&Display", "", 0, false, false},
    };
    return menus;
}

// A price file name that names a file of the data folder: the code before ".WDT" could not
// lead anywhere else.
bool isSafePriceFile(const QString& path)
{
    // An empty path is refused before its base name is looked at.
    return !path.isEmpty() && isSafeFileStem(QFileInfo(path).completeBaseName());
}

frame::TaskBox& openTaskBox(const QString& caption, const QString& text, int max)
{
    frame::TaskBox& box = frame::TaskBox::instance();
    box.load();
    if (!caption.isEmpty()) {
        box.setCaption(caption);
    }
    box.Label1->setText(text);
    box.ProgressBar1->setMin(1);
    // The bar runs from 1 to at least 2, so a max of 0 or 1 still gives a range; 100 gives 1 to
    // 100.
    box.ProgressBar1->setMax(std::max(2, max));
    box.ProgressBar1->setValue(1);
    box.ProgressBar1->setVisible(true);
    box.show();
    box.Label1->refresh();
    return box;
}

void setBoxProgress(frame::TaskBox& box, int value)
{
    ProgressBar* bar = box.ProgressBar1;
    // A value outside the bar's range is clamped: 0 on a 1 to 100 bar shows as 1.
    bar->setValue(std::clamp(value, bar->min(), bar->max()));
}

} // namespace

DataGridRange& dataGridRange()
{
    // One range is shared by the grid's right click (the column), the adjust command (the rows)
    // and whatever dataModificationHook runs.
    static DataGridRange range;
    return range;
}

std::function<void()>& dataModificationHook()
{
    // Empty unless set elsewhere; nmAdjVol_Click calls it only when it is set.
    static std::function<void()> hook;
    return hook;
}

DataForm::DataForm() : Form(QStringLiteral("DataForm"), Kind::MdiChild) {}

DataForm& DataForm::instance()
{
    return formInstance<DataForm>();
}

void DataForm::build()
{
    setCaption(DataTitle);
    move(0, 0, 9000, 6000);
    QWidget* w = widget();
    SS1 = new SheetGrid(w, QStringLiteral("SS1"));
    SS1->place(0, 0, 9000, 5400);
    ProgressBar1 = new ProgressBar(w, QStringLiteral("ProgressBar1"));
    ProgressBar1->place(6000, 30, 2400, 225);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setVisible(false);
    StatusBar1 = new StatusBar(w, QStringLiteral("StatusBar1"));
    StatusBar1->setSimple(true);

    addMenuTree(*this, dataFormMenus(), [this](const QString& item) { runMenu(item); });

    SS1->onClick = [this](int row, int col) { SS1_Click(row, col); };
    SS1->onRClick = [this](int row, int col) { SS1_RClick(row, col); };
    SS1->onKeyPress = [this](int& key) { SS1_KeyPress(key); };
    SS1->onEndEdit = [this](QString& text, bool& cancel) { SS1_EndEdit(text, cancel); };
}

void DataForm::runMenu(const QString& item)
{
    static const std::map<QString, void (DataForm::*)()> handlers = {
        {QStringLiteral("nmSave"), &DataForm::nmSave_Click},
        {QStringLiteral("nmPage"), &DataForm::nmPage_Click},
        {QStringLiteral("nmPrint"), &DataForm::nmPrint_Click},
        {QStringLiteral("nmClose"), &DataForm::nmClose_Click},
        {QStringLiteral("nmDelete"), &DataForm::nmDelete_Click},
        {QStringLiteral("nmSort"), &DataForm::nmSort_Click},
        {QStringLiteral("nmAdjVol"), &DataForm::nmAdjVol_Click},
        {QStringLiteral("dmDisp"), &DataForm::dmDisp_Click},
    };
    const auto it = handlers.find(item);
    if (it != handlers.end()) {
        // Each handler runs inside runCommand with the window's title; a name missing from the
        // table does nothing.
        runCommand(DataTitle, [this, it] { (this->*(it->second))(); });
    }
}

void DataForm::Form_Load()
{
    DataChanged = false;
    frame::frameState().CurrentForm = QStringLiteral("DataForm");
    EnterCode& codes = EnterCode::instance();
    // The status bar takes the name from the code entry window's label while that window is
    // loaded, and otherwise from the current name record.
    const QString name =
        codes.isLoaded() && codes.Label4 ? codes.Label4->text() : current().NameRec.Name;
    StatusBar1->setSimpleText(name + QStringLiteral("      ") + Trim(current().CurDataFile));
    StatusBar1->repaint();
    FitToFrame();

    SS1->setMaxCol(PriceColumnCount);
    SS1->setMaxRow(1);
    // Until ShowData fills the grid there is one empty row with one empty loaded entry, so loaded_
    // holds one entry for each grid row.
    loaded_.assign(1, Loaded{});
    if (!storedColumnWidths(WidthsValue).isEmpty()) {
        // Stored widths are applied through a predicate that passes only nonzero widths; with none
        // stored, every column gets the default width.
        restoreColumnWidths(*SS1, WidthsValue, PriceColumnCount,
                            [](double width) { return width != 0; });
    } else {
        SS1->setColWidth(1, PriceColumnCount, DefaultWidth);
    }
    const auto& headings = priceColumnHeadings();
    for (int col = 1; col <= PriceColumnCount; ++col) {
        SS1->setHeadingText(col, headings[std::size_t(col - 1)]);
    }
    const frame::ChartDefaults& fonts = frame::chartDefaults();
    SS1->setDefaultFont(fonts.CFont, chartFontSize());
    SS1->setZoom(print::gridZoomPercent());

    // The grid's own bar shows the fill and is hidden again once ShowData returns, whichever way
    // it returns.
    ProgressBar1->setVisible(true);
    ShowData();
    ProgressBar1->setVisible(false);
    setScreenMousePointer(PointerDefault);

    // Printing starts from the printer's own orientation; no printer leaves it as it was.
    if (printer().available()) {
        try {
            frame::pageLayout().Orient = printer().orientation();
        } catch (const RuntimeError&) {
        }
    }
}

void DataForm::FitToFrame()
{
    fitToFrameInner(*this);
    layOut();
}

void DataForm::Form_Resize()
{
    layOut();
}

void DataForm::layOut()
{
    // Resize can come before build has made the grid; nothing is laid out then.
    if (!SS1) {
        return;
    }
    // The bar's left edge is kept 2500 units from the right edge, and the grid fills the area
    // above the status bar; both sizes are clamped at 0 for a very small window.
    const double innerWidth = scaleWidth();
    const double innerHeight = scaleHeight();
    ProgressBar1->setUnitsLeft(std::max(0.0, innerWidth - 2500));
    SS1->place(0, 0, innerWidth, std::max(0.0, innerHeight - StatusHeight));
}

// ---- the rows ------------------------------------------------------------------------------

std::vector<PriceRow> DataForm::gridRows() const
{
    std::vector<PriceRow> rows;
    const int count = SS1->maxRow();
    rows.reserve(std::size_t(count));
    // Grid rows count from 1 and loaded_ from 0, so row r pairs with loaded_[r-1]; a row beyond
    // loaded_ keeps PriceRow's defaults.
    for (int r = 1; r <= count; ++r) {
        PriceRow row;
        for (int col = 1; col <= PriceColumnCount; ++col) {
            row.cells[col] = SS1->text(r, col);
        }
        if (std::size_t(r - 1) < loaded_.size()) {
            row.loaded = loaded_[std::size_t(r - 1)].record;
            row.shown = loaded_[std::size_t(r - 1)].shown;
        }
        rows.push_back(row);
    }
    return rows;
}

void DataForm::fillRows(const std::vector<PriceRecord>& records)
{
    const int count = int(records.size());
    // The old values are cleared over the old row count before that count changes, so nothing from
    // a longer earlier fill is left.
    SS1->clearRange(1, 1, SS1->maxRow(), PriceColumnCount, SheetGrid::Clear::Values);
    // At least one row is kept even with no records, and loaded_ is sized to match.
    SS1->setMaxRow(std::max(1, count));
    loaded_.assign(std::size_t(std::max(1, count)), Loaded{});
    // Rows are filled from the last to the first, and every tenth row sets the bar to how many
    // rows are done: with 250 records, row 240 sets it to 10.
    for (int r = count; r >= 1; --r) {
        const PriceRecord& record = records[std::size_t(r - 1)];
        const PriceCells cells = priceCells(record, r);
        for (int col = PriceColumnCount; col >= 1; --col) {
            SS1->setText(r, col, cells[col]);
        }
        // Each row keeps the record and cells it was shown with, which gridRows hands back beside
        // the edited text.
        loaded_[std::size_t(r - 1)] = Loaded{record, cells};
        if (r % 10 == 0) {
            ProgressBar1->setValue(std::clamp(count - r, ProgressBar1->min(), ProgressBar1->max()));
        }
    }
}

void DataForm::formatRows()
{
    const int rows = SS1->maxRow();
    const frame::ChartDefaults& fonts = frame::chartDefaults();
    const double size = chartFontSize();
    // Each setSelection picks a block and the calls after it format that block: the whole grid's
    // font, then the record column's fill and borders, then three alignment blocks.
    SS1->setSelection(1, 1, rows, PriceColumnCount);
    SS1->setSelectionFont(fonts.CFont, size, false, false, false, false, 0);
    SS1->setSelection(1, PriceColRec, rows, PriceColRec);
    SS1->setSelectionFill(GreyFill);
    SS1->setSelectionBorders(true);
    SS1->setSelection(1, PriceColRec, rows, PriceColClose);
    SS1->setSelectionAlignment(3, false, 3);
    SS1->setSelection(1, PriceColAdjDesc, rows, PriceColAdjDesc);
    SS1->setSelectionAlignment(2, false, 3);
    SS1->setSelection(1, PriceColVolume, rows, PriceColAdjFactor);
    SS1->setSelectionAlignment(4, false, 3);
}

void DataForm::ShowData()
{
    setScreenMousePointer(PointerHourglass);
    CurrentRecords& cur = current();
    // A name that fails isSafePriceFile is reported as not found, just as a missing file is, and
    // the grid stays as it was.
    if (!isSafePriceFile(cur.CurDataFile) || !frame::FileExists(cur.CurDataFile)) {
        msgBox(cur.CurDataFile + QStringLiteral(" NOT FOUND"), MsgButtons::OK, DataTitle);
        setScreenMousePointer(PointerDefault);
        return;
    }
    std::vector<PriceRecord> records;
    try {
        // The file is opened read-only and read whole; a read error is shown with its description,
        // and the grid stays as it was.
        records = PriceFile::open(cur.CurDataFile, RecordFile::ReadOnly).readAll();
    } catch (const RuntimeError& e) {
        setScreenMousePointer(PointerDefault);
        msgBox(e.description(), MsgButtons::OK, DataTitle);
        return;
    }
    // The count is stored before the empty check, so an empty file also sets it, to zero.
    cur.PriceRecCount = qint32(records.size());
    if (records.empty()) {
        msgBox(QStringLiteral("No data on file for ") + cur.CurDataFile, MsgButtons::OK, DataTitle);
        setScreenMousePointer(PointerDefault);
        return;
    }
    ProgressBar1->setMin(1);
    // The bar's range follows the record count, with a max of at least 2; fillRows clamps its
    // values into it.
    ProgressBar1->setMax(std::max(2, cur.PriceRecCount));
    {
        // The grid lays the rows out once they are all in and formatted.
        const GridFill fill(SS1);
        fillRows(records);
        formatRows();
    }
    const int count = cur.PriceRecCount;
    // For more than 30 rows the view is scrolled so that row count-19 is at the top and the last
    // row's date cell becomes active; with 100 records row 81 is at the top. The scroll is made
    // both before and after the cell is set.
    if (count > 30) {
        SS1->scrollTo(SS1->model()->index(count - 19, 0), QAbstractItemView::PositionAtTop);
        SS1->setSelection(count, PriceColDate, count, PriceColDate);
        SS1->setActiveRow(count);
        SS1->setActiveCol(PriceColDate);
        SS1->scrollTo(SS1->model()->index(count - 19, 0), QAbstractItemView::PositionAtTop);
    } else {
        SS1->setActiveCell(1, PriceColDate);
    }
    setScreenMousePointer(PointerDefault);
}

// ---- grid events ---------------------------------------------------------------------------

void DataForm::SS1_Click(int row, int col)
{
    CurRow = row;
    CurCol = col;
    // A click on the heading row sends a Down key and then an Up key.
    if (row == 0) {
        sendKeys(QStringLiteral("{DOWN}{UP}"));
    }
}

void DataForm::SS1_KeyPress(int& keyAscii)
{
    // Only Enter (13) is handled; every other key passes on unchanged.
    if (keyAscii != 13) {
        return;
    }
    CurRow = SS1->activeRow();
    CurCol = SS1->activeCol();
    // Enter starts editing in every column but the record number and the adjust factor; setting
    // the key to 0 keeps the grid from handling it as well.
    if (CurCol != PriceColRec && CurCol != PriceColAdjFactor) {
        SS1->startEdit(false);
        keyAscii = 0;
    }
}

void DataForm::SS1_EndEdit(QString& text, bool& cancel)
{
    const int col = SS1->activeCol();
    if (col == PriceColRec || col == PriceColAdjFactor) {
        msgBox(QStringLiteral("Cannot edit this column"), MsgButtons::OK, QStringLiteral("Data"));
        cancel = true;
    } else if (col >= PriceColOpen && col <= PriceColVolume && !IsNumeric(text)) {
        msgBox(QStringLiteral("Data must be numeric"), MsgButtons::OK, QStringLiteral("Data"));
        cancel = true;
    }
    // DataChanged is set at every end of editing, whether the edit was cancelled or not.
    DataChanged = true;
}

void DataForm::SS1_RClick(int row, int col)
{
    if (row == 0 || col == 0) {
        return;
    }
    SS1->setSelection(row, col, row, col);
    SS1->setActiveCell(row, col);
    // The edit menu pops up only over the columns from open to volume, with the column noted in
    // the shared range for the adjust command.
    if (col >= PriceColOpen && col <= PriceColVolume) {
        dataGridRange().NoteRec = qint16(col);
        // Sorting is not offered again while the window stays open.
        findMenu(*this, QStringLiteral("nmSort"))->setVisible(false);
        popupMenu(findMenu(*this, QStringLiteral("nmEdit")));
    }
}

// ---- edit menu -----------------------------------------------------------------------------

void DataForm::RenumberRows()
{
    const GridFill fill(SS1);
    for (int r = 1; r <= SS1->maxRow(); ++r) {
        SS1->setText(r, PriceColRec, Str(r));
    }
}

void DataForm::nmDelete_Click()
{
    const int count = SS1->maxRow();
    int r1 = 0;
    int r2 = 0;
    if (!confirmRowDeletion(*SS1, false, r1, r2)) {
        return;
    }
    SS1->deleteRows(r1, r2);
    // loaded_ loses the same rows as the grid, r1 to r2 inclusive: deleting rows 3 to 5 erases
    // entries 2 to 4.
    loaded_.erase(loaded_.begin() + (r1 - 1), loaded_.begin() + r2);
    DataChanged = true;
    // With 10 rows and rows 3 to 5 deleted, 7 are left; deleting every row leaves one empty row
    // and one empty loaded entry.
    const int left = count - (r2 - r1 + 1);
    SS1->setMaxRow(std::max(1, left));
    if (left < 1) {
        loaded_.assign(1, Loaded{});
    }
    doEvents();
    setScreenMousePointer(PointerDefault);
    // Record numbers are rewritten from 1 to n, so they follow the grid order again after the gap.
    RenumberRows();
}

void DataForm::nmSort_Click()
{
    // Sorting works through files: the grid is written to the first scratch file, sorted into the
    // second, copied back, and the grid is refilled from the result, so edits in the grid are
    // kept.
    WriteGridToTemp();
    SortDataFile();
    DataChanged = true;
}

void DataForm::WriteGridToTemp()
{
    const QString scratch = frame::folders().ChtDataPath + ScratchFileName1;
    const std::vector<PriceRecord> records = priceRecordsFromRows(gridRows());
    // The record count follows the records rebuilt from the grid, before they are written.
    current().PriceRecCount = qint32(records.size());
    rewriteRecords(scratch, records);
}

void DataForm::SortDataFile()
{
    const QString folder = frame::folders().ChtDataPath;
    const QString first = folder + ScratchFileName1;
    const QString second = folder + ScratchFileName2;
    frame::TaskBox& box =
        openTaskBox(QString(), QStringLiteral("NOW SORTING DATA FILE  -  WAIT"), 100);
    setBoxProgress(box, 20);
    const std::vector<PriceRecord> records = readAllRecords<PriceRecord>(first);
    setBoxProgress(box, 40);
    // The second scratch file holds the sorted records only until they are copied over the first
    // and it is deleted.
    const std::vector<PriceRecord> sorted = sortedByDate(records);
    rewriteRecords(second, sorted);
    setBoxProgress(box, 60);
    fileCopy(second, first);
    kill(second);
    // The grid is refilled from what was written back, and the record count follows that.
    const std::vector<PriceRecord> reread = readAllRecords<PriceRecord>(first);
    current().PriceRecCount = qint32(reread.size());
    setBoxProgress(box, 80);
    ProgressBar1->setMin(1);
    ProgressBar1->setMax(std::max(2, int(reread.size())));
    {
        const GridFill fill(SS1);
        fillRows(reread);
        formatRows();
    }
    SS1->setActiveCell(1, PriceColDate);
    box.unload();
    DataChanged = true;
    setScreenMousePointer(PointerDefault);
}

void DataForm::nmAdjVol_Click()
{
    DataGridRange& range = dataGridRange();
    range.GridRowFrom = 0;
    range.GridRowTo = 0;
    // Both ends are first zeroed, then set from the selection clamped into qint16's range; an end
    // row of -1 is kept as -1.
    range.GridRowFrom = qint16(std::clamp(SS1->selStartRow(), 0, 32767));
    range.GridRowTo = qint16(std::clamp(SS1->selEndRow(), -1, 32767));
    // The hook does the adjusting with the range; DataChanged is set whether or not a hook is set.
    if (dataModificationHook()) {
        dataModificationHook()();
    }
    DataChanged = true;
}

void DataForm::dmDisp_Click()
{
    print::F1Size::instance().showModal();
    // The grid's zoom is set again only while the window is loaded after the modal dialog closes.
    if (isLoaded()) {
        SS1->setZoom(print::gridZoomPercent());
        SS1->refresh();
    }
}

// ---- file menu -----------------------------------------------------------------------------

void DataForm::nmSave_Click()
{
    SaveData();
}

bool DataForm::SaveData()
{
    setScreenMousePointer(PointerHourglass);
    const QString file = current().CurDataFile;
    const std::vector<PriceRow> rows = gridRows();
    frame::TaskBox& box = openTaskBox(QStringLiteral("SAVE DATA FILE "),
                                      QStringLiteral("SAVING - WAIT"), int(rows.size()));
    const QString backup = frame::folders().ChtDataPath + PriceBackupFileName;
    // A file that fails isSafePriceFile, or whose backup copy cannot be taken, is not written; the
    // save ends with false and DataChanged as it was.
    if (!isSafePriceFile(file) || !takeBackupCopy(file, backup, false)) {
        closeTaskBox();
        setScreenMousePointer(PointerDefault);
        return false;
    }
    try {
        // Records are rebuilt from the grid text and the originals in loaded_; the bar is set to
        // its end before the write.
        const std::vector<PriceRecord> records = priceRecordsFromRows(rows);
        setBoxProgress(box, int(rows.size()));
        rewriteRecords(file, records);
    } catch (const TooManyRecords& e) {
        closeTaskBox();
        setScreenMousePointer(PointerDefault);
        msgBox(e.description(), MsgButtons::OK, QStringLiteral("Saving Data"));
        return false;
    } catch (const RuntimeError&) {
        // The price file is the one from before the save; the backup stays beside it.
        closeTaskBox();
        setScreenMousePointer(PointerDefault);
        msgBox(QStringLiteral("Unable to save data"), MsgButtons::OK,
               QStringLiteral("Saving Data"));
        return false;
    }
    closeTaskBox();
    DataChanged = false;
    setScreenMousePointer(PointerDefault);
    return true;
}

void DataForm::nmPage_Click()
{
    print::CHTPage::instance().showModal();
}

void DataForm::nmPrint_Click()
{
    frame::PageLayout& page = frame::pageLayout();
    // Any orientation other than 1 or 2 becomes 1, and the printer is set to match when one is
    // available.
    if (page.Orient != 1 && page.Orient != 2) {
        page.Orient = 1;
        if (printer().available()) {
            printer().setOrientation(1);
        }
    }
    const int count = SS1->maxRow();
    // The selection is clamped into 1 to count, and an end of -1 takes the start row; rows 4 to 9
    // print just those, while a selection within one row prints every row.
    int first = std::clamp(SS1->selStartRow(), 1, count);
    int last = std::clamp(SS1->selEndRow() == -1 ? first : SS1->selEndRow(), first, count);
    page.PrintRange = first != last ? 1 : 0;
    if (page.PrintRange == 0) {
        first = 1;
        last = count;
    }
    PrintFrom = first;
    PrintTo = last;
    // Its copies are one print: the files they became are named together at the end.
    PrintJob job;
    try {
        // A print cancelled before must not cancel this one.
        frame::TaskCancel() = false;
        print::PrintMeru::instance().showModal();
        if (frame::TaskCancel()) {
            PrintFrom = PrintTo = 0;
            return;
        }
        // The dialog's choice of all rows or the selected ones holds.
        if (page.PrintRange == 0) {
            PrintFrom = 1;
            PrintTo = count;
        }
        frame::ChartDefaults& fonts = frame::chartDefaults();
        // With no chart font set, the user is asked for one; a cancelled dialog prints with the
        // font as it is. Only the name and size are written to the settings, while bold and italic
        // are kept in memory.
        if (Trim(fonts.CFont).isEmpty()) {
            const std::optional<FontChoice> choice = FontDialog::choose(
                QStringLiteral("Font"),
                FontChoice{fonts.CFont, Val(fonts.CFontSize), fonts.CFontBold, fonts.CFontItalic},
                5, 12);
            if (choice) {
                fonts.CFont = choice->name;
                fonts.CFontSize = NumText(choice->size);
                fonts.CFontBold = choice->bold;
                fonts.CFontItalic = choice->italic;
                qint16 written = 0;
                frame::WriteIni(QStringLiteral("Chart Fonts"), QStringLiteral("CFont"), fonts.CFont,
                                written);
                frame::WriteIni(QStringLiteral("Chart Fonts"), QStringLiteral("CFontSize"),
                                fonts.CFontSize, written);
            }
        }
        // Each copy prints the whole range again through PrintDataFile.
        const int copies = print::printCopyCount(page.PrintCopies);
        for (int copy = 0; copy < copies; ++copy) {
            PrintDataFile();
        }
        PrintFrom = PrintTo = 0;
    } catch (const RuntimeError&) {
        // A print that fails (no printer) ends quietly; what was printed stays printed.
        if (frame::RecSav::instance().isLoaded()) {
            frame::RecSav::instance().unload();
        }
    }
    setScreenMousePointer(PointerDefault);
    try {
        // The document is ended after printing or a failure; a cancel in the print dialog has
        // already returned without reaching this.
        printer().endDoc();
    } catch (const RuntimeError&) {
    }
}

void DataForm::PrintDataFile()
{
    frame::PageLayout& page = frame::pageLayout();
    if (page.Orient != 1 && page.Orient != 2) {
        page.Orient = 1;
    }
    frame::RecSav& notice = frame::RecSav::instance();
    notice.load();
    notice.Label1->setText(QStringLiteral("PRINTING"));
    notice.show();
    setScreenMousePointer(PointerHourglass);
    std::vector<PriceCells> rows;
    // The rows are taken from the grid text as shown, edits included, from PrintFrom to PrintTo.
    for (int r = PrintFrom; r <= PrintTo; ++r) {
        PriceCells cells;
        for (int col = 1; col <= PriceColumnCount; ++col) {
            cells[col] = SS1->text(r, col);
        }
        rows.push_back(cells);
    }
    // The title is the price file's name followed by today's date.
    const QString title = current().CurDataFile + QStringLiteral("   ") +
                          formatDate(Date(), QStringLiteral("dd-mmm-yy"));
    printPriceListing(printer(), title, rows);
    if (notice.isLoaded()) {
        notice.unload();
    }
    setScreenMousePointer(PointerDefault);
}

void DataForm::nmClose_Click()
{
    // The main menus come back and the current form is cleared only if the close went through; a
    // failed save keeps the window.
    if (unload()) {
        frame::EnableMainMenus();
        frame::frameState().CurrentForm.clear();
    }
}

// ---- closing -------------------------------------------------------------------------------

void DataForm::Form_QueryUnload(int& cancel, int unloadMode)
{
    // Column widths are saved at every close request, even one that is then refused.
    saveColumnWidths(*SS1, WidthsValue, PriceColumnCount);
    // The code selection comes back when the user closes this window, not when the program ends.
    showCodeSelection_ = unloadMode != FrameClosing;
    if (DataChanged) {
        if (msgBox(QStringLiteral("Data File has changed\nSAVE ") + current().CurDataFile +
                       QStringLiteral("?"),
                   MsgButtons::YesNo, DataTitle) == MsgAnswer::Yes) {
            if (!SaveData()) {
                // The changes stay in the grid rather than being lost with the window.
                cancel = 1;
                return;
            }
            // After a saved close, the code selection is not shown again.
            DataChanged = false;
            showCodeSelection_ = false;
        }
    }
}

void DataForm::Form_Unload(int& cancel)
{
    Q_UNUSED(cancel);
    loaded_.clear();
    frame::FrameState& frame = frame::frameState();
    // The main menus are enabled here only when no caller code is set, and CallerCode is then
    // reset to 0.
    if (frame.CallerCode == 0) {
        frame::EnableMainMenus();
    }
    frame.CallerCode = 0;
    if (showCodeSelection_ && !frame::runState().Ending) {
        // Pending events are run before the code selection window is shown.
        doEvents();
        EnterCode::instance().show();
    }
    showCodeSelection_ = false;
}

} // namespace data
