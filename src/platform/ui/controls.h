// Controls: thin wrappers over Qt widgets with the forms runtime's properties and events.
//
// Each control is the Qt widget itself (a TextBox is a QLineEdit) plus the Control mixin, so
// the Qt API stays at hand and the forms runtime's properties are added where Qt's differ. Events
// are std::function members named onEvent (onClick, onChange, onKeyPress, ...); one handler per
// event, as the windows are written. The rule the windows rely on: setting a value from code runs
// the control's handler (Text runs Change, ListIndex and a CheckBox Value run Click, an
// OptionButton set to True runs Click even when it was already chosen, press() runs a button's
// Click). Handlers run through Form::dispatch of the control's form.
//
// Every control carries its name as objectName; elements of a ControlArray are named
// "Name(index)" and their handlers receive the index.
//
// Positions and sizes (unitsLeft, ..., place) are in the container's scale units: the form's
// scale for controls on the form, twips inside a Frame.
#pragma once

#include "platform/errors.h"
#include "platform/ui/keys.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <type_traits>
#include <vector>

class QComboBox;
class QKeyEvent;
class QListView;
class QToolButton;

namespace platform {

class Control
{
public:
    virtual ~Control() = default;

    // The element's index in its control array, -1 outside an array.
    int index() const { return index_; }
    void setArrayIndex(int index) { index_ = index; }

    // Geometry in the container's scale units.
    double unitsLeft() const;
    double unitsTop() const;
    double unitsWidth() const;
    double unitsHeight() const;
    void setUnitsLeft(double left);
    void setUnitsTop(double top);
    void setUnitsWidth(double width);
    void setUnitsHeight(double height);
    void place(double left, double top);
    void place(double left, double top, double width, double height);

    // The Visible property as set (true while the form itself is hidden).
    bool visible() const;
    // Colour numbers red + 256 * green + 65536 * blue.
    int backColor() const;
    void setBackColor(int color);
    int foreColor() const;
    void setForeColor(int color);

    std::function<void()> onGotFocus;
    std::function<void()> onLostFocus;
    // Key events of text boxes, combo boxes and list boxes (and of any widget that passes its
    // keys through typedKey). KeyDown(keyCode, shift): the forms runtime's key codes (65 'A', 13
    // Enter, 112 F1, 46 Del, 37-40 arrows), shift 1 Shift + 2 Ctrl + 4 Alt; a keyCode set to 0
    // swallows the key.
    std::function<void(int& keyCode, int shift)> onKeyDown;
    // KeyPress(keyAscii) for keys that give a character (Enter 13, Backspace 8, Esc 27): 0
    // swallows the key, another value types that character instead.
    std::function<void(int& keyAscii)> onKeyPress;

    // Runs onKeyDown and onKeyPress for a key typed into the control, then hands the key (or
    // its replacement) to `pass`, the widget's own handling; nothing when swallowed.
    void typedKey(QKeyEvent* event, const std::function<void(QKeyEvent*)>& pass);

    QWidget* asWidget() const { return self_; }

protected:
    Control(QWidget* self, const QString& name);
    // Palette roles of the colours: the text-entry controls use Base and Text.
    virtual bool usesBaseColors() const { return false; }

private:
    QWidget* self_;
    int index_ = -1;
};

class Label : public QLabel, public Control
{
    Q_OBJECT
public:
    explicit Label(QWidget* parent, const QString& name = QString());
    // 0 none, 1 fixed single.
    void setBorderStyle(int style);
    // Repaints at once, for labels updated inside a long job.
    void refresh();
    // Widens the label where needed, so that `sample` shows whole on one line in its font.
    void makeRoomFor(const QString& sample);

    std::function<void()> onClick;
    std::function<void()> onDblClick;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};

class TextBox : public QLineEdit, public Control
{
    Q_OBJECT
public:
    explicit TextBox(QWidget* parent, const QString& name = QString());

    // Text set from code (runs Change). The caret goes to the start with nothing selected, as
    // the Windows text box leaves it: the windows' own rules for a box's selection count from
    // there (a Shift+End after a key selects the whole text, a SelLength set on focus selects
    // from the start), and a long text shows from its start.
    void setText(const QString& text);

    // 0: no limit.
    int maxLength() const;
    void setMaxLength(int length);
    int selStart() const;
    void setSelStart(int start);
    int selLength() const;
    void setSelLength(int length);
    QString selText() const;
    // Replaces the selection (runs Change).
    void setSelText(const QString& text);
    bool locked() const { return isReadOnly(); }
    void setLocked(bool locked) { setReadOnly(locked); }
    // Widens and heightens the box where needed, so that `sample` shows whole in its font.
    void makeRoomFor(const QString& sample);

