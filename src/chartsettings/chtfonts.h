// The chart fonts dialog: the standard and the small text of charts, each a face and a size,
// kept in the chart display defaults and, on SAVE, in [Chart Fonts]. Opened from the chart
// window (which it then redraws) and from the frame's File menu.
#pragma once

#include "platform/ui/controls.h"
#include "platform/ui/forms.h"

#include <QPointer>

namespace chartsettings {

class ChtFonts : public platform::Form
{
public:
    ChtFonts() : Form(QStringLiteral("ChtFonts"), Kind::TopLevel) {}
    static ChtFonts& instance() { return platform::formInstance<ChtFonts>(); }

    QPointer<platform::Label> Label8;  // font 1, shown in its face and size
    QPointer<platform::Label> Label10; // font 2
    QPointer<platform::Label> Label12; // the instructions
    QPointer<platform::OptionButton> Option1; // "List all fonts available"
    QPointer<platform::OptionButton> Option2; // "List only fonts supported by your printer"
    QPointer<platform::CommandButton> Command1; // "Select Font 1"
    QPointer<platform::CommandButton> Command2; // "Select Font 2"
    QPointer<platform::CommandButton> Command3; // "SAVE"
    QPointer<platform::CommandButton> Command4; // "Close"

    bool ListAllFonts = false;

    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();

protected:
    void build() override;
    void Form_Load() override;

private:
    void selectFont(bool first);
    void finish();
};

} // namespace chartsettings
