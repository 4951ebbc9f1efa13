// Chart Scan 5, "Average Crossover": securities of the name file whose two chart-default
// moving averages lie within 0.5 % of each other, with optional price range, industry class
// and code length filters; the matches are listed, kept as chart list Z and written to
// ChtScan6.txt, and the list prints. The window keeps no settings.
#pragma once

#include "scans/averagecrossscan.h"

#include "platform/ui/controls.h"
#include "platform/ui/forms.h"

#include <QPointer>

namespace scans {

class ChtScan6 : public platform::Form
{
public:
    ChtScan6();
    static ChtScan6& instance();

    QPointer<platform::Label> Label1, Label4, Label5, Label8, Label9, Label10, Label11, Label12,
        Label13, Label14, Label15;
    QPointer<platform::CheckBox> Check1, Check4;
    QPointer<platform::TextBox> Text1, Text2, Text6, Text7;
    QPointer<platform::ListBox> List1;
    QPointer<platform::CommandButton> Command1, Command2, Command3;

    AverageCrossCriteria criteria;

    void Command1_Click();
    void Command3_Click();

protected:
    void build() override;
    void Form_Load() override;

private:
    void Check4_Click();
    void Text6_DblClick();
    void RunAverageCrossScan();
    bool checkCriteria();
};

} // namespace scans