    // Change runs for typing and for text set from code.
    std::function<void()> onChange;
    std::function<void()> onClick;
    std::function<void()> onDblClick;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool usesBaseColors() const override { return true; }
};

class CommandButton : public QPushButton, public Control
{
    Q_OBJECT
public:
    explicit CommandButton(QWidget* parent, const QString& name = QString());

    // The Default button takes Enter and the Cancel button Esc, whichever control has the
    // focus; one of each per form (setting one clears the others).
    void setDefault(bool isDefault);
    bool isCancel() const { return cancel_; }
    void setCancel(bool isCancel);
    // What "Value = True" does to a button: runs Click at once.
    void press();

    std::function<void()> onClick;

private:
    bool cancel_ = false;
};

class CheckBox : public QCheckBox, public Control
{
    Q_OBJECT
public:
    explicit CheckBox(QWidget* parent, const QString& name = QString());
    // 0 unchecked, 1 checked, 2 greyed; setting a different value runs Click; other values
    // raise 380.
    int value() const;
    void setValue(int value);

    std::function<void()> onClick;
};

class OptionButton : public QRadioButton, public Control
{
    Q_OBJECT
public:
    explicit OptionButton(QWidget* parent, const QString& name = QString());
    // Options in the same container form a group. Setting True runs Click (also when already
    // chosen) and clears the others; setting False leaves the group with none chosen.
    bool value() const { return isChecked(); }
    void setValue(bool value);

    std::function<void()> onClick;
};

// Up and down arrows without a box of their own: a click runs UpClick or DownClick, whose
// handler changes the box beside them.
class UpDown : public QWidget, public Control
{
    Q_OBJECT
public:
    explicit UpDown(QWidget* parent, const QString& name = QString());

    // The same as a click on the arrow.
    void upClick();
    void downClick();

    std::function<void()> onUpClick;
    std::function<void()> onDownClick;

private:
    QToolButton* up_;
    QToolButton* down_;
};

class ComboBox : public QWidget, public Control
{
    Q_OBJECT
public:
    enum Style { DropDownCombo = 0, SimpleCombo = 1, DropDownList = 2 };
    explicit ComboBox(QWidget* parent, const QString& name = QString(),
                      Style style = DropDownCombo);

    Style style() const { return style_; }
    // Adds at `index` (-1: the end); a sorted box puts it in its place without case.
    void addItem(const QString& item, int index = -1);
    // Raises 5 for an index out of range; removing the chosen item leaves none chosen.
    void removeItem(int index);
    void clear();
    // "" past the end.
    QString list(int index) const;
    void setList(int index, const QString& item);
    int listCount() const;
    // -1 none. Setting a different index from code runs Click; out of range raises 380.
    int listIndex() const;
    void setListIndex(int index);
    // The index of the item added last.
    int newIndex() const { return newIndex_; }
    int itemData(int index) const;
    void setItemData(int index, int data);
    bool sorted() const { return sorted_; }
    void setSorted(bool sorted) { sorted_ = sorted; }
    // The edit text (the chosen item's text for a drop-down list). Setting it on an editable box
    // runs Change and leaves no item chosen; on a drop-down list it chooses the item with that
    // text (without case) and raises 383 when there is none.
    QString text() const;
    void setText(const QString& text);

    std::function<void()> onClick;
    std::function<void()> onChange;
    std::function<void()> onDropDown;
    // A double click on an item of the simple style's list (after the click has chosen it).
    std::function<void()> onDblClick;

    // The inner Qt combo box (the list of the simple style shares its model).
    QComboBox* comboBox() const { return combo_; }

protected:
    bool usesBaseColors() const override { return true; }

private:
    void checkIndex(int index, int error) const;

    Style style_;
    bool sorted_ = false;
    int newIndex_ = -1;
    QComboBox* combo_;
    QListView* list_ = nullptr;
};

class ListItemSizes;

// A list box: every row as high as one of plain text, so that a row added to a list of
// thousands, and each paint of the list, costs what it costs in a short one. A sorted box keeps
// its items in ascending order without regard to case, an item equal to others (letter case
// aside) after them, and finds an added item's place by halving, so that filling it with
// thousands of items costs about what filling an unsorted one does.
class ListBox : public QListWidget, public Control
{
    Q_OBJECT
public:
    explicit ListBox(QWidget* parent, const QString& name = QString());
    ~ListBox() override;

