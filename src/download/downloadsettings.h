// The settings of the data download: which service delivers the daily files, the download
// folder they are left in, how the files of other internet data are named, and the number
// downloaded volumes are divided by. Kept in [Download] of meru.ini and in the program-wide
// download settings.
#pragma once

#include <QString>

#include <array>
#include <optional>

namespace download {

struct ServiceEntry
{
    const char* text;
    qint16 dataService; // what saving with the entry chosen stores
};

// The data services the settings window offers; saving without a choice stores 1.
inline constexpr std::array<ServiceEntry, 2> ServiceEntries = {{
    {"MERU/Orvel ( All ASX  and Indices) ", 3},
    {"Other Internet data ", 4},
}};
inline constexpr qint16 UnchosenDataService = 1;

struct FormatEntry
{
    const char* text;
    const char* value; // the value of InternetDLfmt
};

inline constexpr std::array<FormatEntry, 7> FormatEntries = {{
    {"ddMMMyy.d        (eg 15SEP98.d)", "DDMMMYY.D"},
    {"yymmdd.d          (eg 980915.d)", "YYMMDD.D"},
    {"yymmdd.ASX     (eg 980915.ASX)", "YYMMDD.ASX"},
    {"ddmmyy.d          (eg 150998.d)", "DDMMYY.D"},
    {"ddmmyy.ASX     (eg 150998.ASX)", "DDMMYY.ASX"},
    {"ddmmyyyy.d       (eg 15091998.d", "DDMMYYYY.D"},
    {"yyyymmdd.d       (eg 19980915.d", "YYYYMMDD.D"},
}};

// The entry whose value equals `format` compared in capitals without blanks; -1 for none.
int formatEntryOf(const QString& format);

// The divisor a text gives when it is exactly "1", "10", "100", "1000" or "10000".
std::optional<qint32> volumeDivisorOf(const QString& text);

// The download folder a typed text gives: it must end with a folder separator ("\" or "/");
// stored forms ("C:\Data\") become native folders. No value for an empty text or one without
// the final separator.
std::optional<QString> downloadFolderOf(const QString& typed);

// Sets the program-wide settings and writes "DataService", "DLPath", "InternetDLfmt" and
// "Volume divisor" to [Download], in that order. The file name format is stored only for
// other internet data (4), else empty. Write failures are not reported.
void saveDownloadSettings(qint16 dataService, const QString& downloadFolder,
                          const QString& nameFormat, qint32 volumeDivisor);

} // namespace download
