// The removal window "Remove Adjustment": takes the most recent adjustment out of the current
// security's price history, and goes on to the one before it while the user answers Yes.
#pragma once

#include "platform/ui/controls.h"
#include "platform/ui/forms.h"
#include "platform/ui/textarea.h"

#include <QPointer>

namespace adjust {

class AdjustR : public platform::Form
{
public:
    AdjustR();
    static AdjustR& instance();

    QPointer<platform::TextArea> Text1; // what the removal does
    QPointer<platform::TextArea> Text2; // the rounding note
    QPointer<platform::CommandButton> Command1; // "Proceed"
    QPointer<platform::CommandButton> Command2; // "Close"

protected:
    void build() override;

private:
    void Command1_Click();
    void Command2_Click();
};

} // namespace adjust
