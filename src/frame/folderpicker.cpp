/*
 * Implements the folder picker dialog and a registry of answer functions for callers it does not
 * handle directly. Form_Load and Command1_Click both read CurrentForm and LocateCaller, so a
 * caller sets them before the picker opens and leaves them alone until it closes. A drive change
 * resets the folder list, and a folder change refreshes the display label. SAVE checks that label,
 * sends it to the path details window, the data folders window or a registered function, and then
 * unloads.
 */
#include "frame/folderpicker.h"

#include "frame/datafolders.h"
#include "frame/folders.h"
#include "frame/folderwindowstate.h"
#include "frame/globals.h"
#include "frame/helpers.h"
#include "frame/pathdetails.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/runtime.h"
#include "platform/values.h"

#include <QHash>

#include <optional>

namespace frame {

using namespace platform;

namespace {

const QString PathDetailsTag = QStringLiteral("CPath");
const QString DataFoldersTag = QStringLiteral("DataPaths");
const QString WizardTag = QStringLiteral("DLWiz");

QHash<QString, LocateAnswer>& registeredAnswers()
{
    // A function-local static: one registry for the life of the program, created on first use.
    static QHash<QString, LocateAnswer> answers;
    return answers;
}

// What the picker shows first for a caller's box: what is being located and the folder the
// box holds now.
struct StartFolder
{
    QString label;
    QString folder;
};

// Gives a start only for the "CPath" rows 0 and 1 and the "DLWiz" rows 0 to 4. Any other caller
// gets the labels and lists as build() left them.
std::optional<StartFolder> startFolderFor(const QString& tag, int row)
{
    Folders& f = folders();
    if (tag == PathDetailsTag) {
        switch (row) {
        case 0:
            return StartFolder{QStringLiteral("Charting Data File Folder"), f.ChtDataPath};
        case 1:
            return StartFolder{QStringLiteral("Charting Data Backup"), f.ChtBackUpPath};
        default:
            return std::nullopt;
        }
    }
    if (tag == WizardTag) {
        switch (row) {
        case 0:
            return StartFolder{QStringLiteral("ASX stocks"), f.AsxStkPath()};
        case 1:
            return StartFolder{QStringLiteral("Aust Indices"), f.AsxIdxPath()};
        case 2:
            return StartFolder{QStringLiteral("Overseas Data"), f.WcmOvsPath()};
        case 3:
            return StartFolder{QStringLiteral("SFE Futures"), f.SfeFutPath()};
        case 4:
            return StartFolder{QStringLiteral("Put / Call Options"), f.AsxOptPath()};
        default:
            return std::nullopt;
        }
    }
    return std::nullopt;
}

bool isDeviceError(int number)
{
    // These numbers count as an unreadable drive. Callers swallow any other runtime error without
    // changing the display.
    return number == 57 || number == 68 || number == 71;
}

} // namespace

void setLocateAnswer(const QString& tag, LocateAnswer answer)
{
    if (answer) {
        // Inserting replaces any earlier registration for the same tag.
        registeredAnswers().insert(tag, std::move(answer));
    } else {
        registeredAnswers().remove(tag);
    }
}

Locate::Locate() : Form(QStringLiteral("Locate"), Kind::TopLevel) {}

Locate& Locate::instance()
{
    return formInstance<Locate>();
}

void Locate::build()
{
    setCaption(QStringLiteral("Modify File Locations"));
    // Placed at the origin here; Form_Load centres it.
    move(0, 0, 5400, 4800);
    setFixedBorder(true);
    QWidget* w = widget();

    Label3.add(1, new Label(w))->setText(QStringLiteral("Folder location"));
    Label3[1]->place(240, 120, 4920, 285);
    Label3.add(0, new Label(w));
    Label3[0]->setBorderStyle(1);
    Label3[0]->place(240, 450, 4920, 315);
    Drive1 = new DriveList(w, QStringLiteral("Drive1"));
    Drive1->place(240, 900, 4920, 315);
    Dir1 = new DirList(w, QStringLiteral("Dir1"));
    Dir1->place(240, 1320, 4920, 2520);
    Command1 = new CommandButton(w, QStringLiteral("Command1"));
    Command1->setText(QStringLiteral("SAVE "));
    Command1->place(1080, 4020, 1335, 420);
    Command3 = new CommandButton(w, QStringLiteral("Command3"));
    Command3->setText(QStringLiteral("Close"));
    Command3->place(2985, 4020, 1335, 420);

    Drive1->onChange = [this] { Drive1_Change(); };
    Dir1->onChange = [this] { Dir1_Change(); };
    Command1->onClick = [this] { Command1_Click(); };
    Command3->onClick = [this] { Command3_Click(); };
}

void Locate::Form_Load()
{
    // Centred before the lists are filled.
    CentreForm(*this);
    const QString tag = frameState().CurrentForm;
    const int row = folderWindowState().LocateCaller;
    try {
        if (const std::optional<StartFolder> start = startFolderFor(tag, row)) {
            Label3[1]->setText(start->label);
            const QString folder = Trim(start->folder);
            // A stored folder that is only a drive starts at that drive's current folder (the
            // download wizard: at the data folder).
            Drive1->setDrive(folder.isEmpty() ? curDir() : folder);
            // A bare drive such as "D:/" equals its own drive and falls through to the branches
            // below.
            if (!folder.isEmpty() && folder != driveOf(folder)) {
                Dir1->setPath(withoutTrailingSlash(Trim(folder)));
            } else if (tag == PathDetailsTag) {
                // The path details window starts at the drive's own current folder; other callers
                // start at the current data folder.
                Dir1->setDrive(Drive1->drive());
            } else {
                Dir1->setPath(withoutTrailingSlash(Trim(folders().ChtDataPath)));
            }
            Dir1->setVisible(true);
        }
        // Wizard rows 5 to 7 have no start folder, but the folder list is still shown.
        if (tag == WizardTag && row >= 5 && row <= 7) {
            Dir1->setVisible(true);
        }
    } catch (const RuntimeError& e) {
        if (isDeviceError(e.number())) {
            showDriveOnly();
        }
    }
    // Reached after a swallowed error too, so the pointer never stays changed from loading.
    setScreenMousePointer(PointerDefault);
}

void Locate::showDriveOnly()
{
    Dir1->setVisible(false);
    // The drive, not a folder: SAVE refuses it.
    Label3[0]->setText(Drive1->drive());
}

void Locate::Drive1_Change()
{
    try {
        Dir1->setDrive(Drive1->drive());
        // Called directly so the display follows the new drive at once. The list is shown only
        // afterwards, so a drive that fails leaves showDriveOnly's state.
        Dir1_Change();
        Dir1->setVisible(true);
    } catch (const RuntimeError& e) {
        if (isDeviceError(e.number())) {
            showDriveOnly();
        }
    }
}

void Locate::Dir1_Change()
{
    const QString path = Dir1->path();
    // "/data" becomes "/data/"; a path already ending in "/", such as the root, is kept.
    Label3[0]->setText(path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/'));
}

void Locate::Command1_Click()
{
    setScreenMousePointer(PointerHourglass);
    const QString folder = Trim(Label3[0]->text());
    // Only a folder picked in the folder list is an answer: never an empty text or the bare
    // drive that a drive that is not ready leaves on show.
    if (folder.isEmpty() || !Dir1->visible() || !folder.endsWith(QLatin1Char('/'))) {
        msgBox(QStringLiteral("Path not set correctly"));
        setScreenMousePointer(PointerDefault);
        return;
    }
    const QString tag = frameState().CurrentForm;
    const int row = folderWindowState().LocateCaller;
    if (tag == PathDetailsTag) {
        CPath& paths = CPath::instance();
        // An answer for an unloaded window or another row is dropped, yet the picker still closes.
        if (paths.isLoaded() && (row == 0 || row == 1)) {
            (row == 0 ? paths.Text2 : paths.Text4)->setText(folder);
        }
    } else if (tag == DataFoldersTag) {
        DataPaths& dataPaths = DataPaths::instance();
        // contains(row) keeps a LocateCaller outside the created boxes from indexing Text1.
        if (dataPaths.isLoaded() && dataPaths.Text1.contains(row)) {
            dataPaths.Text1[row]->setText(folder);
        }
    } else if (const auto answer = registeredAnswers().constFind(tag);
               answer != registeredAnswers().constEnd()) {
        (*answer)(row, folder);
    }
    // Every accepted answer ends here, whichever route took it.
    unload();
}

void Locate::Command3_Click()
{
    unload();
}

} // namespace frame
