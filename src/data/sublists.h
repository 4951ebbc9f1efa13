// Keeping the chart lists usable after the name file has changed, and the list name file the
// chart scans read in place of the name file.
//
// Every chart list entry carries, beside its code, the number of the code's record in the name
// file, and the chart window and the scans go straight to that record. Whoever rewrites the
// name file therefore re-links the lists with CheckSubLists.
#pragma once

#include <QLatin1String>
#include <QString>

namespace data {

// The list name file: the name records of one list's entries, in list order.
inline constexpr QLatin1String ListNamesFileName("TmpNames.tmp");

// Re-links the ten user lists A to K and the list of scan results Z in the current data
// folder: every entry gets the number of the first name record whose 6-character Code equals
// the entry's Code exactly (padding and letter case count); entries whose code is gone are
// dropped, the others keep their order. A list whose numbers change is replaced in one step; a
// list none of whose entries survive is emptied. Missing and empty lists are skipped. Nothing
// is done when the name file has no record.
//
// Shows its progress in TaskBox ("Checking SubLists") with the Cancel button; Cancel is seen
// between two lists (the list in progress is finished, the rest keep their old numbers).
// Clears TaskCancel at its start. A list that cannot be read or replaced is named in a message
// titled "Checking SubLists", keeps its old file, and the check goes on with the next list; a
// name file that cannot be read (or holds more than MaxRecords records) is reported the same
// way and no list is touched. Never raises.
//
// Leaves current().ListFile holding the full path of the last list reached, NameRecCount and
// ListRecCount the counts of the name file and of that list.
void CheckSubLists();

// Rebuilds ListNamesFileName in the current data folder from the list `listFileName` (a name
// relative to the data folder, blanks around it ignored): for each entry whose NameRecNo lies
// from 1 to the number of name records, a copy of that name record, in list order and without
// gaps, whose ChartBase holds the record number instead of the chart base. The codes are not
// compared, so the lists must have been re-linked since the name file last changed. The file is
// left empty when the list is missing or empty or the name file is empty. Sets ListRecCount
// (when the list exists) and NameRecCount (when the list has entries). Raises the file errors
// (RuntimeError, TooManyRecords) to its caller; the list name file is then empty or as before.
void MakeTmpNamesFromList(const QString& listFileName);

} // namespace data
