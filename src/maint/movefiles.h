// The window "Move MERU Data Files": a source folder and a destination folder side by side.
// ">>>" brings the price file picked on the source side into the destination: copied when the
// destination has no file of that name, else combined by date with the one there (which is kept
// as an ".Old" file); the destination's name file gains an entry for the security. The source
// side is never changed. The frame's menus stay disabled while it is open.
#pragma once

#include "platform/ui/controls.h"
#include "platform/ui/filelists.h"
#include "platform/ui/forms.h"

#include <QPointer>
#include <QString>

namespace maint {

class MoveFiles : public platform::Form
{
public:
    MoveFiles();
    static MoveFiles& instance();

    // 0 "SOURCE", 1 "DESTINATION", 2 the instructions.
    platform::ControlArray<platform::Label> Label1{QStringLiteral("Label1")};
    QPointer<platform::DriveList> Drive1;
    QPointer<platform::DirList> Dir1;
    QPointer<platform::FileList> File1;
    QPointer<platform::DriveList> Drive2;
    QPointer<platform::DirList> Dir2;
    QPointer<platform::FileList> File2;
    QPointer<platform::CommandButton> Command1; // ">>>"
    QPointer<platform::Label> Label2;           // "Merging Files", "COMPLETED" or blank

    QString SourceFolder; // the source side's folder, without a trailing "/"
    QString DestFolder;   // the destination side's
    QString SelectedFile; // the file last clicked on the source side
    bool FoundInDest = false; // the destination listed a file of that name at the click

protected:
    void build() override;
    void Form_Load() override;
    void Form_Unload(int& cancel) override;

private:
    void Drive1_Change();
    void Drive2_Change();
    void Dir1_Change();
    void Dir2_Change();
    void File1_Click();
    void Command1_Click();
    void refreshLists();
};

} // namespace maint
