// Chart Scan 3, "Stocks breaking Parabolic Indicator": securities whose parabolic stop has just
// turned up or down, with optional price range, category, industry class and warrant filters;
// the matches are listed and kept as chart list Z, and the list prints.
#pragma once

#include "scans/parabolicscan.h"

#include "platform/ui/controls.h"
#include "platform/ui/forms.h"

#include <QPointer>

namespace scans {

class ChtScan3 : public platform::Form
{
public:
    ChtScan3();
    static ChtScan3& instance();

    QPointer<platform::Label> Label1, Label2, Label4, Label5, Label8, Label9, Label10, Label11,
        Label13;
    QPointer<platform::ComboBox> Combo1;
    QPointer<platform::CheckBox> Check1, Check2, Check3, Check4, Check5, Check6;
    QPointer<platform::TextBox> Text1, Text2, Text3, Text6;
    QPointer<platform::ListBox> List1;
    QPointer<platform::CommandButton> Command1, Command2, Command3;

    ParabolicCriteria criteria;

    void FillCombos();
    void Command1_Click();
    void Command3_Click();

protected:
    void build() override;
    void Form_Load() override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;

private:
    void Combo1_Click();
    void Check4_Click();
    void Text6_DblClick();
    void RunParabolicScan();
    bool checkCriteria();
};

} // namespace scans
