// The update list Update.Lst in the program folder: the securities the daily update may bring
// in when the user updates only listed stocks, and the two download options that decide
// whether the list is used at all and whether warrants are left out.
//
// One line a security: code (trimmed, upper case, never blank), category (a whole number from
// 0 to 99, or empty) and name (trimmed, no comma), joined by single commas, CR LF. A list
// without any code is no file. Every save first keeps the previous list as Update.Bak.
//
// The list is edited by hand as well, so the reader and the writer keep one rule: what a line
// cannot give back as it was stored is refused when saving, and a line the reader cannot take
// as it stands is reported.
#pragma once

#include "platform/listtext.h"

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

// The records of the list at `path`, one a line, three comma-delimited fields each, as stored;
// a missing file gives none, and blank lines give nothing. A line with fewer fields reads the
// missing ones as empty and one with more drops the rest, so one bad line never shifts the
// records after it. When `faults` is given, it receives the lines that are not as the writer
// stores them: a field the writer would refuse, a line of other than three fields, a line with
// no code. Raises the platform's read errors.
std::vector<UpdateListEntry> readUpdateList(const QString& path,
                                            std::vector<platform::ListLineFault>* faults = nullptr);

// The codes of the list at `path` as the daily update filters by them: trimmed, upper-cased,
// cut to 6 characters. No value when the file is missing.
std::optional<QSet<QString>> loadUpdateCodes(const QString& path);

// The line an entry is stored as: the code trimmed and upper-cased; the category trimmed,
// "0" when its value lies outside 0 to 99, empty when empty; the name trimmed. Commas are
// taken out of every field, so a stored line always reads back as three fields.
QString updateListLine(const UpdateListEntry& entry);

// Why the entry cannot be stored so that it reads back as it stands, naming the cell by its
// heading ("the ASX Code holds a form feed (character 12)", "the CAT. "abc" is not a number
// from 0 to 99"); empty when it can, and for an entry whose code is blank, which is not stored.
// A category outside 0 to 99 is no fault: it is stored as "0".
QString updateListEntryFault(const UpdateListEntry& entry);

// Saves the list into the program folder `folder`: the current Update.Lst becomes Update.Bak
// (replacing the older one), then the entries with a code are written as the new Update.Lst,
// or, when none has a code, no Update.Lst remains. A code is blank when it holds nothing but
// white space. Returns whether a list was written. Raises the platform's errors, and 5 naming
// the first entry that updateListEntryFault refuses ("Row 3: ..." with entries counted from 1)
// before anything is touched; a failure leaves Update.Lst as it was.
bool saveUpdateList(const QString& folder, const std::vector<UpdateListEntry>& entries);

// Stores the two options in [Download] and in the program-wide settings.
void saveUpdateOptions(bool updateAll, bool noWarrants);

} // namespace download
