// The update list Update.Lst in the program folder: the securities the daily update may bring
// in when the user updates only listed stocks, and the two download options that decide
// whether the list is used at all and whether warrants are left out.
//
// One line a security: code (trimmed, upper case, never blank), category (a whole number from
// 0 to 99, or empty) and name (trimmed, no comma), joined by single commas, CR LF. A list
// without any code is no file. Every save first keeps the previous list as Update.Bak.
#pragma once

#include <QLatin1String>
#include <QSet>
#include <QString>

#include <optional>
#include <vector>

namespace download {

inline constexpr QLatin1String UpdateListFileName("Update.Lst");
inline constexpr QLatin1String UpdateBackupFileName("Update.Bak");

struct UpdateListEntry
{
    QString code;
    QString category;
    QString name;

    bool operator==(const UpdateListEntry&) const = default;
};

// The records of the list at `path`, three comma-delimited fields each, as stored; a missing
// file gives none. Raises the platform's read errors.
std::vector<UpdateListEntry> readUpdateList(const QString& path);

// The codes of the list at `path` as the daily update filters by them: trimmed, upper-cased,
// cut to 6 characters. No value when the file is missing.
std::optional<QSet<QString>> loadUpdateCodes(const QString& path);

// The line an entry is stored as: the code trimmed and upper-cased; the category trimmed,
// "0" when its value lies outside 0 to 99, empty when empty; the name trimmed. Commas are
// taken out of every field, so a stored line always reads back as three fields.
QString updateListLine(const UpdateListEntry& entry);

// Saves the list into the program folder `folder`: the current Update.Lst becomes Update.Bak
// (replacing the older one), then the entries with a code are written as the new Update.Lst,
// or, when none has a code, no Update.Lst remains. Returns whether a list was written. Raises
// the platform's errors, and a failure leaves Update.Lst as it was.
bool saveUpdateList(const QString& folder, const std::vector<UpdateListEntry>& entries);

// Stores the two options in [Download] and in the program-wide settings.
void saveUpdateOptions(bool updateAll, bool noWarrants);

} // namespace download
