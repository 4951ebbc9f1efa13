// The window in which the user renames the ten user chart lists ("Rename Chart Lists"), a
// child window of the frame. Save stores the names and closes; closing with a changed name
// in any other way (Cancel, the close box, the frame closing) asks whether to save first.
#pragma once

#include "platform/ui/controls.h"
#include "platform/ui/forms.h"

namespace data {

class CLNames : public platform::Form
{
public:
    CLNames();
    static CLNames& instance();

    platform::ControlArray<platform::Label> Label1{QStringLiteral("Label1")}; // "List A" ...
    platform::ControlArray<platform::TextBox> Text1{QStringLiteral("Text1")}; // the names
    platform::ControlArray<platform::CommandButton> Command1{QStringLiteral("Command1")};

    // Puts the ten stored names (or their defaults) into Text1(0) to Text1(9).
    void GetSubLists();
    // Stores the ten boxes' texts, trimmed, an empty one as its list's default name, and
    // clears the changed flag.
    void SaveSLNames();

    // A name box has changed since the names were loaded or saved.
    bool changed() const { return changed_; }

protected:
    void build() override;
    void Form_Load() override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;

private:
    void Command1_Click(int index);
    void Text1_Change(int index);

    bool changed_ = false;
};

} // namespace data
