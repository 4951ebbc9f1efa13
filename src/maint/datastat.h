// The window "Checking Data Files": the data check's progress and its message list, and
// afterwards the printing of the messages, the editing of the list and the removal of the
// securities it names (their price files set aside as ".Old" files, their name file entries
// dropped). The frame's menus stay disabled while it is open; Close and Remove enable them.
#pragma once

#include "platform/ui/controls.h"
#include "platform/ui/forms.h"

#include <QPointer>

namespace maint {

class DataStat : public platform::Form
{
public:
    DataStat();
    static DataStat& instance();

    QPointer<platform::Label> Label1;             // the file being checked, the code removed
    QPointer<platform::ProgressBar> ProgressBar1;
    QPointer<platform::ListBox> List1;            // the messages
    QPointer<platform::CommandButton> Command1;   // "Close"
    QPointer<platform::CommandButton> Command2;   // "Print Messages List"
    QPointer<platform::CommandButton> Command3;   // "Edit List"
    QPointer<platform::CommandButton> Command4;   // "Remove"

    // A click on a line takes it off the list (after Edit List); printing holds that off while
    // it moves the list's selection line by line.
    bool EditMode = false;
    bool PrintingList = false;

    // The check itself, with the options of the data check dialog: checks the securities of
    // the current data folder, shows the window and fills its list.
    void CheckDataFiles();
    // Adds a line at the end of the list and keeps the latest lines in view.
    void addMessageLine(const QString& line);
    // Scrolls the list so that its latest lines are in view.
    void showLatestLines();

protected:
    void build() override;
    void Form_Load() override;

private:
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void List1_Click();
    void PrintMessages();
};

// The data check as the Tools menu starts it: the menus are disabled, the options asked for,
// and the check run (which leaves the menus to its window), or, when the options were
// cancelled, the menus enabled again.
void StartDataCheck();

} // namespace maint
