// The name search "Search Result" of the chart selection window: finds the securities whose
// names contain the text typed into the selection window's name box, one at a time, and on OK
// puts the one shown into the selection window.
//
// The search reads the name file that the selection window holds open and opens none itself.
// It looks names up without case, anywhere in the name, from the first record on; "Find Next"
// goes on from the record after the last match and starts again at the first record after
// "No more matches". Until OK takes a match, the security on show in the selection window
// stays the current one: Close, or OK with no match shown, changes nothing.
#pragma once

#include "data/records.h"
#include "platform/ui/controls.h"
#include "platform/ui/forms.h"

#include <QPointer>

namespace chartsel {

class Search : public platform::Form
{
public:
    Search() : Form(QStringLiteral("Search"), Kind::TopLevel) {}
    static Search& instance() { return platform::formInstance<Search>(); }

    // 0 the code of the match, 1 the search text and then the match's name.
    platform::ControlArray<platform::TextBox> Text1{QStringLiteral("Text1")};
    // 0 "Code", 1 "Name".
    platform::ControlArray<platform::Label> Label1{QStringLiteral("Label1")};
    QPointer<platform::CommandButton> Command1; // "Find Next"
    QPointer<platform::CommandButton> Command3; // "OK"
    QPointer<platform::CommandButton> Command2; // "Close"

    // Shows the first record from StartRec on whose name contains the search text, or "No
    // more matches" when there is none up to the last record.
    void FindNext();

    // The search state while the window is loaded.
    QString SearchText;     // the name box's text, trimmed and in upper case
    qint32 StartRec = 0;    // where the next search begins
    qint32 RecCount = 0;    // records of the name file when the search began
    qint32 LastFound = 0;   // the last match; RecCount after a search that found none
    bool FirstShow = false; // the first search is still to run

protected:
    void build() override;
    void Form_Load() override;
    void Form_Activate() override;

private:
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();

    data::NameRecord found_; // the record of the last match
};

} // namespace chartsel
