// The sample files that the chart's overlays read: price targets in the program folder, and
// stored trendlines and chart notes in its chtmisc folder, all for invented securities and
// placed on their sample prices so that they show on the chart.
#pragma once

#include <QString>

namespace tools {

// Writes Targets.txt into `programFolder`, and the trendline and note files of two sample
// shares into its chtmisc folder (made when missing), from the price files in `dataFolder`.
// Raises the file errors.
void writeSampleOverlayFiles(const QString& programFolder, const QString& dataFolder);

} // namespace tools
