// Small procedures every part of the program calls: file tests, the conversions between the
// program's date texts, and the numeric-input check.
#pragma once

#include <QString>

namespace frame {

// True when `path` names a plain file (no folder, no hidden file; wildcards allowed, any
// match counts). Never raises: a bad name or a missing folder answers False.
bool FileExists(const QString& path);

// True when `path` is a plain file of one byte or more. Never raises, never creates the file.
bool FileNotEmpty(const QString& path);

// "yyyymmdd" -> "dd/mm/yy", by character position and without any check, so a shorter input
// gives a shorter output.
QString YmdToShortSlashDate(const QString& date);
// "yyyymmdd" -> "dd/mm/yyyy", likewise.
QString YmdToSlashDate(const QString& date);
// "dd/mm/yyyy" -> "yyyymmdd", likewise.
QString DmyToPlainDate(const QString& date);

// True when `value` converts to a 32-bit float. Text that is no number (the empty text
// included) beeps and shows " Data must be numeric "; a number too large for a float counts
// as valid and shows nothing.
bool IsValidNumber(const QString& value);

} // namespace frame
