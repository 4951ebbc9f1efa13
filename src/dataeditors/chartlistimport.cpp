#include "dataeditors/chartlistimport.h"

#include "data/chartlists.h"
#include "data/codeimport.h"
#include "data/current.h"
#include "dataeditors/chartlistwindows.h"
#include "frame/foldericon.h"
#include "frame/folderpicker.h"
#include "frame/folders.h"
#include "frame/framestate.h"
#include "frame/mainmenus.h"
#include "platform/paths.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/runtime.h"
#include "platform/values.h"

namespace data {

using namespace platform;

namespace {

const QString WindowTitle = QStringLiteral("Import Codes from Text File");
// The tag with which this window asks the folder picker for a folder.
const QString PickerTag = QStringLiteral("SL3TXT");
constexpr int ListSide = 0;
constexpr int FileSide = 1;
constexpr int CopyButton = 2;

} // namespace

SubList3::SubList3() : Form(QStringLiteral("SubList3"), Kind::MdiChild) {}

SubList3& SubList3::instance()
{
    return formInstance<SubList3>();
}

void SubList3::build()
{
    setCaption(WindowTitle);
    // The folder box has a row of its own across the window, so that a long folder shows
    // whole, and the window is no wider than the frame at its first size.
    move(0, 0, 8880, 6600);
    QWidget* w = widget();

    Label1.add(0, new Label(w))->setText(QStringLiteral("Locate Text Data"));
    Label1[0]->place(240, 120, 3360, 255);
    Text1 = new TextBox(w, QStringLiteral("Text1"));
    Text1->place(240, 390, 7920, 315);
    Picture1.add(0, frame::makeFolderIcon(w, 8280, 390));
    Label2 = new Label(w, QStringLiteral("Label2"));
    Label2->setText(QStringLiteral("Filter"));
    Label2->place(240, 840, 720, 255);
    Combo2 = new ComboBox(w, QStringLiteral("Combo2"), ComboBox::DropDownList);
    Combo2->place(960, 810, 1320, 315);
    for (const char* filter : {"*.txt", "*.lst", "*.*"}) {
        Combo2->addItem(QString::fromLatin1(filter));
    }
    File1 = new FileList(w, QStringLiteral("File1"));
    File1->place(240, 1260, 3840, 1860);

    ListBox* codes = List1.add(FileSide, new ListBox(w));
    codes->setSorted(true);
    codes->setMultiSelect(2);
    codes->place(240, 3240, 3840, 2760);

    Command1.add(CopyButton, new CommandButton(w))->setText(QStringLiteral(" --->"));
    Command1[CopyButton]->setToolTip(QStringLiteral("Copies an item to the other list"));
    Command1[CopyButton]->place(4200, 3240, 960, 375);

    Label1.add(1, new Label(w))->setText(QStringLiteral("Chart List"));
    Label1[1]->place(5280, 840, 3360, 255);
    Combo1.add(0, new ComboBox(w, QString(), ComboBox::DropDownList));
    Combo1[0]->place(5280, 1110, 3360, 315);
    ListBox* list = List1.add(ListSide, new ListBox(w));
    list->setSorted(true);
    list->setMultiSelect(2);
    list->place(5280, 1560, 3360, 4440);
    Command2.add(0, new CommandButton(w))->setText(QStringLiteral("Delete"));
    Command2[0]->place(4200, 1560, 960, 375);
    Command2.add(1, new CommandButton(w))->setText(QStringLiteral("Delete All"));
    Command2[1]->place(4200, 2040, 960, 375);

    Combo1.on(&ComboBox::onClick, [this](int i) { Combo1_Click(i); });
    Combo2->onClick = [this] { Combo2_Click(); };
    Text1->onChange = [this] { Text1_Change(); };
    Picture1.on(&PictureBox::onClick, [this](int i) { Picture1_Click(i); });
    File1->onClick = [this] { File1_Click(); };
    Command1.on(&CommandButton::onClick, [this](int i) { Command1_Click(i); });
    Command2.on(&CommandButton::onClick, [this](int i) { Command2_Click(i); });
}

void SubList3::Form_Load()
{
    frame::FrameState& frameState = frame::frameState();
    frameState.CurrentForm = PickerTag;
    move(0, 0);
    if (frameState.MainInnerHeight > 0) {
        setHeight(CLng(frameState.MainInnerHeight).value());
        // The window does not follow later size changes.
        for (int side : {FileSide, ListSide}) {
            ListBox* box = List1[side];
            // Measured in the window's own inner height, which its title bar leaves short of
            // the frame's, so that the boxes end inside the window.
            box->setUnitsHeight(std::max(0.9 * (scaleHeight() - box->unitsTop()), 300.0));
        }
    }
    frame::setLocateAnswer(PickerTag, [this](int, const QString& folder) {
        if (isLoaded()) {
            Text1->setText(folder);
        }
    });
    frame::DisableMainMenus();
    FillCombos();

    const QString dataFolder = frame::folders().ChtDataPath;
    Text1->setText(dataFolder);
    Combo2->setListIndex(0);
    try {
        File1->setPath(withoutTrailingSlash(Trim(dataFolder)));
    } catch (const RuntimeError&) {
        // A data folder that cannot be listed shows no files; another can be picked.
    }
    listFile_.clear();
    Combo1[0]->setListIndex(0);
    changed_ = false;
}

void SubList3::Form_QueryUnload(int& cancel, int unloadMode)
{
    Q_UNUSED(unloadMode);
    if (changed_ &&
        msgBox(Combo1[0]->text() + QStringLiteral(" has changed. SAVE Changes?"), MsgButtons::YesNo,
               QStringLiteral("Chart Lists")) == MsgAnswer::Yes &&
        !SaveSubLst()) {
        cancel = 1; // the codes that could not be saved stay on show
        return;
    }
    frame::frameState().CurrentForm.clear();
    frame::EnableMainMenus();
    setScreenMousePointer(PointerDefault);
}

void SubList3::Form_Unload(int& cancel)
{
    Q_UNUSED(cancel);
    frame::setLocateAnswer(PickerTag, nullptr);
    frame::EnableMainMenus();
    setScreenMousePointer(PointerDefault);
}

void SubList3::FillCombos()
{
    fillListPicker(*Combo1[0], true);
}

void SubList3::ShowList()
{
    ListBox& box = *List1[ListSide];
    box.clear();
    unreadBecause_.clear();
    if (Trim(listFile_).isEmpty()) {
        return;
    }
    try {
        fillListBox(box, readChartListCodes(listFile_));
    } catch (const RuntimeError& e) {
        reportChartListReadError(WindowTitle, listFile_, e);
        // The list shows empty and takes codes, which are never saved over the file: they
        // would take the place of codes that were never on show.
        box.clear();
        unreadBecause_ = e.description();
    }
}

bool SubList3::SaveSubLst()
{
    if (Trim(listFile_).isEmpty()) {
        return true;
    }
    if (!saveListBox(WindowTitle, listFile_, unreadBecause_, *List1[ListSide])) {
        return false;
    }
    changed_ = false;
    return true;
}

void SubList3::Combo1_Click(int index)
{
    Q_UNUSED(index);
    listFile_ = chartListFileAt(Combo1[0]->listIndex());
    current().ListFile = listFile_;
    ShowList();
}

void SubList3::Combo2_Click()
{
    File1->setPattern(Combo2->text());
}

void SubList3::Text1_Change()
{
    try {
        File1->setPath(withoutTrailingSlash(Trim(Text1->text())));
    } catch (const RuntimeError&) {
        // A folder still being typed: the list keeps the folder it showed.
    }
}

void SubList3::Picture1_Click(int index)
{
    Q_UNUSED(index);
    frame::Locate& picker = frame::Locate::instance();
    picker.load();
    picker.setCaption(QStringLiteral("Locate text data to import"));
    const QString dataFolder = frame::folders().ChtDataPath;
    try {
        picker.Drive1->setDrive(dataFolder);
        picker.Dir1->setPath(withoutTrailingSlash(Trim(dataFolder)));
    } catch (const RuntimeError&) {
        // The picker opens where it can; the user picks the folder.
    }
    picker.showModal();
    setScreenMousePointer(PointerDefault);
}

void SubList3::File1_Click()
{
    ListBox& codes = *List1[FileSide];
    codes.clear();
    const QString fileName = File1->fileName();
    if (fileName.isEmpty()) {
        return;
    }
    fillListBox(codes, readImportCodes(joinPath(Trim(Text1->text()), fileName)));
}

void SubList3::Command1_Click(int index)
{
    Q_UNUSED(index);
    const ListBox& codes = *List1[FileSide];
    if (codes.listCount() == 0) {
        return;
    }
    fillListBox(*List1[ListSide], listBoxEntries(codes));
    changed_ = true;
}

void SubList3::Command2_Click(int index)
{
    ListBox& list = *List1[ListSide];
    if (index == 0) {
        const int entry = list.listIndex();
        if (entry < 0) {
            return;
        }
        list.removeItem(entry);
    } else {
        list.clear();
    }
    changed_ = true;
}

} // namespace data
