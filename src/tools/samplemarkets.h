// The sample price targets that the check after an update reports: beside the chart's two
// pairs of targets (sampleoverlays.h), targets on three other invented shares that their latest
// sample day has reached or passed, so that closing the update window shows the alerts.
#pragma once

#include <QString>

namespace tools {

// Appends the targets to Targets.txt in `programFolder`, placed on the last records of the
// price files in `dataFolder`. Raises the file errors.
void appendSampleAlertTargets(const QString& programFolder, const QString& dataFolder);

} // namespace tools
