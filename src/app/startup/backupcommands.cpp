// File > Backup / Restore: the two commands that set the direction of a copy between the data
// folder and the backup folder and open the backup window dressed for it.
#include "app/startup/main.h"

#include "frame/folders.h"
#include "frame/mainmenus.h"
#include "maint/backupfolders.h"
#include "maint/chartbak.h"
#include "platform/files.h"
#include "platform/ui/dialogs.h"

namespace frame {

namespace {

// Makes the folder of `path` the current folder (a bare drive is left alone). A folder that
// cannot be entered is told, the menus are enabled again and false returned.
bool enterFolder(const QString& path)
{
    if (maint::isBareDrive(path)) {
        return true;
    }
    const QString folder = maint::folderNameOf(path);
    try {
        platform::chDir(folder);
        return true;
    } catch (const platform::RuntimeError&) {
        platform::msgBox(QStringLiteral(" Directory ") + folder + QStringLiteral(" not found"),
                         platform::MsgButtons::OK, QStringLiteral("Backup directory "));
        EnableMainMenus();
        return false;
    }
}

void dress(maint::ChartBak& window, bool backup)
{
    window.Command2->setText(backup ? QStringLiteral("Backup Selected File")
                                    : QStringLiteral("Restore Selected File"));
    window.Command3->setText(backup ? QStringLiteral("Backup all files")
                                    : QStringLiteral("Restore all files"));
    window.setCaption(backup ? QStringLiteral("BACKUP Charting Data Files")
                             : QStringLiteral("RESTORE Charting Data Files"));
    window.setBackColor(backup ? 0xFFFFFF : 0x808000);
}

} // namespace

void Main::mnuBackupData_Click()
{
    Folders& f = folders();
    f.CopyFromPath = f.ChtDataPath;
    f.CopyToPath = f.ChtBackUpPath;
    if (!enterFolder(f.ChtDataPath)) {
        return;
    }
    maint::ChartBak& window = maint::ChartBak::instance();
    window.load();
    dress(window, true);
    // Opens even when its folder could not be listed (already told); Close still works.
    window.show();
}

void Main::mnuRestoreData_Click()
{
    Folders& f = folders();
    f.CopyFromPath = f.ChtBackUpPath;
    f.CopyToPath = f.ChtDataPath;
    if (!enterFolder(f.ChtBackUpPath)) {
        return;
    }
    maint::ChartBak& window = maint::ChartBak::instance();
    window.load();
    dress(window, false);
    // A backup folder that cannot be listed (already told) opens no window.
    if (!window.SourceListed) {
        window.unload();
        return;
    }
    window.show();
}

} // namespace frame
