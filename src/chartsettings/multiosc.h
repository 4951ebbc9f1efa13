// The multi-oscillator set editor: the two sets of five oscillators the multi-oscillator
// window shows. Click a box of a set, then double-click an oscillator in the list; the sets are
// stored when the dialog closes, when a box was clicked or typed into.
#pragma once

#include "platform/ui/controls.h"
#include "platform/ui/forms.h"

#include <QPointer>

namespace chartsettings {

class MultiOsc : public platform::Form
{
public:
    MultiOsc() : Form(QStringLiteral("MultiOsc"), Kind::TopLevel) {}
    static MultiOsc& instance() { return platform::formInstance<MultiOsc>(); }

    QPointer<platform::ListBox> List1;                       // the oscillators
    platform::ControlArray<platform::TextBox> Text1{"Text1"}; // set 1, boxes 0 to 4
    platform::ControlArray<platform::TextBox> Text2{"Text2"}; // set 2
    platform::ControlArray<platform::Label> Label1{"Label1"};
    QPointer<platform::Label> Label2;

    int SelectedSet = 0; // 0 none, 1 or 2
    int SelectedBox = 0;
    bool SetsChanged = false;

    void SaveMOSets();
    void Text1_Click(int index);
    void Text2_Click(int index);
    void List1_DblClick();

protected:
    void build() override;
    void Form_Load() override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;

private:
    bool loading_ = false;
};

} // namespace chartsettings