    void addItem(const QString& item, int index = -1);
    // Adds `items` as addItem(item) would, each after the one before it, in one step: a box
    // filled with thousands, or given thousands among thousands, is told of them, and measures
    // them, once.
    void addEach(const QStringList& items);
    // Removes item `index`. Every other item keeps its selection (its tick in the check-box
    // style); the current item stays current, and when it is the one removed there is none, as
    // in the Windows edition, so a loop that removes the selected items one by one finds each.
    void removeItem(int index);
    // Removes the items at `rows` (rows as the box stands, in any order) as removeItem would
    // remove each, in one step; an index out of range raises error 5 and removes nothing.
    void removeEach(QList<int> rows);
    void clear();
    QString list(int index) const;
    void setList(int index, const QString& item);
    int listCount() const { return count(); }
    // The current item, -1 none; setting a different one from code runs Click.
    int listIndex() const { return currentRow(); }
    void setListIndex(int index);
    // The text of the current item.
    QString text() const;
    int newIndex() const { return newIndex_; }
    int itemData(int index) const;
    void setItemData(int index, int data);
    // Selected(i); in the check-box style, whether item i is ticked. Setting it runs Click.
    bool selected(int index) const;
    void setSelected(int index, bool selected);
    int selCount() const;
    // The rows of the selected items (ticked, in the check-box style), first to last.
    QList<int> selectedRows() const;
    // The first item whose text is `text`, with or without regard to case; -1 when none. A sorted
    // box in order finds it by halving, however many items it holds.
    int indexOf(const QString& text, Qt::CaseSensitivity cs) const;
    // The first item shown.
    int topIndex() const;
    void setTopIndex(int index);
    // Scrolls no further than it takes to show item `index` whole.
    void showItem(int index);
    bool sorted() const { return sorted_; }
    void setSorted(bool sorted) { sorted_ = sorted; }
    // 0 single, 1 simple (each click toggles), 2 extended (Shift and Ctrl).
    int multiSelect() const { return multiSelect_; }
    void setMultiSelect(int mode);
    // Items with a tick box each.
    void setCheckBoxStyle(bool checkBoxes);
    // 1 to 15: items flow into that many columns across the box, each at least as wide as the
    // widest item (the box then scrolls sideways to the rest); 0 one column.
    void setColumns(int columns);
    // Widens the box (never narrows it) so that an item of `sample`'s text shows whole beside
    // the vertical scroll bar of a long list, however many items it holds.
    void makeRoomFor(const QString& sample);

    std::function<void()> onClick;
    std::function<void()> onDblClick;
    // MouseDown(button 1 left / 2 right / 4 middle, shift, x, y in twips).
    std::function<void(int button, int shift, double x, double y)> onMouseDown;

    // Measures the items again first when the font, the style or the tick boxes changed, or
    // the widest item went.
    void doItemsLayout() override;

protected:
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool usesBaseColors() const override { return true; }

private:
    void checkIndex(int index, int error) const;
    // Where a sorted box puts `item`: before the first item that it sorts before without regard
    // to case, or at the end.
    int sortedPosition(const QString& item);
    // Whether every item sorts, without regard to case, no earlier than the one before it.
    bool itemsInOrder() const;
    // Adds `items` among the items of a sorted box in order, `order` their order sorted.
    void mergeEach(const QStringList& items, const std::vector<qsizetype>& order);
    // The first item, in a sorted box in order, that `text` does not sort after.
    int firstNotBefore(const QString& text) const;
    // The items a box is to hold after a change made in one step, each with what it carries.
    struct Remade;
    // Keeps the item at `row` in `remade`, with its data, its selection (`wasSelected`, by row)
    // and the focus when it is `current`.
    void keepItem(int row, int current, const std::vector<char>& wasSelected, Remade& remade) const;
    // Puts the items of `remade` in place of every item in one step; the view stays scrolled as
    // far as it was. A model of thousands of rows is told once, where moving each row would cost
    // the square of them.
    void replaceItems(const Remade& remade);
    // Whether each row is selected, for a box of rows as it stands.
    std::vector<char> selectionByRow() const;
    // The grid the rows are placed in: newspaper columns, or one column of rows of one height.
    void updateItemGrid();
    // The widest that an item from `first` to the last asks to be.
    int widestFrom(int first) const;
    // Notes the width `entry` asks for, so that its column holds it whole.
    void noteItemWidth(QListWidgetItem* entry);
    // Before the item at `row` goes or changes: one column is measured again if it was the
    // widest.
    void forgetItemWidth(int row);

