// The grid's selection and active cell: set from code, shown in the view, and taken back from
// the view when the user moves them (which fires SelChange); and the rows it is scrolled to.
#include "platform/ui/grid.h"

#include "platform/ui/forms.h"
#include "platform/ui/gridmodel.h"
#include "platform/ui/gridsheet.h"

#include <QHeaderView>
#include <QScopedValueRollback>
#include <QScrollBar>

#include <algorithm>

namespace platform {

// Shows our selection and active cell in the view.
void SheetGrid::showSelection()
{
    QScopedValueRollback<bool> guard(syncing_, true);
    const Sheet& s = sh();
    selectionModel()->setCurrentIndex(model_->index(s.activeR - 1, s.activeC - 1),
                                      QItemSelectionModel::NoUpdate);
    QItemSelection selection;
    if (s.selR1 >= 1) {
        selection.select(model_->index(s.selR1 - 1, s.selC1 - 1),
                         model_->index(s.selR2 - 1, s.selC2 - 1));
    }
    selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
}

// The user moved the selection or the active cell: take the view's over.
void SheetGrid::userSelectionChanged()
{
    Sheet& s = sh();
    const int before[4] = {s.selR1, s.selC1, s.selR2, s.selC2};
    const QModelIndex current = currentIndex();
    if (current.isValid()) {
        s.activeR = current.row() + 1;
        s.activeC = current.column() + 1;
    }
    const QItemSelection selection = selectionModel()->selection();
    if (selection.isEmpty()) {
        s.selR1 = s.selR2 = s.activeR;
        s.selC1 = s.selC2 = s.activeC;
    } else {
        int r1 = s.rows;
        int c1 = s.cols;
        int r2 = 1;
        int c2 = 1;
        for (const QItemSelectionRange& range : selection) {
            r1 = std::min(r1, range.top() + 1);
            c1 = std::min(c1, range.left() + 1);
            r2 = std::max(r2, range.bottom() + 1);
            c2 = std::max(c2, range.right() + 1);
        }
        s.selR1 = r1;
        s.selC1 = c1;
        s.selR2 = r2;
        s.selC2 = c2;
    }
    const int after[4] = {s.selR1, s.selC1, s.selR2, s.selC2};
    if (!std::equal(before, before + 4, after) && onSelChange) {
        Form::dispatchFor(this, onSelChange);
    }
}

void SheetGrid::setSelection(int firstRow, int firstCol, int lastRow, int lastCol)
{
    Sheet& s = sh();
    if (firstRow == 0 && lastRow == 0) {
        s.selR1 = s.selR2 = 0;
    } else {
        s.selR1 = std::clamp(std::min(firstRow, lastRow), 1, s.rows);
        s.selR2 = std::clamp(std::max(firstRow, lastRow), 1, s.rows);
    }
    s.selC1 = std::clamp(std::min(firstCol, lastCol), 1, s.cols);
    s.selC2 = std::clamp(std::max(firstCol, lastCol), 1, s.cols);
    if (s.selR1 >= 1 && (s.activeR < s.selR1 || s.activeR > s.selR2 || s.activeC < s.selC1 ||
                         s.activeC > s.selC2)) {
        s.activeR = s.selR1;
        s.activeC = s.selC1;
    }
    showSelection();
}

void SheetGrid::selectHeadingRow()
{
    setSelection(0, 1, 0, sh().cols);
}

int SheetGrid::selStartRow() const
{
    return sh().selR1;
}

int SheetGrid::selEndRow() const
{
    return sh().selR2;
}

int SheetGrid::selStartCol() const
{
    return sh().selC1;
}

int SheetGrid::selEndCol() const
{
    return sh().selC2;
}

int SheetGrid::activeRow() const
{
    return editCell_ ? editCell_->row : sh().activeR;
}

int SheetGrid::activeCol() const
{
    return editCell_ ? editCell_->col : sh().activeC;
}

void SheetGrid::setActiveRow(int row)
{
    setActiveCell(row, sh().activeC);
}

void SheetGrid::setActiveCol(int col)
{
    setActiveCell(sh().activeR, col);
}

void SheetGrid::setActiveCell(int row, int col)
{
    Sheet& s = sh();
    s.activeR = std::clamp(row, 1, s.rows);
    s.activeC = std::clamp(col, 1, s.cols);
    if (s.selR1 < 1 || s.activeR < s.selR1 || s.activeR > s.selR2 || s.activeC < s.selC1 ||
        s.activeC > s.selC2) {
        s.selR1 = s.selR2 = s.activeR;
        s.selC1 = s.selC2 = s.activeC;
    }
    showSelection();
    scrollTo(model_->index(s.activeR - 1, s.activeC - 1));
}

void SheetGrid::scrollContentsBy(int dx, int dy)
{
    QTableView::scrollContentsBy(dx, dy);
    showTopRowWhole();
}

void SheetGrid::updateGeometries()
{
    // A view that grows shorter (the sideways scroll bar that a column widened past its edge
    // brings, a smaller window) keeps its top row; scrolled to its end, it stays at its end
    // instead, its last row whole above the bottom edge as before.
    QScrollBar* rows = verticalScrollBar();
    const bool atEnd = rows->maximum() > 0 && rows->value() == rows->maximum();
    const int height = viewport()->height();
    const bool shorter = height < laidOutHeight_;
    laidOutHeight_ = height;
    QTableView::updateGeometries();
    if (atEnd && shorter) {
        rows->setValue(rows->maximum());
    }
    showTopRowWhole();
}

void SheetGrid::showTopRowWhole()
{
    // Scrolled to its end, the view would line its last row up with its bottom edge and leave
    // the top row partly under the headings. A sheet's top row shows whole: every row is as
    // high as the next, so at the end the last row still shows whole below it.
    if (verticalScrollMode() != QAbstractItemView::ScrollPerItem) {
        return;
    }
    QHeaderView* rows = verticalHeader();
    const int before = rows->offset();
    rows->setOffsetToSectionPosition(verticalScrollBar()->value());
    if (rows->offset() != before) {
        viewport()->update();
    }
}

} // namespace platform
