// Reading and writing the classification lists whole, as their editors do: IndClass.dat holds
// two fields an entry (id, name) and Gics.dat three (code, sector, sub-sector).
//
// The editors read the same stream of comma-separated fields the look-ups read (classes.h); an
// entry cut short by the end of the file keeps its missing fields blank and ends the list. They
// write one entry a line, fields joined by commas without blanks around them; a field that
// holds a comma is put in double quotes (a quote inside a field is dropped), which the readers
// take back as one field, so a list supplied with such a field survives being saved.
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace refdata {

// Every entry of the list at `path`, `fieldsPerEntry` fields each; none for a missing file.
// Raises the platform's errors for a file that cannot be read.
std::vector<QStringList> readClassList(const QString& path, int fieldsPerEntry);

// One line of a list: the fields trimmed and joined by commas, quoted where they hold a comma.
QString classListLine(const QStringList& fields);

// Replaces the list at `path` with `entries` in one step; entries whose fields are all blank
// are left out. Raises the platform's errors when it cannot be written, the old file kept.
void writeClassList(const QString& path, const std::vector<QStringList>& entries);

// The sort of the list editors: rows ordered by their keys (at most 12 characters each, the
// text beyond cut off, blank-padded), compared character code by character code, with the
// editors' shell sort, which exchanges equal keys too. Gives the row indexes (from 0) in their
// new order.
std::vector<int> classListOrder(const QStringList& keys);

} // namespace refdata
