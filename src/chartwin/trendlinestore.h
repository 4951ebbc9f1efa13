// The security's trendline file as the chart window's line tools change it: a finished line
// turned into a stored record, the record put in the first free place (else appended), a
// deleted line blanked, the file compacted when a tool ends, and the stored lines under a
// right click found.
//
// What it promises:
// - The file is opened and closed within each call; nothing stays open.
// - A record is never written past the file's end except by appending a new line, so blanking
//   a record number that the file no longer holds changes nothing.
// - Compacting keeps the lines in their order and says where each kept record went, so the
//   chart's table of drawn lines can follow the file.
#pragma once

#include "painter/bars.h"
#include "painter/drawchart.h"
#include "painter/trendfiles.h"

#include <QString>

#include <optional>
#include <vector>

namespace chartwin {

// The price at the price pane's `y` by the chart's price scale, unrounded: logarithmic for bar
// and candle charts with the logarithmic scale set (line charts likewise), else linear.
double trendPriceAt(double y, const QString& chartType,
                    const painter::PainterState& s = painter::painterState());

// The record of a line drawn from (x1, y1) to (x2, y2) on the chart on show, and where its
// ends stand (left end first, rounded). No value on a point-and-figure chart, or when the left
// end does not lie over a bar from 1 to LastIdx. A right end beyond the last bar is stored as
// the count of bar spacings between the ends followed by "X".
struct TrendlineDraft
{
    painter::TrendlineRecord record;
    painter::TrendLinePlace place;
};
std::optional<TrendlineDraft>
draftTrendline(double x1, double y1, double x2, double y2, const QString& chartType,
               const QString& period, qint16 spacing,
               const painter::PainterState& s = painter::painterState());

// Writes `record` into the first free record of the file at `path` (created when missing), else
// appends it; the record number used. Raises the platform's errors; refuses (raises 6) a file
// that would grow beyond 32,767 records.
qint32 putTrendline(const QString& path, const painter::TrendlineRecord& record);

// Blanks record `recordNo` when the file holds it; a record past the end, or a missing file,
// is left alone. Raises the platform's errors.
void blankTrendline(const QString& path, qint32 recordNo);

// Rewrites the file without its deleted records (a blank Date1 or a Price1 of 0). The result
// holds, for each old record number from 1, its new number or 0 when it was dropped; empty when
// nothing changed (or there is no file). Raises the platform's errors.
std::vector<qint32> compactTrendlines(const QString& path);

// The record numbers (from 1) of the drawn lines `lines` (entry i - 1 for record i) that pass
// strictly within 2 units of (x, y) in height, taken as unbounded lines. An entry with an x of
// 0 is not on the chart. A vertical line is hit within 2 units of its x.
std::vector<qint32> trendlinesUnder(double x, double y,
                                    const std::vector<painter::TrendLinePlace>& lines);

} // namespace chartwin
