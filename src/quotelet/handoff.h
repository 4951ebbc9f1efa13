// The files Quotelet shares with Lumo, the download program and the distribution program:
// OrSystem.Lst (where the data folder is), Dm.Stt (the launch token, then "US" for the
// distribution program), Quotelet.Lst (page addresses) and DistrPrices.Lst (the prices).
//
// All are Windows-1252 text with CR LF line ends; names are found without regard to case.
// Files in the data folder are named by joining the folder and the name with a separator, so a
// folder written without its trailing backslash still names the folder.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace quotelet {

// The first field of the first line of OrSystem.Lst in `currentFolder` (quotes removed, a
// Windows path taken as this system stores it); no value when the file is missing or cannot be
// read.
std::optional<QString> readDataFolder(const QString& currentFolder);

// Reads the launch token Dm.Stt in the data folder: 1 when it holds "PD_FP6", else 2 when it
// holds "YX_LO8" (anywhere, letter case ignored), else 0. The file is deleted when it named a
// broker and stays otherwise. No value when there is no token file.
std::optional<int> takeLaunchToken(const QString& dataFolder);

// Writes Dm.Stt anew with the single line "US", the distribution program's cue. Raises the
// file's error.
void writeDistributionToken(const QString& dataFolder);

// The page address that Quotelet.Lst in `currentFolder` gives the broker: line 1 for the
// first, line 2 for the second (line 1 when the file has only one). Empty when the file, or
// what could be read of it, gives none; errors are ignored.
QString readPageAddress(const QString& currentFolder, int brokerNo);

// DistrPrices.Lst: emptied when an update's parse starts, so a parse that fails leaves it
// empty, then replaced whole by the new list once the parse has succeeded. Raise the file's
// error.
void emptyPriceList(const QString& dataFolder);
void writePriceList(const QString& dataFolder, const QStringList& lines);

// The path of a hand-off file in the data folder.
QString dataFile(const QString& dataFolder, const QString& name);

} // namespace quotelet
