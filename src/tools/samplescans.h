// What the sample gives the chart scans to find: a few invented shares whose last days show a
// price jump on heavy volume, a turn of the parabolic stop, and two averages that meet.
#pragma once

#include <QString>

namespace tools {

// Appends the shares to the name file of `dataFolder` (which must hold the sample's name file)
// with a year and more of daily prices each. Raises the file errors.
void appendScanSamples(const QString& dataFolder);

} // namespace tools
