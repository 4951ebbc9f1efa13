// The data folders window "Data Folders" (DataPaths): the folders of the eight data types, the
// one chosen as the current data folder, and the folder list files ChtPaths.lst and
// WMPaths.lst. A modal dialog in one of two modes, chosen by DataPathsNotify before it opens:
//
// - folder settings (true), from the path details window: every row can be edited, and
//   choosing a row also puts its folder into the path details window's data folder box;
// - current folder (false), from the windows that show data: rows whose folder holds no name
//   file are disabled and hidden, and choosing a row switches the current data folder at once
//   (stored in the settings, shown in the frame's caption). DataPathChanged tells the caller.
//
// SAVE stores the folders of the boxes (offering to create missing ones) and writes both list
// files; Close keeps nothing that was typed.
#pragma once

#include "platform/ui/controls.h"
#include "platform/ui/forms.h"
#include "platform/ui/picturebox.h"

#include <QPointer>

namespace frame {

class DataPaths : public platform::Form
{
public:
    DataPaths();
    static DataPaths& instance();

    platform::ControlArray<platform::TextBox> Text1{QStringLiteral("Text1")};          // rows 0-7
    platform::ControlArray<platform::OptionButton> Option1{QStringLiteral("Option1")}; // rows 0-7
    platform::ControlArray<platform::PictureBox> Picture1{QStringLiteral("Picture1")}; // icons
    platform::ControlArray<platform::Label> Label7{QStringLiteral("Label7")}; // type labels, heads
    platform::ControlArray<platform::Label> Label1{QStringLiteral("Label1")}; // row labels
    platform::ControlArray<platform::Label> Label2{QStringLiteral("Label2")};
    platform::ControlArray<platform::Label> Label3{QStringLiteral("Label3")};
    QPointer<platform::Label> Label4;
    QPointer<platform::Label> Label5;
    platform::ControlArray<platform::Label> Label8{QStringLiteral("Label8")}; // group labels
    QPointer<platform::Label> Label6;          // a line of help
    QPointer<platform::CommandButton> Command1; // "SAVE"
    QPointer<platform::CommandButton> Command2; // "Close"

protected:
    void build() override;
    void Form_Load() override;
    void Form_Unload(int& cancel) override;

private:
    void Option1_Click(int row);
    void Picture1_Click(int row);
    void Text1_KeyPress(int row, int& keyAscii);
    void Command1_Click();
    void Command2_Click();
    // Marks `row` without choosing it.
    void markRow(int row);
};

// Shows the data folders window in its current-folder mode and returns whether the user
// switched the current data folder there (the caller then reloads what it shows).
bool chooseCurrentDataFolder();

} // namespace frame
