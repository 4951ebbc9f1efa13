/*
 * The grid line dialog edits two values in frame::chartDefaults(): the vertical grid spacing in
 * periods and whether intermediate horizontal lines are shown. Form_Load shows the stored values.
 * OK checks the spacing, sets VGSpace, VGSpaceW and MidGrid, writes the VGSpace and MidGrid keys
 * of [Charts], closes, and has the chart on show drawn again. The arrows change only the box text;
 * nothing is stored until OK.
 */
#include "chartsettings/chartredraw.h"
#include "chartsettings/layoutcommon.h"
#include "chartsettings/layoutdialogs.h"
#include "frame/chartsettings.h"
#include "frame/globals.h"
#include "frame/helpers.h"
#include "platform/values.h"

namespace chartsettings {

using namespace platform;

void GLSpaces::build()
{
    setCaption(QString());
    move(0, 0, 4800, 4300);
    setFixedBorder(true);
    QWidget* w = widget();
    // A helper for the fixed labels, each with word wrap on. Only Label2 is kept, as its text is
    // set on load.
    auto label = [w](const char* name, const char* text, int left, int top, int width, int height) {
        Label* l = new Label(w, QString::fromLatin1(name));
        l->setText(QString::fromLatin1(text));
        l->place(left, top, width, height);
        l->setWordWrap(true);
        return l;
    };
    label("Label3", "VERTICAL GRID LINES", 240, 120, 4300, 255);
    label("Label1", "Spacing (in periods )", 240, 450, 2000, 255);
    Text1 = new TextBox(w, QStringLiteral("Text1"));
    Text1->place(2300, 400, 800, 300);
    UpDown1 = new UpDown(w, QStringLiteral("UpDown1"));
    UpDown1->place(3120, 400, 255, 300);
    label("Label5", "To show grid with month set spacing to 0   Applies to daily charts only.", 240,
          800, 4300, 480);
    label("Label4", "HORIZONTAL GRID LINES", 240, 1400, 4300, 255);
    Check1 = new CheckBox(w, QStringLiteral("Check1"));
    Check1->setText(QStringLiteral("Show intermediate lines"));
    Check1->place(240, 1700, 3500, 255);
    Label2 = label("Label2", "", 240, 2100, 4300, 1300);
    Command1 = layout::okButton(*this, 1900, 3550);
    Command1->onClick = [this] { Command1_Click(); };
    UpDown1->onDownClick = [this] { UpDown1_DownClick(); };
    UpDown1->onUpClick = [this] { UpDown1_UpClick(); };
}

void GLSpaces::Form_Load()
{
    frame::CentreForm(*this);
    Label2->setText(QStringLiteral("(1) Allows you to increase or decrease the amount of space "
                                   "between the vertical grid lines\r\n\r\n (2) Allows you to set "
                                   "the intermediate horizontal grid ON or OFF"));
    const frame::ChartDefaults& c = frame::chartDefaults();
    Text1->setText(layout::numberText(c.VGSpace));
    // Any non-zero MidGrid shows as checked; OK stores "on" as -1.
    Check1->setValue(c.MidGrid != 0 ? 1 : 0);
}

void GLSpaces::Command1_Click()
{
    const double spacing = Val(Text1->text());
    // This accepts any value Val reads above -1 and below 101, so fractions such as 0.5 or 100.5
    // pass. A blank box is refused by the first test.
    if (Trim(Text1->text()).isEmpty() || spacing <= -1 || spacing >= 101) {
        layout::refuse(*Text1, QStringLiteral("Value must be between 0 and 100"),
                       QStringLiteral("Grid Line Spacing"));
        return;
    }
    // The number read is what is kept: a text such as "12abc" is stored as 12, the value the
    // painter draws by and the next start reads.
    frame::ChartDefaults& c = frame::chartDefaults();
    c.VGSpace = spacing;
    // VGSpaceW is true exactly when the spacing is 0, the month grid that Label5 describes.
    c.VGSpaceW = spacing == 0;
    layout::writeChartsKey(frame::ChartsKey::VGSpace, layout::numberText(spacing));
    // Checked (1) stores -1 and writes "True". Unchecked or any other state stores 0 and writes
    // "False".
    c.MidGrid = Check1->value() == 1 ? -1 : 0;
    layout::writeChartsKey(frame::ChartsKey::MidGrid,
                           c.MidGrid != 0 ? QStringLiteral("True") : QStringLiteral("False"));
    unload();
    redrawChartOnShow();
}

void GLSpaces::UpDown1_DownClick()
{
    const double value = Val(Text1->text());
    // Below 0 this wraps to 100. From 0 the box first shows -1, which OK refuses, and the next
    // click turns it into 100.
    Text1->setText(layout::numberText(value < 0 ? 100 : value - 1));
}

void GLSpaces::UpDown1_UpClick()
{
    const double value = Val(Text1->text());
    // Likewise 100 steps to 101, which OK refuses, and the next click wraps to 0.
    Text1->setText(layout::numberText(value > 100 ? 0 : value + 1));
}

} // namespace chartsettings
