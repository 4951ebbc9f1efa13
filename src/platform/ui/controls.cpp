/*
 * Builds the form controls on Qt widgets. Each control class derives from a Qt widget and from
 * Control, which keeps a pointer to that widget and converts its geometry between pixels and the
 * form's scale units, or twips when the control does not sit directly on a form's client area.
 * Handlers reach the program only through fire or Form::dispatchFor, which hand them to the form's
 * dispatch. Keys pass through typedKey: first a key code and shift state go to KeyDown, then a
 * character code goes to KeyPress, and either handler may swallow or replace the key before the
 * widget's own handling. Setters check their arguments and call raiseError with a code when these
 * are out of range. Many mutators block the widget's signals so that a change made from code fires
 * no Click.
 */
#include "platform/ui/controls.h"

#include "platform/codepage.h"
#include "platform/ui/forms.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>
#include <QValidator>

#include <algorithm>

namespace platform {

namespace {

// The form whose scale a control's position is given in: the form when the control sits
// directly on its client area, else none (twips).
Form* scaleForm(const QWidget* control)
{
    // Only a control whose parent is the form's own widget uses the form's scale. A control inside
    // a frame or picture has a different parent, gets no form here, and is measured in twips.
    QWidget* parent = control->parentWidget();
    Form* form = parent ? Form::of(parent) : nullptr;
    return form && form->widget() == parent ? form : nullptr;
}

double toUnitsX(const QWidget* control, int pixels)
{
    Form* form = scaleForm(control);
    // Without a form the conversion is plain twips: if twipsPerPixelX() gives 15, then 100 pixels
    // are 1500 units.
    return form ? form->unitsX(pixels) : double(pixels) * twipsPerPixelX();
}

double toUnitsY(const QWidget* control, int pixels)
{
    Form* form = scaleForm(control);
    return form ? form->unitsY(pixels) : double(pixels) * twipsPerPixelY();
}

int toPixelsX(const QWidget* control, double units)
{
    Form* form = scaleForm(control);
    // qRound rounds to the nearest pixel, so a unit value between two pixels snaps to whichever is
    // closer.
    return form ? form->pixelsX(units) : qRound(units / twipsPerPixelX());
}

int toPixelsY(const QWidget* control, double units)
{
    Form* form = scaleForm(control);
    return form ? form->pixelsY(units) : qRound(units / twipsPerPixelY());
}

void fire(const QObject* source, const std::function<void()>& handler)
{
    // An empty handler is never dispatched, so a control with no handler set costs no trip through
    // the form.
    if (handler) {
        Form::dispatchFor(source, handler);
    }
}

// The shifted signs of a US keyboard give the key code of their key.
int shiftedSignCode(int key)
{
    // 0 is the answer for every key not listed, and keyCodeOf takes 0 to mean the key has no code.
    switch (key) {
    case Qt::Key_Exclam:
        return '1';
    case Qt::Key_At:
        return '2';
    case Qt::Key_NumberSign:
        return '3';
    case Qt::Key_Dollar:
        return '4';
    case Qt::Key_Percent:
        return '5';
    case Qt::Key_AsciiCircum:
        return '6';
    case Qt::Key_Ampersand:
        return '7';
    case Qt::Key_Asterisk:
        return '8';
    case Qt::Key_ParenLeft:
        return '9';
    case Qt::Key_ParenRight:
        return '0';
    case Qt::Key_Underscore:
        return 189;
    case Qt::Key_Plus:
        return 187;
    case Qt::Key_Colon:
        return 186;
    case Qt::Key_Less:
        return 188;
    case Qt::Key_Greater:
        return 190;
    case Qt::Key_Question:
        return 191;
    case Qt::Key_AsciiTilde:
        return 192;
    case Qt::Key_BraceLeft:
        return 219;
    case Qt::Key_Bar:
        return 220;
    case Qt::Key_BraceRight:
        return 221;
    case Qt::Key_QuoteDbl:
        return 222;
    default:
        return 0;
    }
}

} // namespace

// ---- keys -------------------------------------------------------------------------------------

int keyCodeOf(const QKeyEvent* event)
{
    const int key = event->key();
    const bool keypad = event->modifiers() & Qt::KeypadModifier;
    // Qt's values for Key_A to Key_Z equal the upper-case ASCII letters, so a letter is its own
    // key code whatever the Shift state.
    if (key >= Qt::Key_A && key <= Qt::Key_Z) {
        return key;
    }
    if (key >= Qt::Key_0 && key <= Qt::Key_9) {
        // Keypad digits get their own range: keypad 7 gives 96 + 7 = 103, while the top-row 7
        // gives its ASCII value 55.
        return keypad ? 96 + (key - Qt::Key_0) : key;
    }
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) {
        // Function keys are numbered from 112: F3 gives 112 + 2 = 114.
        return 112 + (key - Qt::Key_F1);
    }
    // The operators are checked with the keypad flag first, because the same Qt key on the main
    // keyboard has a different code in the switch below.
    if (keypad) {
        switch (key) {
        case Qt::Key_Asterisk:
            return 106;
        case Qt::Key_Plus:
            return 107;
        case Qt::Key_Minus:
            return 109;
        case Qt::Key_Period:
            return 110;
        case Qt::Key_Slash:
            return 111;
        default:
            break;
        }
    }
    switch (key) {
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Shift:
        return 16;
    case Qt::Key_Control:
        return 17;
    case Qt::Key_Alt:
        return 18;
    case Qt::Key_Pause:
        return 19;
    case Qt::Key_CapsLock:
        return 20;
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_Space:
        return 32;
    case Qt::Key_PageUp:
        return 33;
    case Qt::Key_PageDown:
        return 34;
    case Qt::Key_End:
        return 35;
    case Qt::Key_Home:
        return 36;
    case Qt::Key_Left:
        return 37;
    case Qt::Key_Up:
        return 38;
    case Qt::Key_Right:
        return 39;
    case Qt::Key_Down:
        return 40;
    case Qt::Key_Insert:
        return 45;
    case Qt::Key_Delete:
        return 46;
    case Qt::Key_NumLock:
        return 144;
    case Qt::Key_Semicolon:
        return 186;
    case Qt::Key_Equal:
        return 187;
    case Qt::Key_Comma:
        return 188;
    case Qt::Key_Minus:
        return 189;
    case Qt::Key_Period:
        return 190;
    case Qt::Key_Slash:
        return 191;
    case Qt::Key_QuoteLeft:
        return 192;
    case Qt::Key_BracketLeft:
        return 219;
    case Qt::Key_Backslash:
        return 220;
    case Qt::Key_BracketRight:
        return 221;
    case Qt::Key_Apostrophe:
        return 222;
    default:
        // A shifted sign carries the code of the key it is typed on, so '!' yields the code of
        // '1', 49.
        return shiftedSignCode(key);
    }
}

