/*
 * Shows every security details record as one row of a spreadsheet grid, with column headings read
 * from STKHeader.txt in the download folder, and lets the user size, hide, sort and zoom the
 * columns. build creates the grid and sends each menu item name through a handler map to a member
 * function run under data::runCommand. Form_Load resets the selection and sort state and calls
 * loadGrid, which reads the headings, restores saved widths and hidden columns, shows the window
 * and has fillRows add one row per record. When the folder or header file is missing, loadGrid
 * sets the shared CallerCode so that Form_Activate unloads the window at its first activation.
 * Form_QueryUnload writes widths and hidden columns back to the settings and re-enables the main
 * menus that Form_Load disabled.
 */
#include "refdatawindows/fundmnt.h"

#include "dataeditors/gridwindows.h"
#include "frame/folders.h"
#include "frame/framestate.h"
#include "frame/globals.h"
#include "frame/helpers.h"
#include "frame/mainmenus.h"
#include "frame/settings.h"
#include "frame/taskbox.h"
#include "platform/errors.h"
#include "platform/recordfile.h"
#include "platform/textfile.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/menus.h"
#include "platform/ui/runtime.h"
#include "platform/ui/sendkeys.h"
#include "platform/values.h"
#include "print/f1size.h"
#include "refdata/companydetails.h"
#include "refdata/securitydetails.h"

#include <QAction>

