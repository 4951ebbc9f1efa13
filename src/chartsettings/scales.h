// The scales dialog: the manual price scale of the security on show (chart base, chart ceiling
// and point-and-figure increment, kept in its name record), with the highest and lowest price
// of its price file beside them to help the choice. Opened from the chart defaults dialog's
// Change Scales.
#pragma once

#include "platform/ui/controls.h"
#include "platform/ui/forms.h"

#include <QPointer>

namespace chartsettings {

// The highest and lowest price of a price file as the scales dialog shows them: the close
// stands in for a high or low of 0 and for both on an advance/decline series (record type 3);
// a low of 0 never counts. A missing file gives the seeds -100000 and 100000.
struct PriceRange
{
    float high = -100000;
    float low = 100000;
};
PriceRange priceRangeOf(const QString& priceFile, qint16 recordType);

class Scales : public platform::Form
{
public:
    Scales() : Form(QStringLiteral("Scales"), Kind::TopLevel) {}
    static Scales& instance() { return platform::formInstance<Scales>(); }

    QPointer<platform::TextBox> Text1; // chart base
    QPointer<platform::TextBox> Text2; // chart ceiling
    QPointer<platform::TextBox> Text3; // P/F increment
    QPointer<platform::Label> Label5;  // the high and low on file
    QPointer<platform::CommandButton> Command1; // "OK"
    QPointer<platform::CommandButton> Command2; // "Close"

    void Command1_Click();
    void Command2_Click();

protected:
    void build() override;
    void Form_Load() override;
};

} // namespace chartsettings
