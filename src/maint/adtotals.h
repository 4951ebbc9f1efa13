// The window "Check Advance/Decline Totals": the cumulative totals of an advance/decline series
// of the data folder worked out again from a base the user may change. The frame's menus stay
// disabled while it is open.
#pragma once

#include "platform/ui/controls.h"
#include "platform/ui/forms.h"

#include <QPointer>

namespace maint {

class ADTotals : public platform::Form
{
public:
    ADTotals();
    static ADTotals& instance();

    QPointer<platform::ListBox> List1;  // the codes of the series in the name file
    QPointer<platform::Label> Label1;   // the series' name
    QPointer<platform::Label> Label2;   // "Advance/Decline Base"
    QPointer<platform::TextBox> Text1;  // the base
    QPointer<platform::CommandButton> Command2; // "Check Totals"
    QPointer<platform::CommandButton> Command1; // "Close"
    QPointer<platform::Label> Label3;   // what the window does

    qint32 ADBase = 0;

    // Shows the chosen series' name and its base.
    void ShowADBase();
    // Works the chosen series' totals out again from ADBase.
    void CheckADTotals();

protected:
    void build() override;
    void Form_Load() override;

private:
    void List1_Click();
    void Text1_KeyPress(int& keyAscii);
    void Text1_LostFocus();
    void Command1_Click();
    void Command2_Click();
};

} // namespace maint
