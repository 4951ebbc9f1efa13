// Sample files for the download and daily update: the daily files of the maker's service (a
// day's marker file and one file a market) that carry the sample securities on by a few
// trading days, with one new listing; the bulletin of one of those days; and the download
// update list. Every code and name is invented. The output depends only on the data folders it
// continues.
#pragma once

#include <QString>

namespace tools {

// The days the sample daily files cover, after the sample data's last day, as file names.
QStringList sampleDownloadDays();

// Writes, for each sample day, the day's marker file, the equities file continuing each
// security of `stocksFolder`'s name file from its last record, and, when `indicesFolder` is
// given, the indices file continuing that folder's securities, into `downloadFolder`. Requires
// the data folders' files and an existing download folder.
void writeSampleDownloads(const QString& stocksFolder, const QString& indicesFolder,
                          const QString& downloadFolder);

// Writes the bulletin of the second sample day into `inputFolder` (the download program's input
// folder): a new listing, a dividend and a bonus issue of sample securities.
void writeSampleBulletins(const QString& inputFolder);

// Writes the update list Update.Lst into the program folder `programFolder`.
void writeSampleUpdateList(const QString& programFolder);

} // namespace tools
