// Reading the codes of a plain text file for a chart list: one code a line.
//
// A line ends with a carriage return, or a carriage return and a line feed, as the Windows
// edition read text files; a line feed alone does not end a line. A line is a code when it has
// 1 to 6 characters, each a digit or a letter A to Z (either case); every other line is passed
// over without a word.
#pragma once

#include <QString>
#include <QStringList>

namespace data {

// True when `line` is taken as a code.
bool isImportableCode(const QString& line);

// The codes of the text file at `path`, in file order and upper-cased (the name file stores
// codes in capitals, so a code typed in lower case still finds its security), duplicates kept.
// A file that cannot be opened or read gives no codes; never raises.
QStringList readImportCodes(const QString& path);

} // namespace data
