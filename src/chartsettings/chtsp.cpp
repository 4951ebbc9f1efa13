/*
 * The bar spacing dialog edits painter::chartSelection().BarSpacing, the points per bar, through a
 * box with up/down arrows. Form_Load fills the box and clears SpacingChanged, which only the
 * arrows set again. Leaving the box pulls a typed value outside 1 to 20 back into range. OK reads
 * the leading whole number and falls back to 2 outside 1 to 20. It writes the setting only if
 * SpacingChanged is set, then closes and has the chart on show drawn again.
 */
#include "chartsettings/chartredraw.h"
#include "chartsettings/layoutcommon.h"
#include "chartsettings/layoutdialogs.h"
#include "frame/chartsettings.h"
#include "painter/chartselection.h"
#include "platform/values.h"

namespace chartsettings {

using namespace platform;

void ChtSp::build()
{
    setCaption(QString());
    move(1950, 2400, 2850, 1500);
    setFixedBorder(true);
    QWidget* w = widget();
    Label* label = new Label(w, QStringLiteral("Label1"));
    label->setText(QStringLiteral("Chart Spacing"));
    label->place(200, 200, 1300, 255);
    Text3 = new TextBox(w, QStringLiteral("Text3"));
    Text3->place(1650, 150, 600, 300);
    UpDown1 = new UpDown(w, QStringLiteral("UpDown1"));
    UpDown1->place(2270, 150, 255, 300);
    Command1 = layout::okButton(*this, 925, 750);
    Command1->onClick = [this] { Command1_Click(); };
    UpDown1->onDownClick = [this] { UpDown1_DownClick(); };
    UpDown1->onUpClick = [this] { UpDown1_UpClick(); };
    Text3->onLostFocus = [this] { Text3_LostFocus(); };
}

void ChtSp::Form_Load()
{
    SpacingChanged = false;
    Text3->setText(QString::number(painter::chartSelection().BarSpacing));
    Text3->selectAll();
    // The window opens at its own place on the screen, not centred.
    move(1950, 2400);
}

void ChtSp::Text3_LostFocus()
{
    const double value = Val(Text3->text());
    // A value below 1 becomes 2, not 1, the same fallback OK uses. For example 0 gives "2" and 25
    // gives "20".
    if (value < 1) {
        Text3->setText(QStringLiteral("2"));
    } else if (value > 20) {
        Text3->setText(QStringLiteral("20"));
    }
}

void ChtSp::UpDown1_DownClick()
{
    // This wraps at the bottom: from 1 the next value, 0, becomes 10. So the arrows cycle through
    // 1 to 10, though typing allows up to 20.
    const double value = Val(Text3->text()) - 1;
    Text3->setText(layout::numberText(value <= 0 ? 10 : value));
    SpacingChanged = true;
}

void ChtSp::UpDown1_UpClick()
{
    // From 10 the step gives 11, which wraps to 1. A typed 15 also goes to 1 on the next up click.
    const double value = Val(Text3->text()) + 1;
    Text3->setText(layout::numberText(value > 10 ? 1 : value));
    SpacingChanged = true;
}

void ChtSp::Command1_Click()
{
    qint16& spacing = painter::chartSelection().BarSpacing;
    // If leadingInt16 yields a number from the text, it replaces the stored spacing. Otherwise the
    // old value stays and is still range checked below.
    if (const std::optional<qint16> value = leadingInt16(Text3->text())) {
        spacing = *value;
    }
    if (spacing < 1 || spacing > 20) {
        spacing = 2;
    }
    if (SpacingChanged) {
        frame::writeSpacing(spacing);
    }
    unload();
    redrawChartOnShow();
}

} // namespace chartsettings
