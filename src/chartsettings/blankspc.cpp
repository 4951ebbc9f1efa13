/*
 * Runs the blank space dialog, which sets the right-hand blank margin of charts (DBlank) in screen
 * points and the weekly chart length fine tune, a position from 1 to 26 tied to WeekFactor.
 * Form_Load fills the box and the scroll bar from the chart defaults. OK checks the margin, stores
 * both values in the chart defaults and the Charts keys, then unloads and redraws the chart.
 */
#include "chartsettings/chartredraw.h"
#include "chartsettings/layoutcommon.h"
#include "chartsettings/layoutdialogs.h"
#include "frame/chartsettings.h"
#include "frame/runstate.h"
#include "frame/globals.h"
#include "frame/helpers.h"
#include "platform/values.h"

#include <cmath>

namespace chartsettings {

using namespace platform;

// Position 1 gives 4.0, 16 gives 4.75 and 26 gives 5.25, in steps of 0.05. Any other position
// gives 4.75, the value of position 16.
float weekFactorOf(int position)
{
    if (position < 1 || position > 26) {
        return 4.75f;
    }
    return float(4.0 + 0.05 * (position - 1));
}

// This is the inverse, rounded to the nearest position. For example, 4.52 gives 11.4, which rounds
// to 11. A factor outside 4.0 to 5.25 gives no position, and a rounded position outside 1 to 26
// gives 16.
std::optional<int> positionOfWeekFactor(float weekFactor)
{
    if (weekFactor < 4.0f || weekFactor > 5.25f) {
        return std::nullopt;
    }
    const double p = (double(weekFactor) - 4.0) / 0.05 + 1;
    const int position = int(std::nearbyint(p));
    return position >= 1 && position <= 26 ? position : 16;
}

void BlankSpc::build()
{
    setCaption(QString());
    move(0, 0, 5200, 4700);
    setFixedBorder(true);
    QWidget* w = widget();
    auto label = [w](const char* name, const char* text, int left, int top, int width, int height) {
        Label* l = new Label(w, QString::fromLatin1(name));
        l->setText(QString::fromLatin1(text));
        l->place(left, top, width, height);
        l->setWordWrap(true);
        return l;
    };
    label("Label1", "Screen points  (pixels)", 240, 200, 2200, 255);
    Text1 = new TextBox(w, QStringLiteral("Text1"));
    Text1->place(2500, 150, 800, 300);
    UpDown1 = new UpDown(w, QStringLiteral("UpDown1"));
    UpDown1->place(3320, 150, 255, 300);
    Label2 = label("Label2", "", 240, 600, 4700, 1100);
    label("Label3", "Weekly chart fine tune (def 16)", 240, 1850, 3000, 255);
    HScroll1 = new HScrollBar(w, QStringLiteral("HScroll1"));
    HScroll1->place(240, 2150, 3600, 255);
    Label4 = label("Label4", "", 4000, 2150, 800, 255);
    label("Label5",
          "Some monitors will not display weelky charts correctly. Use this fine tune to adjust "
          "the length of weekly charts. 1=maximum blank space, 26 is minimum, normal =16",
          240, 2550, 4700, 1000);
    Command1 = layout::okButton(*this, 2100, 3850);
    Command1->onClick = [this] { Command1_Click(); };
    UpDown1->onDownClick = [this] { UpDown1_DownClick(); };
    UpDown1->onUpClick = [this] { UpDown1_UpClick(); };
    HScroll1->onChange = [this] { Label4->setText(QString::number(HScroll1->value())); };
}

void BlankSpc::Form_Load()
{
    frame::CentreForm(*this);
    // Thirty points, scaled by the screen factor, is shown as about 10 mm.
    const int points = int(30 * frame::runState().ScreenFactorX);
    Label2->setText(QStringLiteral("Allows you to increase or decrease the amount of blank space "
                                   "between the last point plotted and the right hand border of "
                                   "the chart\r\n\r\n10mm = ") +
                    QString::number(points) +
                    QStringLiteral(" approx (varies with some monitors)"));
    const frame::ChartDefaults& c = frame::chartDefaults();
    Text1->setText(layout::numberText(c.DBlank));
    HScroll1->setMin(1);
    HScroll1->setMax(26);
    // With no position, the bar stays where setting its range left it.
    if (const std::optional<int> position = positionOfWeekFactor(c.WeekFactor)) {
        HScroll1->setValue(*position);
    }
    Label4->setText(QString::number(HScroll1->value()));
}

void BlankSpc::Command1_Click()
{
    const double blank = Val(Text1->text());
    // Only a margin above 0 and below 151 is accepted, so text that Val reads as 0 is refused.
    if (Trim(Text1->text()).isEmpty() || blank <= 0 || blank >= 151) {
        layout::refuse(*Text1, QStringLiteral("Value must be between 1 and 150"),
                       QStringLiteral("Blank Spaces"));
        return;
    }
    frame::ChartDefaults& c = frame::chartDefaults();
    c.DBlank = blank;
    layout::writeChartsKey(frame::ChartsKey::DBlank, layout::numberText(blank));
    c.WeekFactor = weekFactorOf(HScroll1->value());
    // A whole factor such as 5 is written as "5.0", so the stored text always has a decimal point.
    QString factor = Trim(Str(c.WeekFactor));
    if (!factor.contains(QLatin1Char('.'))) {
        factor += QStringLiteral(".0");
    }
    layout::writeChartsKey(frame::ChartsKey::WeekFactor, factor);
    // The dialog unloads before the chart redraw is pressed.
    unload();
    redrawChartOnShow();
}

void BlankSpc::UpDown1_DownClick()
{
    const double value = Val(Text1->text());
    // Each click steps down one. A value of 1 steps to 0, and the next click wraps to 150.
    Text1->setText(layout::numberText(value <= 0 ? 150 : value - 1));
}

void BlankSpc::UpDown1_UpClick()
{
    const double value = Val(Text1->text());
    // Each click steps up one. 150 steps to 151, and the next click wraps to 1.
    Text1->setText(layout::numberText(value > 150 ? 1 : value + 1));
}

} // namespace chartsettings
