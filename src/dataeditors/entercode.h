// The code selection window "Code Selection": the user picks a security of the name file by
// its code, sees its name and price file, and opens the data file window on it, or (while a
// chart list editor has set CallerCode) adds the code to that editor's list.
#pragma once

#include "platform/ui/controls.h"
#include "platform/ui/forms.h"

#include <QPointer>

#include <functional>

namespace data {

// Adds a code to the list of the chart list editor as its "< Add" does (the editor is loaded
// unseen when it is not open, the same duplicate test, the entry made current, the list marked
// changed). Installed by the program at start; while unset, Select adds nothing.
std::function<void(const QString& code)>& chartListAddHook();

class EnterCode : public platform::Form
{
public:
    EnterCode();
    static EnterCode& instance();

    QPointer<platform::Label> Label5;           // "Code"
    QPointer<platform::TextBox> GetCode;        // the code typed
    QPointer<platform::ListBox> List1;          // every code of the name file, in file order
    QPointer<platform::Label> Label;            // "Name"
    QPointer<platform::Label> Label4;           // the chosen security's name, 35 characters
    QPointer<platform::Label> Label2;           // "FileName"
    QPointer<platform::Label> Label3;           // the chosen code + ".WDT"
    QPointer<platform::CommandButton> Command1; // "Show Data"
    QPointer<platform::CommandButton> Command2; // "Close"
    QPointer<platform::CommandButton> Command3; // "Select"

    // The list entry last clicked; kept while the program runs and chosen again at each opening.
    int LastListIndex = 0;

protected:
    void build() override;
    void Form_Load() override;
    void Form_KeyPress(int& keyAscii) override;
    void Form_Unload(int& cancel) override;

private:
    void GetCode_Click();
    void GetCode_KeyPress(int& keyAscii);
    void List1_Click();
    void List1_DblClick();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    // Chooses list entry `index`, running the list's click even when it is chosen already.
    void chooseEntry(int index);
};

} // namespace data
