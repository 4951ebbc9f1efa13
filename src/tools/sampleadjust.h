// Sample files for the adjustments: an adjustment list of every kind of maintenance item for
// the sample securities of a data folder, a bonus issue already applied to one of them (so the
// latest adjustment can be taken out again), and chart notes and a trendline that an adjustment
// moves. The securities of the issues and dividends were traded through them: each history
// moves by its event at the ex-date, so that the adjustment makes its chart smooth. Every code
// and name is invented; the output depends only on the sample data.
#pragma once

#include <QString>

namespace tools {

// Writes Adjust.Lst into `dataFolder`, reprices the days before the ex-date of each of its issues
// and dividends in the price files there, applies the sample's earlier bonus issue, and writes
// the notes and trendline files into `miscFolder` (created when missing). Requires the sample
// data in the data folder.
void writeSampleAdjustments(const QString& dataFolder, const QString& miscFolder);

} // namespace tools
