// The swing chart settings: the rule the painter draws the swing chart by (standard, X-day,
// X-point, or X-point with its X worked out by the painter) and the X of the X rules. Kept only
// in the chart selection for the run of the program.
#pragma once

#include "platform/ui/controls.h"
#include "platform/ui/forms.h"

#include <QPointer>

namespace chartsettings {

class SwingSet : public platform::Form
{
public:
    SwingSet() : Form(QStringLiteral("SwingSet"), Kind::TopLevel) {}
    static SwingSet& instance() { return platform::formInstance<SwingSet>(); }

    platform::ControlArray<platform::OptionButton> Option1{"Option1"};
    QPointer<platform::TextBox> Text1; // X of the X-day swing
    QPointer<platform::TextBox> Text2; // X of the X-point swing
    QPointer<platform::CommandButton> Command1; // "OK"

    void Option1_Click();
    void Command1_Click();

protected:
    void build() override;
    void Form_Load() override;
};

} // namespace chartsettings
