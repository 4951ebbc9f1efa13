// The sample files of the data maintenance tools, written into the sample data folder so that
// each tool has something real to work on. Every code and name is made up.
#pragma once

#include <QString>

namespace tools {

// Into the sample data folder (which holds the sample name file): a security with zero prices
// to repair and a quiet tail for the data check, a price file holding one day twice, and two
// ".Old" files, one of them read-only. Raises the file errors.
void writeMaintenanceSamples(const QString& dataFolder);

} // namespace tools