namespace refdata {

using namespace platform;

namespace {

// Settings names read by loadGrid and written by Form_QueryUnload; both sides must use the same
// names or saved layouts are not found.
const QString WidthsValue = QStringLiteral("ASX Details");
const QString HiddenValue = QStringLiteral("ASX Columns");
const QString GridFont = QStringLiteral("Arial");
constexpr double GridFontSize = 8;
// Put into the shared frame state by loadGrid and checked by Form_Activate; StockInf uses the same
// value under the same name for its own close at activation.
constexpr qint16 CloseAtActivation = 9898;

// Built once and kept for the life of the program; each item name must match a key of the handler
// map in build, or clicking it does nothing.
const std::vector<MenuEntry>& fundmntMenus()
{
    static const std::vector<MenuEntry> menus = {
        {"mnFL", -1, "", MenuKind::Top, "File", "", 0, false, false},
        {"mnClse", -1, "mnFL", MenuKind::Item, "Close", "", 0, false, false},
        {"mnFrm", -1, "", MenuKind::Top, "Display", "", 0, false, false},
        {"mnCngDisp", -1, "mnFrm", MenuKind::Item, "Change Display Size", "", 0, false, false},
        {"mnSeeAll", -1, "mnFrm", MenuKind::Item, "Show All Columns", "", 0, false, false},
        {"mnHdCol", -1, "mnFrm", MenuKind::Item, "Hide Current Column", "", 0, false, false},
        {"mnOpts", -1, "", MenuKind::Top, "Options", "", 0, false, false},
        {"mnYCP", -1, "mnOpts", MenuKind::Item, "Show Current Price,PE Ratio,Yield and GICS", "", 0,
         false, false},
        {"mnScanList", -1, "mnOpts", MenuKind::Item, "Add Highlighted Stocks to Scan Results List",
         "", 0, false, false},
        {"mnInGrp", -1, "mnOpts", MenuKind::Item, "Show Industry Groups/Classifications", "", 0,
         true, false},
        {"mnSep1", -1, "mnOpts", MenuKind::Separator, "-", "", 0, false, false},
        {"mnUpName", -1, "mnOpts", MenuKind::Item, "Update Name File (Other Details)", "", 0, false,
         false},
    };
    return menus;
}

// Shared error path: closes any progress box fillRows left open and restores the pointer that
// Form_Load set to the hourglass.
void showUnexpected(const RuntimeError& e)
{
    data::closeTaskBox();
    setScreenMousePointer(PointerDefault);
    msgBox(QStringLiteral("There is an unexpected error - ") + e.description(), MsgButtons::OK,
           QStringLiteral("Error"));
}

} // namespace

Fundmnt::Fundmnt() : Form(QStringLiteral("Fundmnt"), Kind::MdiChild) {}

Fundmnt& Fundmnt::instance()
{
    return formInstance<Fundmnt>();
}

void Fundmnt::build()
{
    setCaption(QStringLiteral("Fundamentals"));
    move(0, 0, 7365, 6585);
    SS1 = new SheetGrid(widget(), QStringLiteral("SS1"));
    SS1->place(0, 0, 7365, 6585);
    addMenuTree(*this, fundmntMenus(), [this](const QString& item) {
        // Built on the first menu click; names not in the map, such as the top menus and the
        // separator, are ignored.
        static const std::map<QString, void (Fundmnt::*)()> handlers = {
            {QStringLiteral("mnClse"), &Fundmnt::mnClse_Click},
            {QStringLiteral("mnCngDisp"), &Fundmnt::mnCngDisp_Click},
            {QStringLiteral("mnSeeAll"), &Fundmnt::mnSeeAll_Click},
            {QStringLiteral("mnHdCol"), &Fundmnt::mnHdCol_Click},
            {QStringLiteral("mnYCP"), &Fundmnt::mnYCP_Click},
            {QStringLiteral("mnScanList"), &Fundmnt::mnScanList_Click},
            {QStringLiteral("mnInGrp"), &Fundmnt::mnInGrp_Click},
            {QStringLiteral("mnUpName"), &Fundmnt::mnUpName_Click},
        };
        const auto it = handlers.find(item);
        if (it != handlers.end()) {
            data::runCommand(QStringLiteral("Error"), [this, it] { (this->*(it->second))(); });
        }
    });
    // Grid events are forwarded to the members so the handlers can use the form's state.
    SS1->onClick = [this](int row, int col) { SS1_Click(row, col); };
    SS1->onRClick = [this](int row, int col) { SS1_RClick(row, col); };
    SS1->onSelChange = [this] { SS1_SelChange(); };
}

void Fundmnt::Form_Load()
{
    // With both selection columns at 0, mnHdCol hides nothing until the grid reports a selection.
    SelFirstCol = 0;
    SelLastCol = 0;
    SortToggle = 0;
    setScreenMousePointer(PointerHourglass);
    // Disabled for the life of the window; Form_QueryUnload turns them back on.
    frame::DisableMainMenus();
    SS1->setDefaultFont(GridFont, GridFontSize);
    SS1->setMaxRow(1);
    try {
        loadGrid();
    } catch (const RuntimeError& e) {
        // What was done before the error stays: headings, widths, hidden columns, rows.
        showUnexpected(e);
    }
}

void Fundmnt::loadGrid()
{
    const QString folder = frame::folders().DLSystemPath;
    const QString headerPath = folder + QLatin1String("STKHeader.txt");
    // The window is already loading, so instead of closing now it leaves CallerCode set for
    // Form_Activate to unload it.
    if (Trim(folder).isEmpty() || !frame::FileExists(headerPath)) {
        frame::frameState().CallerCode = CloseAtActivation;
        return;
    }
    {
        TextFile header = TextFile::open(headerPath, TextFile::Input);
        // The first field of the header is the column count; an empty file, or a first field Val
        // reads as 0 or less, ends the load with a message.
        const double n = header.eof() ? 0 : Val(header.inputField());
        if (n <= 0) {
            header.close();
            setWindowState(2);
            msgBox(QStringLiteral("There is no fundamental data"), MsgButtons::OK,
                   QStringLiteral("ASX Security Data"));
            setScreenMousePointer(PointerDefault);
            return;
        }
        // The count sets the columns, e.g. 12 gives columns 1 to 12; if the file runs out of
        // fields first, the remaining headings are left unset.
        SS1->setMaxCol(CLng(n).value());
        for (int col = 1; col <= SS1->maxCol() && !header.eof(); ++col) {
            SS1->setHeadingText(col, Trim(header.inputField()));
        }
    }
    const int columns = SS1->maxCol();
    // ParseColumnWidths gives one optional per column; columns without a saved value keep the
    // grid's default width.
    const QString widths = frame::GetSetting(WidthsValue, QString());
    if (!Trim(widths).isEmpty()) {
        const std::vector<std::optional<int>> kept = ParseColumnWidths(widths, columns);
        for (int col = 1; col <= columns; ++col) {
            if (kept[std::size_t(col - 1)]) {
                SS1->setColWidth(col, *kept[std::size_t(col - 1)]);
            }
        }
    }
    // Only columns ParseHiddenColumns returns for the current column count are hidden.
    const QString hidden = frame::GetSetting(HiddenValue, QString());
    if (!Trim(hidden).isEmpty()) {
        for (const int col : ParseHiddenColumns(hidden, columns)) {
            SS1->setColHidden(col, true);
        }
    }

    // Maximised once the window is known to stay: a window that closes itself at its first
    // activation must not be activated before it has said so.
    setWindowState(2);
    // show and doEvents let pending events run; if the user closed the window meanwhile, isLoaded
    // is false and loading stops.
    show();
    doEvents();
    if (!isLoaded()) {
        return;
    }
    // The record count comes from the record file's length in fixed-size records; a missing file
    // leaves 0 and no rows are filled.
    const QString recordsPath = folder + SecurityDetailsFileName;
    qint64 records = 0;
    if (frame::FileExists(recordsPath)) {
        records = RecordFile::open(recordsPath, SecurityDetailsRecord::Size, RecordFile::ReadOnly)
                      .count();
    }
    if (records > 0) {
        // Rows are capped at 32767, e.g. 40000 records fill only the first 32767.
        fillRows(int(std::min<qint64>(records, 32767)));
    }
    // The whole used area takes the grid font and the alignment appendColumns also uses, then the
    // selection is left on row 1, column 2.
    SS1->setSelection(1, 1, SS1->maxRow(), columns);
    SS1->setSelectionFont(GridFont, GridFontSize, false, false, false, false, 0);
    SS1->setSelectionAlignment(3, false, 1, 0);
    SS1->setSelection(1, 2, 1, 2);
    // Closes the progress box fillRows opened.
    data::closeTaskBox();

    const double zoom = frame::pageLayout().Zoom;
    // Only zooms from 80 to 200 are taken from the page layout; any other value leaves the grid's
    // zoom as it is.
    if (zoom >= 80 && zoom <= 200) {
        SS1->setZoom(CLng(zoom).value());
    }
    SS1->refresh();
    SS1->setFocus();
    setScreenMousePointer(PointerDefault);
}

// Fills rows 1 to records from the security details file, in record order, under a progress box.
void Fundmnt::fillRows(int records)
{
    frame::TaskBox& box = frame::TaskBox::instance();
    box.load();
    box.setCaption(QStringLiteral("Security Details"));
    box.Label1->setText(QStringLiteral("Loading Wait"));
    box.ProgressBar1->setMin(1);
    // The maximum is at least 2, so a load of one record still has a range above the minimum of 1.
    box.ProgressBar1->setMax(std::max(records, 2));
    box.ProgressBar1->setValue(1);
    box.ProgressBar1->setVisible(true);
    box.show();
    // Lets the box paint; the user may close the window during doEvents, which isLoaded checks.
    doEvents();
    if (!isLoaded()) {
        return;
    }
    // The grid lays the rows out once they are all in.
    const GridFill fill(SS1);
    SS1->setMaxRow(records);
    const int columns = SS1->maxCol();
    // Opened again here and read by record number, so row r shows record r.
    const RecordFile file =
        RecordFile::open(frame::folders().DLSystemPath + SecurityDetailsFileName,
                         SecurityDetailsRecord::Size, RecordFile::ReadOnly);
    for (int r = 1; r <= records; ++r) {
        // The bar is checked on every row because the box can lose it while the loop runs.
        if (box.ProgressBar1) {
            box.ProgressBar1->setValue(std::min(r, box.ProgressBar1->max()));
        }
        const SecurityDetailsRecord record = SecurityDetailsRecord::decode(file.get(r).constData());
        // All spaces are removed, e.g. "BHP  " becomes "BHP"; column 1 holds this code and
        // fields[0] is not shown.
        const QString code = QString(record.Code).remove(QLatin1Char(' '));
        // Fields beyond the last heading have no column and are dropped.
        const QStringList fields = SplitDetailFields(code, Trim(record.Details), columns);
        SS1->setText(r, 1, code);
        for (int col = 2; col <= columns; ++col) {
            // Each field is trimmed, formatted by DetailDisplayText with false and trimmed again;
            // StockInf calls the same function with true.
            SS1->setText(r, col, Trim(DetailDisplayText(col, Trim(fields[col - 1]), false)));
        }
    }
}

void Fundmnt::Form_Activate()
{
    frame::FrameState& state = frame::frameState();
    // CallerCode is cleared after the unload so a later activation of another window does not see
    // it.
    if (state.CallerCode == CloseAtActivation) {
        unload();
        state.CallerCode = 0;
    }
}

void Fundmnt::Form_Resize()
{
    // Resize can arrive while SS1 is unset; the grid fills the client area, with negative sizes
    // held at 0.
    if (SS1) {
        SS1->place(0, 0, std::max(0.0, scaleWidth()), std::max(0.0, scaleHeight()));
    }
}

void Fundmnt::Form_QueryUnload(int& cancel, int unloadMode)
{
    Q_UNUSED(cancel);
    Q_UNUSED(unloadMode);
    // Widths are saved for every column, but hidden columns only from column 2, since the code
    // column is never hidden by these menus.
    const int columns = SS1->maxCol();
    std::vector<int> widths;
    std::vector<int> hidden;
    for (int col = 1; col <= columns; ++col) {
        widths.push_back(SS1->colWidth(col));
        if (col >= 2 && SS1->colHidden(col)) {
            hidden.push_back(col);
        }
    }
    frame::SaveSetting(WidthsValue, FormatColumnWidths(widths));
    frame::SaveSetting(HiddenValue, FormatHiddenColumns(hidden, columns));
    // cancel is never set, so closing cannot be refused here.
    frame::frameState().CurrentForm.clear();
    frame::EnableMainMenus();
    setScreenMousePointer(PointerDefault);
}

void Fundmnt::mnClse_Click()
{
    unload();
}

void Fundmnt::mnCngDisp_Click()
{
    // F1Size may change the page layout zoom; the window may be unloaded while it is open, hence
    // the isLoaded check, and the zoom is clamped, e.g. 500 becomes 400.
    print::F1Size::instance().showModal();
    if (isLoaded()) {
        SS1->setZoom(std::clamp(CLng(frame::pageLayout().Zoom).value(), 10, 400));
        SS1->refresh();
    }
}

void Fundmnt::mnSeeAll_Click()
{
    // Column 1 is skipped, matching mnHdCol, which never hides it.
    for (int col = 2; col <= SS1->maxCol(); ++col) {
        SS1->setColHidden(col, false);
    }
}

void Fundmnt::mnHdCol_Click()
{
    // A range hides from column 2 at the earliest, e.g. a selection of 1 to 4 hides 2, 3 and 4; a
    // single column is hidden unless it is column 1 or past the last column.
    if (SelFirstCol != SelLastCol) {
        for (int col = std::max(SelFirstCol, 2); col <= SelLastCol; ++col) {
            SS1->setColHidden(col, true);
        }
    } else if (SelFirstCol > 1 && SelFirstCol <= SS1->maxCol()) {
        SS1->setColHidden(SelFirstCol, true);
    }
}

void Fundmnt::SS1_SelChange()
{
    // Kept on each selection change for mnHdCol, because opening a menu can change the grid's own
    // selection.
    SelFirstCol = SS1->selStartCol();
    SelLastCol = SS1->selEndCol();
}

void Fundmnt::SS1_RClick(int row, int col)
{
    Q_UNUSED(row);
    // The Display menu pops up only over columns past the code column.
    if (col > 1) {
        popupMenu(findMenu(*this, QStringLiteral("mnFrm")));
    }
}

void Fundmnt::sortBy(int key1, int key2)
{
    // Sorts every row from 1 to maxRow across all columns, passing the two keys to the grid
    // unchanged.
    SS1->sortRows(1, 1, SS1->maxRow(), SS1->maxCol(), key1, key2, 0);
}

void Fundmnt::SS1_Click(int row, int col)
{
    // Only clicks on the heading row, row 0, lead to a sort.
    if (row != 0 || col < 1) {
        return;
    }
    const int n = SS1->maxCol();
    const QString heading = SS1->headingText(col);
    // Price, PE Ratio, Yield % and GICS are counted back from the last column, where mnYCP puts
    // them when its four columns are the last added. The first click sorts by a negated column
    // number with column 1 as second key, e.g. n = 20 and Yield % gives keys -19 and 1; the second
    // click sorts by column 1 alone and resets SortToggle.
    if (heading == QLatin1String("Yield %") || heading == QLatin1String("PE Ratio")) {
        SortToggle += 1;
        if (SortToggle == 1) {
            sortBy(-(heading == QLatin1String("Yield %") ? n - 1 : n - 2), 1);
        } else {
            SortToggle = 0;
            sortBy(1, 0);
        }
    } else if (heading == QLatin1String("Ind Class")) {
        // Ind Class is taken as the last column, with IssuedColumn as second key only when that
        // column exists.
        sortBy(n, IssuedColumn <= n ? IssuedColumn : 0);
    } else if (heading == QLatin1String("Price $")) {
        sortBy(n - 3, 0);
    } else if (heading == QLatin1String("GICS")) {
        sortBy(n, 0);
    }
    // Sent after every heading click, whether or not a sort was made.
    sendKeys(QStringLiteral("{DOWN}{UP}"));
}

} // namespace refdata
