// The list dialog "Viewing Options" of the chart selection window: the user picks the list to
// chart from, the whole name file, one of the ten chart lists or the list of scan results.
//
// The dialog shows the lists under the names the user gave them, marks each list whose file
// holds nothing as " (Empty)", and opens on the whole name file when it loads. OK hands the
// choice over in the current chart selection (CurList, CurListName, ListChanged), closes the
// selection window's files and sets ListPos to 0; the selection window takes the new list up
// when it becomes active again. After a chart list the dialog stays loaded and hidden, so it
// keeps its items and its choice until the selection window closes it.
#pragma once

#include "platform/ui/controls.h"
#include "platform/ui/forms.h"

#include <QPointer>

namespace chartsel {

class ChtOptions : public platform::Form
{
public:
    ChtOptions() : Form(QStringLiteral("ChtOptions"), Kind::TopLevel) {}
    static ChtOptions& instance() { return platform::formInstance<ChtOptions>(); }

    QPointer<platform::ListBox> List1;          // one item a list; item data the list number
    QPointer<platform::CommandButton> Command1; // "OK"
    QPointer<platform::Label> Label2;           // "Current Selection"
    QPointer<platform::Label> Label1;           // the item chosen

protected:
    void build() override;
    void Form_Load() override;

private:
    void List1_Click();
    void List1_DblClick();
    void Command1_Click();
};

} // namespace chartsel
