// Loading a chart list for a list window and writing a list window's codes back to the file.
//
// The list windows hold a list as its codes only, trimmed of blanks; the record numbers of the
// name file are worked out again whenever a list is written, so a list saved from any window
// carries the current numbers. List files live in the current data folder.
#pragma once

#include <QString>
#include <QStringList>

namespace data {

// The picker position of the list of scan results, after the ten user lists (0 to 9).
inline constexpr int ScanResultsPosition = 10;

// The list file at a picker position: 0 to 9 "SubListA.Dat" ... "SubListK.Dat" (no list I),
// 10 "SubListZ.Dat"; empty for any other position.
QString chartListFileAt(int position);

// The codes of the list file `fileName` (relative to the data folder), each trimmed of blanks,
// in file order. A missing list is created empty, as opening a list always did. Sets
// current().ListRecCount. Raises the file errors (RuntimeError, TooManyRecords).
QStringList readChartListCodes(const QString& fileName);

// Replaces the list file `fileName` (relative to the data folder) with the entries of `codes`
// in their order: each code, trimmed, linked to the first name record whose trimmed Code
// equals it exactly (letter case counts). Blank codes and codes that are not in the name file
// are dropped without a word; the entries written are numbered from 1 without gaps, so an
// empty `codes` leaves an empty file. The file is replaced in one step: on any error (raised
// as RuntimeError or TooManyRecords) the old list stays as it was. Returns the number of
// entries written.
int writeChartListCodes(const QString& fileName, const QStringList& codes);

} // namespace data
