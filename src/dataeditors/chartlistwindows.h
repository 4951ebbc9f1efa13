// What the three chart list windows (the editor, the utilities and the import window) share:
// their list pickers, their list boxes as lists of codes, and the message for a list or name
// file that cannot be read or written.
#pragma once

#include "platform/errors.h"

#include <QString>
#include <QStringList>

namespace platform {
class ComboBox;
class ListBox;
} // namespace platform

namespace data {

// Puts the ten user lists' display names into `picker` at positions 0 to 9, then, with
// `withScanResults`, "Chart Scan Results" at position 10.
void fillListPicker(platform::ComboBox& picker, bool withScanResults);

// The entries of `box` from the first to the last as the box shows them.
QStringList listBoxEntries(const platform::ListBox& box);

// Fills `box` with `codes` (a sorted box puts each in its place).
void fillListBox(platform::ListBox& box, const QStringList& codes);

// Tells the user that the chart list `fileName` could not be read, with the reason, in a
// message titled `title`. The window then shows the list empty, and never saves it over its
// file (see saveListBox).
void reportChartListReadError(const QString& title, const QString& fileName,
                              const platform::RuntimeError& error);

// Tells the user, in a message titled `title`, that the chart list `fileName` is not saved and
// its file is left as it was, for the reason `why`.
void reportChartListNotSaved(const QString& title, const QString& fileName, const QString& why);

// Writes the entries of `box` to the chart list `fileName` (relative to the data folder), each
// linked to its name record, with the hourglass on show. False when the file could not be
// written: the user is told why in a message titled `title`, and the old list stays. A list
// whose file could not be read when it was chosen (`unreadBecause`: the reason the user was
// told then; empty for a list that was read) is not written at all, and that is told: the codes
// the file holds were never on show, and the entries on show would take their place.
bool saveListBox(const QString& title, const QString& fileName, const QString& unreadBecause,
                 const platform::ListBox& box);

// Writes `codes` to the chart list `fileName` as saveListBox writes the entries of a box, with
// the same refusal and messages, for a window that writes a list other than as it is shown.
bool saveListCodes(const QString& title, const QString& fileName, const QString& unreadBecause,
                   const QStringList& codes);

} // namespace data
