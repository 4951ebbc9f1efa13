// The window "Data Modification": multiplies or divides one item (open, high, low, close or
// volume) of the rows highlighted in the data file window's grid by 10 or 100, for data
// delivered in the wrong unit. It changes only the grid's cells; the data file window saves
// them to the price file.
#pragma once

#include "platform/ui/controls.h"
#include "platform/ui/forms.h"

#include <QPointer>

namespace maint {

class VolMod : public platform::Form
{
public:
    VolMod();
    static VolMod& instance();

    // 0 "Open", 1 "High", 2 "Low", 3 "Close", 4 "Volume": the item to adjust, at most one.
    platform::ControlArray<platform::CheckBox> Check1{QStringLiteral("Check1")};
    // 0 "x 10", 1 "x 100", 2 "/ 10", 3 "/ 100".
    platform::ControlArray<platform::OptionButton> Option1{QStringLiteral("Option1")};
    QPointer<platform::Label> Label1; // what PROCESS will do
    QPointer<platform::Label> Label2; // "Record/s selected"
    QPointer<platform::Label> Label3; // the rows selected
    QPointer<platform::Label> Label4; // "Item to adjust"
    QPointer<platform::Label> Label5; // "Multiply "
    QPointer<platform::Label> Label6; // "Divide"
    QPointer<platform::Frame> Shape1; // around the items
    QPointer<platform::Frame> Shape2; // around the factors
    QPointer<platform::CommandButton> Command1; // "PROCESS"
    QPointer<platform::CommandButton> Command2; // "Close"

    // The factor option chosen, and the grid column of the item ticked (3 to 7; 0 none).
    qint16 FactorIndex = 0;
    qint16 ItemCol = 0;

protected:
    void build() override;
    void Form_Load() override;

private:
    void Check1_Click(int index);
    void Option1_Click(int index);
    void Command1_Click();
    void Command2_Click();
};

} // namespace maint
