// The chart defaults dialog: the stored defaults of the chart and oscillator displays, that is
// the 24 oscillator periods (daily, and weekly and monthly), the RMO/RMX compare file, the four
// oscillator display options, the two moving averages, the price and volume scaling and the
// scaling method.
//
// Who opened it is told by ActionCode: 777 the chart selection window (whose average boxes SAVE
// updates), 888 the chart window (redrawn when the dialog closes), 999 the frame's menu (Change
// Scales then does nothing). Every opening reads the settings file again. Some boxes change
// their variable while the user types or leaves them; SAVE sets them all and writes [OscDef]
// and [Charts] in one go, and only when the compare file exists, so a refused SAVE writes
// nothing at all.
#pragma once

#include "platform/ui/controls.h"
#include "platform/ui/forms.h"

#include <QPointer>

#include <map>

namespace chartsettings {

class ChtDef : public platform::Form
{
public:
    ChtDef() : Form(QStringLiteral("ChtDef"), Kind::TopLevel) {}
    static ChtDef& instance() { return platform::formInstance<ChtDef>(); }

    static constexpr qint16 FromSelection = 777;
    static constexpr qint16 FromChartWindow = 888;
    static constexpr qint16 FromFrame = 999;

    // The period boxes by their number (Text1 ... Text54, without Text12 and Text24).
    std::map<int, QPointer<platform::TextBox>> periodBoxes;
    QPointer<platform::TextBox> Text12; // the compare file
    QPointer<platform::TextBox> Text24; // "Automatic" / "Name File"
    QPointer<platform::CheckBox> Check1, Check2, Check3, Check4, Check5;
    QPointer<platform::Label> Label13, Label20, Label21, Label22, Label26, Label27, Label31;
    QPointer<platform::CommandButton> Command1; // "SAVE"
    QPointer<platform::CommandButton> Command2; // "Close"
    QPointer<platform::CommandButton> Command3; // "Change Scales"

    platform::TextBox* box(int number) const { return periodBoxes.at(number); }

    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Text24_Click();

protected:
    void build() override;
    void Form_Load() override;

private:
    void switchLabel(platform::Label& label);
    // True when Text12 names a file that exists; it then becomes CompFile. Otherwise shows the
    // message and puts the focus in Text12.
    bool CheckDefaultCompareFile();
};

} // namespace chartsettings
