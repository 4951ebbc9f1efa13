// What the user does in the grid: typing into a cell (the in-cell editor and the EndEdit event
// that takes or refuses its text), and the keys and mouse clicks on cells and headings that fire
// the grid's events.
#include "platform/ui/grid.h"

#include "platform/ui/forms.h"
#include "platform/ui/gridcells.h"
#include "platform/ui/gridmodel.h"
#include "platform/ui/gridsheet.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScopedValueRollback>

#include <utility>

namespace platform {

using namespace gridcells;

// ---- the in-cell editor -----------------------------------------------------------------------

void SheetGrid::startEdit(bool clearText)
{
    if (protected_) {
        return;
    }
    const QModelIndex index = model_->index(sh().activeR - 1, sh().activeC - 1);
    if (!edit(index, QAbstractItemView::AllEditTriggers, nullptr) || !editor_) {
        return;
    }
    if (clearText) {
        editor_->clear();
    } else {
        editor_->deselect();
        editor_->end(false);
    }
}

bool SheetGrid::isEditing() const
{
    return state() == QAbstractItemView::EditingState && editor_;
}

QLineEdit* SheetGrid::editor() const
{
    return isEditing() ? editor_.data() : nullptr;
}

void SheetGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    // Tab commits and moves on, without opening the next cell's editor.
    const bool next = hint == QAbstractItemDelegate::EditNextItem;
    const bool previous = hint == QAbstractItemDelegate::EditPreviousItem;
    QPointer<SheetGrid> guard = this;
    QTableView::closeEditor(editor, next || previous ? QAbstractItemDelegate::NoHint : hint);
    if (pending_) {
        const PendingEdit edit = *pending_;
        pending_.reset();
        finishEdit(edit);
    }
    if (guard && (next || previous)) {
        const QModelIndex to = moveCursor(next ? MoveNext : MovePrevious, Qt::NoModifier);
        if (to.isValid()) {
            selectionModel()->setCurrentIndex(to, QItemSelectionModel::ClearAndSelect);
        }
    }
}

void SheetGrid::finishEdit(const PendingEdit& edit)
{
    if (inEndEdit_) {
        return;
    }
    QScopedValueRollback<bool> busy(inEndEdit_, true);
    QPointer<SheetGrid> guard = this;
    QString text = edit.text;
    bool cancel = false;
    if (onEndEdit) {
        editCell_ = edit;
        Form::dispatchFor(this, [&] { onEndEdit(text, cancel); });
        if (!guard) {
            return;
        }
        editCell_.reset();
    }
    // The handler may have changed the sheet or its size meanwhile.
    if (cancel || edit.sheet >= sheetCount()) {
        return;
    }
    Sheet& s = *sheets_[size_t(edit.sheet)];
    if (edit.row > s.rows || edit.col > s.cols) {
        return;
    }
    Sheet::Cell& cell = s.at(edit.row, edit.col);
    const CellFormat& f = format(s.formatAt(edit.row, edit.col));
    double value = 0;
    if (!f.numberFormat.isEmpty() && parseNumber(text, value)) {
        if (auto shown = formatNumber(value, f.numberFormat)) {
            text = *shown;
        }
    }
    cell.setText(text);
    if (edit.sheet == current_) {
        cellsChanged(edit.row, edit.col, edit.row, edit.col);
    } else {
        s.markPending(edit.row, edit.row); // measured when its sheet shows again
    }
}

// ---- events -----------------------------------------------------------------------------------

void SheetGrid::keyPressEvent(QKeyEvent* event)
{
    if (state() == QAbstractItemView::EditingState) {
        QTableView::keyPressEvent(event);
        return;
    }
    typedKey(event, [this](QKeyEvent* key) { QTableView::keyPressEvent(key); });
}

void SheetGrid::mousePressEvent(QMouseEvent* event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    if (event->button() == Qt::RightButton) {
        // A right click leaves the selection as it is.
        event->accept();
        if (index.isValid()) {
            fireCell(onRClick, index.row() + 1, index.column() + 1);
        }
        return;
    }
    QPointer<SheetGrid> guard = this;
    QTableView::mousePressEvent(event);
    if (guard && event->button() == Qt::LeftButton && index.isValid()) {
        fireCell(onClick, index.row() + 1, index.column() + 1);
    }
}

void SheetGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    QPointer<SheetGrid> guard = this;
    if (event->button() == Qt::LeftButton && index.isValid()) {
        fireCell(onDblClick, index.row() + 1, index.column() + 1);
    }
    if (guard) {
        QTableView::mouseDoubleClickEvent(event);
    }
}

// ---- column borders dragged -------------------------------------------------------------------

// The view answers a width that changes with a timer of no interval, which puts its scroll bars
// right at its first tick. While a border is held it leaves them as they are, so that they move
// nothing under the mouse, and only moves the open editor over, tick after tick until the
// button is let go: with the mouse still, that turned the event loop without a pause, a whole
// core for as long as the border was held. The grid moves the editor at each step of the drag
// instead, and puts the scroll bars right once, when the button is let go.

SheetGrid::Headings::Headings(SheetGrid* grid) : QHeaderView(Qt::Horizontal, grid), grid_(grid)
{
    // As the headings the view makes for itself.
    setSectionsClickable(true);
    setHighlightSections(true);
}

void SheetGrid::Headings::mouseMoveEvent(QMouseEvent* event)
{
    QScopedValueRollback<bool> dragging(dragging_, event->buttons() != Qt::NoButton);
    QHeaderView::mouseMoveEvent(event);
}

void SheetGrid::Headings::mouseReleaseEvent(QMouseEvent* event)
{
    QHeaderView::mouseReleaseEvent(event);
    grid_->headingsReleased();
}

void SheetGrid::sectionWidthChanged(int col, int oldWidth, int newWidth)
{
    if (!headings_->dragging()) {
        columnResized(col, oldWidth, newWidth);
        return;
    }
    borderMoved_ = true;
    updateEditorGeometries();
}

void SheetGrid::headingsReleased()
{
    if (std::exchange(borderMoved_, false)) {
        updateGeometries();
    }
}

bool SheetGrid::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        if (watched == horizontalHeader()->viewport()) {
            const int section = horizontalHeader()->logicalIndexAt(at);
            if (section >= 0) {
                fireCell(onRClick, 0, section + 1);
            }
            return true;
        }
        if (watched == verticalHeader()->viewport()) {
            const int section = verticalHeader()->logicalIndexAt(at);
            if (section >= 0) {
                fireCell(onRClick, section + 1, 0);
            }
            return true;
        }
        if (qobject_cast<QAbstractButton*>(watched)) {
            fireCell(onRClick, 0, 0);
            return true;
        }
    }
    return QTableView::eventFilter(watched, event);
}

} // namespace platform
