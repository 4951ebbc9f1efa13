// The security's stored trendlines and chart notes as the chart reads them, and where a stored
// date falls on the chart on show.
//
// Both files live in the chtmisc folder under the security's trimmed code: the trendline file
// (".TND", 27-byte records) and the note file (".Txt", one note a line). The chart window's
// tools write them; the chart only reads. A code that cannot name a file in that folder has no
// stored lines and no notes.
#pragma once

#include "painter/bars.h"

#include <QByteArray>
#include <QLatin1String>
#include <QString>

#include <optional>
#include <vector>

namespace painter {

inline constexpr QLatin1String TrendlineExtension(".TND");
inline constexpr QLatin1String NoteExtension(".Txt");

// One stored trendline. A deleted line is a record of blanks.
struct TrendlineRecord
{
    static constexpr int Size = 27;

    qint16 LineNo = 0;
    QString Period; // 1: "A", "W" or "M", the period of the chart it was drawn on
    QString Date1;  // 8: "yyyymmdd", a bar date
    float Price1 = 0;
    // 8: a bar date "yyyymmdd", or a whole number n and "X" ("7X"): the second point lies n
    // bars to the right of the first, beyond the last bar ("X7" is read too)
    QString Date2;
    float Price2 = 0;

    static TrendlineRecord decode(const char* bytes);
    QByteArray encode() const;
};

// The trendline file and the note file of `code` in the chtmisc folder `folder`; no value for
// a code that cannot name a file there.
std::optional<QString> trendlineFile(const QString& folder, const QString& code);
std::optional<QString> noteFile(const QString& folder, const QString& code);

// Every whole record of the trendline file at `path`, in file order (a short tail is left out).
// Raises the platform's errors for a file that cannot be read.
std::vector<TrendlineRecord> readTrendlines(const QString& path);

// One note of the note file: "T", the text size, the bar date "yyyymmdd", the price, the text
// and the colour, split at the first five commas (the colour is the rest of the line).
struct ChartNote
{
    QString code; // "T"
    QString sizeText;
    float size = 0;
    QString date;
    float price = 0;
    QString text;
    QString colourText;
};

// The note of one line; no value for a line that is not a note ("T" with a size, a date and a
// text), that has fewer than six fields, or whose size, date (eight digits) or price cannot be
// read. Fields are taken without outer blanks.
std::optional<ChartNote> parseNoteLine(const QString& line);

// Every note of the note file at `path`, lines that are not notes passed over. Raises the
// platform's errors for a file that cannot be read.
std::vector<ChartNote> readNotes(const QString& path);

// The x of a stored date on the chart on show: at the first bar from 1 to LastIdx whose date is
// `date` (both trimmed), else, when `nextBar`, at the first bar dated after it; x = PaneLeft +
// 1 + that bar's index times `spacing`. 0 when no bar takes it. A position beyond 16 bits
// raises 6.
qint16 StoredDateX(const QString& date, bool nextBar, qint16 spacing,
                   const PainterState& state = painterState());

} // namespace painter