int shiftOf(const QKeyEvent* event)
{
    const Qt::KeyboardModifiers m = event->modifiers();
    // The bits are Shift 1, Ctrl 2 and Alt 4, so Ctrl+Shift gives 3.
    return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) |
           (m & Qt::AltModifier ? 4 : 0);
}

int keyAsciiOf(const QKeyEvent* event)
{
    const int key = event->key();
    // Tab, Backtab, Delete and any Alt combination give no character code, -1, so KeyPress never
    // sees them.
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Delete ||
        (event->modifiers() & Qt::AltModifier)) {
        return -1;
    }
    const QString text = event->text();
    // Empty or multi-character text gets a code only for Return, Enter, Backspace and Escape; any
    // other such key gives -1.
    if (text.size() != 1) {
        switch (key) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return 13;
        case Qt::Key_Backspace:
            return 8;
        case Qt::Key_Escape:
            return 27;
        default:
            return -1;
        }
    }
    const QChar c = text.front();
    // The DEL character 127 is excluded, so it is not taken as ASCII.
    if (c.unicode() == 127) {
        return -1;
    }
    if (c.unicode() < 128) {
        return c.unicode();
    }
    // Non-ASCII characters are given as their code page 1252 byte. A '?' coming back is taken as
    // no such byte, since a real '?' is ASCII and has already returned above.
    const auto byte = static_cast<unsigned char>(toCp1252Byte(c));
    return byte == '?' ? -1 : byte;
}

std::unique_ptr<QKeyEvent> replacedKey(const QKeyEvent* event, int keyAscii)
{
    // Codes of 128 and above are read back through code page 1252, so the new event's text matches
    // what KeyPress set.
    const QChar c = keyAscii < 128 ? QChar(keyAscii) : fromCp1252Byte(keyAscii & 0xFF);
    int key = Qt::Key_unknown;
    switch (keyAscii) {
    case 8:
        key = Qt::Key_Backspace;
        break;
    case 9:
        key = Qt::Key_Tab;
        break;
    case 13:
        key = Qt::Key_Return;
        break;
    case 27:
        key = Qt::Key_Escape;
        break;
    default:
        // For other codes the key is the upper-case character's value when below 256: 'a' (97)
        // gives Key_A (65). Characters beyond that range keep Key_unknown but still carry their
        // text.
        if (c.toUpper().unicode() < 256) {
            key = c.toUpper().unicode();
        }
        break;
    }
    // The event type, modifiers, auto-repeat and count are copied, so only the key and text differ
    // from the event typed.
    return std::make_unique<QKeyEvent>(event->type(), key, event->modifiers(), QString(c),
                                       event->isAutoRepeat(), event->count());
}

// ---- Control ----------------------------------------------------------------------------------

Control::Control(QWidget* self, const QString& name) : self_(self)
{
    // An empty name leaves the widget's object name as it was.
    if (!name.isEmpty()) {
        self_->setObjectName(name);
    }
}

double Control::unitsLeft() const
{
    return toUnitsX(self_, self_->x());
}

double Control::unitsTop() const
{
    return toUnitsY(self_, self_->y());
}

double Control::unitsWidth() const
{
    return toUnitsX(self_, self_->width());
}

double Control::unitsHeight() const
{
    return toUnitsY(self_, self_->height());
}

void Control::setUnitsLeft(double left)
{
    self_->move(toPixelsX(self_, left), self_->y());
}

void Control::setUnitsTop(double top)
{
    self_->move(self_->x(), toPixelsY(self_, top));
}

void Control::setUnitsWidth(double width)
{
    // A negative width from the conversion is clamped to 0, since Qt sizes cannot be negative.
    self_->resize(std::max(toPixelsX(self_, width), 0), self_->height());
}

void Control::setUnitsHeight(double height)
{
    self_->resize(self_->width(), std::max(toPixelsY(self_, height), 0));
}

void Control::place(double left, double top)
{
    self_->move(toPixelsX(self_, left), toPixelsY(self_, top));
}

void Control::place(double left, double top, double width, double height)
{
    self_->setGeometry(toPixelsX(self_, left), toPixelsY(self_, top),
                       std::max(toPixelsX(self_, width), 0), std::max(toPixelsY(self_, height), 0));
}

bool Control::visible() const
{
    // isHidden reflects only the control's own flag. A control that was not hidden counts as
    // visible even while its form is not yet shown.
    return !self_->isHidden();
}

int Control::backColor() const
{
    // Controls for which usesBaseColors() holds (entry-style ones) colour their Base and Text
    // roles; the rest use Window and WindowText.
    return colorToNumber(
        self_->palette().color(usesBaseColors() ? QPalette::Base : QPalette::Window));
}

void Control::setBackColor(int color)
{
    QPalette palette = self_->palette();
    palette.setColor(usesBaseColors() ? QPalette::Base : QPalette::Window, colorFromNumber(color));
    self_->setPalette(palette);
    // The Window role is painted only when the widget fills its background, so the fill is
    // switched on. Base-role widgets paint their base themselves.
    if (!usesBaseColors()) {
        self_->setAutoFillBackground(true);
    }
}

