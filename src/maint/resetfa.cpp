/*
 * Builds the reset-attributes window. Its tick list has the system folder itself as row 0 and its
 * subfolders as the other rows. File1 both shows files and serves as the list that each pass
 * walks. Proceed swaps Close for Stop and, for each ticked row, points File1 at that folder and
 * calls setNormal on every listed file, collecting the paths that fail. Only subfolder passes
 * yield to the event loop, so Stop and a closed window are noticed between files there, but not
 * during the system folder's own pass.
 */
#include "maint/resetfa.h"

#include "frame/folders.h"
#include "frame/mainmenus.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/runtime.h"
#include "platform/values.h"

#include <QFileInfo>

namespace maint {

using namespace platform;

ResetFA::ResetFA() : Form(QStringLiteral("ResetFA"), Kind::MdiChild) {}

ResetFA& ResetFA::instance()
{
    return formInstance<ResetFA>();
}

void ResetFA::build()
{
    setCaption(QStringLiteral("Reset MERU File Attributes"));
    move(0, 0, 7560, 6120);
    setFixedBorder(true);
    QWidget* w = widget();

    Label1 = new platform::Label(w, QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Tall enough for the instructions as the Linux font wraps them; the rest stands lower.
    Label1->place(240, 120, 7080, 1560);
    const char* const heads[] = {"Folders", "Files"};
    for (int i = 0; i < 2; ++i) {
        platform::Label* head = Label2.add(i, new platform::Label(w));
        head->setText(QString::fromLatin1(heads[i]));
        head->place(240 + i * 3720, 1800, 3360, 285);
    }
    List1 = new ListBox(w, QStringLiteral("List1"));
    List1->setCheckBoxStyle(true);
    List1->place(240, 2100, 3360, 2640);
    File1 = new FileList(w, QStringLiteral("File1"));
    File1->place(3960, 2100, 3360, 2640);
    Label3 = new platform::Label(w, QStringLiteral("Label3"));
    Label3->setText(QStringLiteral("Select (tick) the folders to reset"));
    Label3->place(240, 4800, 3360, 285);
    Command1 = new CommandButton(w, QStringLiteral("Command1"));
    Command1->setText(QStringLiteral("Proceed"));
    Command1->place(3960, 5160, 1560, 420);
    Command2 = new CommandButton(w, QStringLiteral("Command2"));
    Command2->setText(QStringLiteral("Close"));
    Command2->place(5760, 5160, 1560, 420);
    Command3 = new CommandButton(w, QStringLiteral("Command3"));
    Command3->setText(QStringLiteral("Stop"));
    // Stop takes Close's place and is shown only while a run is under way; the two buttons swap
    // visibility.
    Command3->place(5760, 5160, 1560, 420);
    Command3->setVisible(false);

    Command1->onClick = [this] { Command1_Click(); };
    Command2->onClick = [this] { Command2_Click(); };
    Command3->onClick = [this] { Command3_Click(); };
}

void ResetFA::Form_Load()
{
    // The flag is cleared on each load, so a Stop from an earlier opening cannot cut the next run
    // short.
    StopRequested = false;
    frame::DisableMainMenus();
    move(0, 0);
    const QString crLf = QStringLiteral("\r\n");
    Label1->setText(QStringLiteral("Use this procedure to reset the read-only attribute of MERU "
                                   "files to to read-write") +
                    crLf +
                    QStringLiteral("This is necessary if the data files have been copied "
                                   "directly from a CD backup") +
                    crLf + crLf +
                    QStringLiteral("The procedure may take approximately 10 to 20 minutes to "
                                   "complete.") +
                    crLf + crLf);
    const QString system = frame::folders().SystemPath;
    const QString trimmed = Trim(system);
    // The last character of the system path is dropped for row 0's text. This path ends in a
    // separator, as Command1_Click's joins assume.
    List1->addItem(trimmed.left(trimmed.size() - 1));
    // Only entries whose case-resolved path is a folder become rows; "." and ".." are skipped.
    const QStringList entries = dir(withTrailingSlash(system), true);
    for (const QString& entry : entries) {
        if (entry == QLatin1String(".") || entry == QLatin1String("..") ||
            !QFileInfo(resolveCase(joinPath(system, entry))).isDir()) {
            continue;
        }
        List1->addItem(Trim(entry));
    }
    // File1 starts on the system folder. If that fails, File1 stays empty, and its count also
    // gates Proceed.
    if (!entries.isEmpty()) {
        try {
            File1->setPath(withoutTrailingSlash(system));
        } catch (const RuntimeError&) {
        }
    }
}

void ResetFA::Form_Unload(int& cancel)
{
    Q_UNUSED(cancel);
    frame::EnableMainMenus();
}

// A folder that File1 cannot open is skipped, with nothing added to failed.
void ResetFA::resetFolder(const QString& folder, bool stoppable, QStringList& failed)
{
    try {
        File1->setPath(withoutTrailingSlash(folder));
    } catch (const RuntimeError&) {
        return;
    }
    File1->repaint();
    for (int i = 0; i < File1->listCount(); ++i) {
        File1->setListIndex(i);
        if (stoppable) {
            File1->repaint();
        }
        // folder must end in a separator because the file name is appended directly; both callers
        // pass one.
        const QString path = folder + File1->list(i);
        try {
            setNormal(path);
        } catch (const RuntimeError&) {
            // A failed file is recorded and the loop goes on to the next one.
            failed.append(path);
        }
        // Only stoppable passes yield. After the yield, either Stop or an unloaded window ends the
        // pass at once.
        if (stoppable) {
            doEvents();
            if (StopRequested || !isLoaded()) {
                return;
            }
        }
    }
}

void ResetFA::Command1_Click()
{
    // The stop flag is cleared for this run before Close is swapped for Stop.
    StopRequested = false;
    Command2->setVisible(false);
    Command3->setVisible(true);
    if (List1->listCount() == 0 || File1->listCount() == 0) {
        return;
    }
    setScreenMousePointer(PointerHourglass);
    List1->setEnabled(false);
    doEvents();
    const QString system = frame::folders().SystemPath;
    QStringList failed;
    // Row 0 is the system folder itself, reset in one unbroken pass that Stop cannot interrupt.
    if (List1->selected(0)) {
        resetFolder(system, false, failed);
    }
    // A Stop seen during a subfolder pass ends the loop before the next row.
    for (int j = 1; j < List1->listCount() && !StopRequested; ++j) {
        // Selecting and repainting the row shows which folder is being processed.
        List1->setListIndex(j);
        List1->repaint();
        if (List1->selected(j)) {
            resetFolder(system + List1->list(j) + QLatin1Char('/'), true, failed);
        }
        // If the window was closed during a pass, the run returns without touching its controls.
        if (!isLoaded()) {
            return;
        }
    }
    setScreenMousePointer(PointerDefault);
    Command2->setVisible(true);
    Command3->setVisible(false);
    // Files that failed are reported even after a Stop.
    if (!failed.isEmpty()) {
        msgBox(QStringLiteral("These files could not be made writable:\n") +
                   failed.join(QLatin1Char('\n')),
               MsgButtons::OK, QStringLiteral("Reset MERU File Attributes"));
    }
    // A finished run closes the window. After a Stop it stays open with Close shown again.
    if (!StopRequested) {
        unload();
    }
}

void ResetFA::Command2_Click()
{
    unload();
}

void ResetFA::Command3_Click()
{
    // This only sets the flag; the running pass sees it after its next doEvents.
    StopRequested = true;
    Command2->setVisible(true);
    Command3->setVisible(false);
}

} // namespace maint
