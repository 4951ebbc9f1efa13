#include "dataeditors/chartlisteditor.h"

#include "data/chartlists.h"
#include "data/current.h"
#include "data/listnames.h"
#include "data/records.h"
#include "dataeditors/chartlistwindows.h"
#include "frame/folders.h"
#include "frame/framestate.h"
#include "frame/mainmenus.h"
#include "frame/settings.h"
#include "platform/paths.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/menus.h"
#include "platform/ui/runtime.h"
#include "platform/values.h"

#include <algorithm>

namespace data {

using namespace platform;

namespace {

const QString WindowTitle = QStringLiteral("Chart Lists");
const QString SubListsSection = QStringLiteral("SubLists");
const QString LastKey = QStringLiteral("Last");
const QString ColumnsKey = QStringLiteral("Columns");
const QString SaveQuestion = QStringLiteral("List has changed. SAVE Changes?");

constexpr int DefaultColumns = 5;
constexpr int MostColumns = 15;
// Room under the list boxes, and beside the codes of the name file.
constexpr int BottomMargin = 600;
constexpr int RightMargin = 100;

// A whole number from an INI value or a box, halves to even; none for text that is no number.
std::optional<int> wholeNumber(const QString& text)
{
    if (!IsNumeric(text)) {
        return std::nullopt;
    }
    const std::optional<Int16> value = tryCInt(Val(text));
    return value ? std::optional<int>(value->value()) : std::nullopt;
}

void writeSubListsKey(const QString& key, int value)
{
    qint16 written = 0;
    frame::WriteIni(SubListsSection, key, NumText(value), written);
}

} // namespace

SubList::SubList() : Form(QStringLiteral("SubList"), Kind::MdiChild) {}

SubList& SubList::instance()
{
    return formInstance<SubList>();
}

void SubList::build()
{
    setCaption(WindowTitle);
    move(0, 0, 9600, 6600);
    QWidget* w = widget();

    Label1 = new Label(w, QStringLiteral("Label1"));
    Label1->setText(QStringLiteral("Chart List"));
    Label1->place(120, 120, 2640, 255);
    Combo1 = new ComboBox(w, QStringLiteral("Combo1"), ComboBox::DropDownList);
    Combo1->setToolTip(QStringLiteral("Select a chart list"));
    Combo1->place(120, 390, 2640, 315);

    List1 = new ListBox(w, QStringLiteral("List1"));
    List1->setSorted(true);
    List1->setMultiSelect(2);
    List1->setToolTip(QStringLiteral("Current Chart List"));
    List1->place(120, 840, 2640, 5160);

    Command4 = new CommandButton(w, QStringLiteral("Command4"));
    Command4->setText(QStringLiteral("< Add"));
    Command4->place(2880, 840, 1080, 375);
    Command1 = new CommandButton(w, QStringLiteral("Command1"));
    Command1->setText(QStringLiteral("Del"));
    Command1->place(2880, 1320, 1080, 375);
    Label2 = new Label(w, QStringLiteral("Label2"));
    Label2->setText(QStringLiteral("Code"));
    Label2->place(2880, 1920, 1080, 255);
    Text2 = new TextBox(w, QStringLiteral("Text2"));
    Text2->setToolTip(QStringLiteral("Type a code and press ENTER"));
    Text2->place(2880, 2175, 1080, 315);
    Label3 = new Label(w, QStringLiteral("Label3"));
    Label3->setText(QStringLiteral("Columns"));
    Label3->place(2880, 2700, 1080, 255);
    Text1 = new TextBox(w, QStringLiteral("Text1"));
    Text1->setToolTip(QStringLiteral("Change number of columns of codes list"));
    Text1->setText(QStringLiteral("5"));
    Text1->place(2880, 2955, 600, 315);

    Label4 = new Label(w, QStringLiteral("Label4"));
    Label4->setText(QStringLiteral("To add codes to sub-list click code required then click "
                                   "Add  or double click the code"));
    Label4->setWordWrap(true);
    Label4->place(4080, 120, 5280, 585);
    List2 = new ListBox(w, QStringLiteral("List2"));
    List2->setSorted(true);
    List2->setColumns(DefaultColumns);
    List2->setToolTip(QStringLiteral("Current name file codes"));
    List2->place(4080, 840, 5280, 5160);

    slmnuEO = addTopMenu(*this, QStringLiteral("slmnuEO"), QStringLiteral("Edit Options"));
    slmnuEO->setVisible(false);
    slmnuDel =
        addMenuItem(slmnuEO, QStringLiteral("slmnuDel"), QStringLiteral("&Delete Selected Item/s"),
                    QString(), [this] { slmnuDel_Click(); });
    SlmnuDAI = addMenuItem(slmnuEO, QStringLiteral("SlmnuDAI"), QStringLiteral("&Delete All Items"),
                           QString(), [this] { SlmnuDAI_Click(); });

    Combo1->onClick = [this] { Combo1_Click(); };
    List2->onDblClick = [this] { Command4->press(); };
    List1->onMouseDown = [this](int button, int, double, double) { List1_MouseDown(button); };
    Command4->onClick = [this] { Command4_Click(); };
    Command1->onClick = [this] { Command1_Click(); };
    Text2->onKeyPress = [this](int& keyAscii) { Text2_KeyPress(keyAscii); };
    Text1->onChange = [this] { Text1_Change(); };
}

void SubList::Form_Load()
{
    const frame::FrameState& frameState = frame::frameState();
    move(0, 0);
    frame::DisableMainMenus();
    // Filling the frame's inner area; without a frame the design size stays.
    if (frameState.MainInnerHeight > 0 && frameState.MainInnerWidth > 0) {
        setHeight(CLng(frameState.MainInnerHeight).value());
        setWidth(CLng(frameState.MainInnerWidth).value());
    }
    ComboList();
    StockList();

    int columns = DefaultColumns;
    if (const std::optional<int> stored =
            wholeNumber(frame::ReadIni(SubListsSection, ColumnsKey))) {
        columns = *stored >= 1 && *stored <= MostColumns ? *stored : DefaultColumns;
        List2->setColumns(columns);
    }
    Text1->setText(NumText(columns));

    // Not a number (a missing key reads "unknown"): list A. A number names its position, and
    // one outside the ten lists chooses none.
    const QString last = frame::ReadIni(SubListsSection, LastKey);
    const int position = IsNumeric(last) ? wholeNumber(last).value_or(-1) : 0;
    if (position >= 0 && position < ChartListCount) {
        Combo1->setListIndex(position);
    }
    changed_ = false;
}

void SubList::Form_Resize()
{
    if (!List1) {
        return;
    }
    // A window made smaller than the boxes' tops leaves them at their least height.
    const double h = height();
    List1->setUnitsHeight(std::max(h - List1->unitsTop() - BottomMargin, 300.0));
    List2->setUnitsHeight(std::max(h - List2->unitsTop() - BottomMargin, 300.0));
    // Widths from the inner area, so that the name file's box and the help above it end inside
    // the window's border.
    const double w = std::max(scaleWidth() - List2->unitsLeft() - RightMargin, 600.0);
    List2->setUnitsWidth(w);
    Label4->setUnitsWidth(w);
}

void SubList::Form_QueryUnload(int& cancel, int unloadMode)
{
    Q_UNUSED(unloadMode);
    if (changed_) {
        if (msgBox(SaveQuestion, MsgButtons::YesNo, QStringLiteral("Sub-List")) == MsgAnswer::Yes) {
            if (!SaveSubList()) {
                cancel = 1; // the changes stay on show, so nothing is lost
                return;
            }
            doEvents();
        } else {
            changed_ = false;
        }
    }
    frame::frameState().CurrentForm.clear();
    setScreenMousePointer(PointerDefault);
}

void SubList::Form_Unload(int& cancel)
{
    Q_UNUSED(cancel);
    // The code selection adds to this list only while it is open. Left at -1, the who-called
    // code would also make the next chart a superimposed one: drawn without its title,
    // volumes and overlays, in the superimposed colour.
    frame::FrameState& state = frame::frameState();
    if (state.CallerCode == -1) {
        state.CallerCode = 0;
    }
    frame::EnableMainMenus();
}

void SubList::ComboList()
{
    fillListPicker(*Combo1, false);
}

void SubList::ShowList()
{
    List1->clear();
    changed_ = false;
    unreadBecause_.clear();
    CurrentRecords& cur = current();
    try {
        fillListBox(*List1, readChartListCodes(cur.ListFile));
    } catch (const RuntimeError& e) {
        reportChartListReadError(WindowTitle, cur.ListFile, e);
        // The list shows empty and takes codes, which are never saved over the file: they
        // would take the place of codes that were never on show.
        List1->clear();
        unreadBecause_ = e.description();
    }
}

void SubList::StockList()
{
    CurrentRecords& cur = current();
    try {
        const std::vector<NameRecord> names =
            readAllRecords<NameRecord>(joinPath(frame::folders().ChtDataPath, NamesFileName));
        cur.NameRecCount = qint32(names.size());
        QStringList codes;
        codes.reserve(qsizetype(names.size()));
        for (const NameRecord& name : names) {
            codes.append(Trim(name.Code));
        }
        fillListBox(*List2, codes);
    } catch (const RuntimeError& e) {
        msgBox(e.description(), MsgButtons::OK, WindowTitle);
    }
}

bool SubList::SaveSubList()
{
    const QString& fileName = current().ListFile;
    if (Trim(fileName).isEmpty()) {
        return true; // no list on show
    }
    if (!saveListBox(WindowTitle, fileName, unreadBecause_, *List1)) {
        return false;
    }
    changed_ = false;
    return true;
}

void SubList::addCode(const QString& code)
{
    load();
    addListCode(UCase(Trim(code)));
    changed_ = true;
}

void SubList::Combo1_Click()
{
    if (restoringPicker_) {
        return;
    }
    const int position = Combo1->listIndex();
    if (changed_ && msgBox(SaveQuestion, MsgButtons::YesNo, listName_) == MsgAnswer::Yes &&
        !SaveSubList()) {
        // The list that could not be saved stays on show with its changes.
        restoringPicker_ = true;
        Combo1->setListIndex(shownPosition_);
        restoringPicker_ = false;
        return;
    }
    const QString fileName = chartListFileAt(position);
    if (fileName.isEmpty()) {
        return;
    }
    frame::frameState().CallerCode = -1;
    setCaption(Combo1->text());
    current().ListFile = fileName;
    listName_ = Combo1->text();
    shownPosition_ = position;
    writeSubListsKey(LastKey, position);
    ShowList();
}

void SubList::addListCode(const QString& code)
{
    // Every entry of the list is a trimmed code, and over the letters of the files' code page
    // capitals compare as the box compares without case: the box's own look-up finds an entry
    // whose capitals are `code`.
    if (List1->indexOf(code, Qt::CaseInsensitive) < 0) {
        List1->addItem(code);
        changed_ = true;
    }
    if (List1->listCount() > 0 && !code.isEmpty()) {
        const int entry = List1->indexOf(code, Qt::CaseSensitive);
        if (entry >= 0) {
            List1->setListIndex(entry);
            List1->showItem(entry);
        }
    }
}

void SubList::Command4_Click()
{
    if (List2->listCount() == 0) {
        return;
    }
    addListCode(UCase(Trim(List2->text())));
}

void SubList::Command1_Click()
{
    popupMenu(slmnuEO);
}

void SubList::List1_MouseDown(int button)
{
    if (button == 2) {
        popupMenu(slmnuEO);
    }
}

void SubList::Text2_KeyPress(int& keyAscii)
{
    if (keyAscii != 13) {
        return;
    }
    keyAscii = 0;
    // The name file's codes are held trimmed.
    const QString code = UCase(Trim(Text2->text()));
    const int found = List2->indexOf(code, Qt::CaseSensitive);
    if (found >= 0) {
        List2->setListIndex(found);
        Command4->press();
        Text2->setText(QString());
        return;
    }
    msgBox(QStringLiteral("Code not found"), MsgButtons::OK, listName_);
}

void SubList::Text1_Change()
{
    const QString text = Text1->text();
    if (!IsNumeric(text)) {
        return;
    }
    const double value = Val(text);
    if (value <= 0 || value > MostColumns) {
        return;
    }
    const int columns = CInt(value).value();
    if (columns < 1) {
        return;
    }
    List2->setColumns(columns);
    writeSubListsKey(ColumnsKey, columns);
}

void SubList::slmnuDel_Click()
{
    if (List1->listCount() > 0) {
        List1->removeEach(List1->selectedRows());
        changed_ = true;
        List1->update();
    }
}

void SubList::SlmnuDAI_Click()
{
    if (msgBox(QStringLiteral("Delete all items ?"), MsgButtons::YesNo, listName_) ==
        MsgAnswer::Yes) {
        List1->clear();
        changed_ = true;
    }
}

} // namespace data
