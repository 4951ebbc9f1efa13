// The file work of the name file and data file check: which price files a data folder holds,
// the entry the check adds for a price file, and the rewrite that drops the entries the user
// chose to remove and sorts the name file.
#pragma once

#include "data/records.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

namespace data {

// The price files of `folder` ("*.WDT", plain files, any letter case) by name, in the order
// the folder listing gives them (sorted without case). Never raises.
QStringList priceFileNames(const QString& folder);

// True when a price file name before its ".WDT" can become a name file code: 1 to 6
// characters, no blank, and nothing that could name a file outside the folder. Any other
// price file would never match the entry added for it, so the check leaves it alone.
bool isAddableCode(const QString& stem);

// The name entry the check adds for a price file: the code trimmed and upper-cased (at most 6
// characters), record type 4, category 1, Reserved 0.05; every other field blank or 0, Mark 0
// (a live entry).
NameRecord newNameEntry(const QString& code);

// The sort key of a name record in the rewrite: the category as two characters (a one-digit
// value after a blank), the record type as one digit, then the trimmed code; left-aligned and
// blank-padded (or cut) to 12 characters, as Windows-1252 bytes.
QByteArray nameSortKey(const NameRecord& record);

// One kept record of the rewrite: its number in the old file and its key.
struct NameSortEntry
{
    qint32 recordNo = 0;
    QByteArray key;
};

// Sorts by key (compared as bytes) with the Windows edition's Shell sort: gaps of the form
// 2^m - 1 down to 1, and entries with equal keys exchanged as well, so which of two equal
// entries comes first is the same as it always was.
void shellSortNameEntries(std::vector<NameSortEntry>& entries);

// Rewrites the name file of `folder`: copies it to the backup "names.bak" (replacing an older
// copy), drops the records whose Mark is 1 (any other mark is kept as it is) and writes the
// others sorted by category, record type and code. The name file is replaced in one step, so a
// failure leaves it whole (as it was, or rewritten). Returns the number of records dropped.
// Raises the file errors (RuntimeError, TooManyRecords).
int rewriteNameFileSorted(const QString& folder);

} // namespace data
