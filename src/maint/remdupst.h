// The window "MERU Charting 8 Maintenance": in every price file of a chosen data folder, each
// pair of neighbouring records of one date is reduced to one. The folder chosen becomes the
// program's current data folder. The frame's menus stay disabled while it is open.
#pragma once

#include "platform/ui/controls.h"
#include "platform/ui/forms.h"

#include <QPointer>

namespace maint {

class RemDupST : public platform::Form
{
public:
    RemDupST();
    static RemDupST& instance();

    QPointer<platform::Label> Label2;    // "Select the path to check for duplicate data"
    QPointer<platform::ComboBox> Combo1; // the data-type folders; any folder may be typed
    QPointer<platform::CommandButton> Command1; // "Proceed"
    QPointer<platform::CommandButton> Command2; // "Close"
    QPointer<platform::Label> Label3;    // what is being done
    QPointer<platform::ProgressBar> ProgressBar1;
    QPointer<platform::Label> Label1;    // "This function removes duplicate data "

protected:
    void build() override;
    void Form_Load() override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;

private:
    void Combo1_Click();
    void Command1_Click();
    void Command2_Click();
};

} // namespace maint
