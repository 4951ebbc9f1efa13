// The "Save File" window in which the user picks the folder and types the name under which the
// chart on show is saved. It answers in data::current().CurCode with the chosen folder + "/" +
// the trimmed name ("Save File"), "CANCEL" ("Close" or the close box) or "NOGOOD" (the answer
// could not be built, or the name could leave the folder). The Save Chart as command checks
// the extension.
#pragma once

#include "platform/ui/controls.h"
#include "platform/ui/filelists.h"
#include "platform/ui/forms.h"

#include <QPointer>

namespace chartwin {

class SaveMeru : public platform::Form
{
public:
    SaveMeru() : Form(QStringLiteral("SaveMeru"), Kind::TopLevel) {}
    static SaveMeru& instance() { return platform::formInstance<SaveMeru>(); }

    QPointer<platform::Label> Label1; // "Folder"
    QPointer<platform::DirList> Dir1;
    QPointer<platform::Label> Label2; // "File Name"
    QPointer<platform::TextBox> Text1;
    QPointer<platform::CommandButton> Command1; // "Save File"
    QPointer<platform::CommandButton> Command2; // "Close"

    // The chosen folder with its trailing "/"; empty until a folder is set.
    const QString& folder() const { return folder_; }

protected:
    void build() override;
    void Form_Load() override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;

private:
    void Dir1_Change();
    void Command1_Click();
    void Command2_Click();

    QString folder_;
    bool answered_ = false;
};

} // namespace chartwin
