// How a sheet reaches Qt's table view: the model that gives each cell's text, font, colours and
// alignment, the delegate that opens the in-cell editor and draws cell borders, the editor
// itself, and the column headings. Included by the grid alone.
#pragma once

#include "platform/ui/forms.h"
#include "platform/ui/gridsheet.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QStyledItemDelegate>

namespace platform {

namespace gridview {

// The in-cell editor: the arrow keys move the text cursor and never leave the cell.
class CellEditor : public QLineEdit
{
public:
    using QLineEdit::QLineEdit;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        const bool select = event->modifiers() & Qt::ShiftModifier;
        switch (event->key()) {
        case Qt::Key_Up:
            home(select);
            event->accept();
            return;
        case Qt::Key_Down:
            end(select);
            event->accept();
            return;
        case Qt::Key_Left:
        case Qt::Key_Right:
            QLineEdit::keyPressEvent(event);
            event->accept();
            return;
        default:
            QLineEdit::keyPressEvent(event);
        }
    }
};

} // namespace gridview

// ---- model ------------------------------------------------------------------------------------

class SheetGrid::Model : public QAbstractTableModel
{
public:
    explicit Model(SheetGrid* grid) : QAbstractTableModel(grid), grid_(grid) {}

    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : grid_->sh().rows;
    }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : grid_->sh().cols;
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid()) {
            return {};
        }
        const Sheet::Cell& cell = grid_->sh().at(index.row() + 1, index.column() + 1);
        const int formatId = grid_->sh().formatAt(index.row() + 1, index.column() + 1);
        const CellFormat& f = grid_->format(formatId);
        switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            return cell.text;
        case Qt::FontRole:
            return grid_->textWidths(formatId).font();
        case Qt::ForegroundRole:
            return QBrush(colorFromNumber(f.textColor));
        case Qt::BackgroundRole:
            return f.fill >= 0 ? QVariant(QBrush(colorFromNumber(f.fill))) : QVariant();
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(alignmentOf(f, cell.number));
        default:
            return {};
        }
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        const Sheet& s = grid_->sh();
        const double k = grid_->zoom_ / 100.0;
        if (orientation == Qt::Vertical) {
            if (role == Qt::DisplayRole) {
                return section + 1;
            }
            if (role == Qt::FontRole) {
                return grid_->cellFont(grid_->format(0), k);
            }
            return {};
        }
        if (section < 0 || section >= s.cols) {
            return {};
        }
        const CellFormat& f = grid_->format(s.headingFormat);
        switch (role) {
        case Qt::DisplayRole: {
            const QString& heading = s.columns[size_t(section)].heading;
            return heading.isEmpty() ? gridcells::columnLetters(section + 1)
                                     : gridcells::headingLines(heading).join(QLatin1Char('\n'));
        }
        case Qt::FontRole:
            return grid_->cellFont(f, k);
        case Qt::ForegroundRole:
            return QBrush(colorFromNumber(f.textColor));
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(alignmentOf(f, false));
        default:
            return {};
        }
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        Qt::ItemFlags f = QAbstractTableModel::flags(index);
        if (!grid_->protected_) {
            f |= Qt::ItemIsEditable;
        }
        return f;
    }

    // Notifications for changes made by the grid.
    void cellsChanged(int r1, int c1, int r2, int c2)
    {
        if (r1 <= r2 && c1 <= c2) {
            emit dataChanged(index(r1 - 1, c1 - 1), index(r2 - 1, c2 - 1));
        }
    }
    void allChanged()
    {
        const Sheet& s = grid_->sh();
        cellsChanged(1, 1, s.rows, s.cols);
        emit headerDataChanged(Qt::Horizontal, 0, s.cols - 1);
        emit headerDataChanged(Qt::Vertical, 0, s.rows - 1);
    }
    void headingsChanged() { emit headerDataChanged(Qt::Horizontal, 0, grid_->sh().cols - 1); }
    void flagsChanged() { allChanged(); }

    void setRows(int rows)
    {
        Sheet& s = grid_->sh();
        if (rows > s.rows) {
            beginInsertRows(QModelIndex(), s.rows, rows - 1);
            s.setRowCount(rows);
            endInsertRows();
        } else if (rows < s.rows) {
            beginRemoveRows(QModelIndex(), rows, s.rows - 1);
            s.setRowCount(rows);
            endRemoveRows();
        }
    }

    void setCols(int cols)
    {
        Sheet& s = grid_->sh();
        if (cols > s.cols) {
            beginInsertColumns(QModelIndex(), s.cols, cols - 1);
        } else if (cols < s.cols) {
            beginRemoveColumns(QModelIndex(), cols, s.cols - 1);
        } else {
            return;
        }
        const bool growing = cols > s.cols;
        s.setColumnCount(cols);
        if (growing) {
            endInsertColumns();
        } else {
            endRemoveColumns();
        }
    }

    template <class Change> void reset(Change change)
    {
        beginResetModel();
        change();
        endResetModel();
    }

private:
    SheetGrid* grid_;
};

// ---- delegate ---------------------------------------------------------------------------------

class SheetGrid::Delegate : public QStyledItemDelegate
{
public:
    explicit Delegate(SheetGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override
    {
        Q_UNUSED(option);
        auto* editor = new gridview::CellEditor(parent);
        editor->setFrame(false);
        const int formatId = grid_->sh().formatAt(index.row() + 1, index.column() + 1);
        editor->setFont(grid_->cellFont(grid_->format(formatId), grid_->zoom_ / 100.0));
        grid_->editor_ = editor;
        grid_->pending_.reset();
        return editor;
    }

    // The text goes to the grid once the editor has closed (SheetGrid::closeEditor), so that
    // the end-of-edit handler may show a message box without the editor under it.
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override
    {
        Q_UNUSED(model);
        if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            grid_->pending_ =
                PendingEdit{grid_->current_, index.row() + 1, index.column() + 1, line->text()};
        }
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override
    {
        QStyledItemDelegate::paint(painter, option, index);
        if (grid_->format(grid_->sh().formatAt(index.row() + 1, index.column() + 1)).borders) {
            painter->save();
            painter->setPen(QPen(Qt::black, 1));
            painter->drawRect(option.rect.adjusted(-1, -1, -1, -1));
            painter->restore();
        }
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        // A text that runs over the empty cells beside it is drawn by the grid, over them all;
        // its size stays the text's.
        if (grid_->painting_ && grid_->shownSpans(index.row() + 1)[size_t(index.column())]) {
            option->text.clear();
        }
        if (grid_->format(grid_->sh().formatAt(index.row() + 1, index.column() + 1)).wordWrap) {
            option->features |= QStyleOptionViewItem::WrapText;
        } else {
            option->features &= ~QStyleOptionViewItem::WrapText;
        }
    }

private:
    SheetGrid* grid_;
};

// ---- column headings --------------------------------------------------------------------------

// The view's column headings, which tell the grid whether a width changes under a border the
// user drags, and when the mouse button is let go (SheetGrid::sectionWidthChanged).
class SheetGrid::Headings : public QHeaderView
{
public:
    explicit Headings(SheetGrid* grid);
    // Whether the headings follow the mouse with a button held: a width that changes now is
    // dragged by the user.
    bool dragging() const { return dragging_; }

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    SheetGrid* grid_;
    bool dragging_ = false;
};

} // namespace platform
