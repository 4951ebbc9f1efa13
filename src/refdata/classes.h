// The classification lists of the program folder: IndClass.dat, the industry classes (an id of
// three digits and a name), and Gics.dat, the GICS classes (a code of four digits, a sector and
// a sub-sector).
//
// Both lists are read as one stream of comma-separated fields, two (three) to an entry whatever
// the line breaks: outer blanks are dropped, and a field in double quotes may hold commas. A
// look-up takes the first entry in file order whose id, trimmed and upper-cased, equals the key
// trimmed and upper-cased. A missing file is an empty list; nothing here writes either file.
#pragma once

#include <QLatin1String>
#include <QString>

#include <optional>
#include <vector>

namespace refdata {

inline constexpr QLatin1String IndClassFileName("IndClass.dat");
inline constexpr QLatin1String GicsFileName("Gics.dat");

struct IndustryClassEntry
{
    QString Id;
    QString Name;
};

struct GicsEntry
{
    QString Code;
    QString Sector;
    QString SubSector;
};

// Every entry of the industry class list at `path`, in file order; none when the file is
// missing. Raises 62 when the file ends inside an entry, and the platform's errors for a file
// that cannot be read.
std::vector<IndustryClassEntry> readIndustryClasses(const QString& path);

// The first entry of the industry class list at `path` whose id matches `classId`. No value
// when the file is missing or no entry matches; a file that ends inside an entry (a blank last
// line, a last line with too few fields) ends there, without an error. Raises the platform's
// errors for a file that cannot be read.
std::optional<IndustryClassEntry> FindIndustryClass(const QString& path, const QString& classId);

// The same for the GICS list at `path` and `gicsCode`.
std::optional<GicsEntry> FindGicsClass(const QString& path, const QString& gicsCode);

} // namespace refdata
