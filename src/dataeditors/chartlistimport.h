// The import window "Import Codes from Text File" (SubList3), a child window of the frame:
// fills a chart list from a plain text file of codes, one a line. The user picks a folder
// (typed, or with the folder picker) and a file; the file's codes are shown, " --->" copies
// them all into the chosen list, and the list is written when the user closes the window and
// agrees to save. There is no save button.
#pragma once

#include "platform/ui/controls.h"
#include "platform/ui/filelists.h"
#include "platform/ui/forms.h"
#include "platform/ui/picturebox.h"

#include <QPointer>

namespace data {

class SubList3 : public platform::Form
{
public:
    SubList3();
    static SubList3& instance();

    platform::ControlArray<platform::ComboBox> Combo1{QStringLiteral("Combo1")}; // 0: the list
    // 0 the chosen chart list, 1 the codes of the chosen text file.
    platform::ControlArray<platform::ListBox> List1{QStringLiteral("List1")};
    QPointer<platform::TextBox> Text1;                                                 // the folder
    platform::ControlArray<platform::PictureBox> Picture1{QStringLiteral("Picture1")}; // picker
    QPointer<platform::ComboBox> Combo2;                                               // the filter
    QPointer<platform::FileList> File1;                                                // the files
    platform::ControlArray<platform::CommandButton> Command1{QStringLiteral("Command1")}; // 2
    // 0 "Delete", 1 "Delete All".
    platform::ControlArray<platform::CommandButton> Command2{QStringLiteral("Command2")};
    platform::ControlArray<platform::Label> Label1{QStringLiteral("Label1")};
    QPointer<platform::Label> Label2;

    // The names of the lists, then "Chart Scan Results", into the picker.
    void FillCombos();
    // Loads the chosen list into List1(0). A list whose file cannot be read (the user is told
    // why) shows empty and is never saved over it.
    void ShowList();
    // Writes List1(0) to the chosen list's file; nothing when no list is chosen. False, with
    // the user told why and the list left as it was, when the file could not be written or
    // could not be read when the list was chosen.
    bool SaveSubLst();

    // The chosen list has changed since the window opened or the list was saved.
    bool changed() const { return changed_; }
    // The chosen list's file, relative to the data folder; empty while none is chosen.
    const QString& listFile() const { return listFile_; }

protected:
    void build() override;
    void Form_Load() override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;
    void Form_Unload(int& cancel) override;

private:
    void Combo1_Click(int index);
    void Combo2_Click();
    void Text1_Change();
    void Picture1_Click(int index);
    void File1_Click();
    void Command1_Click(int index);
    void Command2_Click(int index);

    QString listFile_;
    QString unreadBecause_; // why the list's file could not be read; empty when it was
    bool changed_ = false;
};

} // namespace data
