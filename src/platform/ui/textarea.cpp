/*
 * Runs Change through Form::dispatchFor on every text change, and turns each CR LF or lone CR in
 * set text into LF.
 */
#include "platform/ui/textarea.h"

#include "platform/ui/forms.h"

namespace platform {

TextArea::TextArea(QWidget* parent, const QString& name) : QPlainTextEdit(parent), Control(this, name)
{
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (onChange) {
            Form::dispatchFor(this, onChange);
        }
    });
}

void TextArea::setText(const QString& text)
{
    QString plain = text;
    // CR LF goes first, else each pair would become two breaks.
    plain.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    plain.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    setPlainText(plain);
}

} // namespace platform
