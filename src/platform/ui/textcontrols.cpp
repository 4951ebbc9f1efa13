// The text controls: Label and TextBox.
#include "platform/ui/controlevents.h"
#include "platform/ui/controls.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QValidator>

#include <algorithm>
#include <cmath>

namespace platform {

using controlevents::fire;

// ---- Label ------------------------------------------------------------------------------------

Label::Label(QWidget* parent, const QString& name) : QLabel(parent), Control(this, name)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void Label::setBorderStyle(int style)
{
    setFrameStyle(style == 1 ? QFrame::Box | QFrame::Plain : QFrame::NoFrame);
}

void Label::refresh()
{
    repaint();
}

void Label::makeRoomFor(const QString& sample)
{
    // The text as the label lays it out, to the whole pixel, and what it sets round it: its
    // frame, its margin and, beside a frame, an indent of half an "x" on the side it is aligned
    // to.
    int indent = this->indent();
    if (indent < 0 && frameWidth() > 0) {
        indent = fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 - margin();
    }
    const int text = int(std::ceil(QFontMetricsF(font()).horizontalAdvance(sample)));
    const int needed =
        text + (width() - contentsRect().width()) + 2 * margin() + std::max(indent, 0);
    resize(std::max(width(), needed), height());
}

void Label::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        fire(this, onClick);
    }
}

void Label::mouseDoubleClickEvent(QMouseEvent* event)
{
    QLabel::mouseDoubleClickEvent(event);
    fire(this, onDblClick);
}

// ---- TextBox ----------------------------------------------------------------------------------

TextBox::TextBox(QWidget* parent, const QString& name) : QLineEdit(parent), Control(this, name)
{
    connect(this, &QLineEdit::textChanged, this, [this] { fire(this, onChange); });
}

void TextBox::setText(const QString& text)
{
    QLineEdit::setText(text);
    setCursorPosition(0);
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
        return input.size() <= length_ || input.size() <= lastLength_ ? Acceptable : Invalid;
    }

private:
    int length_;
    qsizetype lastLength_;
};

} // namespace

void TextBox::makeRoomFor(const QString& sample)
{
    // What the line edit itself asks for a text: two pixels of margin either side of it and
    // one above and below, its text margins, the cursor, and its frame as the style draws it.
    const QMargins margins = textMargins();
    const QFontMetrics metrics = fontMetrics();
    const QSize text(metrics.horizontalAdvance(sample) + 2 * 2 + 1 + margins.left() +
                         margins.right(),
                     std::max(metrics.height(), 14) + 2 * 1 + margins.top() + margins.bottom());
    QStyleOptionFrame option;
    option.initFrom(this);
    option.lineWidth =
        hasFrame() ? style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, this) : 0;
    const QSize needed = style()->sizeFromContents(QStyle::CT_LineEdit, &option, text, this);
    resize(std::max(width(), needed.width()), std::max(height(), needed.height()));
}

int TextBox::maxLength() const
{
    const auto* limit = dynamic_cast<const MaxLengthValidator*>(validator());
    return limit ? limit->length() : 0;
}

void TextBox::setMaxLength(int length)
{
    if (length < 0) {
        raiseError(380);
    }
    setValidator(length == 0 ? nullptr : new MaxLengthValidator(this, length));
}

int TextBox::selStart() const
{
    return hasSelectedText() ? selectionStart() : cursorPosition();
}

void TextBox::setSelStart(int start)
{
    if (start < 0) {
        raiseError(380);
    }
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
    setSelection(start, std::min(length, int(text().size()) - start));
}

QString TextBox::selText() const
{
    return selectedText();
}

void TextBox::setSelText(const QString& text)
{
    insert(text);
}

void TextBox::keyPressEvent(QKeyEvent* event)
{
    typedKey(event, [this](QKeyEvent* key) { QLineEdit::keyPressEvent(key); });
}

void TextBox::mouseReleaseEvent(QMouseEvent* event)
{
    QLineEdit::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton) {
        fire(this, onClick);
    }
}

void TextBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    QLineEdit::mouseDoubleClickEvent(event);
    fire(this, onDblClick);
}

} // namespace platform
