// The frame's Download commands and the outside programs they run: the maker's download
// program, the Bourse data converter, the two outside scan programs, and the command that
// opens the update window on the download folder.
#include "app/startup/main.h"
#include "frame/framestate.h"

#include "download/aboutdownload.h"
#include "download/dllist.h"
#include "download/moddetails.h"
#include "download/updatehooks.h"
#include "frame/folderpicker.h"
#include "frame/folders.h"
#include "frame/folderwindowstate.h"
#include "frame/globals.h"
#include "frame/helpers.h"
#include "frame/mainmenus.h"
#include "frame/settings.h"
#include "frame/startupsettings.h"
#include "markets/targetcheck.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/runtime.h"
#include "platform/values.h"
#include "refdata/detailsimport.h"
#include "refdata/securitydetails.h"

#include <QAction>

namespace frame {

namespace {

// Runs an outside program and waits for it; one that cannot be started is named in a message
// titled by the command, and the command goes on as after a run.
void runOutsideProgram(const QString& commandLine, const QString& title)
{
    // RunAndWait blocks until the program ends. When the program cannot start, the message names
    // only the first blank-separated word of the command line (for "MeruDL8.exe AD" that is
    // "MeruDL8.exe") together with the error text.
    const platform::RunResult result = RunAndWait(commandLine);
    if (!result.started) {
        platform::msgBox(QStringLiteral("The program %1 could not be started: %2")
                             .arg(commandLine.section(QLatin1Char(' '), 0, 0),
                                  platform::errorDescription(result.error)),
                         platform::MsgButtons::OK, title);
    }
}

// After a download program: the update window lists what it left in the download folder.
void showWaitingDownloads()
{
    // Any runtime error in this block is swallowed, so the command ends with no list and no
    // message.
    try {
        download::DLList& list = download::DLList::instance();
        if (list.isLoaded()) {
            // A list still loaded from an earlier opening is unloaded first. doEvents then lets
            // pending events run before the folder is checked.
            list.unload();
        }
        platform::doEvents();
        const QString folder = folders().DLPath;
        // The update window opens only when at least one *.d file waits. DLPath ends in a
        // separator, and Left drops the last character, so "C:/dl/" becomes "C:/dl" before chDir.
        if (platform::fileExists(folder + QStringLiteral("*.d"))) {
            platform::chDir(platform::Left(folder, platform::Trim(folder).size() - 1));
            list.show();
        }
    } catch (const platform::RuntimeError&) {
    }
}

void showDownloadSettingsForFolder()
{
    download::ModDetails& settings = download::ModDetails::instance();
    settings.show();
    platform::doEvents();
    // The settings window may have been closed while doEvents ran, so focus is given only while it
    // is still loaded.
    if (settings.isLoaded()) {
        settings.Text1->setFocus();
    }
}

} // namespace

void Main::installDownloadHooks()
{
    download::importSecurityDetailsHook() = [] { refdata::ImportSecurityDetails(); };
    download::importUKSecurityDetailsHook() = [] { refdata::ImportUKSecurityDetails(); };
    download::checkPriceTargetsHook() = [] { markets::CheckPriceTargets(); };
    // The set-up's folder buttons: the picker answers into the row that opened it, and Close
    // answers nothing.
    download::chooseFolderHook() = [](int row) -> std::optional<QString> {
        // The answer callback is registered under "DLWiz" and captures chosen by reference. The
        // picker is modal, so chosen is set before the callback is cleared, and the cleared
        // callback can no longer write to this local. If the picker is closed without a choice,
        // nullopt is returned.
        std::optional<QString> chosen;
        const QString tag = QStringLiteral("DLWiz");
        setLocateAnswer(tag, [&chosen](int, const QString& folder) { chosen = folder; });
        folderWindowState().LocateCaller = qint16(row);
        frameState().CurrentForm = tag;
        Locate::instance().showModal();
        setLocateAnswer(tag, {});
        return chosen;
    };
}

void Main::MeruDownload(qint16& autoCollect)
{
    // Menus stay disabled while the outside program runs. A nonzero autoCollect adds the "AD"
    // argument and the "Collect Data" title.
    DisableMainMenus();
    frame::ChangeToProgramFolder();
    runOutsideProgram(
        autoCollect ? QStringLiteral("MeruDL8.exe AD") : QStringLiteral("MeruDL8.exe"),
        autoCollect ? QStringLiteral("Collect Data") : QStringLiteral("MERU Download"));
    // The setting is re-read after the run and is true only when the stored text is exactly
    // "True".
    downloadSettings().InternetAccess =
        ReadIni(DownloadSection, DownloadKey::InternetAccess) == QLatin1String("True");
    refdata::CheckSecurityDetails();
    // The mnuFundamtl menu item is shown or hidden according to DownloadNew.
    menu(QStringLiteral("mnuFundamtl"))->setVisible(downloadSettings().DownloadNew);
    EnableMainMenus();
    showWaitingDownloads();
}

void Main::mnuORVEL_Click()
{
    AutoCollect = 0;
    MeruDownload(AutoCollect);
}

void Main::mnuCollectData_Click()
{
    // -1 makes MeruDownload run the collect variant.
    AutoCollect = -1;
    MeruDownload(AutoCollect);
}

void Main::mnuBourse_Click()
{
    DisableMainMenus();
    frame::ChangeToProgramFolder();
    runOutsideProgram(QStringLiteral("Mrubda32.exe"), QStringLiteral("Bourse Data"));
    EnableMainMenus();
    showWaitingDownloads();
}

void Main::mnuMaxScan_Click()
{
    frame::ChangeToProgramFolder();
    // SystemPath carries its trailing separator, so the file name is appended directly.
    runOutsideProgram(folders().SystemPath + QStringLiteral("MeruMaxScan.EXE"),
                      QStringLiteral("Meru Max-Scan"));
    EnableMainMenus();
}

void Main::mnuMMAScan_Click()
{
    frame::ChangeToProgramFolder();
    runOutsideProgram(folders().SystemPath + QStringLiteral("MeruMMA.EXE"),
                      QStringLiteral("Chart Scan 4"));
    EnableMainMenus();
}

void Main::mnuModem_Click()
{
    // path keeps its trailing separator, and folder is path without its last character after
    // right-trimming.
    const QString path = folders().DLPath;
    const QString folder = platform::Left(path, platform::RTrim(path).size() - 1);
    // An empty listing counts as a missing folder. Answering No opens the download settings so the
    // folder can be changed.
    if (platform::dir(path, true).isEmpty()) {
        if (platform::msgBox(QStringLiteral("The folder location set for downloaded data, ") +
                                 platform::Trim(path) + QStringLiteral(" does not exist. ") +
                                 QStringLiteral("Do you want to create that folder?"),
                             platform::MsgButtons::YesNo,
                             QStringLiteral("Downloaded Data Folder")) ==
            platform::MsgAnswer::Yes) {
            try {
                platform::mkDir(path);
            } catch (const platform::RuntimeError&) {
                // Changing into the folder below reports it.
            }
        } else {
            showDownloadSettingsForFolder();
            return;
        }
    }
    try {
        platform::chDir(folder);
    } catch (const platform::RuntimeError& e) {
        const int n = e.number();
        // 75 and 76 lead to the "Unable to create folder" message and the settings window. The
        // listed device codes get the device message, and any other code is shown by number.
        if (n == 75 || n == 76) {
            platform::msgBox(QStringLiteral("Unable to create folder"), platform::MsgButtons::OK,
                             QStringLiteral("Downloaded Data Path"));
            showDownloadSettingsForFolder();
        } else if (n == 57 || n == 67 || n == 68 || n == 70 || n == 71) {
            platform::msgBox(QStringLiteral("There is a device problem. Check and retry"),
                             platform::MsgButtons::OK, QStringLiteral("Error"));
        } else {
            platform::msgBox(QStringLiteral("There is an unexpected error - ") + QString::number(n),
                             platform::MsgButtons::OK, QStringLiteral("Error"));
        }
        // After any failure the mouse pointer goes back to the default and the update window is
        // not opened.
        platform::setScreenMousePointer(platform::PointerDefault);
        return;
    }
    // Open runs only once the download folder is the current folder.
    download::DLList::instance().Open();
}

void Main::mnuDDetails_Click()
{
    download::ModDetails::instance().show();
}

void Main::mnuMeruDLAdvantage_Click()
{
    download::AboutDownload::instance().show();
}

} // namespace frame
