/*
 * Chooses the volume height for charts. Form_Load sets the height in the chart defaults from the
 * [Charts] key and checks the matching choice. OK stores the chosen height in the defaults and the
 * settings, closes the dialog and redraws.
 */
#include "chartsettings/chartredraw.h"
#include "chartsettings/layoutcommon.h"
#include "chartsettings/layoutdialogs.h"
#include "frame/chartsettings.h"
#include "frame/globals.h"
#include "frame/helpers.h"
#include "frame/settings.h"

namespace chartsettings {

using namespace platform;

void VHeight::build()
{
    setCaption(QString());
    // Taller than the design: the Linux font wraps the text above the choices into more lines.
    move(0, 0, 3600, 2900);
    setFixedBorder(true);
    QWidget* w = widget();
    Label1 = new Label(w, QStringLiteral("Label1"));
    Label1->place(200, 60, 3200, 1080);
    Label1->setWordWrap(true);
    const char* captions[] = {"Maximum", "Medium", "Mimimum"};
    for (int i = 0; i < 3; ++i) {
        OptionButton* option = Option1.add(i, new OptionButton(w));
        option->setText(QString::fromLatin1(captions[i]));
        option->place(900, 1180 + i * 300, 2000, 255);
    }
    Command1 = layout::okButton(*this, 1300, 2130);
    Command1->onClick = [this] { Command1_Click(); };
}

void VHeight::Form_Load()
{
    frame::CentreForm(*this);
    Label1->setText(QStringLiteral("\r\nSelects volume height display for your charts.\r\n"));
    qint16& height = frame::chartDefaults().VHeight;
    const QString stored = frame::ReadIni(frame::ChartsSection, frame::ChartsKey::VHeight);
    // The literal "unknown" resets the height to 0; text without a leading whole number leaves the
    // height already in the defaults.
    if (stored == QLatin1String("unknown")) {
        height = 0;
    } else if (const std::optional<qint16> value = leadingInt16(stored)) {
        height = *value;
    }
    // A height of 2 shows Medium and 3 shows Minimum; any other value, 0 and 1 included, shows
    // Maximum.
    const int option = height == 2 ? 1 : height == 3 ? 2 : 0;
    Option1[option]->setValue(true);
}

void VHeight::Command1_Click()
{
    qint16& height = frame::chartDefaults().VHeight;
    for (int i = 0; i < 3; ++i) {
        if (Option1[i]->value()) {
            // The choices store 1, 2 and 3 in order; with none checked, the old height is written
            // again.
            height = qint16(i + 1);
            break;
        }
    }
    frame::writeVHeight(height);
    unload();
    redrawChartOnShow();
}

} // namespace chartsettings
