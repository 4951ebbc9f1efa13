#include "dataeditors/chartlistutilities.h"

#include "data/chartlists.h"
#include "data/current.h"
#include "data/sublists.h"
#include "dataeditors/chartlistwindows.h"
#include "frame/framestate.h"
#include "frame/mainmenus.h"
#include "frame/settings.h"
#include "frame/taskcancel.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/listboxorder.h"
#include "platform/ui/menus.h"
#include "platform/ui/runtime.h"
#include "platform/values.h"

#include <QScopeGuard>
#include <QSet>

#include <algorithm>
#include <set>

namespace data {

using namespace platform;

namespace {

const QString WindowTitle = QStringLiteral("Chart List Utilities");
const QString ListsTitle = QStringLiteral("Chart Lists");
constexpr int BottomMargin = 600;

// The buttons that put codes into the left side.
constexpr int MoveLeft = 1;
constexpr int CopyLeft = 3;

int otherSide(int side)
{
    return 1 - side;
}

QSet<QString> setOf(const QStringList& codes)
{
    return QSet<QString>(codes.begin(), codes.end());
}

} // namespace

SubList2::SubList2() : Form(QStringLiteral("SubList2"), Kind::MdiChild) {}

SubList2& SubList2::instance()
{
    return formInstance<SubList2>();
}

void SubList2::build()
{
    setCaption(WindowTitle);
    move(0, 0, 7920, 6300);
    QWidget* w = widget();

    for (int side = 0; side < 2; ++side) {
        const double left = side == 0 ? 240 : 4800;
        ComboBox* picker = Combo1.add(side, new ComboBox(w, QString(), ComboBox::DropDownList));
        picker->place(left, 240, 2760, 315);
        ListBox* box = List1.add(side, new ListBox(w));
        box->setSorted(true);
        box->setMultiSelect(2);
        box->place(left, 720, 2760, 4980);
    }

    Label1.add(0, new Label(w))->setText(QStringLiteral("Move"));
    Label1[0]->setAlignment(Qt::AlignCenter);
    Label1[0]->place(3240, 840, 1320, 255);
    Label1.add(1, new Label(w))->setText(QStringLiteral("Copy"));
    Label1[1]->setAlignment(Qt::AlignCenter);
    Label1[1]->place(3240, 2160, 1320, 255);
    const char* captions[] = {" --->", "<--- ", " --->", "<--- "};
    const double tops[] = {1110, 1560, 2430, 2880};
    for (int k = 0; k < 4; ++k) {
        CommandButton* button = Command1.add(k, new CommandButton(w));
        button->setText(QString::fromLatin1(captions[k]));
        button->setToolTip(k < 2 ? QStringLiteral("Moves selected item/s to other list")
                                 : QStringLiteral("Copies an item to the other list"));
        button->place(3240, tops[k], 1320, 375);
    }
    Command2.add(0, new CommandButton(w))->setText(QStringLiteral("Check all lists"));
    Command2[0]->setToolTip(QStringLiteral("Checks all codes with Name file list"));
    Command2[0]->place(3240, 3900, 1320, 375);
    Command2.add(3, new CommandButton(w))->setText(QStringLiteral("Close"));
    Command2[3]->place(3240, 5325, 1320, 375);

    slmnuEO = addTopMenu(*this, QStringLiteral("slmnuEO"), QStringLiteral("Edit Options"));
    slmnuEO->setVisible(false);
    slmnuDel = addMenuItem(slmnuEO, QStringLiteral("slmnuDel"), QStringLiteral("&Delete"),
                           QString(), [this] { slmnuDel_Click(); });
    SlmnuDAI = addMenuItem(slmnuEO, QStringLiteral("SlmnuDAI"), QStringLiteral("&Delete All Items"),
                           QString(), [this] { SlmnuDAI_Click(); });

    Combo1.on(&ComboBox::onClick, [this](int side) { Combo1_Click(side); });
    Combo1.on(&ComboBox::onDropDown, [this](int side) { Combo1_DropDown(side); });
    List1.on(&ListBox::onClick, [this](int side) { List1_Click(side); });
    List1.on(&ListBox::onMouseDown,
             [this](int side, int button, int, double, double) { List1_MouseDown(side, button); });
    Command1.on(&CommandButton::onClick, [this](int k) { Command1_Click(k); });
    Command2.on(&CommandButton::onClick, [this](int k) { Command2_Click(k); });
}

void SubList2::Form_Load()
{
    const frame::FrameState& frameState = frame::frameState();
    move(0, 0);
    frame::DisableMainMenus();
    if (frameState.MainInnerHeight > 0) {
        setHeight(CLng(frameState.MainInnerHeight).value());
    }
    files_ = {};
    unread_ = {};
    inFile_ = {};
    turnBack_ = {};
    shownPosition_ = {-1, -1};
    FillCombos();
    currentSide_ = 0;

    // A number from 0 to 10 chooses that list on the left; anything else list A.
    const QString last = frame::ReadIni(QStringLiteral("SubLists"), QStringLiteral("Last"));
    int position = 0;
    if (IsNumeric(last)) {
        const std::optional<Int16> value = tryCInt(Val(last));
        if (value && value->value() >= 0 && value->value() <= ScanResultsPosition) {
            position = value->value();
        }
    }
    Combo1[0]->setListIndex(position);
    changed_ = {};
}

void SubList2::Form_Resize()
{
    if (!List1.contains(0)) {
        return;
    }
    for (int side = 0; side < 2; ++side) {
        ListBox* box = List1[side];
        box->setUnitsHeight(std::max(height() - box->unitsTop() - BottomMargin, 300.0));
    }
}

bool SubList2::saveChangedSides()
{
    std::array<bool, 2> saving{};
    for (int side = 0; side < 2; ++side) {
        const std::size_t s = std::size_t(side);
        if (!changed_[s]) {
            continue;
        }
        if (msgBox(Combo1[side]->text() + QStringLiteral(" has changed. SAVE Changes?"),
                   MsgButtons::YesNo, ListsTitle) == MsgAnswer::Yes) {
            saving[s] = true;
        } else {
            changed_[s] = false;
        }
    }
    // Each list first takes into its file the codes it took, still holding those it gave, so
    // that no code is out of both files while the lists are written, whichever write fails or
    // wherever the program stops; the lists are then written as they are shown. A save that
    // fails stops there, and the records of the files let the next one do the rest.
    std::array<bool, 2> saved{};
    for (int side : {0, 1}) {
        const std::size_t s = std::size_t(side);
        if (!saving[s] || !saving[std::size_t(otherSide(side))] || !took(side, otherSide(side))) {
            continue;
        }
        const QStringList codes = withWhatItTook(side);
        if (!writeSide(side, files_[s], codes)) {
            return false;
        }
        // A list that gave nothing is saved as it is shown.
        if (codes == listBoxEntries(*List1[side])) {
            saved[s] = true;
            changed_[s] = false;
        }
    }
    for (int side : {0, 1}) {
        const std::size_t s = std::size_t(side);
        if (saving[s] && !saved[s] && !SaveSL(files_[s], side)) {
            return false;
        }
    }
    return true;
}

QStringList SubList2::removed(int side) const
{
    const QSet<QString> shown = setOf(listBoxEntries(*List1[side]));
    QStringList gone;
    for (const QString& code : inFile_[std::size_t(side)]) {
        if (!shown.contains(code)) {
            gone.append(code);
        }
    }
    return gone;
}

bool SubList2::took(int taker, int giver) const
{
    const QSet<QString> held = setOf(inFile_[std::size_t(taker)]);
    const QSet<QString> shown = setOf(listBoxEntries(*List1[taker]));
    const QStringList gone = removed(giver);
    return std::any_of(gone.begin(), gone.end(), [&](const QString& code) {
        return shown.contains(code) && !held.contains(code);
    });
}

QStringList SubList2::withWhatItTook(int side) const
{
    QStringList codes = listBoxEntries(*List1[side]);
    QStringList gone = removed(side);
    if (!gone.isEmpty()) {
        // The box stands in order: what it gave goes in among its entries as the box would put
        // it, at a cost that grows with the entries, not with their sorting.
        std::stable_sort(gone.begin(), gone.end(), listboxorder::sortsBefore);
        const qsizetype shown = codes.size();
        codes += gone;
        std::inplace_merge(codes.begin(), codes.begin() + shown, codes.end(),
                           listboxorder::sortsBefore);
    }
    return codes;
}

bool SubList2::writeSide(int side, const QString& fileName, const QStringList& codes)
{
    const std::size_t s = std::size_t(side);
    if (!saveListCodes(WindowTitle, fileName, unread_[s], codes)) {
        return false;
    }
    if (Trim(fileName) == Trim(files_[s])) {
        inFile_[s] = codes;
    }
    return true;
}

void SubList2::Form_QueryUnload(int& cancel, int unloadMode)
{
    Q_UNUSED(unloadMode);
    if (checking_) {
        // The check lets the user's doing through between two lists: Close pressed then stops
        // the check as its Cancel does and closes the window once the check has stopped, so that
        // the frame's menus never come back while a list is being rewritten. (The close box and
        // the window system's close requests wait for the check's end by themselves.)
        cancel = 1;
        frame::TaskCancel() = true;
        closeAfterCheck_ = true;
        return;
    }
    if (!saveChangedSides()) {
        cancel = 1; // the list that could not be saved stays on show
        return;
    }
    frame::frameState().CurrentForm.clear();
    frame::EnableMainMenus();
    setScreenMousePointer(PointerDefault);
}

void SubList2::Form_Unload(int& cancel)
{
    Q_UNUSED(cancel);
    frame::EnableMainMenus();
}

void SubList2::FillCombos()
{
    fillListPicker(*Combo1[0], true);
    fillListPicker(*Combo1[1], false);
}

void SubList2::ShowList()
{
    ListBox& box = *List1[currentSide_];
    box.clear();
    QString& unread = unread_[std::size_t(currentSide_)];
    unread.clear();
    QStringList& inFile = inFile_[std::size_t(currentSide_)];
    inFile.clear();
    CurrentRecords& cur = current();
    if (Trim(cur.ListFile).isEmpty()) {
        return;
    }
    try {
        inFile = readChartListCodes(cur.ListFile);
        fillListBox(box, inFile);
    } catch (const RuntimeError& e) {
        reportChartListReadError(WindowTitle, cur.ListFile, e);
        // The side shows the list empty and takes codes, which are never saved over the file:
        // they would take the place of codes that were never on show.
        box.clear();
        unread = e.description();
    }
}

bool SubList2::SaveSL(const QString& fileName, int side)
{
    const QString name = Trim(fileName);
    if (name.isEmpty()) {
        return true;
    }
    const std::size_t s = std::size_t(side);
    const int other = otherSide(side);
    const std::size_t o = std::size_t(other);
    if (changed_[o] && took(other, side)) {
        if (!unread_[o].isEmpty()) {
            // Saved alone, this list would lose from its file the codes it gave to a list that
            // can never be saved.
            reportChartListNotSaved(
                WindowTitle, name,
                QStringLiteral("Codes moved from it to ") + Combo1[other]->text() +
                    QStringLiteral(" would be in no list's file: that list could not be read, so "
                                   "it cannot be saved."));
            return false;
        }
        // The codes it took go into the other list's file before they leave this one; the rest
        // of its changes wait for its own save, as the user has not been asked about them.
        if (!writeSide(other, files_[o], withWhatItTook(other))) {
            return false;
        }
    }
    if (!writeSide(side, name, listBoxEntries(*List1[side]))) {
        return false;
    }
    changed_[s] = false;
    return true;
}

void SubList2::Combo1_Click(int side)
{
    if (restoringPicker_) {
        return;
    }
    currentSide_ = side;
    const std::size_t s = std::size_t(side);
    if (turnBack_[s]) {
        // The list whose save failed as the picker opened stays on show with its changes.
        turnBack_[s] = false;
        restoringPicker_ = true;
        Combo1[side]->setListIndex(shownPosition_[s]);
        restoringPicker_ = false;
        return;
    }
    const int position = Combo1[side]->listIndex();
    if (position == Combo1[otherSide(side)]->listIndex()) {
        msgBox(QStringLiteral("Lists cannot be same"), MsgButtons::OK, WindowTitle);
        return;
    }
    files_[s] = chartListFileAt(position);
    current().ListFile = files_[s];
    listName_ = Combo1[side]->text();
    changed_[s] = false;
    shownPosition_[s] = position;
    if (side == 0) {
        const bool scanResults = position == ScanResultsPosition;
        Command1[MoveLeft]->setVisible(!scanResults);
        Command1[CopyLeft]->setVisible(!scanResults);
    }
    ShowList();
}

void SubList2::Combo1_DropDown(int side)
{
    const std::size_t s = std::size_t(side);
    turnBack_[s] = false;
    if (changed_[s] &&
        msgBox(QStringLiteral("List has changed. SAVE Changes?"), MsgButtons::YesNo,
               Combo1[side]->text()) == MsgAnswer::Yes &&
        !SaveSL(files_[s], side)) {
        // The choice that follows would discard the list that could not be saved (the user
        // has been told why): it is turned back.
        turnBack_[s] = true;
    }
}

void SubList2::Command1_Click(int index)
{
    if (Trim(Combo1[0]->text()).isEmpty() || Trim(Combo1[1]->text()).isEmpty()) {
        msgBox(QStringLiteral("Both lists must be displayed"), MsgButtons::OK, WindowTitle);
        return;
    }
    const int from = index == 0 || index == 2 ? 0 : 1;
    const int to = otherSide(from);
    ListBox& source = *List1[from];
    ListBox& destination = *List1[to];
    // Each selected entry goes across unless the other side holds it already, letter case aside,
    // or it went across earlier in this click; a blank entry goes without that test. Every entry
    // this window puts in a box is trimmed, so the box's own look-up compares as trimmed entries.
    const auto caseless = [](const QString& a, const QString& b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    };
    std::set<QString, decltype(caseless)> across(caseless);
    QStringList adding;
    for (int row : source.selectedRows()) {
        const QString entry = Trim(source.list(row));
        if (!entry.isEmpty()) {
            if (destination.indexOf(entry, Qt::CaseInsensitive) >= 0 ||
                !across.insert(entry).second) {
                continue;
            }
        }
        adding.append(entry);
    }
    // The other side counts as changed for every entry of this side, selected or not.
    if (source.listCount() > 0) {
        changed_[std::size_t(to)] = true;
    }
    destination.addEach(adding);
    if (index == 0 || index == 1) {
        // Every selected entry leaves this side, those the other side held already too.
        const QList<int> moved = source.selectedRows();
        source.removeEach(moved);
        if (!moved.isEmpty()) {
            changed_[std::size_t(from)] = true;
        }
    }
    if (!adding.isEmpty()) {
        source.update();
        destination.update();
    }
}

void SubList2::Command2_Click(int index)
{
    if (index == 3) {
        unload();
        return;
    }
    if (checking_ || !saveChangedSides()) {
        return;
    }
    // Greyed, so that a click on it during the check does nothing, then or later; Close stays
    // enabled and stops the check.
    const QPointer<CommandButton> check = Command2[0];
    check->setEnabled(false);
    closeAfterCheck_ = false;
    {
        checking_ = true;
        const auto checked = qScopeGuard([this, check] {
            checking_ = false;
            if (check) {
                check->setEnabled(true);
            }
        });
        CheckSubLists();
    }
    if (closeAfterCheck_) {
        unload();
    }
}

void SubList2::List1_Click(int side)
{
    if (deselecting_) {
        return;
    }
    ListBox& other = *List1[otherSide(side)];
    if (other.listCount() <= 1) {
        return;
    }
    // Only one side at a time carries a selection for the buttons.
    deselecting_ = true;
    for (int row : other.selectedRows()) {
        other.setSelected(row, false);
    }
    deselecting_ = false;
}

void SubList2::List1_MouseDown(int side, int button)
{
    Q_UNUSED(side);
    if (button == 2) {
        popupMenu(slmnuEO);
    }
}

void SubList2::slmnuDel_Click()
{
    ListBox& box = *List1[currentSide_];
    const int entry = box.listIndex();
    if (entry < 0) {
        return;
    }
    if (msgBox(QStringLiteral("Delete ") + Trim(box.list(entry)), MsgButtons::YesNo, listName_) ==
        MsgAnswer::Yes) {
        box.removeItem(entry);
        changed_[std::size_t(currentSide_)] = true;
    }
}

void SubList2::SlmnuDAI_Click()
{
    if (msgBox(QStringLiteral("Delete all items from ") + Combo1[currentSide_]->text() +
                   QStringLiteral("  ?"),
               MsgButtons::YesNo, listName_) == MsgAnswer::Yes) {
        List1[currentSide_]->clear();
        changed_[std::size_t(currentSide_)] = true;
    }
}

} // namespace data
