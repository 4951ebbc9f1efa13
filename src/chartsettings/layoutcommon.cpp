/*
 * Small helpers the layout dialogs share: writing a [Charts] key, formatting numbers, placing the
 * OK button and refusing a value.
 */
#include "chartsettings/layoutcommon.h"

#include "frame/chartsettings.h"
#include "frame/settings.h"
#include "platform/ui/dialogs.h"

namespace chartsettings::layout {

void writeChartsKey(QLatin1String key, const QString& value)
{
    // The result code that WriteIni returns is not checked.
    qint16 result = 0;
    frame::WriteIni(frame::ChartsSection, key, value, result);
}

QString numberText(double value)
{
    // 'g' with 15 significant digits drops trailing zeros: 12.0 gives "12" and 100.5 gives
    // "100.5".
    return QString::number(value, 'g', 15);
}

platform::CommandButton* okButton(platform::Form& form, int left, int top)
{
    // The button is always named Command1, whichever form calls this; the caller wires its click.
    auto* button = new platform::CommandButton(form.widget(), QStringLiteral("Command1"));
    button->setText(QStringLiteral("OK"));
    button->place(left, top, 1000, 375);
    return button;
}

void refuse(platform::TextBox& box, const QString& message, const QString& title)
{
    platform::msgBox(message, platform::MsgButtons::OK, title);
    box.setFocus();
}

} // namespace chartsettings::layout
