/*
 * Builds the window that lists the data folder's ".Old" files and deletes them on request. build
 * creates the labels, the list and the button and wires their handlers; Form_Load then fills the
 * list from the folder's ".Old" file names. A double-click only takes a name off the list. The
 * Remove button deletes every name still listed, empties the list, reports completion and unloads
 * the window, so the user's double-clicks decide which files survive.
 */
#include "maint/dumpold.h"

#include "frame/folders.h"
#include "maint/oldfiles.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/runtime.h"

namespace maint {

using namespace platform;

// The form is an MDI child named "DumpOld", the name used for it by the platform's form handling.
DumpOld::DumpOld() : Form(QStringLiteral("DumpOld"), Kind::MdiChild) {}

DumpOld& DumpOld::instance()
{
    return formInstance<DumpOld>();
}

void DumpOld::build()
{
    setCaption(QStringLiteral("Remove '.Old' Files"));
    move(0, 0, 6000, 6120);
    setFixedBorder(true);
    QWidget* w = widget();

    Label1 = new platform::Label(w, QStringLiteral("Label1"));
    Label1->setText(QStringLiteral(
        "Data files of stocks that have officially ceased trading, or the data is no longer "
        "required due to a merger etc., are initially retained on your computer as an 'Old' file "
        "but can be removed at regular intervals."));
    Label1->setWordWrap(true);
    Label1->place(240, 120, 5400, 900);
    // The two hints stack under the first label, each 540 down from the one before: hint 0 at top
    // 1080 and hint 1 at 1620, each 480 high.
    const char* const hints[] = {
        "To retain an '.Old' file double-click that file in the list below.",
        "To remove all the '.Old' files in the list below click REMOVE"};
    for (int i = 0; i < 2; ++i) {
        platform::Label* hint = Label2.add(i, new platform::Label(w));
        hint->setText(QString::fromLatin1(hints[i]));
        hint->setWordWrap(true);
        hint->place(240, 1080 + i * 540, 5400, 480);
    }
    List1 = new ListBox(w, QStringLiteral("List1"));
    List1->place(1080, 2220, 3720, 2640);
    Command1 = new CommandButton(w, QStringLiteral("Command1"));
    Command1->setText(QStringLiteral("Remove Files Listed"));
    Command1->place(1800, 5040, 2280, 420);

    // Handlers are attached only after List1 and Command1 exist, since the lambdas call methods
    // that use them.
    List1->onDblClick = [this] { List1_DblClick(); };
    Command1->onClick = [this] { Command1_Click(); };
}

void DumpOld::Form_Load()
{
    move(0, 0);
    // The hourglass covers the folder scan and is put back before any message box, so the box is
    // not shown under a busy pointer.
    setScreenMousePointer(PointerHourglass);
    const QString folder = frame::folders().ChtDataPath;
    for (const QString& name : oldFileNames(folder)) {
        List1->addItem(name);
    }
    setScreenMousePointer(PointerDefault);
    // An empty folder still leaves the window open, with the message naming the folder searched.
    if (List1->listCount() == 0) {
        msgBox(QStringLiteral(" There are no '.Old' files in ") + folder, MsgButtons::OK,
               QStringLiteral("Old Files "));
    }
}

void DumpOld::List1_DblClick()
{
    // The check guards against no selection (an index below 0); taking a name off the list leaves
    // its file on disk and out of the later deletion.
    const int index = List1->listIndex();
    if (index >= 0) {
        List1->removeItem(index);
    }
}

void DumpOld::Command1_Click()
{
    // With nothing listed the click does nothing: no pointer change, no message, and the window
    // stays open.
    if (List1->listCount() == 0) {
        return;
    }
    setScreenMousePointer(PointerHourglass);
    QStringList names;
    // Names are collected from the list as it stands, so only files that were not double-clicked
    // away are passed to deleteFiles.
    for (int i = 0; i < List1->listCount(); ++i) {
        names.append(List1->list(i));
    }
    // A file that cannot be deleted (a read-only one) stays; the run ends as usual.
    deleteFiles(frame::folders().ChtDataPath, names);
    List1->clear();
    msgBox(QStringLiteral("Completed"), MsgButtons::OK, QStringLiteral("Old files"));
    unload();
    setScreenMousePointer(PointerDefault);
}

} // namespace maint
