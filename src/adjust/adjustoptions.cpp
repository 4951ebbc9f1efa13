/*
 * Maps the stored Divs setting to the choice the options dialog shows and to the ADJ indicator of
 * imported dividends, and saves both adjustment settings from the download settings group.
 */
#include "adjust/adjustoptions.h"

#include "frame/globals.h"
#include "frame/settings.h"
#include "frame/startupsettings.h"
#include "platform/values.h"

namespace adjust {

int shownDivsChoice(int divs)
{
    // Example: a Divs of 0 or 7 shows as choice 3, which matches the N indicator those values also
    // get.
    return divs >= 1 && divs <= 4 ? divs : 3;
}

std::optional<QChar> dividendIndicator(int divs)
{
    switch (divs) {
    case 1:
        return std::nullopt;
    case 2:
        return QLatin1Char('Y');
    case 4:
        return QLatin1Char('D');
    default:
        return QLatin1Char('N');
    }
}

void saveAdjustmentOptions()
{
    const frame::DownloadSettings& d = frame::downloadSettings();
    qint16 written = 0;
    frame::WriteIni(frame::AdjustmentsSection, frame::AdjustmentsKey::Divs,
                    platform::NumText(d.Divs), written);
    frame::WriteIni(frame::AdjustmentsSection, frame::AdjustmentsKey::NoShortNames,
                    d.NoShortNames ? QStringLiteral("True") : QStringLiteral("False"), written);
}

} // namespace adjust
