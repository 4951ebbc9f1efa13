/*
 * Builds and drives the Path Details child window. build lays out the headings, the three editable
 * folder boxes, the two read-only portfolio labels, the folder-picker icons and the buttons, and
 * wires their events. Form_Load either asks the missing-paths question or disables the menus and
 * loads the settings, then copies folders() into the controls. savePaths copies the controls back,
 * stores them and unloads. PathEdited, set by any box change and cleared at the end of loading,
 * decides whether Close asks to save, and every unload re-enables the frame menus.
 */
#include "frame/pathdetails.h"

#include "frame/colours.h"
#include "frame/datafolders.h"
#include "frame/folderpicker.h"
#include "frame/folders.h"
#include "frame/folderwindowstate.h"
#include "frame/foldericon.h"
#include "frame/framestate.h"
#include "frame/globals.h"
#include "frame/mainmenus.h"
#include "frame/startupsettings.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/runtime.h"
#include "platform/values.h"

#include <QFont>

namespace frame {

using namespace platform;

namespace {

// Appended to each folder box when it loses focus, and tested by namesNoFolder.
const QString Separator = QStringLiteral("/");

// Colours of a folder box that has lost the focus: bright white behind blue text.
constexpr int EditedBack = StandardColours[15];
constexpr int EditedText = StandardColours[1];

// A box that names no folder: empty, or the bare separator that leaving an empty box gives.
bool namesNoFolder(const QString& text)
{
    const QString folder = Trim(text);
    // For example, "  /  " trims to "/" and counts as no folder, while "a/" names one.
    return folder.isEmpty() || folder == Separator;
}

} // namespace

std::function<void()>& reloadSettingsHook()
{
    // Empty until the frame installs it; savePaths tests it before calling.
    static std::function<void()> hook;
    return hook;
}

CPath::CPath() : Form(QStringLiteral("CPath"), Kind::MdiChild) {}

CPath& CPath::instance()
{
    return formInstance<CPath>();
}

void CPath::build()
{
    setCaption(QStringLiteral("Path Details"));
    // Narrower than the design, so that it fits the frame at its first size.
    move(0, 0, 8880, 4800);
    setFixedBorder(true);
    QWidget* w = widget();

    // Every label is 285 twips high and 2280 wide unless a width is given; only the headings are
    // bold.
    auto label = [w](const char* name, const char* text, double left, double top, bool bold,
                     double width = 2280) {
        auto* l = new Label(w, QString::fromLatin1(name));
        l->setText(QString::fromLatin1(text));
        if (bold) {
            QFont font = l->font();
            font.setBold(true);
            l->setFont(font);
        }
        l->place(left, top, width, 285);
        return l;
    };
    label("Label1", "File Type", 240, 240, true);
    label("Label2", "Disk and Directory Path", 2640, 240, true, 5640);
    label("Label3", "MERU SYSTEM", 240, 690, false);
    label("Label4", "CHARTING", 240, 1170, true);
    label("Label5", "Data Files", 480, 1530, false);
    label("Label6", "Data BACKUP", 480, 1980, false);
    label("Label7", "PORTFOLIO", 240, 2580, true);
    label("Label8", "Data Files", 480, 2940, false);
    label("Label9", "Data BACKUP", 480, 3390, false);

    Text1 = new TextBox(w, QStringLiteral("Text1"));
    Text1->place(2640, 660, 5640, 315);
    Text2 = new TextBox(w, QStringLiteral("Text2"));
    Text2->place(2640, 1500, 5640, 315);
    Text4 = new TextBox(w, QStringLiteral("Text4"));
    Text4->place(2640, 1950, 5640, 315);
    // Row 0 sits level with Text2 and row 1 with Text4, and the row number reaches Picture1_Click.
    Picture1.add(0, makeFolderIcon(w, 8340, 1500));
    Picture1.add(1, makeFolderIcon(w, 8340, 1950));
    // Row 0 at top 2910 and row 1 at 3360, bordered to line up with the boxes; their text is
    // written only by fillBoxes and read back by savePaths.
    for (int i = 0; i < 2; ++i) {
        Label* shown = Label10.add(i, new Label(w));
        shown->setBorderStyle(1);
        shown->place(2640, i == 0 ? 2910 : 3360, 5640, 315);
    }

    Command1 = new CommandButton(w, QStringLiteral("Command1"));
    Command1->setText(QStringLiteral("SAVE"));
    Command1->place(1200, 3900, 1335, 420);
    Command3 = new CommandButton(w, QStringLiteral("Command3"));
    Command3->setText(QStringLiteral("Chart Data Folders List"));
    Command3->place(3240, 3900, 2640, 420);
    // Hidden until Form_Load finds download service 2 or 3.
    Command3->setVisible(false);
    Command2 = new CommandButton(w, QStringLiteral("Command2"));
    Command2->setText(QStringLiteral("Close"));
    Command2->place(6600, 3900, 1335, 420);

    for (TextBox* box : {Text1.data(), Text2.data(), Text4.data()}) {
        box->onChange = [this] { PathEdited = true; };
        box->onGotFocus = [box] { box->selectAll(); };
        // Leaving a box recolours it and ensures a final separator.
        box->onLostFocus = [this, box] { folderBoxLostFocus(*box); };
    }
    Picture1.on(&PictureBox::onClick, [this](int row) { Picture1_Click(row); });
    Command1->onClick = [this] { Command1_Click(); };
    Command2->onClick = [this] { Command2_Click(); };
    Command3->onClick = [this] { Command3_Click(); };
}

void CPath::Form_Load()
{
    move(0, 0);
    FrameState& frame = frameState();
    // On Cancel the program ends and nothing else loads. No replaces the folders with the
    // defaults, and Yes keeps them. In this branch the menus are not disabled and the settings are
    // not loaded again.
    if (frame.PathsMissing == 1) {
        const QString lf = QStringLiteral("\n");
        const MsgAnswer answer = msgBox(
            QStringLiteral("Directory Paths are missing and must be re-entered. ") + lf +
                QStringLiteral("...") + QStringLiteral("Select YES to enter paths ") + lf +
                QStringLiteral("...") + QStringLiteral("Select NO  to use default paths ") + lf +
                QStringLiteral("...") + QStringLiteral("Select CANCEL to exit MERU "),
            MsgButtons::YesNoCancel, QStringLiteral("No Paths selected"));
        if (answer == MsgAnswer::Cancel) {
            endProgramHook()();
            return;
        }
        if (answer == MsgAnswer::No) {
            SetDefaultPaths();
        }
    } else {
        // The menus stay disabled while the window is open, and Form_Unload re-enables them.
        // LoadIniSettings runs before fillBoxes, so the boxes show what it leaves in folders().
        DisableMainMenus();
        LoadIniSettings();
    }
    // After the question too: the boxes show what SAVE would store (after No, the defaults).
    fillBoxes();
    const qint16 service = downloadSettings().DataService;
    Command3->setVisible(service == 2 || service == 3);
    // Cleared last, after fillBoxes, so only changes made after loading count as edits.
    PathEdited = false;
}

void CPath::fillBoxes()
{
    const Folders& f = folders();
    Text1->setText(f.SystemPath);
    Text2->setText(f.ChtDataPath);
    Label10[0]->setText(f.PFMDataPath);
    Text4->setText(f.ChtBackUpPath);
    Label10[1]->setText(f.PFMBackUpPath);
}

void CPath::Form_Unload(int& cancel)
{
    Q_UNUSED(cancel);
    EnableMainMenus();
}

void CPath::folderBoxLostFocus(TextBox& box)
{
    box.setBackColor(EditedBack);
    box.setForeColor(EditedText);
    // RTrim first, so trailing blanks do not hide a separator: "abc/  " stays "abc/". An emptied
    // box becomes "/", which namesNoFolder still treats as empty.
    const QString text = RTrim(box.text());
    if (!text.endsWith(Separator)) {
        box.setText(text + Separator);
    }
}

void CPath::Picture1_Click(int row)
{
    // The row is left in folderWindowState and this window's name in CurrentForm while the picker
    // is shown modally; the name is cleared once it closes.
    setScreenMousePointer(PointerHourglass);
    folderWindowState().LocateCaller = qint16(row);
    frameState().CurrentForm = QStringLiteral("CPath");
    Locate::instance().showModal();
    setScreenMousePointer(PointerDefault);
    frameState().CurrentForm.clear();
}

void CPath::Command3_Click()
{
    // The flag is set before the modal show so the window opens with it already in place.
    folderWindowState().DataPathsNotify = true;
    DataPaths::instance().showModal();
}

bool CPath::savePaths()
{
    // An empty folder would leave the next start without a program or data folder.
    if (namesNoFolder(Text1->text()) || namesNoFolder(Text2->text()) ||
        namesNoFolder(Text4->text())) {
        beep();
        msgBox(QStringLiteral("Directory paths must be entered"));
        return false;
    }
    Folders& f = folders();
    // Each value is trimmed before it is written into the shared folders() and then stored by
    // SavePathsToIni.
    f.SystemPath = Trim(Text1->text());
    f.ChtDataPath = Trim(Text2->text());
    f.PFMDataPath = Trim(Label10[0]->text());
    f.ChtBackUpPath = Trim(Text4->text());
    f.PFMBackUpPath = Trim(Label10[1]->text());
    SavePathsToIni();
    FrameState& frame = frameState();
    // In the missing-paths case the flag is cleared and the window unloaded before the reload, so
    // the reload runs with the new folders and this window closed; the caption is not set on this
    // path.
    if (frame.PathsMissing == 1) {
        frame.PathsMissing = 0;
        unload();
        if (reloadSettingsHook()) {
            reloadSettingsHook()();
        }
        return true;
    }
    // Otherwise the caption is rewritten with the new data folder before the window closes.
    frame.PathsMissing = 0;
    setMainCaptionAtStart();
    unload();
    return true;
}

void CPath::Command1_Click()
{
    savePaths();
}

void CPath::Command2_Click()
{
    // With no edits, or on a No answer, the window closes without saving.
    if (PathEdited &&
        msgBox(QStringLiteral("Paths have changed. SAVE Changes ?"), MsgButtons::YesNo,
               QStringLiteral("Save Changes")) == MsgAnswer::Yes) {
        // Folders that SAVE refuses keep the window open, so the edits are not lost.
        savePaths();
        // Returns whatever savePaths answered: on success it has already unloaded the window, and
        // on refusal the window stays open.
        return;
    }
    unload();
}

} // namespace frame
