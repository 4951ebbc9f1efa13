// The display dialog "Spreadsheet Display" of the list windows: the scale of their grids, one of
// eight fixed percentages.
//
// It opens on the option equal to frame::pageLayout().Zoom (the normal size for any zoom it does
// not offer). "SAVE" makes the chosen percentage the Zoom and stores it in the settings file;
// "Close" changes nothing. It touches no grid: the window that showed it applies Zoom to its own
// grid once it has closed, whichever button closed it.
#pragma once

#include "platform/ui/controls.h"
#include "platform/ui/forms.h"

#include <QPointer>

namespace print {

class F1Size : public platform::Form
{
public:
    F1Size() : Form(QStringLiteral("F1Size"), Kind::TopLevel) {}
    static F1Size& instance() { return platform::formInstance<F1Size>(); }

    // One option per zoom of print::ZoomChoices, in that order.
    platform::ControlArray<platform::OptionButton> Option1{QStringLiteral("Option1")};
    QPointer<platform::CommandButton> Command1; // "SAVE"
    QPointer<platform::CommandButton> Command2; // "Close"

protected:
    void build() override;
    void Form_Load() override;

private:
    void Command1_Click();
    void Command2_Click();
};

} // namespace print
