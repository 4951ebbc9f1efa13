// The chart list editor "Chart Lists" (SubList), a child window of the frame: one of the ten
// user lists beside every code of the name file. Codes are added from the name file's codes
// (selection and "< Add", a double click, or typed with Enter), removed through the popup menu
// "Edit Options", and the list is written back, each code linked to its name record, when the
// user agrees to save (on choosing another list and on closing).
//
// The frame's menus are disabled while the window is open. The list picker sets CallerCode to
// -1, which makes the code selection window's double click add its code here; closing the
// window sets it back to 0.
#pragma once

#include "platform/ui/controls.h"
#include "platform/ui/forms.h"

#include <QPointer>

class QAction;

namespace data {

class SubList : public platform::Form
{
public:
    SubList();
    static SubList& instance();

    QPointer<platform::ComboBox> Combo1;        // the list picker, lists A to K
    QPointer<platform::ListBox> List1;          // the current list's codes
    QPointer<platform::ListBox> List2;          // every code of the name file
    QPointer<platform::TextBox> Text2;          // a code typed with Enter
    QPointer<platform::TextBox> Text1;          // the column count of List2
    QPointer<platform::CommandButton> Command4; // "< Add"
    QPointer<platform::CommandButton> Command1; // "Del": the popup menu
    QPointer<platform::Label> Label1;           // "Chart List"
    QPointer<platform::Label> Label2;           // "Code"
    QPointer<platform::Label> Label3;           // "Columns"
    QPointer<platform::Label> Label4;           // the instruction
    QPointer<QAction> slmnuEO;                  // popup "Edit Options"
    QPointer<QAction> slmnuDel;
    QPointer<QAction> SlmnuDAI;

    // The names of the ten lists into the picker.
    void ComboList();
    // Loads the current list (ListFile) into List1 and clears the changed flag. A list whose
    // file cannot be read (the user is told why) shows empty and is never saved over it.
    void ShowList();
    // Every code of the name file into List2.
    void StockList();
    // Writes List1 to the current list's file. False, with the user told why and the list
    // and the changed flag left as they were, when the file could not be written or could not
    // be read when the list was chosen.
    bool SaveSubList();

    // Adds `code`, trimmed and upper-cased, as "< Add" does (nothing when the list holds it
    // already; either way the entry is made current), loading the window without showing it
    // when needed, and marks the list as changed. The code selection window's Select uses it.
    void addCode(const QString& code);

    // The list has changed since it was loaded or saved.
    bool changed() const { return changed_; }
    // The display name of the list on show (the title of the window's questions).
    const QString& listName() const { return listName_; }

protected:
    void build() override;
    void Form_Load() override;
    void Form_Resize() override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;
    void Form_Unload(int& cancel) override;

private:
    void Combo1_Click();
    void Command4_Click();
    void Command1_Click();
    void List1_MouseDown(int button);
    void Text2_KeyPress(int& keyAscii);
    void Text1_Change();
    void slmnuDel_Click();
    void SlmnuDAI_Click();
    // Adds the code of "< Add" and makes its entry current.
    void addListCode(const QString& code);

    bool changed_ = false;
    QString listName_;      // the display name of the list on show
    QString unreadBecause_; // why the list's file could not be read; empty when it was
    int shownPosition_ = -1;
    bool restoringPicker_ = false;
};

} // namespace data
