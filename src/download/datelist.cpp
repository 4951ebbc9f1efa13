/*
 * Turns the names of downloaded daily files into list entries and canonical names. The format
 * table gives, for each outside layout, the files looked at, the only length renamed and the
 * 1-based positions of day, month and year; canonicalName reads those positions and
 * renameDailyFiles applies the result. waitingDates maps each name to a sortable key, sorts the
 * keys as text and maps them back, and entryUpdateDate turns a chosen entry into the "d/m/yy" date
 * the update takes.
 */
#include "download/datelist.h"

#include "platform/dates.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/values.h"

#include <QFile>

#include <algorithm>
#include <array>

namespace download {

namespace {

// Positions are 1-based, as platform::Mid takes them; a four-digit year is read by its last two
// digits (position 7 of DDMMYYYY.D, position 3 of YYYYMMDD.D).
const std::array<NameFormat, 6> nameFormats = {{
    {"YYMMDD.D", "*.D", 8, 5, 3, 1},
    {"YYMMDD.ASX", "*.ASX", 10, 5, 3, 1},
    {"DDMMYY.D", "*.D", 8, 1, 3, 5},
    {"DDMMYY.ASX", "*.ASX", 10, 1, 3, 5},
    {"DDMMYYYY.D", "*.D", 10, 1, 3, 7},
    {"YYYYMMDD.D", "*.D", 10, 7, 5, 3},
}};

// Index m holds the abbreviation of month m + 1; monthName and monthNumber both walk it.
const char* const months[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                              "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

// Passes only ASCII letters, digits and periods; an empty name passes here and is then turned away
// by the length check in canonicalName.
bool isPlainName(const QString& name)
{
    for (const QChar c : name) {
        const bool letter = (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
                            (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
        const bool digit = c >= QLatin1Char('0') && c <= QLatin1Char('9');
        if (!letter && !digit && c != QLatin1Char('.')) {
            return false;
        }
    }
    return true;
}

} // namespace

// DDMMMYY.D is not in the table, so it gives no value here even though isKnownNameFormat accepts
// it.
std::optional<NameFormat> nameFormat(const QString& value)
{
    const QString wanted = platform::Trim(value).toUpper();
    for (const NameFormat& format : nameFormats) {
        if (wanted == QLatin1String(format.value)) {
            return format;
        }
    }
    return std::nullopt;
}

bool isKnownNameFormat(const QString& value)
{
    return platform::Trim(value).toUpper() == QLatin1String("DDMMMYY.D") ||
           nameFormat(value).has_value();
}

// Only the zero-padded form matches: "03" gives "MAR" but "3" comes back as "3".
QString monthName(const QString& number)
{
    for (int m = 0; m < 12; ++m) {
        if (number == QStringLiteral("%1").arg(m + 1, 2, 10, QLatin1Char('0'))) {
            return QLatin1String(months[m]);
        }
    }
    return number;
}

QString monthNumber(const QString& name)
{
    const QString upper = name.toUpper();
    for (int m = 0; m < 12; ++m) {
        if (upper == QLatin1String(months[m])) {
            return QStringLiteral("%1").arg(m + 1, 2, 10, QLatin1Char('0'));
        }
    }
    return name;
}

// The key is fixed width for canonical names, so text order is date order: "05MAR08.d" gives year
// "08", below 30 so century "20", month "03", day "05", and the key "20080305.d". An abbreviation
// that is not a month stays as letters in the key.
QString sortKey(const QString& fileName)
{
    const QString year = platform::Mid(fileName, 6, 2);
    const double value = platform::Val(year);
    const QString century = value > -1 && value < 30 ? QStringLiteral("20") : QStringLiteral("19");
    return century + year + monthNumber(platform::Mid(fileName, 3, 3)) +
           platform::Left(fileName, 2) + platform::Mid(fileName, 8, 4);
}

// Reads back from fixed key positions: "20080305.d" gives day "05", month "03" as "MAR", year "08"
// and tail ".d", so "05MAR08.d", with the tail in the case the file had.
QString entryOfKey(const QString& key)
{
    return platform::Mid(key, 7, 2) + monthName(platform::Mid(key, 5, 2)) +
           platform::Mid(key, 3, 2) + platform::Mid(key, 9, 4);
}

// For example "080305.D" under YYMMDD.D (length 8) gives day "05", month "03" as "MAR" and year
// "08", so "05MAR08.d".
std::optional<QString> canonicalName(const QString& fileName, const NameFormat& format)
{
    if (!isPlainName(fileName) || fileName.size() != format.length) {
        return std::nullopt;
    }
    return platform::Mid(fileName, format.dayAt, 2) +
           monthName(platform::Mid(fileName, format.monthAt, 2)) +
           platform::Mid(fileName, format.yearAt, 2) + QStringLiteral(".d");
}

void renameDailyFiles(const QString& folder, const NameFormat& format)
{
    const QStringList names = platform::dir(platform::joinPath(folder,
                                                               QLatin1String(format.pattern)));
    for (const QString& name : names) {
        const std::optional<QString> renamed = canonicalName(name, format);
        // A name that only changes its letter case stays: deleting "the other file" would
        // delete the one being renamed.
        if (!renamed || renamed->compare(name, Qt::CaseInsensitive) == 0) {
            continue;
        }
        try {
            platform::replaceFile(platform::joinPath(folder, name),
                                  platform::joinPath(folder, *renamed));
        } catch (const platform::RuntimeError&) {
            // The file keeps its name and is listed by it, if at all.
        }
    }
}

QStringList waitingDates(const QString& folder)
{
    QStringList keys;
    for (const QString& name : platform::dir(platform::joinPath(folder, QStringLiteral("*.D")))) {
        keys.append(sortKey(name));
    }
    std::sort(keys.begin(), keys.end());
    QStringList entries;
    for (const QString& key : keys) {
        entries.append(entryOfKey(key));
    }
    return entries;
}

// The 9 characters of "05MAR08.d" become "05-MAR-08" for ParseDate; an entry with a longer tail
// fails the length check.
std::optional<QString> entryUpdateDate(const QString& entry)
{
    const QString trimmed = platform::Trim(entry);
    if (trimmed.size() != 9) {
        return std::nullopt;
    }
    const std::optional<double> date = platform::ParseDate(
        trimmed.left(2) + QLatin1Char('-') + trimmed.mid(2, 3) + QLatin1Char('-') +
        trimmed.mid(5, 2));
    if (!date) {
        return std::nullopt;
    }
    return shortDmy(*date);
}

// 5 March 2008 gives "5/3/08": day and month unpadded, the year's last two digits padded to two.
QString shortDmy(double date)
{
    return QStringLiteral("%1/%2/%3")
        .arg(platform::Day(date))
        .arg(platform::Month(date))
        .arg(platform::Year(date) % 100, 2, 10, QLatin1Char('0'));
}

} // namespace download