int Control::foreColor() const
{
    return colorToNumber(
        self_->palette().color(usesBaseColors() ? QPalette::Text : QPalette::WindowText));
}

void Control::setForeColor(int color)
{
    QPalette palette = self_->palette();
    palette.setColor(usesBaseColors() ? QPalette::Text : QPalette::WindowText,
                     colorFromNumber(color));
    self_->setPalette(palette);
}

void Control::typedKey(QKeyEvent* event, const std::function<void(QKeyEvent*)>& pass)
{
    // The handlers may delete the control; the guard lets each step stop before touching a widget
    // that is gone.
    QPointer<QWidget> guard = self_;
    // keyCode is captured by reference, so KeyDown can set it to 0. That swallows the key: the
    // event is accepted, and neither KeyPress nor the widget sees it.
    int keyCode = keyCodeOf(event);
    // A key with no code (0) skips KeyDown entirely and goes straight on to the character step.
    if (keyCode != 0 && onKeyDown) {
        const int shift = shiftOf(event);
        Form::dispatchFor(self_, [&] { onKeyDown(keyCode, shift); });
        if (!guard) {
            return;
        }
        if (keyCode == 0) {
            event->accept();
            return;
        }
    }
    const int ascii = keyAsciiOf(event);
    if (ascii >= 0 && onKeyPress) {
        int keyAscii = ascii;
        // keyAscii is likewise captured by reference. Setting it to 0 swallows the key; any other
        // new value replaces the character the widget receives.
        Form::dispatchFor(self_, [&] { onKeyPress(keyAscii); });
        if (!guard) {
            return;
        }
        if (keyAscii == 0) {
            event->accept();
            return;
        }
        if (keyAscii != ascii) {
            auto replacement = replacedKey(event, keyAscii);
            // The widget handles the replacement event, not the typed one. Its acceptance is
            // copied back so that Qt's propagation of the original event follows what the widget
            // did.
            pass(replacement.get());
            event->setAccepted(replacement->isAccepted());
            return;
        }
    }
    pass(event);
}

// ---- Label ------------------------------------------------------------------------------------

Label::Label(QWidget* parent, const QString& name) : QLabel(parent), Control(this, name)
{
    // Plain text keeps markup in a caption from being interpreted; long captions wrap from the
    // top-left corner.
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void Label::setBorderStyle(int style)
{
    // Only style 1 draws a single plain box; every other value draws no frame.
    setFrameStyle(style == 1 ? QFrame::Box | QFrame::Plain : QFrame::NoFrame);
}

void Label::refresh()
{
    // repaint paints at once, unlike update, which waits for the event loop.
    repaint();
}

void Label::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
    // Click needs a left-button release that is still inside the label, so dragging off the label
    // before releasing cancels it.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        fire(this, onClick);
    }
}

void Label::mouseDoubleClickEvent(QMouseEvent* event)
{
    QLabel::mouseDoubleClickEvent(event);
    // DblClick fires for a double click of any button, after the base handling.
    fire(this, onDblClick);
}

// ---- TextBox ----------------------------------------------------------------------------------

TextBox::TextBox(QWidget* parent, const QString& name) : QLineEdit(parent), Control(this, name)
{
    // textChanged also follows text set from code, so assigning Text fires Change as typing does.
    connect(this, &QLineEdit::textChanged, this, [this] { fire(this, onChange); });
}

namespace {

// MaxLength limits what the user types, not what code puts in the box: a longer text set from
// code is shown whole and may still be shortened. QLineEdit's own limit would cut it, so the
// limit is a validator, which setText does not consult.
class MaxLengthValidator : public QValidator
{
public:
    MaxLengthValidator(QLineEdit* box, int length)
        : QValidator(box), length_(length), lastLength_(box->text().size())
    {
        // While validating, the box already holds the proposed text; the last accepted
        // length comes from the change signal, which also follows text set from code.
        connect(box, &QLineEdit::textChanged, this,
                [this](const QString& text) { lastLength_ = text.size(); });
    }
    int length() const { return length_; }
    State validate(QString& input, int&) const override
    {
        // Text is accepted when it is within the limit or no longer than the last accepted text.
        // For example, with a limit of 5 and an 8-character text set from code, deleting a
        // character to 7 is accepted, but typing up to 9 is refused.
        return input.size() <= length_ || input.size() <= lastLength_ ? Acceptable : Invalid;
    }

private:
    int length_;
    qsizetype lastLength_;
};

} // namespace

int TextBox::maxLength() const
{
    const auto* limit = dynamic_cast<const MaxLengthValidator*>(validator());
    // A box with no limit answers 0, which is also what setMaxLength takes to mean no limit.
    return limit ? limit->length() : 0;
}

void TextBox::setMaxLength(int length)
{
    if (length < 0) {
        raiseError(380);
    }
    // 0 removes the limit. Any other length puts on a new validator, created with the box as its
    // parent.
    setValidator(length == 0 ? nullptr : new MaxLengthValidator(this, length));
}

int TextBox::selStart() const
{
    // With no selection, the start is the cursor position.
    return hasSelectedText() ? selectionStart() : cursorPosition();
}

void TextBox::setSelStart(int start)
{
    if (start < 0) {
        raiseError(380);
    }
    // A start beyond the text puts the cursor at the end; a negative start raises before anything
    // moves.
    setCursorPosition(std::min(start, int(text().size())));
}

int TextBox::selLength() const
{
    return int(selectedText().size());
}

void TextBox::setSelLength(int length)
{
    if (length < 0) {
        raiseError(380);
    }
    const int start = selStart();
    // The length is cut to what remains after the start: with a 10-character text, start 4 and
    // length 20 select 6 characters.
    setSelection(start, std::min(length, int(text().size()) - start));
}

QString TextBox::selText() const
{
    return selectedText();
}

