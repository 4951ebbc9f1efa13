// The date confirmation of a manual adjustment: the small modeless window "Exercise Date" that
// lists the trading days around the date typed into an adjustment dialog, with their closes,
// and ties the adjustment to one of them. The day chosen (by the search, or later by the user
// in the list) is the adjustment record that "Adjust Data" starts from.
#pragma once

#include "platform/ui/controls.h"
#include "platform/ui/forms.h"

#include <QPointer>

namespace adjust {

class AdjDate : public platform::Form
{
public:
    AdjDate();
    static AdjDate& instance();

    QPointer<platform::Label> Label1;    // the hint
    QPointer<platform::Label> Label2;    // "Date"
    QPointer<platform::Label> Label3;    // "Price"
    QPointer<platform::ComboBox> Combo1; // the trading days: "dd/mm/yyyy", 13 blanks, close

protected:
    void build() override;

private:
    void Combo1_Click();
};

// An entry of the list: the record's date as "dd/mm/yyyy", 13 blanks, its close "######.00".
QString dateListEntry(const QString& tradeDate, float close);

// Finds the record of the date the asking dialog holds (the adjustment hand-off's AdjDateYmd,
// AdjKind and the current price file), shows AdjDate afresh with the days around it and
// chooses it; says so when the date itself holds no price. No record is chosen (the hand-off's
// RecNo is 0) when the date lies before the file's second record or the file cannot be read.
void ConfirmAdjustDate();

} // namespace adjust
