/*
 * Decides the start-up action from the hand-off files and returns it as a StartPlan without
 * starting anything itself.
 */
#include "quotelet/startplan.h"

#include "quotelet/handoff.h"

#include "platform/process.h"

namespace quotelet {

StartPlan planStart(const QString& currentFolder)
{
    StartPlan plan;
    const std::optional<QString> dataFolder = readDataFolder(currentFolder);
    if (!dataFolder) {
        return plan;
    }
    plan.dataFolder = *dataFolder;

    const std::optional<int> broker = takeLaunchToken(plan.dataFolder);
    if (!broker) {
        plan.action = StartPlan::Action::Launch;
        // The names are tried in this order and the first one findProgram finds wins; if none is
        // found, hostProgram stays empty.
        for (const char* host : {"Quimbel.exe", "Corvantide.exe", "Corvan~1.exe"}) {
            const QString found = platform::findProgram(QString::fromLatin1(host), plan.dataFolder);
            if (!found.isEmpty()) {
                plan.hostProgram = found;
                break;
            }
        }
        return plan;
    }
    // A token of 0 names no broker, so the plan stays End.
    if (*broker == 0) {
        return plan;
    }
    plan.action = StartPlan::Action::Open;
    plan.brokerNo = *broker;
    plan.pageUrl = readPageAddress(currentFolder, plan.brokerNo);
    return plan;
}

} // namespace quotelet
