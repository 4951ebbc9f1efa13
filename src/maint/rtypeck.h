// The dialog "Record Types to Check": four record types to tick. Nothing in the program opens
// it and the data check reads none of its answers; it is kept as the Windows edition had it.
#pragma once

#include "platform/ui/controls.h"
#include "platform/ui/forms.h"

#include <QPointer>

namespace maint {

class RTypeCk : public platform::Form
{
public:
    RTypeCk();
    static RTypeCk& instance();

    QPointer<platform::CheckBox> Check1; // "Record Type 1"
    QPointer<platform::CheckBox> Check2; // "Record Type 2"
    QPointer<platform::CheckBox> Check3; // "Record Type 4"
    QPointer<platform::CheckBox> Check4; // "Record Type 5"
    QPointer<platform::Label> Label1;    // "Note: Record Type 3 cannot be checked"
    QPointer<platform::CommandButton> Command1; // "Proceed"
    QPointer<platform::CommandButton> Command2; // "Close"

protected:
    void build() override;
    void Form_Load() override;

private:
    void Command1_Click();
    void Command2_Click();
};

} // namespace maint
