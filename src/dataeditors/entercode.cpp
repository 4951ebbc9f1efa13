#include "dataeditors/entercode.h"

#include "data/current.h"
#include "data/lookups.h"
#include "data/records.h"
#include "dataeditors/dataform.h"
#include "frame/folders.h"
#include "frame/framestate.h"
#include "frame/mainmenus.h"
#include "platform/paths.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/runtime.h"
#include "platform/ui/sendkeys.h"
#include "platform/values.h"

#include <algorithm>
#include <cmath>

namespace data {

using namespace platform;

namespace {

const QString WindowTitle = QStringLiteral("Code Selection");
// The width of the window, of its code box and list and of its name box as designed, in twips.
constexpr int DesignWidth = 6120;
constexpr int DesignCodeWidth = 1200;
constexpr int DesignNameWidth = 4200;
// The letters of a code and of a name in the name file.
constexpr int CodeLetters = 6;
constexpr int NameLetters = 35;

QString namesPath()
{
    return joinPath(frame::folders().ChtDataPath, NamesFileName);
}

} // namespace

std::function<void(const QString& code)>& chartListAddHook()
{
    static std::function<void(const QString&)> hook;
    return hook;
}

EnterCode::EnterCode() : Form(QStringLiteral("EnterCode"), Kind::MdiChild) {}

EnterCode& EnterCode::instance()
{
    return formInstance<EnterCode>();
}

void EnterCode::build()
{
    setCaption(WindowTitle);
    move(0, 0, DesignWidth, 5280);
    setFixedBorder(true);
    setKeyPreview(true);
    QWidget* w = widget();
    Label5 = new platform::Label(w, QStringLiteral("Label5"));
    Label5->setText(QStringLiteral("Code"));
    Label5->place(240, 180, 1200, 285);
    GetCode = new TextBox(w, QStringLiteral("GetCode"));
    GetCode->place(240, 480, DesignCodeWidth, 315);
    GetCode->setMaxLength(6);
    List1 = new ListBox(w, QStringLiteral("List1"));
    List1->place(240, 960, DesignCodeWidth, 3840);
    // Room for a code of the widest letter throughout, in the box and in the list beside its
    // scroll bar, in their own fonts: the Linux fonts set codes wider than the design gave them.
    // What stands right of them moves over by as much, and the window widens with them.
    const QString widestCode(CodeLetters, QLatin1Char('W'));
    GetCode->makeRoomFor(widestCode);
    List1->makeRoomFor(widestCode);
    const double codeWidth = std::max(GetCode->unitsWidth(), List1->unitsWidth());
    GetCode->place(240, 480, codeWidth, 315);
    List1->place(240, 960, codeWidth, 3840);
    const double right = std::max(0.0, std::ceil(codeWidth - DesignCodeWidth));
    Label = new platform::Label(w, QStringLiteral("Label"));
    Label->setText(QStringLiteral("Name"));
    Label->place(1680 + right, 180, 1200, 285);
    Label4 = new platform::Label(w, QStringLiteral("Label4"));
    Label4->place(1680 + right, 480, DesignNameWidth, 315);
    Label4->setBorderStyle(1);
    // Room for a name of the widest letter throughout, in the box's own font: the Linux fonts
    // set names wider than the design gave them. The window widens with the box.
    Label4->makeRoomFor(QString(NameLetters, QLatin1Char('W')));
    const double wider = std::max(0.0, std::ceil(Label4->unitsWidth() - DesignNameWidth));
    move(0, 0, DesignWidth + int(right + wider), 5280);
    Label2 = new platform::Label(w, QStringLiteral("Label2"));
    Label2->setText(QStringLiteral("FileName"));
    Label2->place(1680 + right, 960, 1200, 285);
    Label3 = new platform::Label(w, QStringLiteral("Label3"));
    Label3->place(1680 + right, 1260, 2400, 315);
    Label3->setBorderStyle(1);
    Command1 = new CommandButton(w, QStringLiteral("Command1"));
    Command1->setText(QStringLiteral("Show Data"));
    Command1->place(1680 + right, 4380, 1320, 420);
    Command3 = new CommandButton(w, QStringLiteral("Command3"));
    Command3->setText(QStringLiteral("Select"));
    Command3->place(3120 + right, 4380, 1320, 420);
    Command2 = new CommandButton(w, QStringLiteral("Command2"));
    Command2->setText(QStringLiteral("Close"));
    Command2->place(4560 + right, 4380, 1320, 420);

    GetCode->onClick = [this] { GetCode_Click(); };
    GetCode->onKeyPress = [this](int& key) { GetCode_KeyPress(key); };
    List1->onClick = [this] { List1_Click(); };
    List1->onDblClick = [this] { List1_DblClick(); };
    Command1->onClick = [this] { Command1_Click(); };
    Command2->onClick = [this] { Command2_Click(); };
    Command3->onClick = [this] { Command3_Click(); };
}

void EnterCode::Form_Load()
{
    frame::DisableMainMenus();
    setScreenMousePointer(PointerHourglass);
    move(0, 0);
    CurrentRecords& cur = current();
    try {
        // The codes alone, each as its record holds it: the list needs nothing else.
        const QByteArray records =
            NameFile::open(namesPath(), RecordFile::CreateIfMissing).readAllBytes();
        cur.NameRecCount = qint32(records.size() / NameRecord::Size);
        for (qint32 i = 0; i < cur.NameRecCount; ++i) {
            List1->addItem(NameRecord::text(records.constData() + qsizetype(i) * NameRecord::Size,
                                            NameRecord::CodeField));
        }
    } catch (const RuntimeError& e) {
        setScreenMousePointer(PointerDefault);
        msgBox(e.description(), MsgButtons::OK, WindowTitle);
    }
    setScreenMousePointer(PointerDefault);
    if (LastListIndex >= 0 && LastListIndex < List1->listCount()) {
        chooseEntry(LastListIndex);
    }
}

void EnterCode::Form_KeyPress(int& keyAscii)
{
    move(0, 0);
    if (keyAscii == 9) {
        sendKeys(QStringLiteral("+{END}"));
    }
}

void EnterCode::Form_Unload(int& cancel)
{
    Q_UNUSED(cancel);
    frame::EnableMainMenus();
}

void EnterCode::chooseEntry(int index)
{
    if (List1->listIndex() == index) {
        List1_Click();
    } else {
        List1->setListIndex(index);
    }
}

void EnterCode::GetCode_Click()
{
    sendKeys(QStringLiteral("{HOME}+{END}"));
}

void EnterCode::GetCode_KeyPress(int& keyAscii)
{
    if (keyAscii == 13) {
        CurrentRecords& cur = current();
        cur.CurCode = GetCode->text();
        FindCodeDataFile();
        if (cur.RecNo >= 1 && cur.RecNo <= List1->listCount() && !cur.CurDataFile.isEmpty()) {
            chooseEntry(cur.RecNo - 1);
        }
        if (!cur.CurDataFile.isEmpty()) {
            Label4->setText(cur.NameRec.Name);
            Label3->setText(cur.CurCode + QStringLiteral(".WDT"));
        }
    }
    sendKeys(QStringLiteral("+{END}"));
}

void EnterCode::List1_Click()
{
    const int index = List1->listIndex();
    if (index < 0) {
        return;
    }
    CurrentRecords& cur = current();
    const QString text = List1->list(index);
    GetCode->setText(text);
    // The code is selected whole, as a click into the box selects it, so that a code typed next
    // replaces it: the box holds all the letters it takes, and with nothing selected it refuses
    // the first letter typed (only the Shift+End after that key selects the rest).
    GetCode->setSelLength(int(text.size()));
    cur.CurCode = Trim(text);
    const std::optional<QString> file =
        priceFileName(frame::folders().ChtDataPath, UCase(Trim(text)));
    cur.CurDataFile = file.value_or(QString());
    setScreenMousePointer(PointerHourglass);
    LastListIndex = index;
    try {
        cur.NameRec = NameFile::open(namesPath(), RecordFile::CreateIfMissing).get(index + 1);
    } catch (const RuntimeError& e) {
        setScreenMousePointer(PointerDefault);
        msgBox(e.description(), MsgButtons::OK, WindowTitle);
        return;
    }
    Label4->setText(cur.NameRec.Name);
    Label3->setText(RTrim(cur.CurCode) + QStringLiteral(".WDT"));
    setScreenMousePointer(PointerDefault);
    if (!file) {
        // A code that could name a file outside the data folder has no price file here.
        msgBox(QStringLiteral("No File For That Name"));
    }
}

void EnterCode::List1_DblClick()
{
    if (frame::frameState().CallerCode != 0) {
        Command3_Click();
    } else {
        Command1_Click();
    }
}

void EnterCode::Command1_Click()
{
    // Nothing to show after a code that was not found.
    if (current().CurDataFile.isEmpty()) {
        return;
    }
    if (Form* frame = Form::mdiFrame()) {
        frame->bringToTop();
    }
    DataForm::instance().show();
}

void EnterCode::Command2_Click()
{
    unload();
}

void EnterCode::Command3_Click()
{
    const QString code = Trim(current().NameRec.Code);
    if (chartListAddHook()) {
        chartListAddHook()(code);
    }
}

} // namespace data
