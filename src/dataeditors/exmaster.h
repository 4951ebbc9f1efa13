// The window "Update Name File from MERU Master List": fills the type, category, industry
// class, name and other details of every row of the name file window from the maker's master
// list. The user ticks the fields to keep unless they are empty and presses Update; the window
// then updates the grid, closes itself and leaves the changes to be saved with the name file.
#pragma once

#include "platform/ui/controls.h"
#include "platform/ui/forms.h"

#include <QPointer>

namespace data {

class ExMaster : public platform::Form
{
public:
    ExMaster();
    static ExMaster& instance();

    // 0 "Type", 1 "Category", 2 "Industry Classification", 3 "Name", 4 "Other Details".
    platform::ControlArray<platform::CheckBox> Check1{QStringLiteral("Check1")};
    QPointer<platform::CommandButton> Command1; // "Update"
    QPointer<platform::CommandButton> Command2; // "Close"
    QPointer<platform::CommandButton> Command3; // "Help"
    QPointer<platform::Label> Label1;           // what the ticks mean
    QPointer<platform::Label> Label2;           // where new master lists come from
    QPointer<platform::ProgressBar> ProgressBar1;

    // The ticks as the last Update read them, and as the mask of "1" (ticked) and "0" in the
    // order type, category, class, name, other details.
    bool KeepType = false;
    bool KeepCategory = false;
    bool KeepClass = false;
    bool KeepName = false;
    bool KeepOther = false;
    QString ProtectMask;

protected:
    void build() override;
    void Form_Load() override;
    void Form_Unload(int& cancel) override;

private:
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void updateRows();
};

} // namespace data
