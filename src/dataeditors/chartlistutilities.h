// The chart list utilities "Chart List Utilities" (SubList2), a child window of the frame: two
// chart lists side by side, codes copied or moved from one to the other, entries deleted, and
// every list re-linked to the name file on request ("Check all lists").
//
// The left side (0) also offers the list of scan results, so codes a scan found can be taken
// into a user list; while it shows that list, nothing can be put into it here. A side's list is
// written when the user agrees to save: before choosing another list for it, before the
// re-linking and on closing. The frame's menus are disabled while the window is open.
//
// A code moved from one list to the other is written into the list that took it before the list
// it left is written without it, so that whichever save fails, and wherever the program stops, it
// is in one of the two files (for a moment in both). Codes moved both ways are written first into
// both lists, each still holding what it gave, then each list as it is shown; the question of a
// picker writes into the other list the codes it took (the rest of its changes wait for its own
// save) before the list asked about. A failed save stops there, and a later one does the rest. A
// list whose file could not be read shows empty and is never saved over it, nor is the list that
// gave it codes. Each refusal is told, and the lists stay on show with their changes. A list the
// user chooses not to save lets its changes go, the codes it took among them: they are then in
// the file of the list they left only until that list is saved.
//
// "Check all lists" lets the user's doing through between two lists. Its own button is greyed
// meanwhile; Close stops the check after the list in hand, as the progress window's Cancel does,
// and closes the window once it has stopped, so the window and the frame's menus stay as they
// are while a list is being rewritten (the close box, as every close asked for during a job,
// waits for the check's end).
#pragma once

#include "platform/ui/controls.h"
#include "platform/ui/forms.h"

#include <QPointer>

#include <array>

class QAction;

namespace data {

class SubList2 : public platform::Form
{
public:
    SubList2();
    static SubList2& instance();

    platform::ControlArray<platform::ComboBox> Combo1{QStringLiteral("Combo1")}; // pickers
    platform::ControlArray<platform::ListBox> List1{QStringLiteral("List1")};    // the lists
    // 0 move right, 1 move left, 2 copy right, 3 copy left.
    platform::ControlArray<platform::CommandButton> Command1{QStringLiteral("Command1")};
    // 0 "Check all lists", 3 "Close".
    platform::ControlArray<platform::CommandButton> Command2{QStringLiteral("Command2")};
    platform::ControlArray<platform::Label> Label1{QStringLiteral("Label1")}; // 0 "Move", 1 "Copy"
    QPointer<QAction> slmnuEO; // popup "Edit Options"
    QPointer<QAction> slmnuDel;
    QPointer<QAction> SlmnuDAI;

    // The names of the lists into both pickers; the list of scan results on the left only.
    void FillCombos();
    // Loads ListFile into the list box of the current side. A list whose file cannot be read
    // (the user is told why) shows empty.
    void ShowList();
    // Writes the list box of `side` to `fileName` (relative to the data folder); nothing for a
    // blank name. Codes moved from it that the other side's changed list took are written into
    // that list's file first, with the rest of its changes left for its own save. False, with
    // the user told why and the side left as it was, when a file could not be written, when the
    // side's list could not be read, or when codes moved from it sit unsaved in the other side's
    // list that could not be read.
    bool SaveSL(const QString& fileName, int side);

    // A side's list has changed since it was chosen or saved.
    bool changed(int side) const { return changed_[std::size_t(side)]; }
    // The side whose picker was used last, on which the popup menu acts.
    int currentSide() const { return currentSide_; }

protected:
    void build() override;
    void Form_Load() override;
    void Form_Resize() override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;
    void Form_Unload(int& cancel) override;

private:
    void Combo1_Click(int side);
    void Combo1_DropDown(int side);
    void Command1_Click(int index);
    void Command2_Click(int index);
    void List1_Click(int side);
    void List1_MouseDown(int side, int button);
    void slmnuDel_Click();
    void SlmnuDAI_Click();
    // Asks about each changed side, then saves those the user agreed to: first into each side
    // the codes it took from the other, then each side as it is shown; false when a save failed
    // (the rest is not saved).
    bool saveChangedSides();
    // The codes the file of `side` holds and its list box does not.
    QStringList removed(int side) const;
    // The list box of `taker` holds codes that its file does not, and that the file of `giver`
    // holds and its list box does not.
    bool took(int taker, int giver) const;
    // The list box of `side` with the codes its file holds beside them: its file with what it
    // took, in the box's order.
    QStringList withWhatItTook(int side) const;
    // Writes `codes` to `fileName` for `side` as saveListCodes does; the side's record of its
    // file follows what was written.
    bool writeSide(int side, const QString& fileName, const QStringList& codes);

    std::array<QString, 2> files_;  // the file of each side's list
    std::array<QString, 2> unread_; // why each side's file could not be read; empty when it was
    std::array<bool, 2> changed_{}; // each side's changed flag
    // The codes each side's file holds, as last read or written.
    std::array<QStringList, 2> inFile_;
    // The side's save failed as its picker opened: the choice that follows is turned back.
    std::array<bool, 2> turnBack_{};
    std::array<int, 2> shownPosition_{-1, -1}; // the picker position of each side's list
    bool restoringPicker_ = false;
    int currentSide_ = 0;
    QString listName_;             // the display name of the list chosen last
    bool deselecting_ = false;     // clearing the other side's selection
    bool checking_ = false;        // "Check all lists" is re-linking the lists
    bool closeAfterCheck_ = false; // a close was asked for during the check
};

} // namespace data
