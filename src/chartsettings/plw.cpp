/*
 * The dialog for the line width of printed charts: three option buttons stand for widths 1, 2 and
 * 3. Form_Load selects the button that matches the width in the chart defaults. OK writes the
 * chosen width into those defaults and into the charts key as text, unloads the dialog and
 * arranges a redraw of the chart when it is next shown.
 */
#include "chartsettings/chartredraw.h"
#include "chartsettings/layoutcommon.h"
#include "chartsettings/layoutdialogs.h"
#include "frame/chartsettings.h"
#include "frame/globals.h"
#include "frame/helpers.h"

namespace chartsettings {

using namespace platform;

void PLW::build()
{
    setCaption(QString());
    // Wider and taller than the design, for the two lines of text as the Linux font sets them.
    move(0, 0, 5600, 2900);
    setFixedBorder(true);
    QWidget* w = widget();
    Label1 = new Label(w, QStringLiteral("Label1"));
    Label1->place(200, 100, 5200, 1000);
    Label1->setWordWrap(true);
    const char* captions[] = {"Light", "Medium", "Heavy"};
    for (int i = 0; i < 3; ++i) {
        OptionButton* option = Option1.add(i, new OptionButton(w));
        option->setText(QString::fromLatin1(captions[i]));
        // The options stack 300 apart, at y 1200, 1500 and 1800.
        option->place(1900, 1200 + i * 300, 2000, 255);
    }
    Command1 = layout::okButton(*this, 2300, 2150);
    Command1->onClick = [this] { Command1_Click(); };
}

void PLW::Form_Load()
{
    frame::CentreForm(*this);
    Label1->setText(QStringLiteral("Select a line width to be used on your PRINTED charts\r\n"
                                   "Chart Price, Averages, Volume, Oscillator and Bands only."));
    const double width = frame::chartDefaults().LineWidth;
    // A width of 2 selects option 1 and a width of 3 selects option 2; any other value, 1 or an
    // unexpected 1.5, falls back to "Light".
    const int option = width == 2 ? 1 : width == 3 ? 2 : 0;
    Option1[option]->setValue(true);
}

void PLW::Command1_Click()
{
    double& width = frame::chartDefaults().LineWidth;
    for (int i = 0; i < 3; ++i) {
        if (Option1[i]->value()) {
            // Option index i stands for width i + 1, so "Medium" stores 2.
            width = i + 1;
            break;
        }
    }
    // The in-memory default is updated first, so the saved text and the default agree.
    layout::writeChartsKey(frame::ChartsKey::LineWidth, layout::numberText(width));
    unload();
    redrawChartOnShow();
}

} // namespace chartsettings
