// The three snapshot lists and their files in the program folder: Snapshot.Dat, Snap2.Dat and
// Snap3.Dat, one line per security, "code,tag" ("S" a stock, "I" an index, or blank), lines
// ended by CR LF, no header.
#pragma once

#include "platform/listtext.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace snapshots {

inline constexpr int SnapListCount = 3;
// Add Row stops here; a longer file still loads whole.
inline constexpr int MaxSnapRows = 15;

// "Snapshot.Dat", "Snap2.Dat" or "Snap3.Dat" for the lists 1 to 3.
QString snapListFileName(int list);

struct SnapEntry
{
    QString code;
    QString tag;
};

// The entries of a list file: code and tag trimmed and upper-cased, a field of nothing but
// white space read as empty; a third field is read and not used, text after a third comma
// dropped. A line whose code or tag holds what the list cannot store (platform::listTextFault)
// is left out, and reported in `faults` when it is given. A missing or unreadable file gives
// no entries.
std::vector<SnapEntry> readSnapList(const QString& path,
                                    std::vector<platform::ListLineFault>* faults = nullptr);

// Why the row cannot be stored so that it reads back as it stands ("the Code holds a comma");
// empty when it can, and for a row whose code is blank, which is not stored.
QString snapEntryFault(const SnapEntry& entry);

// A list file's bytes: a line for each entry whose code is not blank (platform::isBlankListText);
// the code upper-cased but not trimmed, ",", the tag trimmed and upper-cased.
QByteArray snapListBytes(const std::vector<SnapEntry>& entries);

// Replaces the file whole, in one step: the old list stays when the new one cannot be written.
// Raises the file error, and 5 naming the first row snapEntryFault refuses ("Row 2: ...", rows
// counted from 1) before anything is written.
void writeSnapList(const QString& path, const std::vector<SnapEntry>& entries);

// "S", "I" or blank, once trimmed and upper-cased.
bool isSnapTag(const QString& text);

} // namespace snapshots
