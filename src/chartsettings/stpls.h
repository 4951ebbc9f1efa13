// The stop-loss setting: whether charts show the stop loss, and its percentage, kept in the
// chart display defaults and in [Charts].
#pragma once

#include "platform/ui/controls.h"
#include "platform/ui/forms.h"

#include <QPointer>

namespace chartsettings {

class StpLs : public platform::Form
{
public:
    StpLs() : Form(QStringLiteral("StpLs"), Kind::TopLevel) {}
    static StpLs& instance() { return platform::formInstance<StpLs>(); }

    platform::ControlArray<platform::OptionButton> Option1{"Option1"}; // show, off
    QPointer<platform::TextBox> Text1;                                 // the percentage
    QPointer<platform::CommandButton> Command1;                        // "Save"

    void Command1_Click();

protected:
    void build() override;
    void Form_Load() override;
};

} // namespace chartsettings
