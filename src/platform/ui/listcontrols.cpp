// The list controls: ComboBox and ListBox.
#include "platform/ui/controlevents.h"
#include "platform/ui/controls.h"
#include "platform/ui/forms.h"
#include "platform/ui/gridtextwidths.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <numeric>
#include <vector>

namespace platform {

using controlevents::fire;

// ---- ComboBox ---------------------------------------------------------------------------------

namespace {

class InnerCombo : public QComboBox
{
public:
    using QComboBox::QComboBox;
    std::function<void()> dropDown;
    std::function<void(QKeyEvent*)> key;

    void showPopup() override
    {
        if (dropDown) {
            dropDown();
        }
        QComboBox::showPopup();
    }
    void baseKeyPress(QKeyEvent* event) { QComboBox::keyPressEvent(event); }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (key) {
            key(event);
        } else {
            QComboBox::keyPressEvent(event);
        }
    }
};

} // namespace

ComboBox::ComboBox(QWidget* parent, const QString& name, Style style)
    : QWidget(parent), Control(this, name), style_(style)
{
    auto* inner = new InnerCombo(this);
    combo_ = inner;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(combo_);
    if (style != DropDownList) {
        combo_->setEditable(true);
        combo_->setInsertPolicy(QComboBox::NoInsert);
        combo_->setCompleter(nullptr);
        // Typed text is the box's text and chooses no item.
        connect(combo_->lineEdit(), &QLineEdit::textEdited, this, [this](const QString& text) {
            if (combo_->currentIndex() != -1) {
                QSignalBlocker blocker(combo_);
                const int position = combo_->lineEdit()->cursorPosition();
                combo_->setCurrentIndex(-1);
                combo_->setEditText(text);
                combo_->lineEdit()->setCursorPosition(position);
                if (list_) {
                    list_->setCurrentIndex(QModelIndex());
                }
            }
            fire(this, onChange);
        });
    }
    if (style == SimpleCombo) {
        list_ = new QListView(this);
        list_->setModel(combo_->model());
        list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
        list_->setFocusPolicy(Qt::NoFocus);
        layout->addWidget(list_, 1);
        combo_->setStyleSheet(QStringLiteral("QComboBox::drop-down { width: 0px; border: 0px; }"));
        connect(list_, &QListView::clicked, this,
                [this](const QModelIndex& index) { setListIndex(index.row()); });
        connect(list_, &QListView::doubleClicked, this, [this](const QModelIndex& index) {
            setListIndex(index.row());
            fire(this, onDblClick);
        });
    } else {
        layout->addStretch(1);
    }
    connect(combo_, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (list_) {
            list_->setCurrentIndex(combo_->model()->index(index, 0));
        }
        fire(this, onClick);
    });
    inner->dropDown = [this] { fire(this, onDropDown); };
    inner->key = [this, inner](QKeyEvent* event) {
        typedKey(event, [inner](QKeyEvent* key) { inner->baseKeyPress(key); });
    };
    setFocusProxy(combo_);
    setFocusPolicy(combo_->focusPolicy());
}

void ComboBox::checkIndex(int index, int error) const
{
    if (index < 0 || index >= combo_->count()) {
        raiseError(error);
    }
}

void ComboBox::addItem(const QString& item, int index)
{
    if (index < -1 || index > combo_->count()) {
        raiseError(5);
    }
    int position = index == -1 ? combo_->count() : index;
    if (sorted_) {
        position = combo_->count();
        for (int i = 0; i < combo_->count(); ++i) {
            if (QString::compare(item, combo_->itemText(i), Qt::CaseInsensitive) < 0) {
                position = i;
                break;
            }
        }
    }
    const int before = combo_->currentIndex();
    const QString editText = combo_->currentText();
    QSignalBlocker blocker(combo_);
    combo_->insertItem(position, item);
    if (before == -1 && combo_->currentIndex() != -1) {
        // Adding an item chooses none.
        combo_->setCurrentIndex(-1);
        if (combo_->isEditable()) {
            combo_->setEditText(editText);
        }
    }
    newIndex_ = position;
}

void ComboBox::removeItem(int index)
{
    checkIndex(index, 5);
    const int before = combo_->currentIndex();
    const QString editText = combo_->currentText();
    QSignalBlocker blocker(combo_);
    combo_->removeItem(index);
    if (before == index) {
        combo_->setCurrentIndex(-1);
        if (combo_->isEditable()) {
            combo_->setEditText(editText);
        }
    }
    if (list_) {
        list_->setCurrentIndex(combo_->model()->index(combo_->currentIndex(), 0));
    }
}

void ComboBox::clear()
{
    QSignalBlocker blocker(combo_);
    combo_->clear();
    if (combo_->isEditable()) {
        combo_->setEditText(QString());
    }
}

QString ComboBox::list(int index) const
{
    return index >= 0 && index < combo_->count() ? combo_->itemText(index) : QString();
}

void ComboBox::setList(int index, const QString& item)
{
    checkIndex(index, 381);
    combo_->setItemText(index, item);
}

int ComboBox::listCount() const
{
    return combo_->count();
}

