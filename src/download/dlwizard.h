// The download set-up "Sets up MERU for package downloads ": the data packages the user
// receives, ticked, and the folder of each of the eight data types, typed or picked. Saving
// stores the ticks, then (when every folder is given) creates the missing ASX folders on
// request and writes the folders to ChtPaths.lst. It is a window of its own that no menu and
// no other window opens.
#pragma once

#include "platform/ui/controls.h"
#include "platform/ui/forms.h"
#include "platform/ui/picturebox.h"

#include <QPointer>

namespace download {

class DLWizard : public platform::Form
{
public:
    DLWizard();
    static DLWizard& instance();

    platform::ControlArray<platform::CheckBox> Check1{QStringLiteral("Check1")};
    platform::ControlArray<platform::TextBox> Text1{QStringLiteral("Text1")};
    platform::ControlArray<platform::PictureBox> Picture1{QStringLiteral("Picture1")};
    QPointer<platform::Label> Label1; // "Download packages"
    QPointer<platform::Label> Label2; // "Select items you are receiving"
    QPointer<platform::Label> Label3; // "Folder/s to maintain data "
    QPointer<platform::CommandButton> Command1; // "Save Settings"

protected:
    void build() override;
    void Form_Load() override;

private:
    void Check1_Click(int index);
    void Picture1_Click(int index);
    void Command1_Click();
};

} // namespace download
