/*
 * Builds the two-sided move window and wires each side in a chain: the drive list moves the folder
 * list, and the folder list moves the file list and records its path in SourceFolder or
 * DestFolder. Clicking a source file stores its name and looks for the same name in the
 * destination list, ignoring case and surrounding spaces. The >>> button refuses one folder on
 * both sides, hands the three stored values to transferPriceFile, reports errors by their kind and
 * refreshes both file lists. Form_Load seeds both sides from the current data folder and disables
 * the frame's menus, and Form_Unload enables them again.
 */
#include "maint/movefiles.h"

#include "frame/folders.h"
#include "frame/mainmenus.h"
#include "maint/backupfolders.h"
#include "maint/filejobs.h"
#include "maint/mergefiles.h"
#include "platform/paths.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/runtime.h"
#include "platform/values.h"

namespace maint {

using namespace platform;

namespace {

const QString CopyErrorTitle = QStringLiteral("Copy Error");
// Both file lists use this filter, so each side shows only files with the price-file extension.
const QString Pattern = QStringLiteral("*.wdt");

// Runs a step of the lists that may meet a drive or folder that cannot be read; the list then
// stays where it was.
template <typename Step> void quietly(Step step)
{
    // Only RuntimeError is swallowed; any other exception from the step still reaches the caller.
    try {
        step();
    } catch (const RuntimeError&) {
    }
}

} // namespace

MoveFiles::MoveFiles() : Form(QStringLiteral("MoveFiles"), Kind::MdiChild) {}

MoveFiles& MoveFiles::instance()
{
    return formInstance<MoveFiles>();
}

void MoveFiles::build()
{
    setCaption(QStringLiteral("Move MERU Data Files"));
    // Lists shorter than the design, so that the window and its instructions fit the frame at
    // its first size.
    move(0, 0, 8880, 6320);
    setFixedBorder(true);
    QWidget* w = widget();

    const char* const sides[] = {"SOURCE", "DESTINATION"};
    // Index 0 is the left label and index 1 the right. Each is offset by 4800, so i = 1 gives x =
    // 5040, the same left edge as the destination lists.
    for (int i = 0; i < 2; ++i) {
        platform::Label* label = Label1.add(i, new platform::Label(w));
        label->setText(QString::fromLatin1(sides[i]));
        label->setAlignment(Qt::AlignCenter);
        label->place(240 + i * 4800, 120, 3600, 285);
    }
    Drive1 = new DriveList(w, QStringLiteral("Drive1"));
    Drive1->place(240, 480, 3600, 315);
    Dir1 = new DirList(w, QStringLiteral("Dir1"));
    Dir1->place(240, 900, 3600, 1560);
    File1 = new FileList(w, QStringLiteral("File1"));
    File1->setPattern(Pattern);
    File1->place(240, 2580, 3600, 1560);
    Drive2 = new DriveList(w, QStringLiteral("Drive2"));
    Drive2->place(5040, 480, 3600, 315);
    Dir2 = new DirList(w, QStringLiteral("Dir2"));
    Dir2->place(5040, 900, 3600, 1560);
    File2 = new FileList(w, QStringLiteral("File2"));
    File2->setPattern(Pattern);
    File2->place(5040, 2580, 3600, 1560);
    Command1 = new CommandButton(w, QStringLiteral("Command1"));
    Command1->setText(QStringLiteral(">>>"));
    Command1->place(4080, 3240, 720, 420);
    // Index 2 of Label1 holds the wrapped instructions that Form_Load fills in.
    platform::Label* instructions = Label1.add(2, new platform::Label(w));
    instructions->setWordWrap(true);
    instructions->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    instructions->place(240, 4260, 8400, 1560);
    // Label2 sits between the two file lists, above the >>> button, and shows the state of the
    // move.
    Label2 = new platform::Label(w, QStringLiteral("Label2"));
    Label2->setAlignment(Qt::AlignCenter);
    Label2->place(3960, 2640, 960, 285);

    // The handlers are attached after every control exists, so none can run against a control that
    // is not built yet.
    Drive1->onChange = [this] { Drive1_Change(); };
    Drive2->onChange = [this] { Drive2_Change(); };
    Dir1->onChange = [this] { Dir1_Change(); };
    Dir2->onChange = [this] { Dir2_Change(); };
    // Only the source file list has a click handler here; the destination's selection is set by
    // File1_Click.
    File1->onClick = [this] { File1_Click(); };
    Command1->onClick = [this] { Command1_Click(); };
}

void MoveFiles::Form_Load()
{
    const QString crLf = QStringLiteral("\r\n");
    Label1[2]->setText(
        QStringLiteral("Set SOURCE side to the folder that contains the file to move.") + crLf +
        QStringLiteral("Set DESTINATION side to the folder you want to accept files.") + crLf +
        QStringLiteral("Find the required file on the source side. Click file to highlight. "
                       "Click >>> button to move it.") +
        crLf + crLf +
        QStringLiteral("This moves the file from the Source folder to the Destination folder - "
                       "combines that file with any existing file of the same name, then "
                       "updates the Name file."));
    // Both sides start on the program's current data folder. Each set is wrapped on its own, so an
    // unreadable drive or folder leaves only that list where it was, and the load goes on.
    const QString data = frame::folders().ChtDataPath;
    quietly([&] { Drive1->setDrive(data); });
    quietly([&] { Drive2->setDrive(data); });
    quietly([&] { Dir1->setPath(withoutTrailingSlash(data)); });
    quietly([&] { Dir2->setPath(withoutTrailingSlash(data)); });
    // Both sides list their folders even when the folder lists did not move.
    Dir1_Change();
    Dir2_Change();
    // The file lists are reread after their paths are set, so both show what is on disk now.
    refreshLists();
    frame::DisableMainMenus();
}

void MoveFiles::Form_Unload(int& cancel)
{
    // This handler never sets cancel.
    Q_UNUSED(cancel);
    frame::EnableMainMenus();
}

// Each side is refreshed separately, so a failure on the source side does not stop the destination
// refresh.
void MoveFiles::refreshLists()
{
    quietly([&] { File1->refresh(); });
    quietly([&] { File2->refresh(); });
}

void MoveFiles::Drive1_Change()
{
    quietly([&] { Dir1->setDrive(Drive1->drive()); });
}

void MoveFiles::Drive2_Change()
{
    quietly([&] { Dir2->setDrive(Drive2->drive()); });
}

void MoveFiles::Dir1_Change()
{
    quietly([&] { File1->setPath(Dir1->path()); });
    // The folder is recorded even when the file list could not follow it, so SourceFolder tracks
    // the folder list rather than the file list.
    SourceFolder = withoutTrailingSlash(Dir1->path());
}

void MoveFiles::Dir2_Change()
{
    quietly([&] { File2->setPath(Dir2->path()); });
    DestFolder = withoutTrailingSlash(Dir2->path());
}

void MoveFiles::File1_Click()
{
    setScreenMousePointer(PointerHourglass);
    // SelectedFile is what Command1_Click moves. FoundInDest is reset first, so a name that is not
    // found leaves it false.
    SelectedFile = File1->fileName();
    FoundInDest = false;
    // Clicking "abc.wdt" matches a destination entry " ABC.WDT", because both sides are trimmed
    // and upper-cased.
    const QString wanted = UCase(Trim(SelectedFile));
    // An empty name skips the search entirely.
    if (File2->listCount() > 0 && !wanted.isEmpty()) {
        for (int i = 0; i < File2->listCount(); ++i) {
            if (UCase(Trim(File2->list(i))) == wanted) {
                FoundInDest = true;
                // The first match is selected, so the user sees the file of that name already in
                // the destination.
                File2->setListIndex(i);
                break;
            }
        }
    }
    setScreenMousePointer(PointerDefault);
    // Picking a new file clears the "COMPLETED" left by the last move.
    Label2->setText(QString());
    Label2->refresh();
}

void MoveFiles::Command1_Click()
{
    // The move is refused before any work when the trimmed paths are equal or isSameFolder reports
    // the two as one folder.
    if (Trim(SourceFolder) == Trim(DestFolder) || isSameFolder(SourceFolder, DestFolder)) {
        setScreenMousePointer(PointerDefault);
        msgBox(QStringLiteral("You have the same folder selected for both Source and Destination"),
               MsgButtons::OK, QStringLiteral("Error"));
        return;
    }
    setScreenMousePointer(PointerHourglass);
    // If any of the three values is blank, nothing is moved, but both lists are still refreshed
    // below.
    if (!Trim(SourceFolder).isEmpty() && !Trim(DestFolder).isEmpty() &&
        !Trim(SelectedFile).isEmpty()) {
        Label2->setText(QStringLiteral("Merging Files"));
        Label2->refresh();
        try {
            // Whether the destination holds the file is looked at now, not at the click: the
            // destination side may have changed since.
            const TransferResult result = transferPriceFile(SourceFolder, DestFolder, SelectedFile);
            // FoundInDest is set from what the transfer reports, replacing the guess made at the
            // click.
            FoundInDest = result.merged;
            Label2->setText(QStringLiteral("COMPLETED"));
            Label2->refresh();
        } catch (const CopyStepError& e) {
            msgBox(copyErrorText(e), MsgButtons::OK, CopyErrorTitle);
            Label2->setText(QString());
            Label2->refresh();
            setScreenMousePointer(PointerDefault);
            return;
        } catch (const FileJobError& e) {
            msgBox(fileFailureText(e), MsgButtons::OK, CopyErrorTitle);
            Label2->setText(QString());
            Label2->refresh();
        }
    }
    // Rereading both folders makes a moved or merged file show on the destination side.
    refreshLists();
    setScreenMousePointer(PointerDefault);
}

} // namespace maint
