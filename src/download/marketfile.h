// The downloaded daily files: one security a line, comma-separated fields, no header.
//
// Eight fields a line (code, date yyyymmdd, open, high, low, close, volume, and the corrected
// volume of the security's previous day when not 0); the options file has nine (code, date,
// open, high, low, close, volume, days to expiry, P or C). Every comma separates: no field may
// hold one. A file is checked whole before anything of it is written; a line is then read and
// normalised (code rules, volume divisor) and filtered by the update list and the warrant
// option.
#pragma once

#include "download/updateview.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

namespace download {

// The most lines one downloaded file may hold.
inline constexpr int MaxFileLines = 32767;

struct CheckedMarketFile
{
    enum Outcome {
        Accepted,
        Empty,    // shorter than 8 bytes
        Rejected, // a line with the wrong field count, a bad date or number, too many lines
    };
    Outcome outcome = Rejected;
    // The file's lines when accepted (for the other-internet-data service, without the blank
    // lines, which are also gone from the file itself).
    QStringList lines;

    bool accepted() const { return outcome == Accepted; }
};

// Checks a downloaded file as the update needs it before writing anything: not empty, every
// line of eight fields (nine for the options file), each date a real day written yyyymmdd, and
// prices, volume, the eighth field (when not blank) and the days of an option numbers. Lines
// whose code the code rules drop are not checked further. For `dataService` 4 the blank lines
// are removed from the file first (the file is replaced in one step). Shows the message of a
// rejected or empty file; writes its stage into progress line 1 of `view`. File errors raise.
CheckedMarketFile CheckMarketFile(const QString& path, bool options, int dataService,
                                  UpdateView& view);

// Why the code rules dropped a line.
enum class DroppedCode {
    None,
    Blank,  // no code
    Unsafe, // a code that could name a file outside the data folder
};

// One line, read and normalised.
struct MarketLine
{
    QString codeAsRead; // the first field as read
    QString code;       // the working code; empty when the line is dropped
    DroppedCode dropped = DroppedCode::None;
    QString date; // as read
    float open = 0;
    float high = 0;
    float low = 0;
    float close = 0;
    qint32 volume = 0;
    double spare = 0; // the eighth field: a corrected volume, or an option's days to expiry
    QString optType;  // the ninth field of an option: "P" or "C"
};

// The comma-separated fields of a line, each without its outer blanks and tabs; a field in
// double quotes loses its quotes (what follows the closing quote is dropped).
QStringList marketFields(const QString& line);

// The working code of a code as read: its first 6 characters, trimmed; "PRN" becomes "PRNX"
// and "AUX" "1AUX" (device names that cannot name a file); a blank code, or one that could
// name a file outside the data folder, drops the line.
QString workingCode(const QString& codeAsRead, DroppedCode& dropped);

// Reads one line of a checked file. The volume of the other-internet-data service (4) is
// divided by `volumeDivisor`, the fraction dropped; other services ignore the divisor.
MarketLine ReadMarketLine(const QString& line, bool options, int dataService,
                          qint32 volumeDivisor);

// A warrant-like ASX code as the warrant option leaves out: exactly 6 characters whose fourth
// is W, I, E, X, S or D (upper case).
bool isWarrantLikeCode(const QString& code);

// The line filter by the update list and the warrant option. Service 1 takes every line.
struct LineFilter
{
    int dataService = 0;
    bool updateAll = true;
    bool noWarrants = false;
    // The update-list codes (trimmed, upper case, at most 6 characters) when a list was
    // loaded; no value when none was.
    std::optional<QSet<QString>> listCodes;

    // Whether a line with the working code `code` is written.
    bool passes(const QString& code) const;
};

// True when `date` is eight digits naming a real day (yyyymmdd).
bool isRealYmd(const QString& date);

} // namespace download
