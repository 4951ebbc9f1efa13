/*
 * Drives the two classification list windows from one design record. The base class lays out the
 * grid and menu, loads the list file into rows, lets the user add, delete, sort and edit cells,
 * and writes the rows back on close when ListChanged is set. IndClass and GicsClass supply only
 * their designs, and IndClass adds a Print item. Picking goes through the shared frame state's
 * caller code: a click reads the row's id, hands it to the target registered for that code, then
 * unloads the window. Every close resets the caller code to 0.
 */
#include "refdatawindows/classlists.h"

#include "dataeditors/gridwindows.h"
#include "frame/folders.h"
#include "frame/framestate.h"
#include "frame/globals.h"
#include "frame/helpers.h"
#include "platform/errors.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/menus.h"
#include "platform/ui/runtime.h"
#include "platform/ui/sendkeys.h"
#include "platform/values.h"
#include "print/f1size.h"
#include "print/printsettings.h"
#include "refdata/classes.h"
#include "refdata/classlistfiles.h"

#include <QAction>

namespace refdata {

using namespace platform;

namespace {

// Colour values passed to the grid's text and heading colour setters.
constexpr int DarkRed = 192;
constexpr int Navy = 128 * 65536;

// One static table shared by both windows; the item names are what the menu callback in build
// compares to choose an action.
const std::vector<MenuEntry>& classListMenus()
{
    static const std::vector<MenuEntry> menus = {
        {"icSave", -1, "", MenuKind::TopItem, "&Close", "", 0, false, false},
        {"icEdit", -1, "", MenuKind::Top, "&Edit", "", 0, false, false},
        {"icAddRow", -1, "icEdit", MenuKind::Item, "&Add Row", "Ctrl+A", 0, false, false},
        {"icDelRw", -1, "icEdit", MenuKind::Item, "&Delete Row", "Shift+Del", 0, false, false},
        {"icSep1", -1, "icEdit", MenuKind::Separator, "-", "", 0, false, false},
        {"icSrtIC", -1, "icEdit", MenuKind::Item, "&Sort List", "", 0, false, false},
        {"icDisp", -1, "", MenuKind::TopItem, "&Display", "", 0, false, false},
    };
    return menus;
}

// Read on each call, so a change to the chart font shows on the next load or added row.
QString chartFontName()
{
    return frame::chartDefaults().CFont;
}

} // namespace

ClassListWindow::ClassListWindow(const QString& name, Design design)
    : Form(name, Kind::TopLevel), design_(std::move(design))
{
}

void ClassListWindow::setPickTarget(qint16 callerCode,
                                    std::function<void(const QString& id)> target)
{
    pickTargets_[callerCode] = std::move(target);
}

void ClassListWindow::build()
{
    setCaption(design_.caption);
    // A starting size until Form_Load fits the window to the frame.
    move(0, 0, 7000, 6000);
    SS1 = new SheetGrid(widget(), QStringLiteral("SS1"));
    SS1->place(0, 0, 7000, 6000);
    // Each menu item runs inside data::runCommand with the window's message title.
    addMenuTree(*this, classListMenus(), [this](const QString& item) {
        data::runCommand(design_.messageTitle, [this, item] {
            if (item == QLatin1String("icSave")) {
                unload();
            } else if (item == QLatin1String("icAddRow")) {
                icAddRow_Click();
            } else if (item == QLatin1String("icDelRw")) {
                icDelRw_Click();
            } else if (item == QLatin1String("icSrtIC")) {
                sortList();
            } else if (item == QLatin1String("icDisp")) {
                icDisp_Click();
            } else if (item == QLatin1String("icPrint")) {
                printList();
            }
        });
    });
    SS1->onEndEdit = [this](QString& text, bool& cancel) { SS1_EndEdit(text, cancel); };
    SS1->onKeyPress = [this](int& key) { SS1_KeyPress(key); };
    SS1->onClick = [this](int row, int col) { SS1_Click(row, col); };
    SS1->onDblClick = [this](int row, int col) { SS1_DblClick(row, col); };
}

void ClassListWindow::Form_Load()
{
    // The window opens unchanged; every edit, added or deleted row and sort sets the flag again.
    ListChanged = false;
    frame::FrameState& frameState = frame::frameState();
    frameState.CurrentForm = design_.formName;
    // Without a known frame size the window only moves to the corner; with one it takes
    // widthFactor of the inner width, for example 0.6 of 10000 gives 6000, and the full inner
    // height.
    if (frameState.MainInnerWidth > 0 && frameState.MainInnerHeight > 0) {
        move(0, 0, qRound(design_.widthFactor * frameState.MainInnerWidth),
             qRound(frameState.MainInnerHeight));
    } else {
        move(0, 0);
    }
    Form_Resize();
    SS1->setZoom(print::gridZoomPercent());

    // The grid starts with one row; each entry goes into the last row and a new blank row follows
    // it, so n entries leave n + 1 rows, and a missing file leaves the single blank row.
    SS1->setMaxCol(columns());
    SS1->setMaxRow(1);
    for (int col = 1; col <= columns(); ++col) {
        // widths and headings are indexed from 0 for grid column 1, so both must hold columns()
        // entries.
        SS1->setColWidth(col, design_.widths[std::size_t(col - 1)]);
        SS1->setHeadingText(col, design_.headings[col - 1]);
    }
    SS1->setHeadingFont(chartFontName(), data::chartFontSize(), false, false, false, false, Navy);
    // The window still opens when the list cannot be read; the error is reported with the file's
    // path.
    try {
        showList();
    } catch (const RuntimeError& e) {
        msgBox(QStringLiteral("The list ") + frame::folders().SystemPath + design_.fileName +
                   QStringLiteral(" could not be read: ") + e.description(),
               MsgButtons::OK, design_.messageTitle);
    }
    if (frameState.CallerCode == SelectionPickerCode) {
        // Picking for the chart selection window: a click chooses, it never starts an edit.
        SS1->setProtection(true);
    }
    SS1->setActiveCell(1, 1);
    setScreenMousePointer(PointerDefault);
}

void ClassListWindow::Form_Resize()
{
    if (SS1) {
        // Negative scale sizes are held at 0 for the grid.
        SS1->place(0, 0, std::max(0.0, scaleWidth()), std::max(0.0, scaleHeight()));
    }
}

void ClassListWindow::showList()
{
    const QString path = frame::folders().SystemPath + design_.fileName;
    if (!frame::FileExists(path)) {
        return;
    }
    std::vector<platform::ListLineFault> faults;
    {
        // The grid lays the rows out once they are all in and formatted.
        const GridFill fill(SS1);
        for (const QStringList& entry : readClassList(path, columns(), &faults)) {
            const int r = SS1->maxRow();
            // The id in the first text of each entry is put through the list's id format before it
            // is shown.
            SS1->setText(r, 1, Format(entry[0], design_.idFormat));
            for (int col = 2; col <= columns(); ++col) {
                SS1->setText(r, col, entry[col - 1]);
            }
            colourRow(r);
            SS1->setMaxRow(r + 1);
        }
        // Formats every row up to maxRow, the trailing blank row included, so a value typed there
        // gets the same alignment and number format.
        formatRows(SS1->maxRow());
    }
    // Faults are reported only after the grid has been filled with the lines that could be read.
    if (!faults.empty()) {
        msgBox(QStringLiteral("These lines of %1 are not as the list keeps them:\n\n%2")
                   .arg(design_.fileName, platform::listLineFaultsText(faults)),
               MsgButtons::OK, design_.messageTitle);
    }
}

void ClassListWindow::formatRows(int lastRow)
{
    // Ids and the other columns get separate alignments; the number format applies to the id
    // column only.
    SS1->setSelection(1, 1, lastRow, 1);
    SS1->setSelectionAlignment(3, false, 3);
    SS1->setSelectionNumberFormat(design_.idFormat);
    SS1->setSelection(1, 2, lastRow, columns());
    SS1->setSelectionAlignment(2, false, 3);
}

void ClassListWindow::colourRow(int row)
{
    const QString id = Trim(SS1->text(row, 1));
    // Only the industry design sets colourTens; ids such as 010 or 120 colour their id and first
    // text column.
    if (design_.colourTens && !id.isEmpty() && id.endsWith(QLatin1Char('0'))) {
        SS1->setSelection(row, 1, row, 2);
        SS1->setSelectionTextColor(DarkRed);
    }
}

void ClassListWindow::icAddRow_Click()
{
    // Adds a row after the last one and gives it the chart font and the list's formats before the
    // cursor moves to its id cell.
    SS1->setMaxRow(SS1->maxRow() + 1);
    const int r = SS1->maxRow();
    SS1->setSelection(r, 1, r, columns());
    SS1->setSelectionFont(chartFontName(), data::chartFontSize(), false, false, false, false, 0);
    formatRows(r);
    SS1->setActiveCell(r, 1);
    ListChanged = true;
}

void ClassListWindow::icDelRw_Click()
{
    const int s = SS1->selStartRow();
    const int e = SS1->selEndRow();
    SS1->deleteRows(s, e);
    // The count is reduced only when the selection started on a row inside the grid; for example a
    // selection of rows 3 to 5 takes 3 off the count.
    if (s > 0 && s <= SS1->maxRow()) {
        SS1->setMaxRow(SS1->maxRow() - (e - s + 1));
    }
    ListChanged = true;
    setScreenMousePointer(PointerDefault);
}

void ClassListWindow::sortList()
{
    // Set before sorting, so a sort that leaves the order unchanged still saves the list.
    ListChanged = true;
    const int n = SS1->maxRow();
    std::vector<QStringList> rows;
    QStringList keys;
    for (int r = 1; r <= n; ++r) {
        QStringList cells;
        for (int col = 1; col <= columns(); ++col) {
            cells.append(SS1->text(r, col));
        }
        // Ids are compared in their formatted form; classListOrder gives, for each new row
        // position, the index of the old row that goes there.
        keys.append(Format(cells[0], design_.idFormat));
        rows.push_back(cells);
    }
    const std::vector<int> order = classListOrder(keys);
    // The rows were copied out above because the grid is rewritten in place.
    const GridFill fill(SS1);
    // A single row is not cleared; it is written back over itself.
    if (n > 1) {
        SS1->clearRange(1, 1, n, columns(), SheetGrid::Clear::Values);
    }
    // The colours of the first two columns are reset for all rows, then colourRow reapplies them
    // to each row whose new id calls for it.
    SS1->setSelection(1, 1, n, 2);
    SS1->setSelectionTextColor(0);
    for (int r = 1; r <= n; ++r) {
        const QStringList& cells = rows[std::size_t(order[std::size_t(r - 1)])];
        SS1->setText(r, 1, Format(cells[0], design_.idFormat));
        for (int col = 2; col <= columns(); ++col) {
            SS1->setText(r, col, cells[col - 1]);
        }
        colourRow(r);
    }
    SS1->setActiveCell(1, 1);
}

void ClassListWindow::icDisp_Click()
{
    print::F1Size::instance().showModal();
    // The zoom is applied only if the window is still loaded after the modal dialog.
    if (isLoaded()) {
        SS1->setZoom(print::gridZoomPercent());
        SS1->refresh();
    }
}

void ClassListWindow::printList()
{
    GridPrintOptions& options = SS1->printOptions();
    // The options are reset first so nothing from an earlier print carries over; the print area is
    // then set to the whole grid.
    options = GridPrintOptions{};
    options.orientation = 1;
    options.header = QStringLiteral("&B&12&C&U") + caption();
    options.topMargin = 1.3;
    options.leftMargin = 0.5;
    options.rightMargin = 0.5;
    options.columnHeadings = true;
    options.rowHeadings = false;
    options.gridLines = true;
    SS1->setSelection(1, 1, SS1->maxRow(), SS1->maxCol());
    SS1->setPrintAreaFromSelection();
    options.scale = 100;
    options.fitToPages = true;
    options.pagesAcross = 100;
    options.pagesDown = 100;
    SS1->printSheet(false);
    SS1->setSelection(1, 5, 1, 5);
}

void ClassListWindow::SS1_EndEdit(QString& text, bool& cancel)
{
    // A blank entry is accepted as it is and does not mark the list changed.
    if (Trim(text).isEmpty()) {
        return;
    }
    const int col = SS1->activeCol();
    bool refuse = false;
    // Column 1 takes only numbers and stores them in the id format; the other data columns refuse
    // commas and anything classListFieldFault reports.
    if (col == 1) {
        if (IsNumeric(text)) {
            text = Format(text, design_.idFormat);
        } else {
            msgBox(QStringLiteral("Id must be numeric"), MsgButtons::OK, design_.messageTitle);
            refuse = true;
        }
    } else if (col <= columns()) {
        if (Trim(text).contains(QLatin1Char(','))) {
            msgBox(QStringLiteral("Commas cannot be used"), MsgButtons::OK, design_.messageTitle);
            refuse = true;
        } else if (const QString fault = classListFieldFault(Trim(text)); !fault.isEmpty()) {
            msgBox(QStringLiteral("This entry cannot be saved in the list: it ") + fault,
                   MsgButtons::OK, design_.messageTitle);
            refuse = true;
        }
    } else {
        // Edits beyond the list's columns are always cancelled.
        refuse = true;
    }
    if (refuse) {
        cancel = true;
        SS1->setFocus();
    }
    // The flag is set for any non-blank entry, a refused one included.
    ListChanged = true;
}

void ClassListWindow::SS1_KeyPress(int& keyAscii)
{
    if (keyAscii == 13 && SS1->activeCol() < 2) {
        // The editor opens with the id kept; the Enter that opened it must not close it again.
        SS1->startEdit(false);
        keyAscii = 0;
    }
}

void ClassListWindow::SS1_Click(int row, int col)
{
    Q_UNUSED(col);
    // A click on the heading row picks nothing; the two key presses move the cursor down and back.
    if (row == 0) {
        sendKeys(QStringLiteral("{DOWN}{UP}"));
        return;
    }
    pick(row, false);
}

void ClassListWindow::SS1_DblClick(int row, int col)
{
    Q_UNUSED(col);
    // Only the chart selection window picks on a double-click, which also calls
    // onSelectionRepaint.
    if (row >= 1 && frame::frameState().CallerCode == SelectionPickerCode) {
        pick(row, true);
    }
}

void ClassListWindow::pick(int row, bool doubleClick)
{
    const qint16 code = frame::frameState().CallerCode;
    // The GICS list has no picksForScans, so it picks only for the chart selection window; any
    // other code returns and leaves the click as an edit.
    const bool picks =
        code == SelectionPickerCode ||
        (design_.picksForScans && (code == ScanPickerCode || code == Scan1PickerCode));
    if (!picks) {
        return;
    }
    const QString id = Trim(SS1->text(row, 1));
    const auto target = pickTargets_.find(code);
    // A code with no registered target, or an empty one, still closes the list without handing
    // over the id.
    if (target != pickTargets_.end() && target->second) {
        target->second(id);
    }
    if (doubleClick && onSelectionRepaint) {
        onSelectionRepaint();
    }
    // The caller code was read before unloading and is still used after it.
    unload();
    if (code == SelectionPickerCode && !design_.picksForScans) {
        doEvents();
    }
}

void ClassListWindow::saveList()
{
    std::vector<QStringList> entries;
    // Every grid row is written, the trailing blank row included, each with columns() texts as the
    // grid shows them.
    for (int r = 1; r <= SS1->maxRow(); ++r) {
        QStringList cells;
        for (int col = 1; col <= columns(); ++col) {
            cells.append(SS1->text(r, col));
        }
        entries.push_back(cells);
    }
    writeClassList(frame::folders().SystemPath + design_.fileName, entries);
}

void ClassListWindow::Form_QueryUnload(int& cancel, int unloadMode)
{
    Q_UNUSED(cancel);
    Q_UNUSED(unloadMode);
    if (ListChanged) {
        try {
            saveList();
        } catch (const RuntimeError& e) {
            // The old list stays; the window still closes.
            msgBox(QStringLiteral("The list could not be saved to ") + frame::folders().SystemPath +
                       design_.fileName + QStringLiteral(": ") + e.description(),
                   MsgButtons::OK, design_.messageTitle);
        }
    }
    // The next opening is an editor unless its opener sets a picker code again.
    frame::frameState().CallerCode = 0;
}

void showSelectionPicker(ClassListWindow& list, std::function<void(const QString& id)> target)
{
    frame::FrameState& state = frame::frameState();
    // Closing an open list resets the caller code, so the code is kept and restored for the picker
    // that shows next.
    if (list.isLoaded()) {
        const qint16 code = state.CallerCode;
        list.unload();
        state.CallerCode = code;
    }
    list.setPickTarget(SelectionPickerCode, std::move(target));
    list.showModal();
}

// ---- the twins ---------------------------------------------------------------------------------

IndClass::IndClass()
    : ClassListWindow(
          QStringLiteral("IndClass"),
          Design{QStringLiteral("Industry Classifications"),
                 QStringLiteral("IndClass"),
                 QString(IndClassFileName),
                 {QStringLiteral("Class Id"), QStringLiteral("Industry Classification")},
                 {1280, 4352},
                 0.6,
                 QStringLiteral("000"),
                 QStringLiteral("Industry Class"),
                 true,
                 true})
{
}

IndClass& IndClass::instance()
{
    return formInstance<IndClass>();
}

void IndClass::build()
{
    // Print is added on top of the base menu, and its item calls printList directly.
    ClassListWindow::build();
    // Only the industry list prints.
    addTopItem(*this, QStringLiteral("icPrint"), QStringLiteral("&Print"),
               [this] { data::runCommand(design_.messageTitle, [this] { printList(); }); });
}

// The GICS design: four-digit ids, three columns, no dark-red rows and no scan picking.
GicsClass::GicsClass()
    : ClassListWindow(QStringLiteral("GicsClass"),
                      Design{QStringLiteral("Global Industry Classifications"),
                             QStringLiteral("GicsClass"),
                             QString(GicsFileName),
                             {QStringLiteral("GICS Sector Code"), QStringLiteral("Sector"),
                              QStringLiteral("Sub-Sector")},
                             {1536, 3072, 3840},
                             0.75,
                             QStringLiteral("0000"),
                             QStringLiteral("GICS Class"),
                             false,
                             false})
{
}

GicsClass& GicsClass::instance()
{
    return formInstance<GicsClass>();
}

} // namespace refdata