void TextBox::setSelText(const QString& text)
{
    // insert replaces any selected text with the new text, which is why SelText also works for
    // deleting or overwriting.
    insert(text);
}

void TextBox::keyPressEvent(QKeyEvent* event)
{
    // Keys go through typedKey first; the line edit sees only what the KeyDown and KeyPress
    // handlers let through.
    typedKey(event, [this](QKeyEvent* key) { QLineEdit::keyPressEvent(key); });
}

void TextBox::mouseReleaseEvent(QMouseEvent* event)
{
    QLineEdit::mouseReleaseEvent(event);
    // Unlike Label, a text box fires Click on any left release, even one that ends outside the
    // box.
    if (event->button() == Qt::LeftButton) {
        fire(this, onClick);
    }
}

void TextBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    QLineEdit::mouseDoubleClickEvent(event);
    fire(this, onDblClick);
}

// ---- CommandButton ----------------------------------------------------------------------------

namespace {

// The buttons that share a Default or Cancel role with `button`: those of its form, or of its
// parent when it has no form.
QList<CommandButton*> buttonGroup(CommandButton* button)
{
    // With a form, its widget is the root, and findChildren searches it recursively, so buttons
    // nested in frames share the role.
    Form* form = Form::of(button);
    QWidget* root = form && form->widget() ? form->widget() : button->parentWidget();
    return root ? root->findChildren<CommandButton*>() : QList<CommandButton*>();
}

} // namespace

CommandButton::CommandButton(QWidget* parent, const QString& name)
    : QPushButton(parent), Control(this, name)
{
    // Auto-default is off, so focus on a button does not make it the default; only setDefault
    // picks the button Enter presses.
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, [this] { fire(this, onClick); });
}

void CommandButton::setDefault(bool isDefault)
{
    if (isDefault) {
        // The other buttons are cleared through QPushButton::setDefault, leaving at most one
        // default in the group. Passing false touches only this button.
        for (CommandButton* other : buttonGroup(this)) {
            if (other != this) {
                other->QPushButton::setDefault(false);
            }
        }
    }
    QPushButton::setDefault(isDefault);
}

void CommandButton::setCancel(bool isCancel)
{
    if (isCancel) {
        // cancel_ is cleared on every button of the group, this one included, before it is set, so
        // at most one button holds the Cancel role.
        for (CommandButton* other : buttonGroup(this)) {
            other->cancel_ = false;
        }
    }
    cancel_ = isCancel;
}

void CommandButton::press()
{
    // press runs the Click handler directly, with no visual press and no clicked signal.
    fire(this, onClick);
}

// ---- CheckBox, OptionButton -------------------------------------------------------------------

CheckBox::CheckBox(QWidget* parent, const QString& name) : QCheckBox(parent), Control(this, name)
{
    // stateChanged also fires for changes made from code, so setValue runs Click whenever the
    // state actually changes.
    connect(this, &QCheckBox::stateChanged, this, [this] { fire(this, onClick); });
}

int CheckBox::value() const
{
    switch (checkState()) {
    case Qt::Checked:
        return 1;
    case Qt::PartiallyChecked:
        return 2;
    default:
        return 0;
    }
}

void CheckBox::setValue(int value)
{
    if (value < 0 || value > 2) {
        raiseError(380);
    }
    // Value 2 makes the box tristate and leaves it so; later user clicks then cycle through the
    // partial state too.
    if (value == 2) {
        setTristate(true);
    }
    setCheckState(value == 0 ? Qt::Unchecked : value == 1 ? Qt::Checked : Qt::PartiallyChecked);
}

OptionButton::OptionButton(QWidget* parent, const QString& name)
    : QRadioButton(parent), Control(this, name)
{
    // Only the option that turns on fires Click. The one its group turns off fires nothing.
    connect(this, &QRadioButton::toggled, this, [this](bool on) {
        if (on) {
            fire(this, onClick);
        }
    });
}

void OptionButton::setValue(bool value)
{
    if (value) {
        // An option that is already on emits no toggled signal, so Click is fired here to keep
        // setting Value to true always running it.
        if (isChecked()) {
            fire(this, onClick);
        } else {
            setChecked(true);
        }
    } else if (isChecked()) {
        // An exclusive group cannot be emptied by unchecking; the original could.
        setAutoExclusive(false);
        // Exclusivity is restored straight after, so later user clicks behave as a group again.
        setChecked(false);
        setAutoExclusive(true);
    }
}

// ---- ComboBox ---------------------------------------------------------------------------------

namespace {

// A combo box whose popup and key presses the owning ComboBox can intercept through the two
// function members. When these are empty, the box behaves as a plain QComboBox.
class InnerCombo : public QComboBox
{
public:
    using QComboBox::QComboBox;
    std::function<void()> dropDown;
    std::function<void(QKeyEvent*)> key;

