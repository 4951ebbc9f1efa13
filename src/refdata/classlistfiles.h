// Reading and writing the classification lists whole, as their editors do: IndClass.dat holds
// two fields an entry (id, name) and Gics.dat three (code, sector, sub-sector).
//
// The editors read the same stream of comma-separated fields the look-ups read (classes.h); an
// entry cut short by the end of the file keeps its missing fields blank and ends the list. They
// write one entry a line, fields joined by commas without blanks around them; a field that
// holds a comma is put in double quotes (a quote inside a field is dropped), which the readers
// take back as one field, so a list supplied with such a field survives being saved.
//
// What a field cannot be written as (platform::listTextFault, and a double quote where the
// quoting would lose or misread it) is refused when saving, and an entry the reader cannot take
// as it stands is reported.
#pragma once

#include "platform/listtext.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace refdata {

// Every entry of the list at `path`, `fieldsPerEntry` fields each; none for a missing file. An
// entry with a field that could not be written back as read (classListFieldFault) is left out.
// When `faults` is given it receives those entries, by the line they start in, and the first
// entry that does not end its line (the entries after it are read shifted, as the look-ups read
// them). Raises the platform's errors for a file that cannot be read.
std::vector<QStringList> readClassList(const QString& path, int fieldsPerEntry,
                                       std::vector<platform::ListLineFault>* faults = nullptr);

// Why a field, trimmed, cannot be written so that it reads back as it stands ("holds a tab
// (character 9)", "starts with a double quote"); empty when it can.
QString classListFieldFault(const QString& field);

// One line of a list: the fields trimmed and joined by commas, quoted where they hold a comma.
QString classListLine(const QStringList& fields);

// Replaces the list at `path` with `entries` in one step; entries whose fields are all blank
// are left out. Raises the platform's errors when it cannot be written, the old file kept, and
// 5 naming the first field that classListFieldFault refuses ("Row 3, column 2: ...", counted
// from 1) before anything is written.
void writeClassList(const QString& path, const std::vector<QStringList>& entries);

// The sort of the list editors: rows ordered by their keys (at most 12 characters each, the
// text beyond cut off, blank-padded), compared character code by character code, with the
// editors' shell sort, which exchanges equal keys too. Gives the row indexes (from 0) in their
// new order.
std::vector<int> classListOrder(const QStringList& keys);

} // namespace refdata
