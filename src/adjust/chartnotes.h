// Chart notes follow the prices: when a price history is adjusted, the notes placed on the
// chart up to the adjustment date move with the prices they were written against.
//
// A security's notes live in the chtmisc folder as its code + ".Txt", one note a line of six
// comma-separated fields: kind letter, font size, the bar's date "yyyymmdd", the price as
// "#.00", the note text (which holds no comma) and a colour number.
#pragma once

#include <QLatin1String>
#include <QString>
#include <QStringList>

#include <optional>

namespace adjust {

inline constexpr QLatin1String NotesFileExtension(".Txt");

// The colour-table entry written into every note of an adjusted chart (the chart window writes
// its own notes in entry 27).
inline constexpr int AdjustedNoteColourEntry = 26;

// The notes file of `code` in `miscFolder`; no value for a code that could name a file outside
// the folder.
std::optional<QString> notesFileName(const QString& miscFolder, const QString& code);

// The lines of a notes file after an adjustment by `factor` at the record dated `limitYmd`:
// blank lines are dropped; every other line is rebuilt from its first five fields, trimmed,
// joined by commas, then "," and `colour` (the note colour of adjusted charts); a note dated on
// or before the limit gets its price times the factor, rounded to four decimals and written
// "#.00" (".25" below 1). A line of fewer than six fields cannot be taken apart and is kept as
// it stands.
QStringList rescaledNoteLines(const QStringList& lines, const QString& limitYmd, double factor,
                              qint32 colour);

// Rescales the notes file at `path` as above. A missing file, or one of blank lines only, is
// left alone. The file is replaced in one step: a failure raises the platform's error with the
// old file kept.
void rescaleNotes(const QString& path, const QString& limitYmd, double factor, qint32 colour);

} // namespace adjust
