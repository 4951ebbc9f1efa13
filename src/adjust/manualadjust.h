// The manual adjustment window "Adjustments for Issues", where an adjustment by hand starts: the
// user picks the security (typing its code or stepping through the name file; only securities
// with open, high, low, close and volume data can be picked) and the kind of adjustment, which
// opens its dialog or the removal window. The security picked is the current one (CurCode and
// CurDataFile) for all of them. The frame's menus stay disabled while it is open.
#pragma once

#include "data/records.h"
#include "platform/ui/controls.h"
#include "platform/ui/forms.h"
#include "platform/ui/controls.h"

#include <QPointer>

#include <optional>
#include <vector>

namespace adjust {

class Adjust : public platform::Form
{
public:
    Adjust();
    static Adjust& instance();

    QPointer<platform::Label> Label4;   // "Stock to be Adjusted"
    QPointer<platform::TextBox> Text7;  // the code; Enter looks it up
    QPointer<platform::TextBox> Text8;  // the name
    QPointer<platform::UpDown> UpDown1; // steps through the name file
    QPointer<platform::Label> Label1;   // "Adjustment Type"
    QPointer<platform::OptionButton> Option1; // "Bonus Issue"
    QPointer<platform::OptionButton> Option2; // "Cash Issue"
    QPointer<platform::OptionButton> Option3; // "Share Split"
    QPointer<platform::OptionButton> Option4; // "Call on Contributing Shares"
    QPointer<platform::OptionButton> Option5; // "Dividends"
    QPointer<platform::OptionButton> Option6; // "Remove Adjustment"
    QPointer<platform::CommandButton> Command2; // "Close"

    // The name record of the security on show, 0 while none (a code not found leaves it past
    // the last record, so the next step down shows the first security).
    qint32 Position = 0;

    // What Enter in the code box does: looks the typed code up and makes it the current
    // security, or refuses it.
    void commitCode();

protected:
    void build() override;
    void Form_Load() override;
    void Form_Unload(int& cancel) override;

private:
    void Text7_KeyPress(int& keyAscii);
    void Text7_Click();
    void UpDown1_UpClick();
    void UpDown1_DownClick();
    void Option_Click(int option);
    void Command2_Click();

    // The name file of the data folder; no value (after a message) when it cannot be read.
    std::optional<std::vector<data::NameRecord>> readNames() const;
    // Shows name record `n` (from 1) and makes it the current security.
    void showSecurity(const std::vector<data::NameRecord>& names, qint32 n);
    // Shows the first security of record type 4 or 5; the boxes empty when there is none.
    void showFirstSecurity(const std::vector<data::NameRecord>& names);
    void step(int direction);
};

// Whether a name record's security can be adjusted (record types 4 and 5).
bool adjustableType(const data::NameRecord& name);

// Puts `window` beside `anchor` (to its right, else to its left when the screen ends), so the
// windows of one adjustment do not hide each other.
void placeBeside(platform::Form& window, const platform::Form& anchor);

} // namespace adjust
