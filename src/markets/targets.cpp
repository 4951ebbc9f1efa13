/*
 * Runs the Varnel Alerts window, which edits the price-target list in a three-column grid of code,
 * target and Up/Down. Form_Load sizes the columns and fills the grid through ListTargets; every
 * finished edit goes through CheckTargetEntry, and edits, sorts and deletions set TargetsChanged.
 * SaveTargets writes the rows through WriteTargetList, or removes the file when the grid holds
 * only one empty row, and clears the flag only when the save succeeds. Closing the window saves
 * first if the flag is set.
 */
#include "markets/targets.h"

#include "data/current.h"
#include "frame/folders.h"
#include "frame/helpers.h"
#include "markets/targetlist.h"
#include "painter/targetprices.h"
#include "platform/errors.h"
#include "platform/listtext.h"
#include "platform/paths.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/menus.h"
#include "platform/ui/runtime.h"
#include "platform/ui/sendkeys.h"
#include "platform/values.h"

#include <QHeaderView>
#include <QScrollBar>

#include <algorithm>
#include <vector>

namespace markets {

using namespace platform;

namespace {

const QString WindowTitle = QStringLiteral("Varnel Alerts");
constexpr int DarkRed = 192;
// Fields a line may have for the window; the first three are shown.
constexpr int ListFields = 10;
// The grid's designed top edge, below the note.
constexpr int GridTop = 420;

const std::vector<MenuEntry>& targetMenus()
{
    static const std::vector<MenuEntry> menus = {
        {"ttFile", -1, "", MenuKind::Top, "&File", "", 0, false, false},
        {"ttSave", -1, "ttFile", MenuKind::Item, "&Save", "", 0, false, false},
        {"ttEdit", -1, "", MenuKind::Top, "&Edit", "", 0, false, false},
        {"ttAddRow", -1, "ttEdit", MenuKind::Item, "&Add Rows", "Ctrl+A", 0, false, false},
        {"ttDel", -1, "ttEdit", MenuKind::Item, "&Delete Row", "Shift+Del", 0, false, false},
        {"tSrt", -1, "", MenuKind::TopItem, "&Sort List", "", 0, false, false},
    };
    return menus;
}

} // namespace

Targets::Targets() : Form(QStringLiteral("Targets"), Kind::TopLevel) {}

Targets& Targets::instance()
{
    return formInstance<Targets>();
}

void Targets::build()
{
    setCaption(WindowTitle);
    move(0, 0, 4800, 5400);
    Label1 = new Label(widget(), QStringLiteral("Label1"));
    Label1->setText(QStringLiteral("Max. 2 alerts per stock"));
    Label1->place(120, 90, 3600, 255);
    SS1 = new SheetGrid(widget(), QStringLiteral("SS1"));
    SS1->place(0, GridTop, 4800, 4980);
    SS1->setMaxCol(3);
    SS1->setMaxRow(1);
    addMenuTree(*this, targetMenus(), [this](const QString& item) {
        if (item == QLatin1String("ttSave")) {
            SaveTargets();
        } else if (item == QLatin1String("ttAddRow")) {
            ttAddRow_Click();
        } else if (item == QLatin1String("ttDel")) {
            ttDel_Click();
        } else if (item == QLatin1String("tSrt")) {
            SortTargets();
        }
    });
    SS1->onClick = [this](int row, int col) { SS1_Click(row, col); };
    SS1->onEndEdit = [this](QString& text, bool& cancel) { SS1_EndEdit(text, cancel); };
}

void Targets::Form_Load()
{
    frame::CentreForm(*this);
    SS1->setHeadingText(1, QStringLiteral("Code"));
    SS1->setHeadingText(2, QStringLiteral("Target $"));
    SS1->setHeadingText(3, QStringLiteral("Up/Down"));
    const double gridWidth = std::max(0.0, scaleWidth());
    // The grid fills the window below the note.
    SS1->place(0, GridTop, gridWidth, std::max(0.0, scaleHeight() - GridTop));
    // The width shared out is what the cells can use: the grid less its row numbers and its
    // scroll bar, so that the three columns fill it without a scroll bar across.
    const double frameWidth = unitsX(SS1->verticalHeader()->sizeHint().width() +
                                     SS1->verticalScrollBar()->sizeHint().width() +
                                     2 * SS1->frameWidth());
    // The width is divided by 3.1 rather than 3, which leaves some spare room; a grid width of
    // 4800 less 600 for the frame gives 4200 / 3.1, about 1355 units per column.
    const int columnWidth = CLng(std::max(0.0, gridWidth - frameWidth) / 3.1).value();
    for (int col = 1; col <= 3; ++col) {
        SS1->setColWidth(col, columnWidth);
    }
    TargetFile = joinPath(frame::folders().SystemPath, painter::TargetsFileName);
    try {
        // A read error is shown in a message box instead of stopping the load; any rows read
        // before the error stay in the grid.
        ListTargets();
    } catch (const RuntimeError& e) {
        msgBox(QStringLiteral("The price targets in ") + TargetFile +
                   QStringLiteral(" could not be read: ") + e.description(),
               MsgButtons::OK, WindowTitle);
    }
    // A freshly loaded list counts as unchanged, so closing the window straight away writes
    // nothing.
    TargetsChanged = false;
}

void Targets::ListTargets()
{
    // The current security's code, used to put the cursor on its row when the list contains it.
    const QString current = Trim(data::current().NameRec.Code);
    int currentRow = 0;
    if (!frame::FileExists(TargetFile)) {
        return;
    }
    std::vector<platform::ListLineFault> faults;
    int lineNumber = 0;
    for (const QString& line : painter::ReadTargetLines(TargetFile)) {
        ++lineNumber;
        const TargetLineCheck check = CheckTargetLine(line);
        if (!check.fault.isEmpty()) {
            faults.push_back({lineNumber, check.fault});
        }
        // Lines that are not loaded are still included in the fault report, but they add no row.
        if (!check.loaded) {
            continue;
        }
        // Text after the tenth comma is beyond what the window shows; the line still loads. A
        // line of white space is a blank row, however it was typed.
        const QStringList fields =
            painter::SplitTargetLine(isBlankListText(line) ? QString() : line, ListFields).fields;
        // Each line fills the last row and then adds one more, so the grid starting with one row
        // always ends with an empty row after the loaded lines.
        const int r = SS1->maxRow();
        for (int col = 1; col <= 3; ++col) {
            SS1->setText(r, col, fields.at(col - 1));
        }
        if (!current.isEmpty() && Trim(fields.at(0)) == current) {
            // When a code appears more than once, the last matching row is the one kept.
            currentRow = r;
        }
        // Rows whose direction is D are drawn in DarkRed.
        if (Trim(SS1->text(r, 3)) == QLatin1String("D")) {
            SS1->setSelection(r, 1, r, 3);
            SS1->setSelectionTextColor(DarkRed);
        }
        SS1->setMaxRow(r + 1);
    }
    centreAllCells();
    if (!faults.empty()) {
        msgBox(QStringLiteral("These lines of the price targets are not as the list keeps "
                              "them:\n\n") +
                   platform::listLineFaultsText(faults),
               MsgButtons::OK, WindowTitle);
    }
    // The cursor goes to the target cell of the current security's row, or to the top-left cell
    // when that code is not listed.
    if (currentRow >= 1 && currentRow <= SS1->maxRow()) {
        SS1->setSelection(currentRow, 2, currentRow, 2);
        SS1->setActiveCell(currentRow, 2);
    } else {
        SS1->setSelection(1, 1, 1, 1);
        SS1->setActiveCell(1, 1);
    }
}

void Targets::centreAllCells()
{
    SS1->setSelection(1, 1, SS1->maxRow(), SS1->maxCol());
    SS1->setSelectionAlignment(3, false, 1);
}

void Targets::SaveTargets()
{
    try {
        // One row with a blank code counts as an empty list, and the file is deleted rather than
        // written.
        if (SS1->maxRow() == 1 && Trim(SS1->text(1, 1)).isEmpty()) {
            RemoveTargetList(TargetFile);
        } else {
            std::vector<TargetRow> rows;
            for (int r = 1; r <= SS1->maxRow(); ++r) {
                rows.push_back({SS1->text(r, 1), SS1->text(r, 2), SS1->text(r, 3)});
            }
            WriteTargetList(TargetFile, rows);
        }
    } catch (const RuntimeError& e) {
        // The list on the disk stays as it was; the rows stay marked as changed.
        msgBox(QStringLiteral("The price targets could not be saved to ") + TargetFile +
                   QStringLiteral(": ") + e.description(),
               MsgButtons::OK, WindowTitle);
        // Returning here keeps TargetsChanged set after a failed save.
        return;
    }
    TargetsChanged = false;
}

void Targets::SortTargets()
{
    ++SortCount;
    int key = 1;
    // Successive sorts alternate the key, -1 first and then 1, after which the count starts again.
    if (SortCount == 1) {
        key = -1;
    } else {
        SortCount = 0;
    }
    SS1->sortRows(1, 1, SS1->maxRow(), SS1->maxCol(), key);
    TargetsChanged = true;
}

void Targets::ttAddRow_Click()
{
    SS1->setMaxRow(SS1->maxRow() + 5);
    centreAllCells();
    // The active cell moves to the row that was last before the five new rows were added; with 3
    // rows before, there are now 8 and the cursor goes to row 3, which after loading is the empty
    // row at the end.
    SS1->setSelection(SS1->maxRow() - 5, 1, SS1->maxRow() - 5, 1);
    SS1->setActiveCell(SS1->maxRow() - 5, 1);
}

void Targets::ttDel_Click()
{
    const int r1 = SS1->selStartRow();
    // A selection end above its start is treated as a single row.
    const int r2 = std::max(r1, SS1->selEndRow());
    SS1->deleteRows(r1, r2);
    if (r1 >= 1 && r1 <= SS1->maxRow()) {
        const int removed = r2 - r1 + 1;
        // When every row was removed, the grid is left with one row instead of none.
        if (SS1->maxRow() == removed) {
            SS1->setMaxRow(1);
        } else {
            SS1->setMaxRow(SS1->maxRow() - removed);
        }
    }
    TargetsChanged = true;
    setScreenMousePointer(PointerDefault);
}

void Targets::SS1_Click(int row, int col)
{
    Q_UNUSED(col);
    if (row == 0) {
        sendKeys(QStringLiteral("{DOWN}{UP}"));
    }
}

void Targets::SS1_EndEdit(QString& text, bool& cancel)
{
    Q_UNUSED(cancel);
    const TargetEntry entry = CheckTargetEntry(SS1->activeCol(), text);
    if (!entry.refusal.isEmpty()) {
        msgBox(entry.refusal, MsgButtons::OK, entry.refusalTitle);
    }
    // A refused entry stores an empty text, so the cell is cleared; the change flag is set either
    // way.
    text = entry.text;
    TargetsChanged = true;
}

void Targets::Form_QueryUnload(int& cancel, int unloadMode)
{
    Q_UNUSED(cancel);
    Q_UNUSED(unloadMode);
    // The save on closing only happens when something changed since the last load or successful
    // save.
    if (TargetsChanged) {
        SaveTargets();
        TargetsChanged = false;
    }
}

} // namespace markets