int ComboBox::listIndex() const
{
    return combo_->currentIndex();
}

void ComboBox::setListIndex(int index)
{
    if (index < -1 || index >= combo_->count()) {
        raiseError(380);
    }
    combo_->setCurrentIndex(index);
}

int ComboBox::itemData(int index) const
{
    checkIndex(index, 381);
    return combo_->itemData(index, Qt::UserRole).toInt();
}

void ComboBox::setItemData(int index, int data)
{
    checkIndex(index, 381);
    combo_->setItemData(index, data, Qt::UserRole);
}

QString ComboBox::text() const
{
    return combo_->currentText();
}

void ComboBox::setText(const QString& text)
{
    if (style_ == DropDownList) {
        const int index = combo_->findText(text, Qt::MatchFixedString);
        if (index < 0) {
            raiseError(383, QStringLiteral("'Text' property is read-only"));
        }
        setListIndex(index);
        return;
    }
    if (text == combo_->currentText() && combo_->currentIndex() == -1) {
        return;
    }
    {
        QSignalBlocker blocker(combo_);
        combo_->setCurrentIndex(-1);
        combo_->setEditText(text);
        if (list_) {
            list_->setCurrentIndex(QModelIndex());
        }
    }
    fire(this, onChange);
}

// ---- ListBox ----------------------------------------------------------------------------------

// The size a list box's item asks for: as the style lays the item out, with its text as wide as
// its letters need at most rather than shaped, which for a list of thousands of items would take
// longer than everything else the list does. Never narrower than the style's own, so every text
// shows whole; a tab takes the text on to the next stop as the style's text layout sets them.
// The room the style gives an item beside its text, and its height, are taken once for the
// font, with a check box and without, from the style's size of a sample item. An item whose
// letters cannot tell (letters beyond Latin-1, a control character other than the tab) is
// measured as the style does, and so is every item of a short list: taking the letters' widths
// costs what measuring a few hundred items does.
class ListItemSizes : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    static constexpr int LongList = 256;

    // The width an item of `text` asks for in `list`, long or short: the style's own, or the
    // room beside the text and as wide as its letters need at most, whichever is more.
    static int widthFor(const QListView* list, QStyleOptionViewItem item, const QString& text)
    {
        item.text = text;
        item.features |= QStyleOptionViewItem::HasDisplay;
        const QStyle* style = list->style();
        const int own =
            style->sizeFromContents(QStyle::CT_ItemViewItem, &item, QSize(), list).width();
        const gridview::TextWidths widths(item.font);
        const double most = widths.boundWithTabs(text);
        if (most < 0) {
            return own;
        }
        return std::max(own, own - int(std::floor(widths.exact(text))) + int(std::ceil(most)));
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        if (index.model()->rowCount(index.parent()) < LongList) {
            return QStyledItemDelegate::sizeHint(option, index);
        }
        const QString text = index.data(Qt::DisplayRole).toString();
        const double most = widths(option.font).boundWithTabs(text);
        if (most < 0 || index.data(Qt::DecorationRole).isValid() ||
            index.data(Qt::FontRole).isValid()) {
            return QStyledItemDelegate::sizeHint(option, index);
        }
        const QSize room = roomBeside(option, index.data(Qt::CheckStateRole).isValid());
        return QSize(room.width() + int(std::ceil(most)), room.height());
    }

    // The height of a row of plain text in the list's font, with a check box or without.
    int rowHeight(const QStyleOptionViewItem& option, bool checkBox) const
    {
        return roomBeside(option, checkBox).height();
    }

    // Forgets what it measured, for a style that has changed.
    void forget()
    {
        widths_.reset();
        samples_ = {};
    }

private:
    const gridview::TextWidths& widths(const QFont& font) const
    {
        if (!widths_ || widths_->font() != font) {
            widths_ = std::make_unique<gridview::TextWidths>(font);
            samples_ = {};
        }
        return *widths_;
    }

    // The style's size of a sample item, less its text's width.
    QSize roomBeside(const QStyleOptionViewItem& option, bool checkBox) const
    {
        const gridview::TextWidths& letters = widths(option.font);
        QSize& sample = samples_[checkBox ? 1 : 0];
        if (!sample.isValid()) {
            QStyleOptionViewItem item = option;
            item.text = QStringLiteral("0");
            item.features |= QStyleOptionViewItem::HasDisplay;
            if (checkBox) {
                item.features |= QStyleOptionViewItem::HasCheckIndicator;
                item.checkState = Qt::Unchecked;
            }
            const QStyle* style = item.widget ? item.widget->style() : QApplication::style();
            sample = style->sizeFromContents(QStyle::CT_ItemViewItem, &item, QSize(), item.widget);
            sample.rwidth() -= int(std::ceil(letters.exact(item.text)));
        }
        return sample;
    }

    mutable std::unique_ptr<gridview::TextWidths> widths_;
    // Without and with a check box.
    mutable std::array<QSize, 2> samples_;
};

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

namespace {

bool sortsBefore(const QString& a, const QString& b)
{
    return QString::compare(a, b, Qt::CaseInsensitive) < 0;
}

} // namespace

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
