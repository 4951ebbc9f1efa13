// A list box's items' sizes and the grid its rows are placed in: newspaper columns, or one
// column of rows of one height as wide as the widest item, measured again when the font, the
// style or the tick boxes change or the widest item goes; and the room made for a sample item.
#include "platform/ui/controls.h"
#include "platform/ui/listitemsizes.h"

#include <algorithm>

namespace platform {

void ListBox::setColumns(int columns)
{
    if (columns < 0 || columns > 15) {
        raiseError(380);
    }
    if ((columns > 0) != (columns_ > 0)) {
        itemGridStale_ = true;
    }
    columns_ = columns;
    setFlow(QListView::TopToBottom);
    setWrapping(columns > 0);
    setResizeMode(columns > 0 ? QListView::Adjust : QListView::Fixed);
    if (columns > 0) {
        setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    } else {
        setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    }
    updateItemGrid();
}

void ListBox::makeRoomFor(const QString& sample)
{
    QStyleOptionViewItem item;
    initViewItemOption(&item);
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    const int needed =
        ListItemSizes::widthFor(this, item, sample) + scrollBar + 2 * frameWidth() + 2 * spacing();
    resize(std::max(width(), needed), height());
}

int ListBox::widestFrom(int first) const
{
    // What each item asks its delegate for, with the view's one option for all of them.
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const QAbstractItemModel* items = model();
    int widest = 0;
    for (int i = first; i < count(); ++i) {
        const QModelIndex index = items->index(i, 0);
        if (const QAbstractItemDelegate* delegate = itemDelegateForIndex(index)) {
            widest = std::max(widest, delegate->sizeHint(option, index).width());
        }
    }
    return widest;
}

void ListBox::noteItemWidth(QListWidgetItem* entry)
{
    if (itemGridStale_) {
        return; // every item is measured at the next layout
    }
    const int width = sizeHintForIndex(indexFromItem(entry)).width();
    if (width > widestItem_) {
        widestItem_ = width;
        updateItemGrid();
    }
}

void ListBox::forgetItemWidth(int row)
{
    // One column is as wide as the widest item it holds now; newspaper columns keep their
    // width while they show.
    if (columns_ == 0 && !itemGridStale_ &&
        sizeHintForIndex(model()->index(row, 0)).width() >= widestItem_) {
        itemGridStale_ = true;
        scheduleDelayedItemsLayout();
    }
}

void ListBox::updateItemGrid()
{
    if (columns_ > 0) {
        // The box's share for each column, as the Windows edition divided it, unless the Linux
        // font sets an item wider than that: a code cut short could be taken for another.
        const int share = viewport()->width() / columns_;
        const QSize grid(std::max({share, widestItem_, 1}), fontMetrics().height() + 2);
        if (grid != gridSize()) {
            setGridSize(grid);
        }
        return;
    }
    // Every row as high as one of plain text, and the column as wide as the widest item: the
    // view then places each row without asking its size, however many rows there are.
    if (rowHeight_ <= 0) {
        QStyleOptionViewItem option;
        initViewItemOption(&option);
        rowHeight_ = sizes_->rowHeight(option, checkBoxes_);
    }
    const QSize grid(widestItem_, rowHeight_);
    if (grid != gridSize()) {
        setGridSize(grid);
    }
}

void ListBox::doItemsLayout()
{
    if (itemGridStale_) {
        itemGridStale_ = false;
        rowHeight_ = 0;
        widestItem_ = widestFrom(0);
        updateItemGrid();
    }
    QListWidget::doItemsLayout();
}

void ListBox::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        if (event->type() == QEvent::StyleChange) {
            sizes_->forget();
        }
        itemGridStale_ = true;
        scheduleDelayedItemsLayout();
    }
    QListWidget::changeEvent(event);
}

void ListBox::resizeEvent(QResizeEvent* event)
{
    QListWidget::resizeEvent(event);
    updateItemGrid();
}

} // namespace platform
