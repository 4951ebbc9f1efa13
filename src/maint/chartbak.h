// The backup window: copies the chosen file, or every file, from one folder to another. The
// frame opens it for a backup (the data folder to the backup folder) or a restore (the other way
// round), setting CopyFromPath and CopyToPath and dressing it for that direction before it
// shows. A full destination asks for the next diskette and copies the same file again, so a
// backup can run over several, file by file. The frame's menus stay disabled while it is open.
#pragma once

#include "platform/ui/controls.h"
#include "platform/ui/filelists.h"
#include "platform/ui/forms.h"

#include <QPointer>
#include <QString>

#include <functional>

namespace maint {

class ChartBak : public platform::Form
{
public:
    ChartBak();
    static ChartBak& instance();

    QPointer<platform::CommandButton> Command2; // copy the selected file
    QPointer<platform::CommandButton> Command3; // copy all files
    QPointer<platform::CommandButton> Command1; // "Close"
    QPointer<platform::FileList> File1;         // the source folder's files
    QPointer<platform::Label> Label4;           // "Source"
    QPointer<platform::Label> Label5;           // "Destination"
    QPointer<platform::Label> Label1;           // the chosen file's source path
    QPointer<platform::Label> Label2;           // and its destination path

    // Whether the load could list CopyFromPath in File1. A drive that is not ready asks to try
    // again (OK) or give up (Cancel); a missing folder or another error is told, and the
    // frame's menus are enabled again.
    bool SourceListed = false;

protected:
    void build() override;
    void Form_Load() override;

private:
    bool ShowSourceFolder();
    void File1_Click();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
};

// Copies every file of ChartBak's list from CopyFromPath to CopyToPath, after the question
// "From: ... To  : ..."; missing folders are announced and created first. Stops at a Cancel
// or an error; there is no message at the end.
void CopyFolderFiles();

// How the window copies one file (the platform's copy, which replaces the target in one step);
// tests put a full disk in its place.
std::function<void(const QString& source, const QString& target)>& backupFileCopy();

} // namespace maint
