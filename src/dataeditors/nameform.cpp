/*
 * Implements the name file window NameForm. It loads the name file of the current data folder into
 * the SS1 grid, lets the user edit it and run menu commands on it, and writes the grid back as a
 * new name file. Form_Load sets up the grid and calls ShowNames. ShowNames reads every record,
 * fills the visible cells from its bytes, and keeps the fields that have no column in carried_,
 * one entry per row. gridRows later joins cells and carried fields again for saving. Every menu
 * item runs through runCommand and then hides the progress bar. NameFileChanged records unsaved
 * edits; closing asks to save them and keeps the window open when the save fails.
 */
#include "dataeditors/nameform.h"

#include "data/backupcopy.h"
#include "data/current.h"
#include "data/namesort.h"
#include "data/records.h"
#include "data/sublists.h"
#include "dataeditors/gridwindows.h"
#include "frame/folders.h"
#include "frame/framestate.h"
#include "frame/globals.h"
#include "frame/helpers.h"
#include "frame/mainmenus.h"
#include "frame/recsav.h"
#include "frame/settings.h"
#include "frame/taskbox.h"
#include "platform/dates.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/menus.h"
#include "platform/ui/repaintpacer.h"
#include "platform/ui/runtime.h"
#include "platform/ui/sendkeys.h"
#include "platform/values.h"
#include "print/chtpage.h"
#include "print/f1size.h"
#include "print/printsettings.h"
#include "refdata/classes.h"

#include <algorithm>
#include <functional>

