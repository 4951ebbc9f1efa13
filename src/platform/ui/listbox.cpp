// The list box: ListBox, its items added, changed and taken one at a time, their selection (or
// ticks), the first item shown, a sorted box's order, and the keys and mouse presses it takes.
// Changes of many items in one step are in listboxonestep.cpp, the items' sizes and the grid
// the rows are placed in in listboxsizes.cpp.
#include "platform/ui/controlevents.h"
#include "platform/ui/controls.h"
#include "platform/ui/forms.h"
#include "platform/ui/listboxorder.h"
#include "platform/ui/listitemsizes.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QSignalBlocker>

#include <algorithm>

namespace platform {

using controlevents::fire;
using listboxorder::sortsBefore;

ListBox::ListBox(QWidget* parent, const QString& name)
    : QListWidget(parent), Control(this, name), sizes_(new ListItemSizes(this))
{
    setItemDelegate(sizes_);
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QListWidget::currentRowChanged, this, [this] {
        if (multiSelect_ == 0 && !checkBoxes_) {
            fire(this, onClick);
        }
    });
    connect(this, &QListWidget::itemSelectionChanged, this, [this] {
        if (multiSelect_ != 0 && !checkBoxes_) {
            fire(this, onClick);
        }
    });
    connect(this, &QListWidget::itemChanged, this, [this] {
        if (checkBoxes_) {
            fire(this, onClick);
        }
    });
    connect(this, &QListWidget::itemDoubleClicked, this, [this] { fire(this, onDblClick); });
    // Whatever adds or changes items, through this box or the list beneath it, tells here
    // whether they may now stand out of order.
    QAbstractItemModel* items = model();
    connect(items, &QAbstractItemModel::rowsInserted, this, [this] {
        if (!placing_) {
            inOrder_ = count() <= 1;
        }
    });
    connect(items, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex&, const QModelIndex&, const QList<int>& roles) {
                if (roles.isEmpty() || roles.contains(Qt::DisplayRole) ||
                    roles.contains(Qt::EditRole)) {
                    inOrder_ = count() <= 1;
                }
            });
    connect(items, &QAbstractItemModel::rowsMoved, this, [this] { inOrder_ = count() <= 1; });
    connect(items, &QAbstractItemModel::layoutChanged, this, [this] { inOrder_ = false; });
    connect(items, &QAbstractItemModel::modelReset, this, [this] { inOrder_ = count() <= 1; });
}

ListBox::~ListBox()
{
    // The list beneath tells of its end once this box is no longer whole: it is no longer heard.
    model()->disconnect(this);
}

void ListBox::checkIndex(int index, int error) const
{
    if (index < 0 || index >= count()) {
        raiseError(error);
    }
}

void ListBox::addItem(const QString& item, int index)
{
    if (index < -1 || index > count()) {
        raiseError(5);
    }
    const int position = sorted_ ? sortedPosition(item) : index == -1 ? count() : index;
    QSignalBlocker blocker(this);
    auto* entry = new QListWidgetItem(item);
    if (checkBoxes_) {
        entry->setFlags(entry->flags() | Qt::ItemIsUserCheckable);
        entry->setCheckState(Qt::Unchecked);
    }
    // An item put where a sorted box puts it leaves the items in the order they stood in.
    placing_ = sorted_ && inOrder_;
    insertItem(position, entry);
    placing_ = false;
    newIndex_ = position;
    noteItemWidth(entry);
}

bool ListBox::itemsInOrder() const
{
    for (int i = 1; i < count(); ++i) {
        if (QString::compare(item(i - 1)->text(), item(i)->text(), Qt::CaseInsensitive) > 0) {
            return false;
        }
    }
    return true;
}

