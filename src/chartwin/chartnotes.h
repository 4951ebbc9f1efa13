// The security's chart notes as the chart window writes them: the line of a note typed on the
// price pane, appended to the note file, and the note file rewritten from the note list window.
//
// A note line is "T,8.25," + the bar date + "," + the price + "," + the text + "," + the colour.
// The price keeps at least two and up to four decimals, so a note on a share priced in cents
// comes back at its own height; the chart's reader takes any decimal text.
#pragma once

#include "painter/bars.h"

#include <QString>
#include <QStringList>

namespace chartwin {

// The line of a note whose text starts at (x, y) on the price pane of the chart on show: the
// date of the bar under x (bars left of the first take the first bar's date, right of the last
// the last one's), and the price at y by the chart's scale (the box row's price on a
// point-and-figure chart). Commas in the text become ";".
QString noteLine(double x, double y, const QString& text, const QString& chartType, qint16 spacing,
                 qint32 colour, const painter::PainterState& s = painter::painterState());

// Appends one line to the note file (created when missing). Raises the platform's errors.
void appendNote(const QString& path, const QString& line);

// Replaces the note file's content with `lines` in one step (an empty list empties it). Raises
// the platform's errors; the old file then stays as it was.
void rewriteNotes(const QString& path, const QStringList& lines);

} // namespace chartwin
