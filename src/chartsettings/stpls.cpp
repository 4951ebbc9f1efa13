/*
 * Edits the stop-loss switch and percentage. Form_Load copies both from the chart defaults into
 * the option pair and the text box. Save checks the percentage, writes both back to the defaults
 * and to the [Charts] keys, then closes the dialog.
 */
#include "chartsettings/stpls.h"

#include "chartsettings/layoutcommon.h"
#include "frame/chartsettings.h"
#include "frame/globals.h"
#include "frame/helpers.h"
#include "platform/ui/dialogs.h"
#include "platform/values.h"

namespace chartsettings {

using namespace platform;

void StpLs::build()
{
    setCaption(QStringLiteral("Stop Loss Setting"));
    move(0, 0, 4200, 2500);
    setFixedBorder(true);
    QWidget* w = widget();
    const char* captions[] = {"Show Stop Loss on Chart", "Stop Loss OFF"};
    for (int i = 0; i < 2; ++i) {
        OptionButton* option = Option1.add(i, new OptionButton(w));
        option->setText(QString::fromLatin1(captions[i]));
        option->place(300, 200 + i * 330, 3500, 270);
    }
    Label* label = new Label(w, QStringLiteral("Label1"));
    label->setText(QStringLiteral("Stop Loss percentage"));
    label->place(300, 1000, 2200, 255);
    Text1 = new TextBox(w, QStringLiteral("Text1"));
    Text1->place(2600, 950, 900, 300);
    Text1->setText(QStringLiteral("12"));
    Command1 = new CommandButton(w, QStringLiteral("Command1"));
    Command1->setText(QStringLiteral("Save"));
    Command1->place(1500, 1600, 1200, 375);
    Command1->onClick = [this] { Command1_Click(); };
}

void StpLs::Form_Load()
{
    frame::CentreForm(*this);
    const frame::ChartDefaults& c = frame::chartDefaults();
    // Option 0 stands for showing the stop loss and option 1 for off, so the boolean sets the
    // matching one.
    Option1[c.StopLoss ? 0 : 1]->setValue(true);
    Text1->setText(Trim(Str(c.SLPercent)));
}

void StpLs::Command1_Click()
{
    const QString text = Trim(Text1->text());
    // A non-numeric entry becomes -1, so the range test below refuses it as well; for example
    // "150" and "abc" are both refused, while "0" and "100" pass.
    const double percent = IsNumeric(text) ? Val(text) : -1;
    // Checked first: a refused percentage changes neither setting.
    if (!IsNumeric(text) || percent < 0 || percent > 100) {
        msgBox(QStringLiteral("Invalid value - must be between 0 and 100"), MsgButtons::OK,
               QStringLiteral("Stop Loss"));
        return;
    }
    frame::ChartDefaults& c = frame::chartDefaults();
    // The defaults are updated before the keys are written, so the chart drawn next sees the new
    // values; the percentage is narrowed to float, and that float is the text written.
    c.StopLoss = Option1[0]->value();
    c.SLPercent = float(percent);
    layout::writeChartsKey(frame::ChartsKey::StopLoss,
                           c.StopLoss ? QStringLiteral("True") : QStringLiteral("False"));
    layout::writeChartsKey(frame::ChartsKey::SLPercent, Trim(Str(c.SLPercent)));
    unload();
}

} // namespace chartsettings