    bool sorted_ = false;
    // The items are known to stand in sorted order. Cleared by anything that may have put one
    // out of it (an item added elsewhere than a sorted box puts it, a text changed), and set
    // again when the box is emptied or found in order.
    bool inOrder_ = true;
    // An item is being put where a sorted box puts it.
    bool placing_ = false;
    bool checkBoxes_ = false;
    int multiSelect_ = 0;
    int columns_ = 0;
    int newIndex_ = -1;
    // The widest item's width in pixels (in newspaper columns, since the box was last cleared
    // or set to them), and the height of a row; measured again at the next layout when stale.
    int widestItem_ = 0;
    int rowHeight_ = 0;
    bool itemGridStale_ = true;
    ListItemSizes* sizes_;
};

class Frame : public QGroupBox, public Control
{
    Q_OBJECT
public:
    explicit Frame(QWidget* parent, const QString& name = QString());
};

class ProgressBar : public QProgressBar, public Control
{
    Q_OBJECT
public:
    explicit ProgressBar(QWidget* parent, const QString& name = QString());
    int min() const { return minimum(); }
    int max() const { return maximum(); }
    void setMin(int min) { setMinimum(min); }
    void setMax(int max) { setMaximum(max); }
    // Raises 380 for a value outside Min..Max.
    void setValue(int value);
    // Empty while no text shows (the bar's own choice): a bar that a long job moves thousands of
    // times would otherwise make its percentage text at every move, to tell whether to paint.
    QString text() const override;
};

// The status bar: aligned to the bottom of its parent, full width. Panels are numbered from 1;
// another number raises 35600. In the simple style one text replaces the panels.
class StatusBar : public QFrame, public Control
{
    Q_OBJECT
public:
    explicit StatusBar(QWidget* parent, const QString& name = QString());

    // Adds a panel at the end and returns its number.
    int addPanel(const QString& text = QString(), double widthTwips = 1440);
    int panelCount() const { return int(panels_.size()); }
    QString panelText(int panel) const;
    void setPanelText(int panel, const QString& text);
    double panelWidth(int panel) const;
    void setPanelWidth(int panel, double twips);
    double panelMinWidth(int panel) const;
    void setPanelMinWidth(int panel, double twips);
    // AutoSize: 0 none, the panel keeps the width set; 1 contents, it widens to show its whole
    // text in the font it shows it in (never below the width set nor its MinWidth).
    int panelAutoSize(int panel) const;
    void setPanelAutoSize(int panel, int autoSize);
    bool panelVisible(int panel) const;
    void setPanelVisible(int panel, bool visible);
    // 0 none, 1 inset, 2 raised.
    void setPanelBevel(int panel, int bevel);
    void setPanelBold(int panel, bool bold);
    bool simple() const { return simple_; }
    void setSimple(bool simple);
    QString simpleText() const;
    void setSimpleText(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* panelLabel(int panel) const;
    void alignToParent();
    // Gives a panel the width set, or what its text needs when it sizes to its contents.
    void sizePanel(int panel);

    std::vector<QLabel*> panels_;
    std::vector<double> widths_; // as set, twips
    std::vector<double> minWidths_;
    std::vector<bool> fitText_;
    std::vector<bool> shown_;
    QLabel* simpleLabel_;
    bool simple_ = false;
};

// A toolbar: a row of buttons, each with a key, a tooltip and a face text, numbered from 1
// (another number raises 35600). Aligned to the top of its parent, full width, unless it is
// placed inside a frame (`floating`), where it keeps the size of its buttons. A button's Value
// is its pressed state, which only code changes; a click by the user runs ButtonClick with the
// button's index and key and leaves the pressed states as they are.
// In a window too narrow for the whole row, the buttons (and the controls at its right end) that
// do not fit give way, from the end, to an overflow button ("»") whose menu offers each of them:
// choosing one there does what clicking it does.
class Toolbar : public QFrame, public Control
{
    Q_OBJECT
public:
    explicit Toolbar(QWidget* parent, const QString& name = QString(), bool floating = false);
    ~Toolbar() override;

    // Adds a button at the end and returns its index.
    int addButton(const QString& key, const QString& toolTip, const QString& face);
    int buttonCount() const { return int(buttons_.size()); }
    // The index of the button with `key`, 0 when there is none.
    int indexOf(const QString& key) const;
    QString buttonKey(int index) const;
    QString buttonToolTip(int index) const;
    bool buttonPressed(int index) const;
    void setButtonPressed(int index, bool pressed);
    bool buttonVisible(int index) const;
    void setButtonVisible(int index, bool visible);
    // What a click by the user does: runs ButtonClick.
    void click(int index);
    // Puts another control at the toolbar's right end, clear of the buttons.
    void addTrailing(QWidget* widget);
    // A floating toolbar lays its shown buttons out in `rows` rows of equal count (the last
    // one shorter), in order, left to right; 1, the default, is one row.
    void setRows(int rows);

