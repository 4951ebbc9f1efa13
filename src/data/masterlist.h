// The maker's master list of securities, MeruName.Mas, and its letter index MeruName.idx, both
// in the program folder.
//
// MeruName.Mas holds records of 62 characters grouped by the first letter of their code:
// code (6, blank-padded, stored as it is), record type (1), category (2), industry class (3),
// name (35) and other details (15). Every letter or digit after the code is stored through a
// one-to-one substitution among the 62 letters and digits; other characters are stored as they
// are. MeruName.idx is one line of 26 record numbers separated by commas, the first record of
// each letter A to Z (0 when the letter has none).
#pragma once

#include <QByteArray>
#include <QChar>
#include <QLatin1String>
#include <QString>

#include <array>

namespace data {

inline constexpr QLatin1String MasterListFileName("MeruName.Mas");
inline constexpr QLatin1String MasterIndexFileName("MeruName.idx");
inline constexpr int MasterRecordSize = 62;

// Prepares the substitution the look-ups read the master list through. Needed once before the
// first look-up; running it again does no harm.
void BuildMasterListTables();

// The character a stored letter or digit stands for; 0 for any other character.
QChar UnscrambleChar(QChar stored);
// The stored form of a letter or digit; any other character unchanged.
QChar ScrambleChar(QChar plain);

// The first record of each letter A to Z from the index file at `path`: numbers separated by
// commas, blanks ignored; a field that is not a 16-bit number, a missing field or a missing
// file gives 0. Never raises.
std::array<qint32, 26> readMasterIndex(const QString& path);

// Looks `code` up in the master list of the program folder, from record `startRec` on, within
// the group of the code's first letter. A blank code, a missing master list or a start beyond
// the last record returns at once with the outputs untouched. Otherwise `code` becomes its
// trimmed upper-case form and the outputs the record's type, category, industry class, name
// and other details (the last two trimmed), or five empty texts when the code is not there.
void FindMasterListCode(QString& code, QString& type, QString& category, QString& industryClass,
                        QString& name, QString& other, qint32 startRec);

// One master record as stored (for writing sample and test master lists).
QByteArray encodeMasterRecord(const QString& code, const QString& type, const QString& category,
                              const QString& industryClass, const QString& name,
                              const QString& other);

} // namespace data