    void showPopup() override
    {
        // The DropDown handler runs before the list opens, so items it adds appear in the list
        // shown.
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
        // NoInsert stops Enter from adding the typed text as an item, and having no completer
        // stops typing from jumping to an item.
        combo_->setEditable(true);
        combo_->setInsertPolicy(QComboBox::NoInsert);
        combo_->setCompleter(nullptr);
        // Typed text is the box's text and chooses no item.
        connect(combo_->lineEdit(), &QLineEdit::textEdited, this, [this](const QString& text) {
            // textEdited follows only user edits. Clearing the chosen item would also wipe the
            // edit text and move the cursor, so both are put back, with signals blocked so that no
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
        // The list shares the combo's model, so items added to the combo appear in it without
        // copying. The style sheet shrinks the drop-down arrow to nothing.
        list_ = new QListView(this);
        list_->setModel(combo_->model());
        list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
        list_->setFocusPolicy(Qt::NoFocus);
        layout->addWidget(list_, 1);
        combo_->setStyleSheet(QStringLiteral("QComboBox::drop-down { width: 0px; border: 0px; }"));
        // Clicks go through setListIndex, so the combo's currentIndexChanged keeps both views in
        // step and fires Click.
        connect(list_, &QListView::clicked, this,
                [this](const QModelIndex& index) { setListIndex(index.row()); });
        connect(list_, &QListView::doubleClicked, this, [this](const QModelIndex& index) {
            setListIndex(index.row());
            fire(this, onDblClick);
        });
    } else {
        layout->addStretch(1);
    }
    // For index -1 the model index is invalid, which clears the list's highlight. Click fires for
    // changes from code too, unless signals are blocked.
    connect(combo_, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (list_) {
            list_->setCurrentIndex(combo_->model()->index(index, 0));
        }
        fire(this, onClick);
    });
    inner->dropDown = [this] { fire(this, onDropDown); };
    // Keys typed into the inner box pass through this control's typedKey before QComboBox handles
    // them.
    inner->key = [this, inner](QKeyEvent* event) {
        typedKey(event, [inner](QKeyEvent* key) { inner->baseKeyPress(key); });
    };
    // Focus given to the ComboBox goes to the inner box, and the outer widget takes the inner
    // box's focus policy so tabbing reaches it.
    setFocusProxy(combo_);
    setFocusPolicy(combo_->focusPolicy());
}

void ComboBox::checkIndex(int index, int error) const
{
    // The caller supplies the error code, because the same range check raises different errors for
    // different properties.
    if (index < 0 || index >= combo_->count()) {
        raiseError(error);
    }
}

void ComboBox::addItem(const QString& item, int index)
{
    // Index may run from -1 to count; -1 appends at the end.
    if (index < -1 || index > combo_->count()) {
        raiseError(5);
    }
    int position = index == -1 ? combo_->count() : index;
    // A sorted box ignores the index and inserts before the first item that compares greater,
    // ignoring case. Adding "banana" to "apple", "Cherry" lands at 1, and an equal item goes after
    // those already there.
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
    // Adding to a box with nothing chosen can make QComboBox choose an item, as it does for the
    // first item added to an empty box. That choice is undone with the edit text restored, and the
    // blocker keeps Click from firing.
    if (before == -1 && combo_->currentIndex() != -1) {
        // Adding an item chooses none.
        combo_->setCurrentIndex(-1);
        if (combo_->isEditable()) {
            combo_->setEditText(editText);
        }
    }
    // newIndex_ holds where the item actually went, which in a sorted box may differ from the
    // index asked for.
    newIndex_ = position;
}

void ComboBox::removeItem(int index)
{
    checkIndex(index, 5);
    const int before = combo_->currentIndex();
    const QString editText = combo_->currentText();
    QSignalBlocker blocker(combo_);
    combo_->removeItem(index);
    // Removing the chosen item leaves none chosen and keeps the typed text. Removing another item
    // shifts the current index silently, so the list view is resynced below.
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
    // Signals are blocked, so clearing fires neither Click nor Change.
    QSignalBlocker blocker(combo_);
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
        // only text naming an item and chooses that item, which fires Click.
        const int index = combo_->findText(text, Qt::MatchFixedString);
        if (index < 0) {
            raiseError(383, QStringLiteral("'Text' property is read-only"));
        }
        setListIndex(index);
        return;
    }
    // Text that is unchanged while no item is chosen returns without firing Change.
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
    // Change fires only after the blocker has gone out of scope, so its handler sees the box
    // already updated.
    fire(this, onChange);
}

// ---- ListBox ----------------------------------------------------------------------------------

ListBox::ListBox(QWidget* parent, const QString& name) : QListWidget(parent), Control(this, name)
{
    // Each of the three signals fires Click in one mode only: the current row in single selection,
    // the selection in multi-select, and check marks in check-box style. This way one change fires
    // one Click.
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
}

void ListBox::checkIndex(int index, int error) const
{
    if (index < 0 || index >= count()) {
        raiseError(error);
    }
}

void ListBox::addItem(const QString& item, int index)
{
    // Range and sorted placement follow the same rules as ComboBox::addItem.
    if (index < -1 || index > count()) {
        raiseError(5);
    }
    int position = index == -1 ? count() : index;
    if (sorted_) {
        position = count();
        for (int i = 0; i < count(); ++i) {
            if (QString::compare(item, QListWidget::item(i)->text(), Qt::CaseInsensitive) < 0) {
                position = i;
                break;
            }
        }
    }
    QSignalBlocker blocker(this);
    auto* entry = new QListWidgetItem(item);
    // In check-box style, new items come checkable and unchecked.
    if (checkBoxes_) {
        entry->setFlags(entry->flags() | Qt::ItemIsUserCheckable);
        entry->setCheckState(Qt::Unchecked);
    }
    // Signals are blocked, so adding an item fires no Click even if Qt moves the current row.
    insertItem(position, entry);
    newIndex_ = position;
}

void ListBox::removeItem(int index)
{
    checkIndex(index, 5);
    const int before = currentRow();
    QSignalBlocker blocker(this);
    delete takeItem(index);
    // Removing the current item leaves no current item and no selection.
    if (before == index) {
        setCurrentRow(-1);
        clearSelection();
    }
}

void ListBox::clear()
{
    QSignalBlocker blocker(this);
    QListWidget::clear();
}

QString ListBox::list(int index) const
{
    return index >= 0 && index < count() ? item(index)->text() : QString();
}

void ListBox::setList(int index, const QString& text)
{
    checkIndex(index, 381);
    // Blocked so that, in check-box style, renaming an item fires no itemChanged Click.
    QSignalBlocker blocker(this);
    item(index)->setText(text);
}

void ListBox::setListIndex(int index)
{
    if (index < -1 || index >= count()) {
        raiseError(380);
    }
    // Choosing the row that is already current does nothing and fires no Click.
    if (index == currentRow()) {
        return;
    }
    if (multiSelect_ == 0 && !checkBoxes_) {
        // In single selection, setCurrentRow also selects the row, and currentRowChanged fires the
        // Click.
        setCurrentRow(index);
        return;
    }
    {
        QSignalBlocker blocker(this);
        // In the other modes only the current row moves; NoUpdate leaves the selection or checks
        // alone. Signals are blocked and Click fires exactly once afterwards.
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
    // In check-box style, Selected means checked, not highlighted.
    return checkBoxes_ ? item(index)->checkState() == Qt::Checked : item(index)->isSelected();
}

void ListBox::setSelected(int index, bool selected)
{
    checkIndex(index, 381);
    QListWidgetItem* entry = item(index);
    if (checkBoxes_) {
        // setCheckState emits itemChanged, which fires Click in check-box style.
        entry->setCheckState(selected ? Qt::Checked : Qt::Unchecked);
        return;
    }
    if (multiSelect_ != 0) {
        entry->setSelected(selected);
        return;
    }
    if (selected) {
        // Selecting the current, already selected row is a no-op. Otherwise setCurrentRow fires
        // Click through currentRowChanged.
        if (currentRow() == index && entry->isSelected()) {
            return;
        }
        setCurrentRow(index);
        entry->setSelected(true);
    } else if (entry->isSelected()) {
        {
            QSignalBlocker blocker(this);
            // Deselecting is done silently and followed by a single Click.
            entry->setSelected(false);
        }
        fire(this, onClick);
    }
}

int ListBox::selCount() const
{
    if (!checkBoxes_) {
        // In check-box style, the count is of checked items, not of highlighted ones.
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
    // The row under the viewport's top-left point is taken as the top row. An empty list gives -1,
    // which is raised to 0.
    return std::max(indexAt(QPoint(1, 1)).row(), 0);
}

void ListBox::setTopIndex(int index)
{
    checkIndex(index, 380);
    scrollToItem(item(index), QAbstractItemView::PositionAtTop);
}

void ListBox::setMultiSelect(int mode)
{
    // 0 is single selection, 1 toggles each clicked item, and 2 extends with Shift and Ctrl. Any
    // other value raises before the mode is stored.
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
            // Switching to check boxes clears every item's check. Switching back removes the
            // check-state data, so no box is drawn.
            entry->setFlags(entry->flags() | Qt::ItemIsUserCheckable);
            entry->setCheckState(Qt::Unchecked);
        } else {
            entry->setFlags(entry->flags() & ~Qt::ItemIsUserCheckable);
            entry->setData(Qt::CheckStateRole, QVariant());
        }
    }
}

void ListBox::setColumns(int columns)
{
    // Columns may run from 0 to 15. A positive count makes items flow top to bottom and wrap into
    // columns that scroll sideways.
    if (columns < 0 || columns > 15) {
        raiseError(380);
    }
    columns_ = columns;
    setFlow(QListView::TopToBottom);
    setWrapping(columns > 0);
    setResizeMode(columns > 0 ? QListView::Adjust : QListView::Fixed);
    if (columns > 0) {
        setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    } else {
        setGridSize(QSize());
        setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    }
    updateColumnWidth();
}

void ListBox::updateColumnWidth()
{
    if (columns_ > 0) {
        // The grid cell width is the viewport width divided by the number of columns, at least 1:
        // a 300-pixel viewport with 3 columns gives cells 100 pixels wide and one line plus 2
        // high.
        setGridSize(QSize(std::max(viewport()->width() / columns_, 1), fontMetrics().height() + 2));
    }
}

void ListBox::resizeEvent(QResizeEvent* event)
{
    QListWidget::resizeEvent(event);
    // Column widths follow the viewport, so they are recomputed after every resize.
    updateColumnWidth();
}

void ListBox::keyPressEvent(QKeyEvent* event)
{
    // Keys go through typedKey, so KeyDown and KeyPress may swallow or replace them before the
    // list acts on them.
    typedKey(event, [this](QKeyEvent* key) { QListWidget::keyPressEvent(key); });
}

void ListBox::mousePressEvent(QMouseEvent* event)
{
    QPointer<QWidget> guard = this;
    if (onMouseDown) {
        // Buttons are coded as left 1, right 2 and middle 4, and Shift, Ctrl and Alt as bits 1, 2
        // and 4. The point is converted with the screen's twips per pixel, not the form's scale.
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
    // The right button does not choose an item, as in the original.
    if (guard && event->button() != Qt::RightButton) {
        QListWidget::mousePressEvent(event);
    }
}

// ---- Frame, ProgressBar -----------------------------------------------------------------------

Frame::Frame(QWidget* parent, const QString& name) : QGroupBox(parent), Control(this, name)
{
    // A frame hides what lies under it, as the original's did; a frame floating over a picture
    // would otherwise show its buttons on whatever the picture holds.
    setAutoFillBackground(true);
}

ProgressBar::ProgressBar(QWidget* parent, const QString& name)
    : QProgressBar(parent), Control(this, name)
{
    setTextVisible(false);
    // Range is fixed at 0 to 100, with no text shown on the bar.
    setRange(0, 100);
    QProgressBar::setValue(0);
}

void ProgressBar::setValue(int value)
{
    // Values outside the current minimum and maximum raise instead of being clamped, as Qt would
    // do.
    if (value < minimum() || value > maximum()) {
        raiseError(380);
    }
    QProgressBar::setValue(value);
}

// ---- StatusBar --------------------------------------------------------------------------------

StatusBar::StatusBar(QWidget* parent, const QString& name) : QFrame(parent), Control(this, name)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(2);
    // The simple-text label stays hidden until setSimple(true), when it replaces the panels.
    simpleLabel_ = new QLabel(this);
    simpleLabel_->setTextFormat(Qt::PlainText);
    simpleLabel_->hide();
    layout->addWidget(simpleLabel_, 1);
    layout->addStretch(0);
    setFixedHeight(fontMetrics().height() + 10);
    if (parent) {
        // The bar watches its parent's resizes and keeps itself along the bottom edge.
        parent->installEventFilter(this);
        alignToParent();
    }
}

QLabel* StatusBar::panelLabel(int panel) const
{
    // Panels are numbered from 1; panel n is element n-1 of panels_, minWidths_ and shown_, which
    // stay the same length.
    if (panel < 1 || panel > int(panels_.size())) {
        raiseError(35600, QStringLiteral("Index out of bounds"));
    }
    return panels_[panel - 1];
}

int StatusBar::addPanel(const QString& text, double widthTwips)
{
    auto* label = new QLabel(text, this);
    label->setTextFormat(Qt::PlainText);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // The width arrives in twips and becomes a fixed pixel width, so the layout neither grows nor
    // shrinks the panel.
    label->setFixedWidth(std::max(qRound(widthTwips / twipsPerPixelX()), 0));
    label->setVisible(!simple_);
    // Inserting at the panel count puts each new panel after the earlier ones and ahead of the
    // simple label and the stretch.
    static_cast<QHBoxLayout*>(layout())->insertWidget(int(panels_.size()), label);
    panels_.push_back(label);
    minWidths_.push_back(0);
    shown_.push_back(true);
    return int(panels_.size());
}

QString StatusBar::panelText(int panel) const
{
    return panelLabel(panel)->text();
}

void StatusBar::setPanelText(int panel, const QString& text)
{
    panelLabel(panel)->setText(text);
}

double StatusBar::panelWidth(int panel) const
{
    // setFixedWidth sets the minimum width too, so the minimum width read here is the panel's
    // width.
    return double(panelLabel(panel)->minimumWidth()) * twipsPerPixelX();
}

void StatusBar::setPanelWidth(int panel, double twips)
{
    QLabel* label = panelLabel(panel);
    // A width below the panel's minimum is raised to that minimum.
    const double width = std::max(twips, minWidths_[panel - 1]);
    label->setFixedWidth(std::max(qRound(width / twipsPerPixelX()), 0));
}

double StatusBar::panelMinWidth(int panel) const
{
    // The call only checks the index, raising for a panel that does not exist.
    panelLabel(panel);
    return minWidths_[panel - 1];
}

void StatusBar::setPanelMinWidth(int panel, double twips)
{
    panelLabel(panel);
    minWidths_[panel - 1] = twips;
    if (panelWidth(panel) < twips) {
        setPanelWidth(panel, twips);
    }
}

bool StatusBar::panelVisible(int panel) const
{
    panelLabel(panel);
    return shown_[panel - 1];
}

void StatusBar::setPanelVisible(int panel, bool visible)
{
    QLabel* label = panelLabel(panel);
    shown_[panel - 1] = visible;
    // shown_ keeps the panel's own setting, so leaving simple mode shows only the panels that were
    // visible.
    label->setVisible(visible && !simple_);
}

void StatusBar::setPanelBevel(int panel, int bevel)
{
    QLabel* label = panelLabel(panel);
    // Bevel 0 draws no frame, 1 a sunken panel and 2 a raised one; any other value raises.
    switch (bevel) {
    case 0:
        label->setFrameStyle(QFrame::NoFrame);
        break;
    case 1:
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        break;
    case 2:
        label->setFrameStyle(QFrame::Panel | QFrame::Raised);
        break;
    default:
        raiseError(380);
    }
}

void StatusBar::setPanelBold(int panel, bool bold)
{
    QLabel* label = panelLabel(panel);
    QFont font = label->font();
    font.setBold(bold);
    label->setFont(font);
}

void StatusBar::setSimple(bool simple)
{
    simple_ = simple;
    for (std::size_t i = 0; i < panels_.size(); ++i) {
        // In simple mode every panel hides; on leaving it, each panel returns to its own setting.
        panels_[i]->setVisible(!simple && shown_[i]);
    }
    simpleLabel_->setVisible(simple);
}

QString StatusBar::simpleText() const
{
    return simpleLabel_->text();
}

void StatusBar::setSimpleText(const QString& text)
{
    simpleLabel_->setText(text);
}

bool StatusBar::eventFilter(QObject* watched, QEvent* event)
{
    // Only resizes of the parent move the bar; the event is never consumed.
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        alignToParent();
    }
    return false;
}

