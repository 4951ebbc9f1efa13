// The path details window "Path Details" (CPath), a child window of the frame: the program
// folder, the chart data folder and its backup folder (edited by typing or with the folder
// picker), and the two portfolio folders (shown only). SAVE stores all five in the settings
// and shows the data folder in the frame's caption; a button, shown for the download services
// 2 and 3 only, opens the data folders window in its folder-settings mode.
//
// When the program folder was missing at start-up the window opens with a question instead:
// enter the folders, take the default folders, or end the program; after saving, the whole
// start-up settings load runs again with the new folders.
#pragma once

#include "platform/ui/controls.h"
#include "platform/ui/forms.h"
#include "platform/ui/picturebox.h"

#include <QPointer>

#include <functional>

namespace frame {

// Runs the start-up settings load again; installed by the frame window, which sits above the
// settings loader.
std::function<void()>& reloadSettingsHook();

class CPath : public platform::Form
{
public:
    CPath();
    static CPath& instance();

    QPointer<platform::TextBox> Text1; // the program folder
    QPointer<platform::TextBox> Text2; // the chart data folder
    QPointer<platform::TextBox> Text4; // the chart data backup folder
    // 0 the portfolio data folder, 1 its backup folder.
    platform::ControlArray<platform::Label> Label10{QStringLiteral("Label10")};
    // 0 beside Text2, 1 beside Text4: the folder picker for that box.
    platform::ControlArray<platform::PictureBox> Picture1{QStringLiteral("Picture1")};
    QPointer<platform::CommandButton> Command1; // "SAVE"
    QPointer<platform::CommandButton> Command2; // "Close"
    QPointer<platform::CommandButton> Command3; // "Chart Data Folders List"

    // A folder box has changed since the window was filled.
    bool PathEdited = false;

protected:
    void build() override;
    void Form_Load() override;
    void Form_Unload(int& cancel) override;

private:
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Picture1_Click(int row);
    void folderBoxLostFocus(platform::TextBox& box);
    // The folders from the variables into the boxes and labels.
    void fillBoxes();
    // SAVE; false when it refused the folders and the window stays open.
    bool savePaths();
};

} // namespace frame
