// A list box changed in one step: many items added (as one block at the end, or merged among
// the items of a sorted box in order) or taken away, the items the box then holds put in place
// of its own at once, each keeping its data and selection.
#include "platform/ui/controls.h"
#include "platform/ui/listboxorder.h"

#include <QSignalBlocker>

#include <algorithm>
#include <numeric>
#include <vector>

namespace platform {

using listboxorder::sortsBefore;

void ListBox::addEach(const QStringList& items)
{
    const qsizetype n = items.size();
    if (n == 0) {
        return;
    }
    // The order the items take, each after those equal to it that were added before it.
    std::vector<qsizetype> order(std::size_t(n), 0);
    std::iota(order.begin(), order.end(), qsizetype(0));
    if (sorted_) {
        if (!inOrder_) {
            inOrder_ = itemsInOrder();
        }
        // A list saved from a sorted box comes in its order already.
        if (!std::is_sorted(items.begin(), items.end(), sortsBefore)) {
            std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
                return sortsBefore(items[a], items[b]);
            });
        }
    }
    // Out of order, each item's place is only found by looking at the items in turn; tick boxes
    // are set on each item as it goes in.
    if (checkBoxes_ || (sorted_ && !inOrder_)) {
        for (const QString& one : items) {
            addItem(one);
        }
        return;
    }
    const int first = count();
    const QString& lowest = items[order[0]];
    if (sorted_ && first > 0 && sortsBefore(lowest, item(first - 1)->text())) {
        mergeEach(items, order);
        return;
    }
    // As one block at the end: in a sorted box after every item of it, none of which the first
    // of them sorts before.
    QStringList block;
    block.reserve(n);
    for (qsizetype i : order) {
        block.append(items[i]);
    }
    {
        QSignalBlocker blocker(this);
        placing_ = sorted_;
        insertItems(first, block);
        placing_ = false;
    }
    newIndex_ = first + int(std::find(order.begin(), order.end(), n - 1) - order.begin());
    if (!itemGridStale_) {
        const int widest = widestFrom(first);
        if (widest > widestItem_) {
            widestItem_ = widest;
            updateItemGrid();
        }
    }
}

struct ListBox::Remade
{
    explicit Remade(qsizetype size)
    {
        texts.reserve(size);
        data.reserve(std::size_t(size));
        selected.reserve(std::size_t(size));
    }
    // The row the next item takes.
    int next() const { return int(texts.size()); }
    // A new item: no data, not selected.
    void add(const QString& text)
    {
        texts.append(text);
        data.emplace_back();
        selected.push_back(0);
    }

    QStringList texts;
    std::vector<QVariant> data;
    std::vector<char> selected;
    int current = -1;
};

void ListBox::keepItem(int row, int current, const std::vector<char>& wasSelected,
                       Remade& remade) const
{
    if (row == current) {
        remade.current = remade.next();
    }
    const QListWidgetItem* entry = item(row);
    remade.texts.append(entry->text());
    remade.data.push_back(entry->data(Qt::UserRole));
    remade.selected.push_back(wasSelected[std::size_t(row)]);
}

void ListBox::mergeEach(const QStringList& items, const std::vector<qsizetype>& order)
{
    // Each new item goes after every item that it does not sort before, as addItem puts it:
    // the box's items and the new ones, both in order, taken in turn.
    const int existing = count();
    const qsizetype n = items.size();
    const std::vector<char> wasSelected = selectionByRow();
    const int current = currentRow();
    Remade remade(existing + n);
    std::vector<int> added;
    added.reserve(std::size_t(n));
    int i = 0;
    qsizetype j = 0;
    while (i < existing || j < n) {
        if (j < n && (i == existing || sortsBefore(items[order[j]], item(i)->text()))) {
            if (order[j] == n - 1) {
                newIndex_ = remade.next();
            }
            added.push_back(remade.next());
            remade.add(items[order[j]]);
            ++j;
        } else {
            keepItem(i, current, wasSelected, remade);
            ++i;
        }
    }
    replaceItems(remade);
    if (!itemGridStale_) {
        int widest = widestItem_;
        for (int row : added) {
            widest = std::max(widest, sizeHintForIndex(model()->index(row, 0)).width());
        }
        if (widest > widestItem_) {
            widestItem_ = widest;
            updateItemGrid();
        }
    }
}

std::vector<char> ListBox::selectionByRow() const
{
    std::vector<char> selected(std::size_t(count()), 0);
    for (int row : selectedRows()) {
        selected[std::size_t(row)] = 1;
    }
    return selected;
}

void ListBox::replaceItems(const Remade& remade)
{
    // The items keep the order they were given in: a sorted box in order stays so.
    const bool order = inOrder_;
    {
        QSignalBlocker blocker(this);
        placing_ = true;
        QListWidget::clear();
        insertItems(0, remade.texts);
        placing_ = false;
        for (std::size_t i = 0; i < remade.data.size(); ++i) {
            if (remade.data[i].isValid()) {
                item(int(i))->setData(Qt::UserRole, remade.data[i]);
            }
        }
        QItemSelection selection;
        const int rows = int(remade.texts.size());
        for (int row = 0; row < rows;) {
            if (!remade.selected[std::size_t(row)]) {
                ++row;
                continue;
            }
            int last = row;
            while (last + 1 < rows && remade.selected[std::size_t(last + 1)]) {
                ++last;
            }
            selection.append(QItemSelectionRange(model()->index(row, 0), model()->index(last, 0)));
            row = last + 1;
        }
        if (!selection.isEmpty()) {
            selectionModel()->select(selection, QItemSelectionModel::Select);
        }
        selectionModel()->setCurrentIndex(remade.current >= 0 ? model()->index(remade.current, 0)
                                                              : QModelIndex(),
                                          QItemSelectionModel::NoUpdate);
    }
    inOrder_ = order;
}

void ListBox::removeEach(QList<int> rows)
{
    for (int row : rows) {
        checkIndex(row, 5);
    }
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    if (rows.isEmpty()) {
        return;
    }
    // Tick boxes are kept item by item.
    if (rows.size() == 1 || checkBoxes_) {
        for (auto row = rows.crbegin(); row != rows.crend(); ++row) {
            removeItem(*row);
        }
        return;
    }
    const std::vector<char> wasSelected = selectionByRow();
    const int current = currentRow();
    const int n = count();
    Remade remade(n - rows.size());
    auto removed = rows.cbegin();
    for (int i = 0; i < n; ++i) {
        if (removed != rows.cend() && *removed == i) {
            forgetItemWidth(i);
            ++removed;
        } else {
            keepItem(i, current, wasSelected, remade);
        }
    }
    replaceItems(remade);
}

} // namespace platform
