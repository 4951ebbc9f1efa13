// A text box of several lines (the forms runtime's MultiLine text box with scroll bars): the
// text keeps its line breaks, and a long text scrolls.
#pragma once

#include "platform/ui/controls.h"

#include <QPlainTextEdit>

#include <functional>

namespace platform {

class TextArea : public QPlainTextEdit, public Control
{
    Q_OBJECT
public:
    explicit TextArea(QWidget* parent, const QString& name = QString());

    QString text() const { return toPlainText(); }
    // CR LF, CR and LF all break lines. Runs Change.
    void setText(const QString& text);
    bool locked() const { return isReadOnly(); }
    void setLocked(bool locked) { setReadOnly(locked); }

    // Change runs for typing and for text set from code.
    std::function<void()> onChange;

protected:
    bool usesBaseColors() const override { return true; }
};

} // namespace platform
