// The window "Reset MERU File Attributes": makes every file of the ticked folders (the program
// folder and its direct sub-folders) writable again, as files copied from a CD come read-only.
// Stop ends the job between two files of a sub-folder. The frame's menus stay disabled while
// it is open.
#pragma once

#include "platform/ui/controls.h"
#include "platform/ui/filelists.h"
#include "platform/ui/forms.h"

#include <QPointer>

namespace maint {

class ResetFA : public platform::Form
{
public:
    ResetFA();
    static ResetFA& instance();

    QPointer<platform::Label> Label1; // what the job does
    // 0 "Folders", 1 "Files".
    platform::ControlArray<platform::Label> Label2{QStringLiteral("Label2")};
    QPointer<platform::ListBox> List1; // the program folder, then its sub-folders, with ticks
    QPointer<platform::Label> Label3;  // "Select (tick) the folders to reset"
    QPointer<platform::FileList> File1; // the files of the folder being reset
    QPointer<platform::CommandButton> Command1; // "Proceed"
    QPointer<platform::CommandButton> Command2; // "Close"
    QPointer<platform::CommandButton> Command3; // "Stop", over Close while the job runs

    bool StopRequested = false;

protected:
    void build() override;
    void Form_Load() override;
    void Form_Unload(int& cancel) override;

private:
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    // Resets the files of `folder` (ending with "/") that File1 lists; letting events through
    // after each when `stoppable`. Files that cannot be reset are added to `failed`.
    void resetFolder(const QString& folder, bool stoppable, QStringList& failed);
};

} // namespace maint
