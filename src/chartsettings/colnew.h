// The colour table editor: pick one of sixteen standard colours, then click the chart items
// that are to take it. Changes reach the program-wide colour table at once; the buttons save
// the table, replace it with a built-in scheme, or leave without saving, and each draws the
// chart on show again.
#pragma once

#include "platform/ui/controls.h"
#include "platform/ui/forms.h"

#include <QPointer>

#include <array>

namespace chartsettings {

// One item of the editor: its caption and the colour table entry it edits (-1: none).
struct ColourItem
{
    const char* caption;
    int entry;
};
extern const std::array<ColourItem, 35> ColourItems;

class ColNew : public platform::Form
{
public:
    ColNew() : Form(QStringLiteral("ColNew"), Kind::TopLevel) {}
    static ColNew& instance() { return platform::formInstance<ColNew>(); }

    platform::ControlArray<platform::Label> Label1{"Label1"}; // the palette, 0 to 15
    platform::ControlArray<platform::Label> Label2{"Label2"}; // the items, 0 to 34
    QPointer<platform::Label> Label3;                         // the instruction
    QPointer<platform::CommandButton> Command1;               // "Save Colours"
    platform::ControlArray<platform::CommandButton> Command2{"Command2"}; // the schemes
    QPointer<platform::CommandButton> Command3;               // "Exit without Saving"

    qint32 PickedColour = 0;
    bool ColourPicked = false;

    void Label1_Click(int index);
    void Label2_Click(int index);
    void Command1_Click();
    void Command2_Click(int index);
    void Command3_Click();

protected:
    void build() override;
    void Form_Load() override;

private:
    void CheckBackgroundClash();
    void leave();
};

} // namespace chartsettings
