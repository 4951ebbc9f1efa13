// The sample files of the chart list windows, the name file and data file check and the data
// folders window, written beside the sample data folder so that each has something real to
// work on. Every code and name is made up.
#pragma once

#include <QString>

namespace tools {

// Into the sample data folder (which holds the sample name file): the list of scan results and
// a third chart list, a text file of codes to import, a price file whose security has left the
// name file, and a name entry whose price file is missing. Raises the file errors.
void writeListAndCheckSamples(const QString& dataFolder);

// Into the program folder: a second data folder holding the sample indices, and the folder
// lists ChtPaths.lst and WMPaths.lst naming the sample data folder for the stocks, the index
// folder for the indices and an options folder that does not exist yet. Raises the file
// errors.
void writeFolderSamples(const QString& programFolder, const QString& dataFolder);

} // namespace tools
