// The three snapshot lists and their files in the program folder: Snapshot.Dat, Snap2.Dat and
// Snap3.Dat, one line per security, "code,tag" ("S" a stock, "I" an index, or blank), lines
// ended by CR LF, no header.
#pragma once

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

// The entries of a list file: code and tag trimmed and upper-cased; a third field is read and
// not used, text after a third comma dropped. A missing or unreadable file gives no entries.
std::vector<SnapEntry> readSnapList(const QString& path);

// A list file's bytes: a line for each entry whose code, trimmed, is not blank; the code
// upper-cased but not trimmed, ",", the tag trimmed and upper-cased.
QByteArray snapListBytes(const std::vector<SnapEntry>& entries);

// Replaces the file whole, in one step: the old list stays when the new one cannot be written.
// Raises the file error.
void writeSnapList(const QString& path, const std::vector<SnapEntry>& entries);

// "S", "I" or blank, once trimmed and upper-cased.
bool isSnapTag(const QString& text);

} // namespace snapshots
