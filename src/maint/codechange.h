// Following a change of a security's code in a data folder: the price file takes the new code
// (renamed, or combined with a file the new code already has) and so does the security's name
// file entry.
#pragma once

#include <QString>

namespace maint {

// Whether a typed code (blanks around it ignored) can be a security's code here: 1 to 6
// characters that name a file inside the data folder.
bool isUsableCode(const QString& typed);

// Renames the price file `oldFile` to `newFile`, which must not exist (a file of that name,
// in any letter case, refuses the rename with error 58). Raises maint::FileJobError.
void renameCodeFile(const QString& oldFile, const QString& newFile);

// Puts the records of `oldFile` and then those of `newFile`, in their order, in place of
// `newFile` (in one step), then deletes `oldFile`. Dates are not compared. A result of more
// than 32,767 records is refused before anything changes. Raises maint::FileJobError.
void combineCodeFiles(const QString& oldFile, const QString& newFile);

// Gives the first entry of the name file of `folder` whose code, trimmed and in upper case,
// equals the trimmed `oldCode` the code `newCode` (trimmed, upper case, blank-padded to 6) and
// writes it back in its place; nothing else changes. Returns whether an entry was found.
// Raises maint::FileJobError.
bool renameNameEntry(const QString& folder, const QString& oldCode, const QString& newCode);

} // namespace maint
