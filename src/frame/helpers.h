// Small procedures every part of the program calls: file tests, the conversions between the
// program's date texts, the numeric-input check, the centring of a dialog on the screen and
// the message of a failed file job.
#pragma once

#include <QString>

namespace platform {
class Form;
}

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

// Moves `form` (loading it first when needed) so that it sits in the middle of the screen
// across and 1.5% of the screen height above the middle down: Left = (screen width - width) / 2,
// Top = (screen height * 0.97 - height) / 2, in twips, halves rounded to even. Its size is
// unchanged; a window taller than 97% of the screen gets a negative Top. Always sets the
// screen's mouse pointer back to the default, so a caller that wants the hourglass sets it
// afterwards.
void CentreForm(platform::Form& form);

// Makes the program folder (without its final separator) the process's current folder, as the
// commands do before an outside program runs and the update window when it closes. A folder
// that cannot be entered leaves the current folder as it was.
void ChangeToProgramFolder();

// The message of an error that stopped a file job, as the error handlers of the name file
// window, the date list and the details import give it: the memory, file access and device
// messages by error number, else "There is an unexpected error - " and the description.
QString FileJobErrorMessage(int number, const QString& description);

} // namespace frame
