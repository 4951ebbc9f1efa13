// The percentage bands dialog: how far above and below the price the percentage bands of the
// security on show are drawn, kept in its name record. Opened from the chart selection window
// when "Percentage Bands" is chosen.
#pragma once

#include "platform/ui/controls.h"
#include "platform/ui/forms.h"

#include <QPointer>

namespace chartsettings {

class ChtBands : public platform::Form
{
public:
    ChtBands() : Form(QStringLiteral("ChtBands"), Kind::TopLevel) {}
    static ChtBands& instance() { return platform::formInstance<ChtBands>(); }

    QPointer<platform::TextBox> Text1; // percent above
    QPointer<platform::TextBox> Text2; // percent below
    QPointer<platform::CommandButton> Command1; // "OK"
    QPointer<platform::CommandButton> Command2; // "Close"

    void Command1_Click();
    void Command2_Click();

protected:
    void build() override;
    void Form_Load() override;
};

} // namespace chartsettings
