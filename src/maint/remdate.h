// The window "Remove Specific Date": takes the records of one date out of the price file of
// every security of a data folder's name file, every record of that date or only the latest in
// each file. The folder typed becomes the program's current data folder. The frame's menus stay
// disabled while it is open.
#pragma once

#include "platform/ui/controls.h"
#include "platform/ui/forms.h"

#include <QPointer>

namespace maint {

class RemDate : public platform::Form
{
public:
    RemDate();
    static RemDate& instance();

    // 0 "Charting Data File Path  eg.  c:\revizid\data\  ", 1 what the window does.
    platform::ControlArray<platform::Label> Label2{QStringLiteral("Label2")};
    QPointer<platform::TextBox> Text1; // the data folder
    QPointer<platform::Label> Label3;  // "Date to remove (d/m/yy)  eg. 1/12/97"
    QPointer<platform::TextBox> Text2; // the date
    // 0 "Remove only the LATEST instance of that date", 1 "Remove ALL instances of that date".
    platform::ControlArray<platform::OptionButton> Option1{QStringLiteral("Option1")};
    QPointer<platform::CommandButton> Command1; // "Remove Date"
    QPointer<platform::CommandButton> Command2; // "Close"
    QPointer<platform::Label> Label1;           // what is being done

protected:
    void build() override;
    void Form_Load() override;
    void Form_Unload(int& cancel) override;

private:
    void Command1_Click();
    void Command2_Click();
};

} // namespace maint
