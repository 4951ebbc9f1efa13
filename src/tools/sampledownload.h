// Sample files for the download and daily update: daily files that carry the sample
// securities of a data folder on by a few trading days (with one new listing), the bulletin of
// one of those days, and the download update list. Every code and name is invented. The output
// depends only on the data folder it continues.
#pragma once

#include <QString>

namespace tools {

// The days the sample daily files cover, after the sample data's last day, as file names.
QStringList sampleDownloadDays();

// Writes one daily file a day (eight fields a line, the maker's single-file form) into
// `downloadFolder`, continuing each security of `dataFolder`'s name file from its last record.
// Requires the data folder's files and an existing download folder.
void writeSampleDownloads(const QString& dataFolder, const QString& downloadFolder);

// Writes the bulletin of the second sample day into `inputFolder` (the download program's input
// folder): a new listing, a dividend and a bonus issue of sample securities.
void writeSampleBulletins(const QString& inputFolder);

// Writes the update list Update.Lst into the program folder `programFolder`.
void writeSampleUpdateList(const QString& programFolder);

} // namespace tools
