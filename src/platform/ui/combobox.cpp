// The combo box: ComboBox, in its three styles (an editable box with a drop-down list, an
// editable box with its list always open beneath it, and a drop-down list alone).
#include "platform/ui/controlevents.h"
#include "platform/ui/controls.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace platform {

using controlevents::fire;

namespace {

// A combo box whose popup and key presses the owning ComboBox can intercept through the two
// function members; when these are empty, it behaves as a plain QComboBox.
class InnerCombo : public QComboBox
{
public:
    using QComboBox::QComboBox;
    std::function<void()> dropDown;
    std::function<void(QKeyEvent*)> key;

    void showPopup() override
    {
        // The DropDown handler runs before the list opens, so items it adds are shown.
        if (dropDown) {
            dropDown();
        }
        QComboBox::showPopup();
    }
    // This gives QComboBox's own key handling to typedKey's pass step without going back through
    // the key hook, which would loop.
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
        // NoInsert stops Enter from adding typed text as an item, and having no completer stops
        // typing from jumping to an item.
        combo_->setEditable(true);
        combo_->setInsertPolicy(QComboBox::NoInsert);
        combo_->setCompleter(nullptr);
        // Typed text is the box's text and chooses no item.
        connect(combo_->lineEdit(), &QLineEdit::textEdited, this, [this](const QString& text) {
            // textEdited follows only user edits. Clearing the chosen item would wipe the edit
            // text and move the cursor, so both are put back, with signals blocked so that no
            // Click fires.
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
        // The list shares the combo's model, so items added to the combo appear in it. The style
        // sheet shrinks the drop-down arrow to nothing.
        list_ = new QListView(this);
        list_->setModel(combo_->model());
        list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
        list_->setFocusPolicy(Qt::NoFocus);
        layout->addWidget(list_, 1);
        combo_->setStyleSheet(QStringLiteral("QComboBox::drop-down { width: 0px; border: 0px; }"));
        // Clicks go through setListIndex, so currentIndexChanged keeps both views in step and
        // fires Click.
        connect(list_, &QListView::clicked, this,
                [this](const QModelIndex& index) { setListIndex(index.row()); });
        connect(list_, &QListView::doubleClicked, this, [this](const QModelIndex& index) {
            setListIndex(index.row());
            fire(this, onDblClick);
        });
    } else {
        layout->addStretch(1);
    }
    // Index -1 gives an invalid model index, which clears the list's highlight. Click fires for
    // changes from code too, unless signals are blocked.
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
    // Focus given to the ComboBox goes to the inner box, and the outer widget copies its policy so
    // tabbing reaches it.
    setFocusProxy(combo_);
    setFocusPolicy(combo_->focusPolicy());
}

void ComboBox::checkIndex(int index, int error) const
{
    // The caller supplies the error code, since the same check raises different errors for
    // different properties.
    if (index < 0 || index >= combo_->count()) {
        raiseError(error);
    }
}

void ComboBox::addItem(const QString& item, int index)
{
    // Index may run from -1 to count; -1 appends.
    if (index < -1 || index > combo_->count()) {
        raiseError(5);
    }
    int position = index == -1 ? combo_->count() : index;
    // A sorted box ignores the index and inserts before the first item that compares greater,
    // ignoring case. Adding "banana" to "apple", "Cherry" lands at 1, and equal items go after
    // existing ones.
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
    // Inserting can make QComboBox choose an item, as it does for the first item in an empty box.
    // That is undone with the edit text restored, and the blocker stops Click from firing.
    if (before == -1 && combo_->currentIndex() != -1) {
        // Adding an item chooses none.
        combo_->setCurrentIndex(-1);
        if (combo_->isEditable()) {
            combo_->setEditText(editText);
        }
    }
    // newIndex_ holds where the item went, which for a sorted box may differ from the index asked
    // for.
    newIndex_ = position;
}

void ComboBox::removeItem(int index)
{
    checkIndex(index, 5);
    const int before = combo_->currentIndex();
    const QString editText = combo_->currentText();
    QSignalBlocker blocker(combo_);
    combo_->removeItem(index);
    // Removing the chosen item leaves none chosen but keeps the typed text. Other removals shift
    // the index silently, so the list is resynced below.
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
    // Blocked so that clearing fires neither Click nor Change.
    combo_->clear();
    if (combo_->isEditable()) {
        combo_->setEditText(QString());
    }
}

QString ComboBox::list(int index) const
{
    // Out-of-range indices read as an empty string instead of raising.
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
        // MatchFixedString compares the whole text case-insensitively. A drop-down list accepts
        // only an item's text and chooses that item, firing Click.
        const int index = combo_->findText(text, Qt::MatchFixedString);
        if (index < 0) {
            raiseError(383, QStringLiteral("'Text' property is read-only"));
        }
        setListIndex(index);
        return;
    }
    // Unchanged text with no item chosen returns without firing Change.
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
    // Change fires after the blocker is gone, so its handler sees the updated box.
    fire(this, onChange);
}

} // namespace platform