    std::function<void(int index, const QString& key)> onButtonClick;

    // The overflow button, shown while some of the row does not fit; and the buttons and
    // controls its menu offers then, in order.
    QToolButton* overflowButton() const { return overflow_; }
    QList<QWidget*> overflowed() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Button;
    Button& button(int index) const;
    void alignToParent();
    void keepButtonWidths();
    void placeFloatingButtons();
    // Shows what of the row fits the toolbar's width and hands the rest to the overflow button.
    void fitRow();
    void fillOverflowMenu();

    std::vector<std::unique_ptr<Button>> buttons_;
    std::vector<QPointer<QWidget>> trailing_;
    QToolButton* overflow_ = nullptr;
    QList<QPointer<QWidget>> overflowed_;
    bool floating_;
    int rows_ = 1;
};

// Scroll bars. Min may exceed Max (the bar then runs the other way); values are 16-bit.
// Change runs when the value is set (by code, arrows, paging) or a drag ends; Scroll while
// the thumb is dragged, when Value reads the thumb's position.
class ScrollBar : public QScrollBar, public Control
{
    Q_OBJECT
public:
    ScrollBar(Qt::Orientation orientation, QWidget* parent, const QString& name = QString());
    int min() const { return min_; }
    int max() const { return max_; }
    // Raise 380 outside -32768..32767.
    void setMin(int min);
    void setMax(int max);
    int value() const;
    // Raises 380 outside Min..Max.
    void setValue(int value);
    int smallChange() const { return singleStep(); }
    void setSmallChange(int change) { setSingleStep(change); }
    int largeChange() const { return pageStep(); }
    void setLargeChange(int change) { setPageStep(change); }

    std::function<void()> onChange;
    std::function<void()> onScroll;

private:
    void applyRange();
    int min_ = 0;
    int sign_ = 1; // -1 while Min exceeds Max: Qt's slider runs on the negated values
    int max_ = 32767;
};

class HScrollBar : public ScrollBar
{
    Q_OBJECT
public:
    explicit HScrollBar(QWidget* parent, const QString& name = QString())
        : ScrollBar(Qt::Horizontal, parent, name)
    {
    }
};

class VScrollBar : public ScrollBar
{
    Q_OBJECT
public:
    explicit VScrollBar(QWidget* parent, const QString& name = QString())
        : ScrollBar(Qt::Vertical, parent, name)
    {
    }
};

// A control array: elements kept under the indexes the windows give them (gaps allowed). Elements
// are valid while their form is loaded; build() adds them again at every load.
template <class T> class ControlArray
{
public:
    explicit ControlArray(const QString& name) : name_(name) {}

    const QString& name() const { return name_; }

    // Keeps `control` under `index`, named "Name(index)"; replaces an element of that index.
    T* add(int index, T* control)
    {
        control->setObjectName(QStringLiteral("%1(%2)").arg(name_).arg(index));
        if constexpr (std::is_base_of_v<Control, T>) {
            control->setArrayIndex(index);
        }
        items_[index] = control;
        return control;
    }
    // Raises 340 when the element does not exist.
    T* operator[](int index) const
    {
        T* control = at(index);
        if (!control) {
            raiseError(340, QStringLiteral("Control array element '%1' doesn't exist").arg(index));
        }
        return control;
    }
    // Null when the element does not exist.
    T* at(int index) const
    {
        auto it = items_.find(index);
        return it == items_.end() ? nullptr : it->second.data();
    }
    bool contains(int index) const { return at(index) != nullptr; }
    // Existing indexes, ascending.
    QList<int> indexes() const
    {
        QList<int> result;
        for (const auto& [index, control] : items_) {
            if (control) {
                result.append(index);
            }
        }
        return result;
    }
    int count() const { return int(indexes().size()); }
    // Destroys an element (Unload of an array element).
    void remove(int index)
    {
        if (T* control = at(index)) {
            delete control;
        }
        items_.erase(index);
    }

    // Sets an event of every existing element to `handler`, which receives the index:
    //   Option1.on(&OptionButton::onClick, [this](int i) { Option1_Click(i); });
    template <class... Args>
    void on(std::function<void(Args...)> T::*event,
            std::type_identity_t<std::function<void(int, Args...)>> handler)
    {
        for (const auto& [index, control] : items_) {
            if (control) {
                (control.data()->*event) = [handler, index = index](Args... args) {
                    handler(index, std::forward<Args>(args)...);
                };
            }
        }
    }

private:
    QString name_;
    std::map<int, QPointer<T>> items_;
};

} // namespace platform
