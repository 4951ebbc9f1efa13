// The maker's master list of securities, MeruName.Mas, with its letter index MeruName.idx,
// both in the program folder; and the rule by which a row of the name file takes its values.
//
// MeruName.Mas holds 62-byte records grouped by the first character of the code, each group
// starting at the record its letter's index entry gives:
//   1-6 code (stored as it is), 7 record type digit, 8-9 category, 10-12 industry class,
//   13-47 name, 48-62 other details (all blank-padded).
// In bytes 7 to 62 every letter and digit is stored through a one-to-one substitution among the
// 62 letters and digits; every other character is stored as it is. The substitution is the
// program's own: the character at place i of "0-9A-Za-z" is stored as the one at place
// (17 i + 29) mod 62.
//
// MeruName.idx: the first line holds up to 26 comma-separated numbers (blanks anywhere are
// ignored), the record number of the first code of each letter A to Z, 0 for none.
#pragma once

#include <QByteArray>
#include <QLatin1String>
#include <QString>

#include <array>
#include <vector>

namespace data {

struct NameCells;

inline constexpr QLatin1String MasterListFileName("MeruName.Mas");
inline constexpr QLatin1String MasterIndexFileName("MeruName.idx");
inline constexpr int MasterRecordSize = 62;

// The substitution tables, indexed by character code 1 to 122 (index 0 unused): non-zero only
// for the 62 letters and digits.
struct MasterListTables
{
    std::array<qint16, 123> scramble{};
    std::array<qint16, 123> unscramble{};
};

// The tables the look-ups use while a master-list update runs; BuildMasterListTables fills
// them, ReleaseMasterListTables empties them again.
MasterListTables& masterListTables();
void BuildMasterListTables();
void ReleaseMasterListTables();

// The character a stored letter or digit stands for; 0 for any other code (and while the
// tables are empty).
qint16 UnscrambleChar(qint16 code);

// The 26 start records of the index at `path`: a field that is not a whole number from
// -32768 to 32767 gives 0; a missing file gives all 0. Raises the file errors of a file that
// exists but cannot be read.
std::array<qint16, 26> readMasterIndex(const QString& path);

// Looks `code` up in the master list of the program folder (frame::folders().SystemPath),
// reading from record `startRec` to the end of the code's letter group. Found: the five
// outputs get the record's type (1 character), category (2), industry class (3), and trimmed
// name and other details. Not found within the group or the file: five empty texts. The
// outputs are not touched when the trimmed code is empty, when there is no master list, or when
// `startRec` lies past the end of the file. `code` is returned trimmed and in upper case.
// Builds the tables when they are empty. Raises 5 for a code longer than six characters and
// the file errors (63 for a start record below 1).
void FindMasterListCode(QString& code, QString& type, QString& category, QString& industryClass,
                        QString& name, QString& other, qint16 startRec);

// One security of the master list, as the maker writes it (for test fixtures and the sample).
struct MasterListEntry
{
    QString code;
    QString type;
    QString category;
    QString industryClass;
    QString name;
    QString other;
};

// The 62 stored bytes of an entry: every field blank-padded or cut to its width, bytes 7 to 62
// substituted.
QByteArray encodeMasterRecord(const MasterListEntry& entry);

// Writes MeruName.Mas and MeruName.idx into `folder` for `entries`, which must be in code
// order; the index names the first record of each letter. Raises the file errors.
void writeMasterList(const QString& folder, const std::vector<MasterListEntry>& entries);

// The master values a row is given, and the protection mask of five "1" (keep unless empty) or
// "0" in the order type, category, class, name, other details.
struct MasterValues
{
    QString type;
    QString category;
    QString industryClass;
    QString name;
    QString other;
};

// Updates a row of the name file grid from its master values: the type when the master type's
// value is above 0; the category (written without leading zeros) when the master category is
// not blank; the class (three digits) when its value is above 0; the name and other details
// when not blank; each only when its mask place is "0" or the row's trimmed cell is empty (for
// the type: empty or 0). True when a cell changed.
bool applyMasterValues(NameCells& row, const MasterValues& master, const QString& mask);

// Whether a row is looked up at all: not when all five places are protected and all five of
// the row's fields are filled.
bool needsMasterLookup(const NameCells& row, const QString& mask);

} // namespace data
