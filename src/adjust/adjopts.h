// The adjustment list options dialog "Adjustments": whether the bulletin import adds dividend
// items to the adjustment list and with which ADJ indicator, and whether it leaves out new
// listings with short names. Every click changes the setting at once; every close saves both.
#pragma once

#include "platform/ui/controls.h"
#include "platform/ui/forms.h"

#include <QPointer>

namespace adjust {

class AdjOpts : public platform::Form
{
public:
    AdjOpts();
    static AdjOpts& instance();

    QPointer<platform::Label> Label1;
    platform::ControlArray<platform::OptionButton> Option1{QStringLiteral("Option1")}; // 1 to 4
    QPointer<platform::Label> Label2;
    QPointer<platform::CheckBox> Check1;
    QPointer<platform::CommandButton> Command1; // "OK"

    // Writes the two settings to the settings file.
    void ChtSaveSettings();

protected:
    void build() override;
    void Form_Load() override;
    void Form_Unload(int& cancel) override;

private:
    void Option1_Click(int index);
    void Check1_Click();
    void Command1_Click();
};

} // namespace adjust