namespace data {

using namespace platform;

namespace {

const QString WindowTitle = QStringLiteral("Name File");
const QString ListTitle = QStringLiteral("Name File List");
const QString WidthsValue = QStringLiteral("Name_Form");
const QString ClassListTitle = QStringLiteral("Industry Classification Types");
constexpr int SilverFill = 192 + 256 * 192 + 65536 * 192;
constexpr int DarkBlue = 128 * 65536;
// Only the widths of the first ten columns are saved and restored.
constexpr int SavedWidthColumns = 10;
constexpr int LabelHeight = 285;
constexpr int ProgressWidth = 2400;

// The menu tree of the window.
const std::vector<MenuEntry>& nameFormMenus()
{
    // Entries refer to their parent menu by name. Top menus have an empty parent.
    static const std::vector<MenuEntry> menus = {
        {"nmFile", -1, "", MenuKind::Top, "&File", "", 0, false, false},
        {"nmSave", -1, "nmFile", MenuKind::Item, "&Save ", "", 0, false, false},
        {"nmSep1", -1, "nmFile", MenuKind::Separator, "-", "", 0, false, false},
        {"nfPage", -1, "nmFile", MenuKind::Item, "Pa&ge Setup", "", 0, false, false},
        {"nmPrint", -1, "nmFile", MenuKind::Item, "&Print", "", 0, false, false},
        {"nmSep2", -1, "nmFile", MenuKind::Separator, "-", "", 0, false, false},
        {"nmQuit", -1, "nmFile", MenuKind::Item, "&Close", "", 0, false, false},
        {"nmEdit", -1, "", MenuKind::Top, "&Edit", "", 0, false, false},
        {"nmAdd", -1, "nmEdit", MenuKind::Item, "&Add Row", "Ctrl+A", 0, false, false},
        {"nmDelete", -1, "nmEdit", MenuKind::Item, "&Delete Rows", "Shift+Del", 0, false, false},
        {"nmSep3", -1, "nmEdit", MenuKind::Separator, "-", "", 0, false, false},
        {"nmSort", -1, "nmEdit", MenuKind::Sub, "S&ort List", "", 0, false, false},
        {"mnSrtCde", -1, "nmSort", MenuKind::Item, "Sort by Code", "", 0, false, false},
        {"mnSrtCat", -1, "nmSort", MenuKind::Item, "Sort By Category", "", 0, false, false},
        {"mnSrtClass", -1, "nmSort", MenuKind::Item, "Sort by Industry Classification", "", 0,
         false, false},
        {"mnSrtGics", -1, "nmSort", MenuKind::Item, "Sort By GICS Classification", "", 0, false,
         false},
        {"nmsep5", -1, "nmEdit", MenuKind::Separator, "-", "", 0, false, false},
        {"nmMList", -1, "nmEdit", MenuKind::Item, "&Update Names from MERU Master list", "", 0,
         false, false},
        {"nmSep4", -1, "nmEdit", MenuKind::Separator, "-", "", 0, false, false},
        {"nmDupE", -1, "nmEdit", MenuKind::Item, "Check for Du&plicate Entries", "", 0, false,
         false},
        {"nmIndUp", -1, "nmEdit", MenuKind::Item,
         "Update Indust.Classifications from underlying stock", "", 0, false, false},
        {"mnGICS", -1, "nmEdit", MenuKind::Item, "Update GICS Sectors from download", "", 0, false,
         false},
        {"nmCngCase", -1, "nmEdit", MenuKind::Item, "&Change Case to Title Case", "", 0, false,
         false},
        {"nmClean", -1, "nmEdit", MenuKind::Item, "&Clean Optional Details", "", 0, false, false},
        {"nmRemExOpt", -1, "nmEdit", MenuKind::Item, "&Remove Expired Options", "", 0, true, true},
        {"mnRmvWar", -1, "nmEdit", MenuKind::Item, "Remove &Warrants from list", "", 0, false,
         false},
        {"mngd", -1, "nmEdit", MenuKind::Item, "gd Special - refresh option (other details)", "", 0,
         true, false},
        {"mnuCngCat", -1, "nmEdit", MenuKind::Item, "Change category of selected stocks", "", 0,
         false, false},
        {"mnuCngRT", -1, "nmEdit", MenuKind::Item, "Change Record Type of selected stocks", "", 0,
         false, false},
        {"mnDisp", -1, "", MenuKind::TopItem, "&Display", "", 0, false, false},
    };
    return menus;
}

QString dataFolder()
{
    return frame::folders().ChtDataPath;
}

} // namespace

NameForm::NameForm() : Form(QStringLiteral("NameForm"), Kind::MdiChild) {}

NameForm& NameForm::instance()
{
    return formInstance<NameForm>();
}

void NameForm::build()
{
    setCaption(WindowTitle);
    move(0, 0, 9000, 6000);
    QWidget* w = widget();
    Label1 = new Label(w, QStringLiteral("Label1"));
    Label1->place(0, 0, 6000, LabelHeight);
    ProgressBar1 = new ProgressBar(w, QStringLiteral("ProgressBar1"));
    ProgressBar1->place(6000, 30, ProgressWidth, 225);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setVisible(false);
    SS1 = new SheetGrid(w, QStringLiteral("SS1"));
    SS1->place(0, LabelHeight, 9000, 5000);
    // The class list is placed over the grid and stays hidden until a class cell is active (see
    // showClassListFor).
    Combo1 = new ComboBox(w, QStringLiteral("Combo1"), ComboBox::SimpleCombo);
    Combo1->place(5000, LabelHeight, 3600, 3000);
    Combo1->setVisible(false);

    // Menu clicks arrive at runMenu as the name of the item clicked.
    addMenuTree(*this, nameFormMenus(), [this](const QString& item) { runMenu(item); });

    SS1->onClick = [this](int row, int col) { SS1_Click(row, col); };
    SS1->onEndEdit = [this](QString& text, bool& cancel) { SS1_EndEdit(text, cancel); };
    SS1->onKeyPress = [this](int& key) { SS1_KeyPress(key); };
    SS1->onKeyDown = [this](int& key, int shift) { SS1_KeyDown(key, shift); };
    SS1->onSelChange = [this] { SS1_SelChange(); };
    Combo1->onDblClick = [this] { Combo1_DblClick(); };
}

void NameForm::runMenu(const QString& item)
{
    // Maps a menu item's name to its handler. Names not in the table, such as the top menus nmFile
    // and nmEdit, do nothing.
    static const std::map<QString, void (NameForm::*)()> handlers = {
        {QStringLiteral("nmSave"), &NameForm::nmSave_Click},
        {QStringLiteral("nfPage"), &NameForm::nfPage_Click},
        {QStringLiteral("nmPrint"), &NameForm::nmPrint_Click},
        {QStringLiteral("nmQuit"), &NameForm::nmQuit_Click},
        {QStringLiteral("nmAdd"), &NameForm::nmAdd_Click},
        {QStringLiteral("nmDelete"), &NameForm::nmDelete_Click},
        {QStringLiteral("mnSrtCde"), &NameForm::mnSrtCde_Click},
        {QStringLiteral("mnSrtCat"), &NameForm::mnSrtCat_Click},
        {QStringLiteral("mnSrtClass"), &NameForm::mnSrtClass_Click},
        {QStringLiteral("mnSrtGics"), &NameForm::mnSrtGics_Click},
        {QStringLiteral("nmMList"), &NameForm::nmMList_Click},
        {QStringLiteral("nmDupE"), &NameForm::nmDupE_Click},
        {QStringLiteral("nmIndUp"), &NameForm::nmIndUp_Click},
        {QStringLiteral("mnGICS"), &NameForm::mnGICS_Click},
        {QStringLiteral("nmCngCase"), &NameForm::nmCngCase_Click},
        {QStringLiteral("nmClean"), &NameForm::nmClean_Click},
        {QStringLiteral("nmRemExOpt"), &NameForm::nmRemExOpt_Click},
        {QStringLiteral("mnRmvWar"), &NameForm::mnRmvWar_Click},
        {QStringLiteral("mngd"), &NameForm::mngd_Click},
        {QStringLiteral("mnuCngCat"), &NameForm::mnuCngCat_Click},
        {QStringLiteral("mnuCngRT"), &NameForm::mnuCngRT_Click},
        {QStringLiteral("mnDisp"), &NameForm::mnDisp_Click},
    };
    const auto it = handlers.find(item);
    if (it != handlers.end()) {
        // The handler runs inside runCommand, so a RuntimeError becomes a message. The progress
        // bar is hidden afterwards unless the handler closed the window.
        runCommand(WindowTitle, [this, it] { (this->*(it->second))(); });
        // isLoaded is checked because some handlers, Close among them, unload the window.
        if (isLoaded() && ProgressBar1) {
            hideProgress();
        }
    }
}

void NameForm::Form_Load()
{
    frame::Folders& f = frame::folders();
    WarrantsRemoved = 0;

    // Removing expired options is offered only in the options folder, once it holds a few.
    const QString optionNames = Trim(f.AsxOptPath()) + QStringLiteral("Names.Dat");
    // All four conditions must hold. For example, a Names.Dat of exactly 10 whole records gives 10
    // and keeps the item hidden, while one of 11 records shows it.
    const bool optionsFolder = !Trim(f.AsxOptPath()).isEmpty() &&
                               Trim(f.ChtDataPath) == Trim(f.AsxOptPath()) &&
                               frame::FileExists(optionNames) &&
                               Round(double(fileLen(optionNames)) / NameRecord::Size) >= 11;
    QAction* removeExpired = findMenu(*this, QStringLiteral("nmRemExOpt"));
    removeExpired->setEnabled(optionsFolder);
    removeExpired->setVisible(optionsFolder);

    // Loading starts with no unsaved edits. The edit and class-list handlers set the flag.
    NameFileChanged = false;
    frame::frameState().CurrentForm = QStringLiteral("NameForm");
    FitToFrame();
    ProgressBar1->setVisible(true);
    SS1->setZoom(print::gridZoomPercent());

    SS1->setMaxCol(NameColumnCount);
    SS1->setMaxRow(1);
    // carried_ holds one entry per grid row. The single empty row gets the carried fields of a
    // fresh record.
    carried_.assign(1, CarriedFields(newRowRecord()));
    restoreWidths();

    const auto& headings = nameColumnHeadings();
    for (int col = 1; col <= NameColumnCount; ++col) {
        SS1->setHeadingText(col, headings[std::size_t(col - 1)]);
    }
    // The heading row is twice as high as a data row.
    SS1->setHeadingHeight(2 * SS1->rowHeight(1));
    const frame::ChartDefaults& fonts = frame::chartDefaults();
    SS1->setHeadingFont(fonts.CFont, chartFontSize(), false, false, false, false, DarkBlue);
    // These columns are hidden from view but are still read into every row by rowCells.
    for (int col = NameColBase; col <= NameColId; ++col) {
        SS1->setColHidden(col, true);
    }

    NameFileName = QStringLiteral("Names.DAT");
    NameFilePath = f.ChtDataPath + NameFileName;
    Label1->setText(QStringLiteral("LOADING Name File "));
    // The loading text is painted now, so it is visible while ShowNames runs.
    Label1->refresh();
    ShowNames();
    ShowIClass();
    hideProgress();
    QString status = f.ChtDataPath + QStringLiteral("NAMES.DAT");
    // When DataService is 3, a note about updates is added to the status line. layOut then gives
    // the label the height its text needs.
    if (frame::downloadSettings().DataService == 3) {
        status += QStringLiteral("         During update a NoTrade record will NOT be added to "
                                 "stock categories 90 to 99 ");
    }
    Label1->setText(status);
    layOut();
    Label1->refresh();
    setScreenMousePointer(PointerDefault);
}

void NameForm::FitToFrame()
{
    fitToFrameInner(*this);
    layOut();
}

void NameForm::Form_Resize()
{
    layOut();
}

void NameForm::layOut()
{
    if (!SS1) {
        return;
    }
    const double innerWidth = scaleWidth();
    const double innerHeight = scaleHeight();
    // The bar sits at the right edge with 100 units to spare. For example, an inner width of 9000
    // puts its left at 6500.
    ProgressBar1->setUnitsLeft(std::max(0.0, innerWidth - (ProgressWidth + 100)));
    // The status line runs up to the progress bar while it shows, across the window once it
    // has gone, and takes the lines its text needs: a long folder and the service's note wrap
    // rather than run out of sight. The grid and the class list start below it.
    Label1->setUnitsWidth(
        std::max(0.0, ProgressBar1->visible() ? innerWidth - ProgressWidth - 200 : innerWidth));
    Label1->setUnitsHeight(LabelHeight);
    // The label grows to the height its wrapped text needs, but never below the one-line
    // LabelHeight.
    Label1->resize(Label1->width(),
                   std::max(Label1->height(), Label1->heightForWidth(Label1->width())));
    const double labelHeight = Label1->unitsHeight();
    // The grid fills the rest of the window. For example, an inner height of 6000 with a one-line
    // label of 285 gives the grid 5715.
    SS1->place(0, labelHeight, innerWidth, std::max(0.0, innerHeight - labelHeight));
    const double comboTop = labelHeight;
    Combo1->setUnitsTop(comboTop);
    // The class list spans three quarters of the height below the label and stops a tenth of the
    // width short of the right edge. For example, a width of 9000 and a list width of 3600 put its
    // left at 4500.
    Combo1->setUnitsHeight(std::max(0.0, (innerHeight - comboTop) * 0.75));
    Combo1->setUnitsLeft(innerWidth - (Combo1->unitsWidth() + innerWidth * 0.1));
}

void NameForm::restoreWidths()
{
    // A stored value is used whenever one exists, even if the width > 0 rule skips some of its
    // fields. The defaults apply only when nothing is stored.
    if (!storedColumnWidths(WidthsValue).isEmpty()) {
        restoreColumnWidths(*SS1, WidthsValue, SavedWidthColumns,
                            [](double width) { return width > 0; });
        return;
    }
    const double w = SS1->unitsWidth();
    // The defaults split 97.5% of the grid width into 20 units: the name column gets 5 and every
    // other column 1.5. For example, a width of 8000 gives a unit of 390, a name column of 1950
    // and other columns of 585.
    const double unit = Round((w - w * 0.025) / 20);
    for (int col = 1; col <= NameColumnCount; ++col) {
        SS1->setColWidth(col, CLng(unit * (col == NameColName ? 5 : 1.5)).value());
    }
}

void NameForm::saveWidths()
{
    saveColumnWidths(*SS1, WidthsValue, SavedWidthColumns);
}

void NameForm::showProgress(int max)
{
    ProgressBar1->setMin(1);
    // The minimum is 1 and the maximum at least 2, so a count of 0 or 1 still gives a valid range.
    ProgressBar1->setMax(std::max(2, max));
    ProgressBar1->setValue(1);
    ProgressBar1->setVisible(true);
    layOut();
    // The bar is painted at once, since the work that follows holds events back.
    ProgressBar1->repaint();
}

void NameForm::hideProgress()
{
    ProgressBar1->setVisible(false);
    // The value goes back to the minimum, so the next showProgress starts from an empty bar.
    ProgressBar1->setValue(ProgressBar1->min());
    layOut();
}

// ---- the rows ------------------------------------------------------------------------------

int NameForm::rowCount() const
{
    // Returns 0 before build has created the grid.
    return SS1 ? SS1->maxRow() : 0;
}

NameCells NameForm::rowCells(int row) const
{
    NameCells cells;
    for (int col = 1; col <= NameColumnCount; ++col) {
        // Cells are indexed by column number, 1..NameColumnCount.
        cells[col] = SS1->text(row, col);
    }
    return cells;
}

void NameForm::setRowCells(int row, const NameCells& cells)
{
    for (int col = 1; col <= NameColumnCount; ++col) {
        // Only cells whose text differs are written, so unchanged cells cost no grid update.
        if (SS1->text(row, col) != cells[col]) {
            SS1->setText(row, col, cells[col]);
        }
    }
}

void NameForm::refreshGrid()
{
    SS1->refresh();
}

NameRow NameForm::gridRow(int row) const
{
    const std::size_t i = std::size_t(row - 1);
    // A row that has no entry in carried_ gets the carried fields of a new record.
    return {rowCells(row), i < carried_.size() ? carried_[i].record() : newRowRecord()};
}

std::vector<NameRow> NameForm::gridRows() const
{
    std::vector<NameRow> rows;
    const int count = rowCount();
    rows.reserve(std::size_t(count));
    for (int r = 1; r <= count; ++r) {
        rows.push_back(gridRow(r));
    }
    return rows;
}

void NameForm::fillRows(int count, const std::function<NameRow(int row)>& rowAt)
{
    // Only values are cleared. formatRows styles the rows afterwards.
    SS1->clearRange(1, 1, SS1->maxRow(), NameColumnCount, SheetGrid::Clear::Values);
    // At least one row is kept even for an empty file, with a matching entry in carried_.
    SS1->setMaxRow(std::max(1, count));
    carried_.assign(std::size_t(std::max(1, count)), CarriedFields(newRowRecord()));
    // Rows are filled from last to first. Every tenth row the bar is set to the rows done less
    // one; for example, with 250 rows it shows 9 once row 241 is filled.
    for (int r = count; r >= 1; --r) {
        NameRow row = rowAt(r);
        carried_[std::size_t(r - 1)] = CarriedFields(row.carried);
        // The rows were emptied: a cell that stays empty is not written.
        for (int col = NameColumnCount; col >= 1; --col) {
            if (!row.cells[col].isEmpty()) {
                SS1->setText(r, col, row.cells[col]);
            }
        }
        if ((count - r + 1) % 10 == 0) {
            ProgressBar1->setValue(std::clamp(count - r, ProgressBar1->min(), ProgressBar1->max()));
            if (pacer_) {
                pacer_->step();
            }
        }
    }
}

void NameForm::formatRows(int first, int last)
{
    const frame::ChartDefaults& fonts = frame::chartDefaults();
    // Each block is selected and then styled, so the last selection is left in the grid. ShowNames
    // then sets the active cell.
    SS1->setSelection(first, 1, last, NameColumnCount);
    SS1->setSelectionFont(fonts.CFont, chartFontSize(), false, false, false, false, 0);
    SS1->setSelection(first, NameColRec, last, NameColRec);
    SS1->setSelectionFill(SilverFill);
    SS1->setSelectionBorders(true);
    SS1->setSelection(first, NameColRec, last, NameColGics);
    SS1->setSelectionAlignment(3, false, 3);
    SS1->setSelection(first, NameColName, last, NameColOther);
    SS1->setSelectionAlignment(2, false, 3);
    SS1->setSelection(first, NameColBase, last, NameColId);
    SS1->setSelectionAlignment(4, false, 3);
    SS1->setSelection(first, NameColClass, last, NameColClass);
    // The class column shows three digits, for example 45 as 045, matching the ids in the class
    // list.
    SS1->setSelectionNumberFormat(QStringLiteral("000"));
}

void NameForm::ShowNames()
{
    setScreenMousePointer(PointerHourglass);
    QByteArray records;
    try {
        NameFile file = NameFile::open(NameFilePath, RecordFile::CreateIfMissing);
        records = file.readAllBytes();
        // Trailing bytes short of a whole record are not counted.
        current().NameRecCount = qint32(records.size() / NameRecord::Size);
        // Showing the file gives every record marked for dropping its place back.
        for (qint32 i = current().NameRecCount; i-- > 0;) {
            const char* bytes = records.constData() + qsizetype(i) * NameRecord::Size;
            if (NameRecord::decodeNumbers(bytes).Mark != 0) {
                NameRecord record = NameRecord::decode(bytes);
                record.Mark = 0;
                file.put(i + 1, record);
            }
        }
    } catch (const RuntimeError& e) {
        // A failed read leaves the grid as Form_Load set it, with one empty row and the progress
        // bar not yet shown.
        setScreenMousePointer(PointerDefault);
        msgBox(e.description(), MsgButtons::OK, ListTitle);
        return;
    }
    const int count = current().NameRecCount;
    // An empty file is reported, but its single row is still formatted below.
    if (count == 0) {
        msgBox(QStringLiteral("There are no records in ") + NameFilePath, MsgButtons::OK,
               ListTitle);
    } else {
        showProgress(count);
    }
    {
        // The grid lays the rows out once they are all in and formatted.
        const GridFill fill(SS1);
        if (count > 0) {
            // Each row straight from its record's bytes (the mark, reset above, is no cell's).
            NameRowReader reader;
            fillRows(count, [&](int r) {
                const char* bytes = records.constData() + qsizetype(r - 1) * NameRecord::Size;
                return NameRow{reader.cells(bytes, r), reader.carried(bytes)};
            });
        }
        // Formatting covers every grid row, including the lone empty row of an empty file.
        formatRows(1, SS1->maxRow());
    }
    // The Code column of the first row becomes the active cell.
    SS1->setActiveCell(1, NameColCode);
    setScreenMousePointer(PointerDefault);
}

void NameForm::ShowIClass()
{
    Combo1->clear();
    const QString path = frame::folders().SystemPath + refdata::IndClassFileName;
    if (!frame::FileExists(path)) {
        return;
    }
    std::vector<refdata::IndustryClassEntry> classes;
    try {
        classes = refdata::readIndustryClasses(path);
    } catch (const RuntimeError&) {
        // A damaged table leaves the list without its entries; the classes can still be typed.
        return;
    }
    // The title is entry 0. ShowIc matches cells only from entry 1 on, and Combo1_DblClick ignores
    // any entry starting with "Ind".
    Combo1->addItem(ClassListTitle);
    for (const refdata::IndustryClassEntry& entry : classes) {
        // Each item starts with the three-digit id; for example, id 7 gives "007   " followed by
        // the name. These first three characters are what ShowIc matches and what Combo1_DblClick
        // writes.
        Combo1->addItem(Format(entry.Id, QStringLiteral("000")) + QStringLiteral("   ") +
                        Trim(entry.Name));
    }
    Combo1->setListIndex(0);
}

void NameForm::ShowIc(long& row, long& col)
{
    // Nothing is shown when the list has no entries, or for the heading row.
    if (Combo1->listCount() == 0 || row == 0) {
        return;
    }
    // The cell must hold the padded id, for example "045", to match. An unmatched value leaves the
    // list's previous selection.
    const QString cell = Trim(SS1->text(int(row), int(col)));
    if (cell.isEmpty()) {
        Combo1->setListIndex(0);
    } else {
        for (int i = 1; i < Combo1->listCount(); ++i) {
            if (Combo1->list(i).left(3) == cell) {
                Combo1->setListIndex(i);
                break;
            }
        }
    }
    Combo1->setVisible(true);
    Combo1->raise();
}

void NameForm::showClassListFor(int row, int col)
{
    if (col == NameColClass && row >= 1) {
        // ShowIc takes its arguments by long reference, so local copies are passed.
        long r = row;
        long c = col;
        ShowIc(r, c);
    } else {
        Combo1->setVisible(false);
    }
}

void NameForm::Combo1_DblClick()
{
    const QString entry = Combo1->text();
    // The title entry carries no class id.
    if (entry.left(3) == QLatin1String("Ind")) {
        return;
    }
    const int row = SS1->activeRow();
    if (row >= 1) {
        SS1->setText(row, NameColClass, Format(entry.left(3), QStringLiteral("000")));
    }
    // The flag is set even when no row is active.
    NameFileChanged = true;
}

// ---- grid events ---------------------------------------------------------------------------

void NameForm::SS1_Click(int row, int col)
{
    // Row 0 is the heading row. A sortable heading sorts the list by its column; any other heading
    // sends Down and then Up to the grid. Either way the selection ends on the first cell.
    if (row == 0) {
        static const std::map<int, qint16> headingKeys = {
            {NameColCode, SortByCode},
            {NameColCategory, SortByCategory},
            {NameColClass, SortByIndustryClass},
            {NameColGics, SortByGics},
        };
        const auto key = headingKeys.find(col);
        if (key != headingKeys.end()) {
            runCommand(WindowTitle, [this, key] { sortBy(key->second); });
        } else {
            sendKeys(QStringLiteral("{DOWN}{UP}"));
        }
        SS1->setSelection(1, 1, 1, 1);
        return;
    }
    showClassListFor(row, col);
}

void NameForm::SS1_EndEdit(QString& text, bool& cancel)
{
    NameCurRow = SS1->activeRow();
    NameCurCol = SS1->activeCol();
    // checkNameCellEdit judges the typed text by column. An accepted edit takes the text it
    // returns; a rejected edit is cancelled after its message.
    const CellEditResult result = checkNameCellEdit(NameCurCol, text);
    if (result.accepted) {
        text = result.text;
    } else {
        msgBox(result.message, MsgButtons::OK, result.title);
        cancel = true;
        SS1->setFocus();
    }
    // The flag is set even for a cancelled edit, so a later close still asks about saving.
    NameFileChanged = true;
}

void NameForm::SS1_KeyPress(int& keyAscii)
{
    // Enter is key 13.
    if (keyAscii == 13) {
        NameCurRow = SS1->activeRow();
        NameCurCol = SS1->activeCol();
    }
}

void NameForm::SS1_KeyDown(int& keyCode, int shift)
{
    Q_UNUSED(shift);
    // Tab, Left and Right (key codes 9, 37 and 39) move between columns, so the class list is
    // shown or hidden for the active cell.
    if (keyCode == 9 || keyCode == 37 || keyCode == 39) {
        showClassListFor(SS1->activeRow(), SS1->activeCol());
    }
}

void NameForm::SS1_SelChange()
{
    showClassListFor(SS1->activeRow(), SS1->activeCol());
}

// ---- saving --------------------------------------------------------------------------------

bool NameForm::SaveNames()
{
    // A nonzero WarrantsRemoved skips the row checks.
    return saveRows(!WarrantsRemoved);
}

bool NameForm::saveRows(bool checkRows)
{
    ProgressBar1->setVisible(true);
    setScreenMousePointer(PointerHourglass);
    // The save holds the program's events back until it has ended: the windows are painted now
    // (what the menu just closed covered, too) and as the save goes on, at a screen's pace.
    RepaintPacer pacer;
    pacer.paintNow();
    // The rows are taken from the grid once, before any check or write.
    const std::vector<NameRow> rows = gridRows();
    // Returns false so that each early exit can be written as return stop().
    auto stop = [this] {
        closeTaskBox();
        hideProgress();
        setScreenMousePointer(PointerDefault);
        return false;
    };
    if (checkRows) {
        // The first problem found is shown and its cell is selected; nothing is written.
        if (const std::optional<RowProblem> problem = checkNameRows(rows)) {
            msgBox(problem->message, MsgButtons::OK, WindowTitle);
            SS1->setSelection(problem->row, problem->col, problem->row, problem->col);
            SS1->setActiveCell(problem->row, problem->col);
            return stop();
        }
    }
    const QString folder = dataFolder();
    // The current file is copied to the backup first. If the copy fails, the save stops before the
    // name file is touched.
    if (!takeBackupCopy(folder + QStringLiteral("names.DAT"), folder + NamesBackupFileName, true)) {
        return stop();
    }
    showProgress(int(rows.size()));
    pacer.step();
    std::vector<NameRecord> records;
    try {
        // nameRecordsToSave builds the records from cells and carried fields. TooManyRecords is
        // caught before RuntimeError and shown with its own text.
        records = nameRecordsToSave(rows);
        rewriteRecords(folder + QStringLiteral("Names.DAT"), records);
    } catch (const TooManyRecords& e) {
        stop();
        msgBox(e.description(), MsgButtons::OK, WindowTitle);
        return false;
    } catch (const RuntimeError& e) {
        stop();
        // Errors of making the new file are told by their kind; a failure while writing it is
        // the save failing. Either way the file on disk is the one from before the save.
        static const QList<int> openErrors = {7,  14, 28, 52, 53, 55, 63, 64,
                                              75, 76, 57, 67, 68, 70, 71};
        if (openErrors.contains(e.number())) {
            msgBox(frame::FileJobErrorMessage(e.number(), e.description()), MsgButtons::OK,
                   QStringLiteral("Error"));
        } else {
            msgBox(QStringLiteral("Unable to save data"), MsgButtons::OK,
                   QStringLiteral("Saving Data"));
        }
        return false;
    }
    ProgressBar1->setValue(ProgressBar1->max());
    pacer.step();
    // The record count and the changed flag now follow the saved file. CheckSubLists is run
    // because the record numbers may have moved.
    current().NameRecCount = qint32(rows.size());
    NameFileChanged = false;
    CheckSubLists();
    frame::RecSav::instance().show();
    hideProgress();
    setScreenMousePointer(PointerDefault);
    return true;
}

// ---- file menu -----------------------------------------------------------------------------

void NameForm::nmSave_Click()
{
    SaveNames();
}

void NameForm::nfPage_Click()
{
    print::CHTPage::instance().showModal();
}

void NameForm::nmPrint_Click()
{
    PrintSpec();
}

void NameForm::PrintSpec()
{
    frame::PageLayout& page = frame::pageLayout();
    GridPrintOptions& o = SS1->printOptions();
    // The header holds the data folder, with today's date on a second line.
    o.header = QStringLiteral("&B&U&12&CName File - ") + Trim(dataFolder()) +
               QStringLiteral("\r\n") + formatDate(Date(), QStringLiteral("d/m/yy"));
    // Room at the top for the two header lines; narrow sides.
    o.topMargin = 1.3;
    o.leftMargin = 0.5;
    o.rightMargin = 0.5;
    // The first column already numbers the rows.
    o.columnHeadings = true;
    o.gridLines = true;
    o.rowHeadings = false;
    // Any orientation other than 2 is treated as 1 and written back to the shared page layout.
    if (page.Orient == 2) {
        o.orientation = 2;
    } else {
        if (page.Orient != 1) {
            page.Orient = 1;
        }
        o.orientation = 1;
    }
    PrintFirstRow = SS1->selStartRow();
    PrintLastRow = SS1->selEndRow();
    if (PrintLastRow == -1) {
        PrintLastRow = PrintFirstRow;
    }
    // A selection of several rows prints just those rows across all columns. A single row, or no
    // range at all, prints the whole grid.
    if (PrintFirstRow != PrintLastRow) {
        SS1->setSelection(PrintFirstRow, 1, PrintLastRow, SS1->maxCol());
    } else {
        SS1->setSelection(1, 1, SS1->maxRow(), SS1->maxCol());
    }
    SS1->setPrintAreaFromSelection();
    o.scale = 80;
    o.fitToPages = true;
    o.pagesAcross = 100;
    o.pagesDown = 100;
    try {
        SS1->printSheet(true);
    } catch (const RuntimeError& e) {
        // Error 482 is shown as a missing default printer; any other error is shown with its own
        // description.
        msgBox(e.number() == 482 ? QStringLiteral("There is no default printer.") : e.description(),
               MsgButtons::OK, WindowTitle);
    }
}

void NameForm::mnDisp_Click()
{
    print::F1Size::instance().showModal();
    // The zoom chosen in the dialog is applied only if the window is still open.
    if (isLoaded()) {
        SS1->setZoom(print::gridZoomPercent());
        SS1->refresh();
    }
}

void NameForm::nmQuit_Click()
{
    // Form_QueryUnload can refuse the unload when a save fails, and the menus and CurrentForm are
    // then left as they are.
    if (unload()) {
        frame::EnableMainMenus();
        frame::frameState().CurrentForm.clear();
    }
}

// ---- closing -------------------------------------------------------------------------------

void NameForm::Form_QueryUnload(int& cancel, int unloadMode)
{
    Q_UNUSED(unloadMode);
    // Widths are saved on every close, before the save question.
    saveWidths();
    if (NameFileChanged) {
        if (msgBox(QStringLiteral("File has changed. SAVE Changes?"), MsgButtons::YesNo,
                   WindowTitle) == MsgAnswer::Yes) {
            if (!SaveNames()) {
                // The edits stay in the grid rather than being lost with the window.
                cancel = 1;
            }
            // After a save, whether it succeeded or not, the rest of the closing is left to
            // Form_Unload.
            return;
        }
        // Answering No drops the edits.
        NameFileChanged = false;
    }
    frame::frameState().CurrentForm.clear();
    frame::EnableMainMenus();
    setScreenMousePointer(PointerDefault);
}

void NameForm::Form_Unload(int& cancel)
{
    Q_UNUSED(cancel);
    frame::FrameState& frame = frame::frameState();
    frame.CurrentForm.clear();
    // The menus are enabled here only when CallerCode is 0. The code is reset either way.
    if (frame.CallerCode == 0) {
        frame::EnableMainMenus();
    }
    frame.CallerCode = 0;
    // carried_ is emptied with the window, so a reload starts again from Form_Load's single row.
    carried_.clear();
}

} // namespace data
