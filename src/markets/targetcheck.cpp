/*
 * Runs the price-target check on the program folder's target list and the data folder chosen by
 * the download settings, and reports any alerts in a single message box.
 */
#include "markets/targetcheck.h"

#include "frame/folders.h"
#include "frame/globals.h"
#include "markets/targetalerts.h"
#include "painter/targetprices.h"
#include "platform/paths.h"
#include "platform/ui/dialogs.h"

namespace markets {

void CheckPriceTargets()
{
    frame::Folders& folders = frame::folders();
    const QString dataFolder = TargetDataFolder(frame::downloadSettings().DataService,
                                                folders.AsxStkPath(), folders.ChtDataPath);
    const std::optional<QString> alerts = FindTargetAlerts(
        platform::joinPath(folders.SystemPath, painter::TargetsFileName), dataFolder);
    // Both an absent result, where the check stopped, and an empty one, where no target was
    // reached, show nothing.
    if (alerts && !alerts->isEmpty()) {
        platform::msgBox(*alerts, platform::MsgButtons::OK, QStringLiteral("Varnel Alerts"));
    }
}

} // namespace markets
