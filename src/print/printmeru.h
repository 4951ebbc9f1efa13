// The print dialog "Print" that every printing window shows, modal, before it prints: print all
// rows or only the selected ones, and how many copies.
//
// It prints nothing itself; it answers in program-wide variables. Opening clears the cancel flag
// and shows the print range as frame::pageLayout().PrintRange holds it (the selected-rows option
// greyed while it is 0); picking an option sets PrintRange. "Close" sets the cancel flag; any
// other way out, the title bar's close box included, counts as "Print" and takes PrintCopies
// from the copies box (print::copiesFromEntry). A caller then prints nothing while
// frame::TaskCancel() is true, else print::printCopyCount(PrintCopies) times.
#pragma once

#include "platform/ui/controls.h"
#include "platform/ui/forms.h"

#include <QPointer>

namespace print {

class PrintMeru : public platform::Form
{
public:
    PrintMeru() : Form(QStringLiteral("PrintMeru"), Kind::TopLevel) {}
    static PrintMeru& instance() { return platform::formInstance<PrintMeru>(); }

    // 0 "Print All", 1 "Print Selected Only".
    platform::ControlArray<platform::OptionButton> Option1{QStringLiteral("Option1")};
    QPointer<platform::Label> Label1;           // "Copies"
    QPointer<platform::TextBox> Text1;          // the copies
    QPointer<platform::CommandButton> Command1; // "Print", the default button
    QPointer<platform::CommandButton> Command2; // "Close"

protected:
    void build() override;
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(int& cancel) override;

private:
    void Option1_Click(int index);
    void Text1_GotFocus();
    void Command1_Click();
    void Command2_Click();
};

} // namespace print
