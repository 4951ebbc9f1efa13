// Chart Scan 2, "Increases in Volume": securities whose latest day meets the chosen criteria
// of closing-price range, volume increase over the recent average and price change; the
// matches are listed, kept as chart list Z and written to ChtScan2.txt, and the list prints.
#pragma once

#include "scans/volumescan.h"

#include "platform/ui/controls.h"
#include "platform/ui/forms.h"

#include <QPointer>

namespace scans {

class ChtScan2 : public platform::Form
{
public:
    ChtScan2();
    static ChtScan2& instance();

    QPointer<platform::Label> Label1, Label2, Label3, Label4, Label5, Label6, Label7, Label8,
        Label9, Label10, Label11, Label12, Label13;
    QPointer<platform::ComboBox> Combo1;
    QPointer<platform::CheckBox> Check1, Check2, Check3, Check4, Check5;
    QPointer<platform::TextBox> Text1, Text2, Text3, Text4, Text5, Text6;
    QPointer<platform::ListBox> List1;
    QPointer<platform::CommandButton> Command1, Command2, Command3;

    VolumeCriteria criteria;
    QString Criteria; // the letters of the chosen criteria: "A", "AB", ...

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
    void Check5_Click();
    void Text6_DblClick();
    void RunVolumeScan();
    bool checkCriteria();
};

} // namespace scans
