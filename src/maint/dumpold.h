// The window "Remove '.Old' Files": lists the price files set aside as ".Old" files in the data
// folder; a double-click keeps a file (takes it off the list), and "Remove Files Listed"
// deletes the rest.
#pragma once

#include "platform/ui/controls.h"
#include "platform/ui/forms.h"

#include <QPointer>

namespace maint {

class DumpOld : public platform::Form
{
public:
    DumpOld();
    static DumpOld& instance();

    QPointer<platform::Label> Label1; // why ".Old" files are kept
    // 0 how to keep a file, 1 how to remove the others.
    platform::ControlArray<platform::Label> Label2{QStringLiteral("Label2")};
    QPointer<platform::ListBox> List1;           // the ".Old" files, by name
    QPointer<platform::CommandButton> Command1;  // "Remove Files Listed"

protected:
    void build() override;
    void Form_Load() override;

private:
    void List1_DblClick();
    void Command1_Click();
};

} // namespace maint