void StatusBar::alignToParent()
{
    QWidget* parent = parentWidget();
    // The bar spans the parent's full width at its bottom and is raised so that other children do
    // not cover it.
    setGeometry(0, parent->height() - height(), parent->width(), height());
    raise();
}

// ---- Toolbar ----------------------------------------------------------------------------------

struct Toolbar::Button
{
    // Each button keeps its widget, its key and whether it was made visible, which buttonVisible
    // reports.
    QToolButton* widget = nullptr;
    QString key;
    bool shown = true;
};

Toolbar::Toolbar(QWidget* parent, const QString& name, bool floating)
    : QFrame(parent), Control(this, name), floating_(floating)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(1);
    layout->addStretch(1);
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setAutoFillBackground(true);
    // Short faces in a smaller type, so a whole row fits a window of the design size; the
    // buttons stand in for the original's small pictures.
    QFont faces = font();
    // Button faces are drawn at 80% of the widget font's point size.
    faces.setPointSizeF(faces.pointSizeF() * 0.8);
    setFont(faces);
    setFixedHeight(fontMetrics().height() + 14);
    // A floating toolbar is not pinned to its parent's top and sizes itself to its buttons
    // instead.
    if (parent && !floating_) {
        parent->installEventFilter(this);
        alignToParent();
    }
}

