// The name file and data file check "Name File - Data Files Check" (NameData), a child window
// of the frame. "Check Entries" reconciles the name file of the current data folder with the
// price files beside it, in two phases:
//
// 1. each name entry without a price file: the user is asked whether to remove it; the
//    entries to remove are marked at once and dropped in one rewrite of the name file, which
//    also sorts it by category, record type and code, and then re-links the chart lists;
// 2. each price file without a name entry: the user is asked whether to add an entry, which is
//    appended with default values at once.
//
// The questions offer "Yes", "Yes to All" (for the rest of the phase), "No" and "Cancel".
// Cancel abandons the check: entries marked in this run are live again, entries already added
// stay. Price files whose names cannot be codes are never offered; they are named at the end.
// The check only tests whether price files exist; it never opens one. The window closes at the
// end of every run.
#pragma once

#include "platform/ui/controls.h"
#include "platform/ui/forms.h"

#include <QPointer>

class QFrame;

namespace data {

class NameData : public platform::Form
{
public:
    NameData();
    static NameData& instance();

    QPointer<platform::CommandButton> Command4; // "Check Entries"
    QPointer<platform::CommandButton> Command1; // "Close"
    QPointer<platform::Label> Label2; // phase 1 heading, enabled while an entry is asked about
    QPointer<platform::Label> Label1; // phase 2 heading, likewise for a price file
    QPointer<platform::Label> Label3; // the code asked about, then "Checking"
    QPointer<QFrame> Line1;
    QPointer<QFrame> Line2;
    QPointer<QFrame> Shape1;

protected:
    void build() override;
    void Form_Load() override;

private:
    void Command4_Click();
    void Command1_Click();
    void CheckNamesAgainstDataFiles();
};

} // namespace data
