// The font dialog of the common dialog control: a choice of an installed scalable font, its
// size within limits, bold and italic.
//
// It is a modal window of ours rather than Qt's font dialog, which cannot limit the sizes, and
// so a test works it like any other modal window (script().window<FontDialog>(...)).
#pragma once

#include "platform/ui/controls.h"
#include "platform/ui/forms.h"

#include <QPointer>

#include <optional>

namespace platform {

struct FontChoice
{
    QString name;
    double size = 0;
    bool bold = false;
    bool italic = false;
};

class FontDialog : public Form
{
public:
    FontDialog() : Form(QStringLiteral("FontDialog"), Kind::TopLevel) {}
    static FontDialog& instance() { return formInstance<FontDialog>(); }

    // Shows the dialog modal under `title` with the sizes `minSize` to `maxSize` on offer and
    // `initial` chosen (a family that is not installed leaves no family chosen, a size outside
    // the limits the smallest). Returns the choice, or no value when the user cancelled or
    // chose no family.
    static std::optional<FontChoice> choose(const QString& title, const FontChoice& initial,
                                            int minSize, int maxSize);

    QPointer<Label> Label1;        // "Font:"
    QPointer<ListBox> List1;       // the families
    QPointer<Label> Label2;        // "Size:"
    QPointer<ListBox> List2;       // the sizes
    QPointer<CheckBox> Check1;     // "Bold"
    QPointer<CheckBox> Check2;     // "Italic"
    QPointer<CommandButton> Command1; // "OK"
    QPointer<CommandButton> Command2; // "Cancel"

protected:
    void build() override;

private:
    void Command1_Click();
    void Command2_Click();

    std::optional<FontChoice> result_;
};

} // namespace platform