Toolbar::~Toolbar() = default;

Toolbar::Button& Toolbar::button(int index) const
{
    // Buttons are numbered from 1; an index outside 1..count raises.
    if (index < 1 || index > int(buttons_.size())) {
        raiseError(35600, QStringLiteral("Index out of bounds"));
    }
    return *buttons_[std::size_t(index - 1)];
}

int Toolbar::addButton(const QString& key, const QString& toolTip, const QString& face)
{
    auto entry = std::make_unique<Button>();
    entry->key = key;
    entry->widget = new QToolButton(this);
    // Each button's object name is the toolbar's name, a dot and the button's key.
    entry->widget->setObjectName(objectName() + QLatin1Char('.') + key);
    entry->widget->setText(face);
    entry->widget->setToolTip(toolTip);
    entry->widget->setCheckable(true);
    entry->widget->setAutoRaise(true);
    // The index is fixed when the button is added and captured by its click handler, so it is also
    // what ButtonClick reports.
    const int index = int(buttons_.size()) + 1;
    // The pressed state belongs to the program: undo Qt's own toggle before the handler runs.
    connect(entry->widget, &QToolButton::clicked, this, [this, index](bool) {
        Button& b = button(index);
        // The check is flipped back before click runs, so the handler sees the state from before
        // the press and alone decides the new one through setButtonPressed.
        b.widget->setChecked(!b.widget->isChecked());
        click(index);
    });
    entry->widget->setFont(font());
    // Each button is exactly as wide as its face text plus 6 pixels.
    entry->widget->setFixedWidth(fontMetrics().horizontalAdvance(face) + 6);
    // Inserting at the button count keeps buttons in order ahead of the stretch; trailing widgets
    // are added after it.
    static_cast<QHBoxLayout*>(layout())->insertWidget(int(buttons_.size()), entry->widget);
    buttons_.push_back(std::move(entry));
    keepButtonWidths();
    if (floating_) {
        adjustSize();
    }
    return index;
}

