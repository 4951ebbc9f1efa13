// The dates waiting in the download folder: the daily files "*.d", named day, month
// abbreviation, two-digit year (05MAR08.d for 5 March 2008), listed earliest first.
//
// For the other-internet-data service the files an outside downloader named in another of the
// known date layouts are first renamed into that form. Two-digit years 00-29 are 2000-2029 and
// 30-99 are 1930-1999.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace download {

// A file-name format of the other-internet-data service, as the setting InternetDLfmt holds it.
struct NameFormat
{
    const char* value;   // "YYMMDD.D"
    const char* pattern; // the files looked at: "*.D" or "*.ASX"
    int length;          // the only name length renamed
    int dayAt;           // 1-based positions of the two-digit day, month and year
    int monthAt;
    int yearAt;
};

// The format of a setting value (compared trimmed and in upper case); no value for
// "DDMMMYY.D" (no renaming) and for an unknown value.
std::optional<NameFormat> nameFormat(const QString& value);

// Whether the setting names a known format ("DDMMMYY.D" included).
bool isKnownNameFormat(const QString& value);

// "01" -> "JAN" ... "12" -> "DEC"; any other text unchanged.
QString monthName(const QString& number);
// "JAN" (any case) -> "01" ...; any other text unchanged.
QString monthNumber(const QString& name);

// The sort key of a daily file's name: century, year, month number, day, then the name from
// its eighth character on (at most 4 characters): 15SEP98.d gives 19980915.d.
QString sortKey(const QString& fileName);
// The list entry a key stands for: the canonical file name again.
QString entryOfKey(const QString& key);

// The canonical name a file of `format` is renamed to, or no value when it is not renamed
// (another length, a character other than a letter, digit or period).
std::optional<QString> canonicalName(const QString& fileName, const NameFormat& format);

// Renames the files of `format` in `folder` into the canonical form; a file of the new name is
// replaced (a name that stays the same without regard to case is left alone). A file that
// cannot be renamed keeps its name.
void renameDailyFiles(const QString& folder, const NameFormat& format);

// The list entries of the daily files waiting in `folder`, earliest first.
QStringList waitingDates(const QString& folder);

// A date value as "d/m/yy": day and month without leading zeros, two-digit year.
QString shortDmy(double date);

// The date of a list entry as "d/m/yy" (an entry of 9 characters: day, month abbreviation,
// year); no value for an entry of another length or one that names no day.
std::optional<QString> entryUpdateDate(const QString& entry);

} // namespace download
