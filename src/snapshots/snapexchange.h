// The snapshot price exchange with the download service's comms program, as files in its
// folder: the request Snap.Snd and the status Comm.Stt that the window writes, the answer
// Snap.Lst that the comms program leaves, and Snap.Lct, the count of the day's fetches.
// Logic only: the window runs the program and fills its grid.
#pragma once

#include "platform/values.h"
#include "snapshots/snaplists.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace snapshots {

inline constexpr const char* RequestFileName = "Snap.Snd";
inline constexpr const char* StatusFileName = "Comm.Stt";
inline constexpr const char* AnswerFileName = "Snap.Lst";
inline constexpr const char* CountFileName = "Snap.Lct";
// Run by its bare name from the download service's folder.
inline constexpr const char* CommsProgram = "Pelcomm.exe";

// Snap.Snd: "CODE,T" for each row whose code and tag, trimmed, are both not blank, in row
// order; `lines` is how many.
QByteArray snapRequestBytes(const std::vector<SnapEntry>& rows, int& lines);

// Comm.Stt: the lines "@" and "ASX".
QByteArray commStatusBytes();

// One line of Snap.Lst as the grid shows it. Blank texts empty their cells.
struct SnapAnswer
{
    QString code; // field 1 trimmed and upper-cased
    QString time; // "2:35 PM", or "0:0" when field 3 is not six characters
    QString latest;
    QString previous;
    QString move; // blank when either price is 0
    QString bid;
    QString ask;
    QString volume;
    bool moveNegative = false;
};

// Reads one answer line: prices in thousandths for a stock ("S"), tenths of a point for an
// index ("I", which has no bid or ask); any other type fills only the time. Fields beyond the
// 25th are ignored; a field that does not begin with a number counts as 0.
SnapAnswer parseSnapAnswer(const QString& line);

// The time text of field 3.
QString snapTradeTime(const QString& field);

// A price as the grid shows it: plain decimals, as many as needed, a 0 before the point.
QString snapNumber(double value);

// The count of today's fetches from Snap.Lct's bytes: its second field, taken to the nearest
// whole number, in plain digits when its first field is `today`'s date, else "0" (a missing,
// empty or malformed file too, and a count beyond the 32-bit range).
QString fetchCountFromFile(const QString& path, double today);

// Snap.Lct's line: today "d/m/yy", ",", the count with a blank in front.
QByteArray fetchCountBytes(double today, platform::Int32 count);

// The count after one more fetch, with a blank in front: " 1" from "0". A count that is, or
// would become, beyond the 32-bit range raises error 6.
QString nextFetchCount(const QString& count);

// When a fetch ran: "10-Dec-26 at 2:35 PM".
QString snapFetchTime(double now);

} // namespace snapshots
