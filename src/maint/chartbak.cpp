#include "maint/chartbak.h"

#include "frame/folders.h"
#include "frame/mainmenus.h"
#include "maint/backupfolders.h"
#include "platform/atomicfile.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/repaintpacer.h"
#include "platform/values.h"

#include <functional>

namespace maint {

using namespace platform;

namespace {

const QString CopyTitle = QStringLiteral("Copy Files");
const QString BackupTitle = QStringLiteral("Backup Charting Data");
const QString BackupCaption = QStringLiteral(" BACKUP  Charting Data Files");
const QString RestoreCaption = QStringLiteral("RESTORE Charting Data Files");

QString unexpected(int number)
{
    return QStringLiteral("Unexpected Error No. ") + QString::number(number) +
           QStringLiteral(" Cannot continue");
}

// Copies one file; a full disk or a drive that is not ready asks for another go (OK copies the
// same file again, onto whatever disk is in the drive now). Returns false when the job is to
// stop: Cancel, or any other error (told). The copy replaces its target in one step, so a
// failed copy never leaves a part of the file behind. `beforeAsking` brings the window up to
// date before a box asks about the file.
bool copyWithRetry(const QString& source, const QString& target,
                   const std::function<void()>& beforeAsking = {})
{
    for (;;) {
        try {
            backupFileCopy()(source, target);
            return true;
        } catch (const RuntimeError& e) {
            if (beforeAsking) {
                beforeAsking();
            }
            QString prompt;
            if (e.number() == 61) {
                prompt = QStringLiteral("Disk full. Put in next diskette ");
            } else if (e.number() == 71) {
                prompt = QStringLiteral("Disk Not ready. Close drive door");
            } else {
                msgBox(unexpected(e.number()), MsgButtons::OK, CopyTitle);
                return false;
            }
            if (msgBox(prompt, MsgButtons::OKCancel, CopyTitle) != MsgAnswer::OK) {
                return false;
            }
        }
    }
}

// Copying a folder onto itself would copy every file onto itself: refused.
bool sameFolders()
{
    const frame::Folders& f = frame::folders();
    if (!isSameFolder(f.CopyFromPath, f.CopyToPath)) {
        return false;
    }
    msgBox(QStringLiteral("You have the same folder selected for both Source and Destination"),
           MsgButtons::OK, QStringLiteral("Error"));
    return true;
}

} // namespace

std::function<void(const QString&, const QString&)>& backupFileCopy()
{
    static std::function<void(const QString&, const QString&)> copy =
        [](const QString& source, const QString& target) { fileCopy(source, target); };
    return copy;
}

ChartBak::ChartBak() : Form(QStringLiteral("ChartBak"), Kind::MdiChild) {}

ChartBak& ChartBak::instance()
{
    return formInstance<ChartBak>();
}

void ChartBak::build()
{
    setCaption(BackupCaption);
    move(0, 0, 7560, 5040);
    setFixedBorder(true);
    setControlBox(false);
    QWidget* w = widget();

    File1 = new FileList(w, QStringLiteral("File1"));
    File1->place(240, 240, 3000, 4080);
    Label4 = new platform::Label(w, QStringLiteral("Label4"));
    Label4->setText(QStringLiteral("Source"));
    Label4->place(3480, 240, 3840, 285);
    Label1 = new platform::Label(w, QStringLiteral("Label1"));
    Label1->setBorderStyle(1);
    Label1->setWordWrap(true);
    Label1->place(3480, 540, 3840, 600);
    Label5 = new platform::Label(w, QStringLiteral("Label5"));
    Label5->setText(QStringLiteral("Destination"));
    Label5->place(3480, 1320, 3840, 285);
    Label2 = new platform::Label(w, QStringLiteral("Label2"));
    Label2->setBorderStyle(1);
    Label2->setWordWrap(true);
    Label2->place(3480, 1620, 3840, 600);
    Command2 = new CommandButton(w, QStringLiteral("Command2"));
    Command2->setText(QStringLiteral("Backup Selected File"));
    Command2->place(3480, 2520, 3840, 420);
    Command3 = new CommandButton(w, QStringLiteral("Command3"));
    Command3->setText(QStringLiteral("Backup all files"));
    Command3->place(3480, 3120, 3840, 420);
    Command1 = new CommandButton(w, QStringLiteral("Command1"));
    Command1->setText(QStringLiteral("Close"));
    Command1->place(3480, 3900, 3840, 420);

    File1->onClick = [this] { File1_Click(); };
    Command1->onClick = [this] { Command1_Click(); };
    Command2->onClick = [this] { Command2_Click(); };
    Command3->onClick = [this] { Command3_Click(); };
}

void ChartBak::Form_Load()
{
    frame::DisableMainMenus();
    move(0, 0);
    const frame::Folders& f = frame::folders();
    SourceListed = ShowSourceFolder();
    if (SourceListed && File1->listCount() > 0) {
        File1->setListIndex(0);
    }
    const QString chosen = File1->fileName();
    Label1->setText(f.CopyFromPath + chosen);
    Label2->setText(f.CopyToPath + chosen);
}

bool ChartBak::ShowSourceFolder()
{
    const QString from = frame::folders().CopyFromPath;
    for (;;) {
        try {
            File1->setPath(withoutTrailingSlash(from));
            return true;
        } catch (const RuntimeError& e) {
            switch (e.number()) {
            case 68:
            case 71: {
                const QString text = e.number() == 68
                                         ? UCase(from) + QStringLiteral(" Not Ready")
                                         : QStringLiteral("Disk Not ready. Close drive door");
                if (msgBox(text, MsgButtons::OKCancel, CopyTitle) == MsgAnswer::OK) {
                    continue;
                }
                break;
            }
            case 75:
            case 76:
                msgBox(QStringLiteral("Path not found"));
                break;
            default:
                msgBox(unexpected(e.number()), MsgButtons::OK, CopyTitle);
                break;
            }
            frame::EnableMainMenus();
            return false;
        }
    }
}

void ChartBak::File1_Click()
{
    const frame::Folders& f = frame::folders();
    Label1->setText(f.CopyFromPath + File1->fileName());
    Label2->setText(f.CopyToPath + File1->fileName());
}

void ChartBak::Command1_Click()
{
    frame::EnableMainMenus();
    unload();
}

void ChartBak::Command2_Click()
{
    if (sameFolders()) {
        return;
    }
    const QString from = frame::folders().CopyFromPath;
    if (!isBareDrive(from)) {
        try {
            chDir(folderNameOf(from));
        } catch (const RuntimeError& e) {
            if (e.number() == 53) {
                msgBox(QStringLiteral("File not found"), MsgButtons::OK, BackupTitle);
                return;
            }
        }
    }
    const QString source = Label1->text();
    if (copyWithRetry(source, Label2->text())) {
        msgBox(QStringLiteral("File ") + UCase(source) + QStringLiteral(" copied"), MsgButtons::OK,
               BackupTitle);
    }
}

void ChartBak::Command3_Click()
{
    const frame::Folders& f = frame::folders();
    const bool backup = f.CopyFromPath == f.ChtDataPath;
    if (backup) {
        setCaption(QStringLiteral(" Now COPYING Charting Data Files"));
    } else if (f.CopyFromPath == f.ChtBackUpPath) {
        setCaption(QStringLiteral(" Now RESTORING Charting Data Files"));
    }
    for (CommandButton* button : {Command1, Command2, Command3}) {
        button->setEnabled(false);
    }
    CopyFolderFiles();
    for (CommandButton* button : {Command1, Command2, Command3}) {
        button->setEnabled(true);
    }
    setCaption(backup ? BackupCaption : RestoreCaption);
}

void CopyFolderFiles()
{
    ChartBak& window = ChartBak::instance();
    if (sameFolders()) {
        return;
    }
    const frame::Folders& f = frame::folders();
    const QString source = folderNameOf(f.CopyFromPath);
    const QString dest = folderNameOf(f.CopyToPath);
    for (const QString& folder : {source, dest}) {
        if (isBareDrive(folder)) {
            continue;
        }
        try {
            chDir(folder);
        } catch (const RuntimeError& e) {
            if (e.number() == 75 || e.number() == 76) {
                msgBox(QStringLiteral("Directory not found - creating ") + folder);
                // A folder that cannot be made shows up at the first copy.
                try {
                    mkDir(folder);
                } catch (const RuntimeError&) {
                }
            }
        }
    }
    const int count = window.File1->listCount();
    window.Label1->setText(source);
    window.Label2->setText(dest);
    const QString question =
        QStringLiteral("From: \n") + source + QStringLiteral("\nTo  : \n") + dest;
    if (msgBox(question, MsgButtons::OKCancel, QStringLiteral("Copy all Files")) != MsgAnswer::OK) {
        return;
    }
    window.Command2->setEnabled(false);
    window.Command3->setEnabled(false);
    // The window shows the file being copied as often as a screen shows it, the question's box
    // gone from the start; the user's input waits until the job has ended, as in the other long
    // jobs, and what was aimed at the greyed buttons is dropped. The file is selected in the list,
    // and its paths shown, just before each paint and before any box asks about it: selecting a
    // row of a list of thousands and scrolling it into view after every file took longer than
    // copying the file.
    int copying = -1;
    int shown = -1;
    const auto showCopying = [&] {
        if (copying < 0 || copying == shown) {
            return;
        }
        window.File1->setListIndex(copying);
        const QString name = window.File1->list(copying);
        window.Label1->setText(f.CopyFromPath + name);
        window.Label2->setText(f.CopyToPath + name);
        shown = copying;
    };
    RepaintPacer pacer(showCopying);
    pacer.paintNow();
    // The copies are made durable together at the end, however the job ends: a sync of every
    // file and its folder took far longer than the copy itself.
    SyncAtEnd synced;
    const auto paintNow = [&pacer] { pacer.paintNow(); };
    for (int i = 0; i < count; ++i) {
        copying = i;
        pacer.step();
        const QString name = window.File1->list(i);
        if (!copyWithRetry(Trim(f.CopyFromPath + name), Trim(f.CopyToPath + name), paintNow)) {
            break;
        }
    }
    pacer.paintNow();
    try {
        synced.finish();
    } catch (const RuntimeError& e) {
        // What the disk could not take in the end is no backup: told, as a failed copy is.
        msgBox(unexpected(e.number()), MsgButtons::OK, CopyTitle);
    }
    // What the user did during the sync is judged while the buttons are still greyed.
    pacer.paintNow();
}

} // namespace maint
