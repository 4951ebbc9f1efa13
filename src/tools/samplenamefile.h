// What the sample gives the name file window to work on, beside the sample data folder: a few
// warrants and a duplicate entry in the name file, the maker's master list and the industry
// class table in the program folder, and the download program's classification file. Every code
// and name is invented.
#pragma once

#include <QString>

namespace tools {

// Appends two warrants (with a short price file each) and a second entry of one share to the
// name file of `dataFolder`, which must hold the sample's name file. Raises the file errors.
void appendSampleNameEntries(const QString& dataFolder);

// Writes MeruName.Mas, MeruName.idx and IndClass.dat into `programFolder`, replacing any
// there. Raises the file errors.
void writeSampleProgramFiles(const QString& programFolder);

// Writes the classification file AsxIndustGroup.Asx.Stk into `downloadInFolder`. Raises the
// file errors.
void writeSampleClassificationFile(const QString& downloadInFolder);

} // namespace tools