int Toolbar::indexOf(const QString& key) const
{
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        if (buttons_[i]->key == key) {
            return int(i) + 1;
        }
    }
    // 0 means no button has that key, since real indices start at 1.
    return 0;
}

QString Toolbar::buttonKey(int index) const
{
    return button(index).key;
}

QString Toolbar::buttonToolTip(int index) const
{
    return button(index).widget->toolTip();
}

bool Toolbar::buttonPressed(int index) const
{
    return button(index).widget->isChecked();
}

void Toolbar::setButtonPressed(int index, bool pressed)
{
    button(index).widget->setChecked(pressed);
}

void Toolbar::addTrailing(QWidget* widget)
{
    widget->setParent(this);
    widget->setFont(font());
    // A trailing button gets its text width plus 12 pixels; other widgets keep their own width.
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        widget->setFixedWidth(fontMetrics().horizontalAdvance(button->text()) + 12);
    }
    layout()->addWidget(widget);
    keepButtonWidths();
}

void Toolbar::keepButtonWidths()
{
    // In a window too narrow for the row the toolbar runs past the window's edge, which cuts
    // the last buttons off instead of squeezing them over each other.
    setMinimumWidth(layout()->minimumSize().width());
}

bool Toolbar::buttonVisible(int index) const
{
    return button(index).shown;
}

void Toolbar::setButtonVisible(int index, bool visible)
{
    Button& b = button(index);
    b.shown = visible;
    b.widget->setVisible(visible);
    keepButtonWidths();
    if (floating_) {
        adjustSize();
    }
}

void Toolbar::click(int index)
{
    const QString key = button(index).key;
    if (onButtonClick) {
        // The key is copied into the handler, so it is the key of the button clicked at the moment
        // of the click.
        Form::dispatchFor(this, [this, index, key] { onButtonClick(index, key); });
    }
}

bool Toolbar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        alignToParent();
    }
    return false;
}

void Toolbar::alignToParent()
{
    QWidget* parent = parentWidget();
    // A docked toolbar spans the parent's full width along its top and is raised above the other
    // children.
    setGeometry(0, 0, parent->width(), height());
    raise();
}

// ---- ScrollBar --------------------------------------------------------------------------------

ScrollBar::ScrollBar(Qt::Orientation orientation, QWidget* parent, const QString& name)
    : QScrollBar(orientation, parent), Control(this, name)
{
    // With tracking off, valueChanged (Change) fires only when the thumb is released, while
    // sliderMoved (Scroll) fires during the drag. Both steps are 1.
    setTracking(false);
    setSingleStep(1);
    setPageStep(1);
    applyRange();
    connect(this, &QScrollBar::valueChanged, this, [this] { fire(this, onChange); });
    connect(this, &QScrollBar::sliderMoved, this, [this] { fire(this, onScroll); });
}

void ScrollBar::setMin(int min)
{
    // Min and Max are limited to the signed 16-bit range; other values raise.
    if (min < -32768 || min > 32767) {
        raiseError(380);
    }
    min_ = min;
    applyRange();
}

void ScrollBar::setMax(int max)
{
    if (max < -32768 || max > 32767) {
        raiseError(380);
    }
    max_ = max;
    applyRange();
}

void ScrollBar::applyRange()
{
    // Qt needs minimum no greater than maximum, so when Min exceeds Max the range is negated. For
    // Min 10 and Max 0, sign_ becomes -1, the range is -10..0, and a value of 3 is stored as -3.
    const int low = std::min(min_, max_);
    const int high = std::max(min_, max_);
    // The current value is read with the old sign and clamped to the new range before sign_
    // changes, so it survives the flip. Signals are blocked so that no Change fires.
    const int current = std::clamp(sign_ * QAbstractSlider::value(), low, high);
    QSignalBlocker blocker(this);
    sign_ = min_ > max_ ? -1 : 1;
    setRange(sign_ * min_, sign_ * max_);
    QAbstractSlider::setValue(sign_ * current);
}

int ScrollBar::value() const
{
    // While dragging, the stored value has not moved yet (tracking is off), so the thumb position
    // is reported instead.
    return sign_ * (isSliderDown() ? sliderPosition() : QAbstractSlider::value());
}

void ScrollBar::setValue(int value)
{
    // The check uses the range as written, whichever bound is larger; the sign then maps the value
    // into Qt's range.
    if (value < std::min(min_, max_) || value > std::max(min_, max_)) {
        raiseError(380);
    }
    QAbstractSlider::setValue(sign_ * value);
}

} // namespace platform