int ListBox::sortedPosition(const QString& text)
{
    if (!inOrder_) {
        inOrder_ = itemsInOrder();
    }
    if (!inOrder_) {
        // Out of order, the first item that `text` sorts before is only found by looking at
        // each in turn.
        for (int i = 0; i < count(); ++i) {
            if (sortsBefore(text, item(i)->text())) {
                return i;
            }
        }
        return count();
    }
    // In order, the items that `text` sorts before are all after those it does not: halve the
    // span between the last of those known and the first of these.
    int low = 0;
    int high = count();
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (sortsBefore(text, item(middle)->text())) {
            high = middle;
        } else {
            low = middle + 1;
        }
    }
    return low;
}

int ListBox::firstNotBefore(const QString& text) const
{
    int low = 0;
    int high = count();
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (sortsBefore(item(middle)->text(), text)) {
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    return low;
}

int ListBox::indexOf(const QString& text, Qt::CaseSensitivity cs) const
{
    const int n = count();
    if (!sorted_ || !inOrder_) {
        for (int i = 0; i < n; ++i) {
            if (QString::compare(item(i)->text(), text, cs) == 0) {
                return i;
            }
        }
        return -1;
    }
    // The items equal to `text` without case stand together, the exact ones among them.
    for (int i = firstNotBefore(text); i < n; ++i) {
        const QString other = item(i)->text();
        if (QString::compare(other, text, Qt::CaseInsensitive) != 0) {
            break;
        }
        if (cs == Qt::CaseInsensitive || other == text) {
            return i;
        }
    }
    return -1;
}

void ListBox::removeItem(int index)
{
    checkIndex(index, 5);
    const int before = currentRow();
    QSignalBlocker blocker(this);
    forgetItemWidth(index);
    delete takeItem(index);
    if (before == index) {
        // The view has made a neighbour current; every other item's selection stays as it stood.
        // A box of one selection selects nothing once its item goes.
        selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
        if (multiSelect_ == 0 && !checkBoxes_) {
            clearSelection();
        }
    }
}

void ListBox::clear()
{
    QSignalBlocker blocker(this);
    QListWidget::clear();
    widestItem_ = 0;
    if (!itemGridStale_) {
        updateItemGrid();
    }
}

QString ListBox::list(int index) const
{
    return index >= 0 && index < count() ? item(index)->text() : QString();
}

void ListBox::setList(int index, const QString& text)
{
    checkIndex(index, 381);
    QSignalBlocker blocker(this);
    forgetItemWidth(index);
    item(index)->setText(text);
    noteItemWidth(item(index));
}

void ListBox::setListIndex(int index)
{
    if (index < -1 || index >= count()) {
        raiseError(380);
    }
    if (index == currentRow()) {
        return;
    }
    if (multiSelect_ == 0 && !checkBoxes_) {
        setCurrentRow(index);
        return;
    }
    {
        QSignalBlocker blocker(this);
        setCurrentRow(index, QItemSelectionModel::NoUpdate);
    }
    fire(this, onClick);
}

QString ListBox::text() const
{
    const QListWidgetItem* current = currentItem();
    return current ? current->text() : QString();
}

int ListBox::itemData(int index) const
{
    checkIndex(index, 381);
    return item(index)->data(Qt::UserRole).toInt();
}

void ListBox::setItemData(int index, int data)
{
    checkIndex(index, 381);
    QSignalBlocker blocker(this);
    item(index)->setData(Qt::UserRole, data);
}

bool ListBox::selected(int index) const
{
    checkIndex(index, 381);
    // By the row's index, not the item's: a list whose rows moved would look each item up.
    return checkBoxes_ ? item(index)->checkState() == Qt::Checked
                       : selectionModel()->isSelected(model()->index(index, 0));
}

void ListBox::setSelected(int index, bool selected)
{
    checkIndex(index, 381);
    QListWidgetItem* entry = item(index);
    if (checkBoxes_) {
        entry->setCheckState(selected ? Qt::Checked : Qt::Unchecked);
        return;
    }
    if (multiSelect_ != 0) {
        selectionModel()->select(model()->index(index, 0), selected
                                                               ? QItemSelectionModel::Select
                                                               : QItemSelectionModel::Deselect);
        return;
    }
    if (selected) {
        if (currentRow() == index && entry->isSelected()) {
            return;
        }
        setCurrentRow(index);
        entry->setSelected(true);
    } else if (entry->isSelected()) {
        {
            QSignalBlocker blocker(this);
            entry->setSelected(false);
        }
        fire(this, onClick);
    }
}

QList<int> ListBox::selectedRows() const
{
    QList<int> rows;
    if (checkBoxes_) {
        for (int i = 0; i < count(); ++i) {
            if (item(i)->checkState() == Qt::Checked) {
                rows.append(i);
            }
        }
        return rows;
    }
    for (const QItemSelectionRange& range : selectionModel()->selection()) {
        for (int row = range.top(); row <= range.bottom(); ++row) {
            rows.append(row);
        }
    }
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

int ListBox::selCount() const
{
    if (!checkBoxes_) {
        return int(selectedItems().size());
    }
    int n = 0;
    for (int i = 0; i < count(); ++i) {
        n += item(i)->checkState() == Qt::Checked ? 1 : 0;
    }
    return n;
}

int ListBox::topIndex() const
{
    return std::max(indexAt(QPoint(1, 1)).row(), 0);
}

void ListBox::setTopIndex(int index)
{
    checkIndex(index, 380);
    scrollTo(model()->index(index, 0), QAbstractItemView::PositionAtTop);
}

void ListBox::showItem(int index)
{
    checkIndex(index, 380);
    scrollTo(model()->index(index, 0), QAbstractItemView::EnsureVisible);
}

void ListBox::setMultiSelect(int mode)
{
    switch (mode) {
    case 0:
        setSelectionMode(QAbstractItemView::SingleSelection);
        break;
    case 1:
        setSelectionMode(QAbstractItemView::MultiSelection);
        break;
    case 2:
        setSelectionMode(QAbstractItemView::ExtendedSelection);
        break;
    default:
        raiseError(380);
    }
    multiSelect_ = mode;
}

void ListBox::setCheckBoxStyle(bool checkBoxes)
{
    checkBoxes_ = checkBoxes;
    QSignalBlocker blocker(this);
    for (int i = 0; i < count(); ++i) {
        QListWidgetItem* entry = item(i);
        if (checkBoxes) {
            entry->setFlags(entry->flags() | Qt::ItemIsUserCheckable);
            entry->setCheckState(Qt::Unchecked);
        } else {
            entry->setFlags(entry->flags() & ~Qt::ItemIsUserCheckable);
            entry->setData(Qt::CheckStateRole, QVariant());
        }
    }
    // The rows' height and the items' widths with the tick boxes or without.
    itemGridStale_ = true;
    scheduleDelayedItemsLayout();
}

void ListBox::keyPressEvent(QKeyEvent* event)
{
    typedKey(event, [this](QKeyEvent* key) { QListWidget::keyPressEvent(key); });
}

void ListBox::mousePressEvent(QMouseEvent* event)
{
    QPointer<QWidget> guard = this;
    if (onMouseDown) {
        const int button = event->button() == Qt::LeftButton     ? 1
                           : event->button() == Qt::RightButton  ? 2
                           : event->button() == Qt::MiddleButton ? 4
                                                                 : 0;
        const Qt::KeyboardModifiers m = event->modifiers();
        const int shift = (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) |
                          (m & Qt::AltModifier ? 4 : 0);
        const QPoint at = event->position().toPoint();
        const double x = double(at.x()) * twipsPerPixelX();
        const double y = double(at.y()) * twipsPerPixelY();
        Form::dispatchFor(this, [&] { onMouseDown(button, shift, x, y); });
    }
    // The right button does not choose an item, as in the Windows edition.
    if (guard && event->button() != Qt::RightButton) {
        QListWidget::mousePressEvent(event);
    }
}

} // namespace platform
