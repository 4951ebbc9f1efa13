// The update window "Update with Downloaded Data ", a child window of the frame: the dates
// whose daily files wait in the download folder, from which the user updates one date or all
// of them, or removes an unwanted one. "Close" hides it, gives the frame its menus back, runs
// the price-target check and, when the update added maintenance items, offers the adjustment
// list.
//
// While a date runs, the window's buttons and its date list are disabled: the run works on
// what was chosen when it started.
#pragma once

#include "platform/ui/controls.h"
#include "platform/ui/forms.h"

#include <QPointer>

namespace download {

class DLList : public platform::Form
{
public:
    DLList();
    static DLList& instance();

    QPointer<platform::Label> Label6; // "Downloaded Files"
    QPointer<platform::Label> Label4; // the download folder
    QPointer<platform::Label> Label7; // "MERU Data Files"
    QPointer<platform::Label> Label5; // the data folder being written
    QPointer<platform::Label> Label2; // the run status
    QPointer<platform::ProgressBar> ProgressBar1;
    QPointer<platform::ListBox> List1; // the waiting dates, earliest first
    QPointer<platform::Label> Label1;  // "Update"
    QPointer<platform::Label> Label3;  // the selected date
    QPointer<platform::CommandButton> Command3; // "Update All"
    QPointer<platform::CommandButton> Command4; // "Remove Date"
    QPointer<platform::CommandButton> Command1; // "Update 1 Day"
    QPointer<platform::CommandButton> Command2; // "Close"
    platform::ControlArray<platform::Label> Label8{QStringLiteral("Label8")}; // progress lines

    // Shows the window; a window still loaded (hidden by "Close") lists the download folder
    // afresh first, so a date already brought in is never offered again.
    void Open();

    // Fills List1 with the dates waiting in the download folder (renaming the files of other
    // internet data into the one form first) and selects the earliest.
    void LoadDownloadedFileList();

protected:
    void build() override;
    void Form_Load() override;
    void Form_Unload(int& cancel) override;

private:
    void List1_Click();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();

    // Starts the run of the selected date; false when it failed with a file error.
    bool runSelectedDate(bool moreDatesFollow);
    void setButtonsEnabled(bool enabled);
};

} // namespace download
