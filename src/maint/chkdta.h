// The dialog "Check Data": which securities the data check takes (stocks, warrants or both)
// and the day count of its test for securities that have stopped trading. Check Now sets the
// check's options and closes; Cancel sets the day count to 0, which tells the caller that no
// check is wanted.
#pragma once

#include "platform/ui/controls.h"
#include "platform/ui/forms.h"

#include <QPointer>

namespace maint {

class ChkDta : public platform::Form
{
public:
    ChkDta();
    static ChkDta& instance();

    QPointer<platform::Label> Label1; // what the check does
    QPointer<platform::Frame> Frame1; // "Check"
    // 0 "STOCKS and  WARRANTS", 1 "STOCKS only", 2 "WARRANTS only".
    platform::ControlArray<platform::OptionButton> Option1{QStringLiteral("Option1")};
    QPointer<platform::Label> Label2;   // "List stocks that have had zero volume for the last"
    QPointer<platform::TextBox> Text1;  // the day count
    QPointer<platform::Label> Label3;   // "days"
    // 0 "Check Now", 1 "Cancel".
    platform::ControlArray<platform::CommandButton> Command1{QStringLiteral("Command1")};

protected:
    void build() override;
    void Form_Load() override;
    void Form_Activate() override;

private:
    void Option1_Click(int index);
    void Command1_Click(int index);
};

} // namespace maint
