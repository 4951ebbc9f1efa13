// The folder picker "Modify File Locations" (Locate): a small modal dialog with a drive list
// and a folder list. SAVE writes the chosen folder, ending with "/", straight into a box of the
// window that opened the picker, and closes; Close writes nothing.
//
// The caller names itself by a tag in CurrentForm ("CPath", "DataPaths", "DLWiz", "SL3TXT")
// and, where it has several boxes, the box by its row in LocateCaller; both are read when the
// picker opens and again at SAVE. The path details and data folders windows are answered
// directly; a window of another part of the program registers where its answers go with
// setLocateAnswer.
#pragma once

#include "platform/ui/controls.h"
#include "platform/ui/filelists.h"
#include "platform/ui/forms.h"

#include <QPointer>

#include <functional>

namespace frame {

// Writes the picker's answer `folder` into the caller's box of `row`.
using LocateAnswer = std::function<void(int row, const QString& folder)>;

// Registers where the answers for `tag` go; an empty function removes the registration.
void setLocateAnswer(const QString& tag, LocateAnswer answer);

class Locate : public platform::Form
{
public:
    Locate();
    static Locate& instance();

    QPointer<platform::DriveList> Drive1;
    QPointer<platform::DirList> Dir1;
    // 0 the folder display (the folder now chosen, ending with "/"); 1 what is being located.
    platform::ControlArray<platform::Label> Label3{QStringLiteral("Label3")};
    QPointer<platform::CommandButton> Command1; // "SAVE "
    QPointer<platform::CommandButton> Command3; // "Close"

protected:
    void build() override;
    void Form_Load() override;

private:
    void Drive1_Change();
    void Dir1_Change();
    void Command1_Click();
    void Command3_Click();
    // The drive could not be read: the folder list goes and the display names the drive.
    void showDriveOnly();
};

} // namespace frame
