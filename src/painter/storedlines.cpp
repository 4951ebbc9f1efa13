/*
 * Places the security's stored trendlines and notes again on the current chart: stored dates
 * become x positions through StoredDateX, and prices become y positions through the overlay scale
 * of the chart type. placeLine checks one trendline record and returns its two ends or nothing.
 * DrawTrendlines draws each placed line on the picture and in the recorded list, and keeps its
 * ends in TrendLines at the record's own index. DrawChartTexts prints each note of the note file
 * at its place. A RuntimeError while placing one record or note skips only that one.
 */
#include "painter/storedlines.h"

#include "data/current.h"
#include "frame/folders.h"
#include "painter/overlayscale.h"
#include "painter/trendfiles.h"
#include "platform/errors.h"
#include "platform/ui/surface.h"
#include "platform/values.h"

namespace painter {

using platform::Int16;
using platform::Int32;

namespace {

// Where one stored line goes, or no value when it is not drawn.
struct LineEnds
{
    // Pane coordinates: x comes from the bar dates, y from the overlay price scale.
    double x1, y1, x2, y2;
};

std::optional<LineEnds> placeLine(const ChartRun& run, const TrendlineRecord& rec,
                                  OverlayScale scale)
{
    const PainterState& s = run.s;
    // The stored period is trimmed and uppercased before it is compared with the chart's period.
    if (platform::UCase(platform::Trim(rec.Period)) != run.period) {
        return std::nullopt;
    }
    // A line that starts before the chart's first bar is left out, also a blank record.
    const double firstDate = s.Bars.empty() ? 0 : platform::Val(s.Bars.front().BarDate);
    if (platform::Val(rec.Date1) < firstDate) {
        return std::nullopt;
    }
    const qint16 spacing = run.sel.BarSpacing;
    const qint16 x1 = StoredDateX(rec.Date1, true, spacing, s);
    // StoredDateX returns 0 for a date it cannot place on this chart.
    if (x1 == 0) {
        return std::nullopt;
    }
    qint16 x2 = 0;
    const QString second = platform::Trim(rec.Date2);
    const QChar kind = second.isEmpty() ? QChar() : second.at(0);
    // A right end beyond the last bar is a count of bars, written "7X" by the line tools of
    // the Windows edition (and of this one); "X7" is read as well.
    const bool count = kind == u'X' || second.endsWith(u'X');
    // A right end that starts with a digit is a date; any other text that is not a count drops the
    // line.
    if (!count && kind >= u'0' && kind <= u'9') {
        x2 = StoredDateX(rec.Date2, true, spacing, s);
        if (x2 == 0) {
            return std::nullopt;
        }
    } else if (count) {
        // Strips the X from either end, so with x1 at 100 and a spacing of 5, "7X" gives x2 = 100
        // + 35 = 135.
        const double n = platform::Int(
            platform::Val(kind == u'X' ? second.mid(1) : second.left(second.size() - 1)));
        x2 = Int16(Int32(x1) + Int32(n) * spacing);
        // The count form may reach into the swing area but not 10 units or more past PaneRight.
        if (x2 >= Int32(s.PaneRight) + 10) {
            return std::nullopt;
        }
    } else {
        return std::nullopt;
    }
    // A zero price at either end means the line is not drawn.
    if (rec.Price1 == 0 || rec.Price2 == 0) {
        return std::nullopt;
    }
    const std::optional<double> y1 = overlayExactY(scale, rec.Price1, s);
    const std::optional<double> y2 = overlayExactY(scale, rec.Price2, s);
    if (!y1 || !y2) {
        return std::nullopt;
    }
    // Both ends may stand up to 20 units above or below the pane; any farther and the line is
    // dropped.
    const double top = double(s.PaneTop) - 20;
    const double bottom = double(s.PaneBottom) + 20;
    const bool inside = *y1 > top && *y1<bottom&& * y2> top && *y2 < bottom;
    if (!(x1 > s.PaneLeft && x2 < Int32(s.PaneRight) + 10 && inside)) {
        return std::nullopt;
    }
    return LineEnds{double(x1), *y1, double(x2), *y2};
}

} // namespace

void DrawTrendlines(ChartRun& run)
{
    // Cleared before any early return, so TrendFlag is true only when at least one line was drawn
    // on this chart.
    run.cs.TrendFlag = false;
    // A chart of type "P" gets no trendlines.
    if (run.chartType == u"P") {
        return;
    }
    const std::vector<TrendlineRecord> records = readTrendlines(run.cs.TrendFile);
    if (records.empty()) {
        return;
    }
    std::vector<TrendLinePlace>& places = run.cs.TrendLines;
    // One default entry per record keeps index k matched to record k; a record that is not placed
    // leaves its entry at the default.
    places.assign(records.size(), {});
    const OverlayScale scale = overlayScaleOf(run.sel.ChartType);
    const qint32 colour = run.colour(23);
    for (std::size_t k = 0; k < records.size(); ++k) {
        try {
            const std::optional<LineEnds> ends = placeLine(run, records[k], scale);
            if (!ends) {
                continue;
            }
            run.pic.line(ends->x1, ends->y1, ends->x2, ends->y2, colour);
            run.list.line(LineCode::H, float(ends->x1), float(ends->y1), float(ends->x2),
                          float(ends->y2), colour);
            places[k] = {Int16(ends->x1), Int16(ends->y1), Int16(ends->x2), Int16(ends->y2)};
            run.cs.TrendFlag = true;
        } catch (const platform::RuntimeError&) {
            // This line cannot be placed on this chart; the others still are.
        }
    }
}

void DrawChartTexts(ChartRun& run)
{
    const std::optional<QString> path =
        noteFile(frame::folders().ChtMiscPath, data::current().NameRec.Code);
    if (!path) {
        return;
    }
    std::vector<ChartNote> notes;
    try {
        notes = readNotes(*path);
    } catch (const platform::RuntimeError&) {
        return;
    }
    const PainterState& s = run.s;
    const OverlayScale scale = overlayScaleOf(run.sel.ChartType);
    // Trendlines always pass true here; notes pass true only on daily charts.
    const bool daily = run.period == u"A";
    const qint32 colour = run.colour(26);
    for (const ChartNote& note : notes) {
        try {
            const qint16 x = StoredDateX(note.date, daily, run.sel.BarSpacing, s);
            // A note whose x falls outside the pane is skipped, not clipped.
            if (x < s.PaneLeft || x > s.PaneRight) {
                continue;
            }
            const std::optional<double> y = overlayExactY(scale, note.price, s);
            if (!y) {
                continue;
            }
            run.pic.setCurrentX(x);
            run.pic.setCurrentY(*y);
            run.pic.setFontSize(note.size);
            run.pic.setForeColor(colour);
            run.pic.print(note.text);
            // The recorded line carries the note's own stored colour (0 when its text is not a
            // number), while the screen uses colour 26.
            run.list.text(TextCode::T, note.size, x, float(*y), note.text,
                          platform::tryCLng(platform::Val(note.colourText)).value_or(0));
        } catch (const platform::RuntimeError&) {
            // A note that cannot be placed is left out.
        }
    }
}

} // namespace painter
