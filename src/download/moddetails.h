// The download settings window "Data Download Service Details", a child window of the frame:
// the data service, the download folder, the naming form of the daily files and the volume
// divisor of other internet data; "Edit Update List" opens the update list window. What the
// window shows changes nothing until SAVE succeeds: closing it any other way leaves the
// settings as they were.
#pragma once

#include "platform/ui/controls.h"
#include "platform/ui/forms.h"

#include <QPointer>

namespace download {

class ModDetails : public platform::Form
{
public:
    ModDetails();
    static ModDetails& instance();

    QPointer<platform::Label> Label1; // "Data Service"
    QPointer<platform::ComboBox> Combo1;
    QPointer<platform::Label> Label3; // "Downloaded Data"
    QPointer<platform::TextBox> Text1; // the download folder
    QPointer<platform::Label> Label4; // "Charting Data"
    QPointer<platform::Label> Label5; // the current data folder
    QPointer<platform::Label> Label6; // "Filename Format"
    QPointer<platform::ComboBox> Combo2;
    QPointer<platform::Label> Label7; // "Divide volumes by"
    QPointer<platform::TextBox> Text2; // the volume divisor
    QPointer<platform::CommandButton> Command1; // "Edit Update List"
    QPointer<platform::CommandButton> Command3; // "SAVE"

    // The values on show, which SAVE stores.
    QString ChosenDLPath;
    QString ChosenFormat;
    qint32 ChosenDivisor = 1;

protected:
    void build() override;
    void Form_Load() override;
    void Form_Unload(int& cancel) override;

private:
    void Combo1_Click();
    void Combo2_Click();
    void Text2_LostFocus();
    void Command1_Click();
    void Command3_Click();
    void showInternetControls(bool shown);
};

} // namespace download
