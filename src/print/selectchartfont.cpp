#include "print/selectchartfont.h"

#include "frame/globals.h"
#include "frame/settings.h"
#include "frame/taskcancel.h"
#include "platform/errors.h"
#include "platform/strings.h"
#include "platform/ui/fontdialog.h"
#include "platform/values.h"
#include "print/printmeru.h"

namespace print {

namespace {

constexpr int smallestPrintSize = 5;
constexpr int largestPrintSize = 12;

} // namespace

bool askPrintFont()
{
    const std::optional<platform::FontChoice> choice = platform::FontDialog::choose(
        QStringLiteral("Font"), platform::FontChoice{}, smallestPrintSize, largestPrintSize);
    if (!choice) {
        return false;
    }
    frame::ChartDefaults& fonts = frame::chartDefaults();
    fonts.CFont = choice->name;
    fonts.CFontSize = platform::NumText(choice->size);
    fonts.CFontBold = choice->bold;
    fonts.CFontItalic = choice->italic;
    // The print and small fonts are kept together in the settings; WriteIni never raises, so a
    // key that cannot be written leaves the others to be tried.
    const QString section = QStringLiteral("Chart Fonts");
    qint16 written = 0;
    frame::WriteIni(section, QStringLiteral("CFont"), platform::Trim(fonts.CFont), written);
    frame::WriteIni(section, QStringLiteral("CFontSize"), platform::Trim(fonts.CFontSize), written);
    frame::WriteIni(section, QStringLiteral("SFont"), platform::Trim(fonts.SFont), written);
    frame::WriteIni(section, QStringLiteral("SFontSize"), platform::Trim(fonts.SFontSize), written);
    return true;
}

void SelectChartFont(bool smallFont)
{
    frame::TaskCancel() = false;
    try {
        PrintMeru::instance().showModal();
        // The font is asked for whatever the print dialog answered: a Close there still cancels.
        if (!smallFont && frame::chartDefaults().CFont.isEmpty() && !askPrintFont()) {
            frame::TaskCancel() = true;
        }
    } catch (const platform::RuntimeError&) {
        frame::TaskCancel() = true;
    }
}

} // namespace print
