/*
 * Draws the price chart's date axis and grid onto run.pic and records each mark in run.list. The
 * grid settings come from frame::chartDefaults(). DateAxisStep is called once for each new month.
 * It carries PrevYM, PrevYear, PrevCol and Crowded in the ChartRun from one call to the next, so
 * bars must come in order. DrawLevelGrid is called for each price level and DrawFixedVerticalGrid
 * once per chart, and both draw only with the grid on.
 */
#include "painter/dateaxis.h"

#include "frame/globals.h"
#include "platform/errors.h"
#include "platform/ui/surface.h"

namespace painter {

using platform::Int16;
using platform::Int32;

namespace {

// Letter k is the initial of month k, read with the 1-based Mid, so month 3 gives "M".
const QString MonthLetters = QStringLiteral("JFMAMJJASOND");

// A letter or a year under the axis, in the picture's current font and colour.
void axisText(ChartRun& run, const QString& text, qint16 y)
{
    run.pic.setCurrentX(run.x);
    run.pic.setCurrentY(y);
    run.pic.print(text);
    const qint32 textColour = run.colour(27);
    // With cmdN set, the recorded size is the chart defaults' SFontSize; otherwise it is a fixed
    // 8.25.
    if (run.cmdN) {
        run.list.text(TextCode::T, platform::CSng(frame::chartDefaults().SFontSize), run.x, y, text,
                      textColour);
    } else {
        run.list.text(TextCode::T, 8.25f, run.x, y, text, textColour);
    }
}

// A line in `colour` with the pen style `style`, the fore colour kept as it was.
void gridLine(ChartRun& run, int style, double x1, double y1, double x2, double y2, qint32 colour)
{
    platform::Surface& pic = run.pic;
    pic.setDrawStyle(style);
    // The fore colour and the draw style are put back afterwards, so the drawing that follows
    // keeps its own pen.
    const int keep = pic.foreColor();
    pic.setForeColor(colour);
    pic.setDrawMode(13);
    pic.line(x1, y1, x2, y2, colour);
    pic.setDrawMode(13);
    pic.setForeColor(keep);
    pic.setDrawStyle(0);
}

} // namespace

void DateAxisStep(ChartRun& run)
{
    // Caller codes above 1 are the second and later charts of a superimposition, which draw no
    // axis of their own.
    if (run.callerCode > 1) {
        return;
    }
    const PainterState& s = run.s;
    const frame::ChartDefaults& d = frame::chartDefaults();
    const ChartBar& bar = s.Bars.at(std::size_t(run.i));
    // Storing this bar's "yyyymm" makes the caller skip the step until the month changes.
    run.PrevYM = platform::Left(bar.BarDate, 6);
    const QString mm = platform::Mid(bar.BarDate, 5, 2);
    const QString yyyy = platform::Left(bar.BarDate, 4);
    const double month = platform::Val(mm);
    // The text column of x, at eight units per column (x 90 gives 11); only crowding is judged by
    // it.
    const qint16 col = platform::CInt(double(run.x) / 8);
    const qint16 floor2 = Int16(Int16(s.PaneFloor) + 2);

    bool yearMark = false;
    // The first bar gets neither a tick nor a year mark, only its month letter on a daily chart.
    if (run.x != s.FirstBarX) {
        // Ticks less than four columns apart within one year are crowded and lose their month
        // letter, e.g. the last tick at column 10 and this one at 13.
        if (Int32(col) - run.PrevCol < 4 && yyyy == run.PrevYear) {
            run.Crowded = true;
        }
        const qint16 floor5 = Int16(Int16(s.PaneFloor) + 5);
        // A tick is drawn with the grid off, on weekly and monthly charts, at a change of year and
        // on point and figure. Otherwise a daily chart's month inside a year gets the month grid
        // line, or nothing when only the fixed grid is on.
        if (!d.Grid || run.period != u"A" || yyyy != run.PrevYear || run.chartType == u"P") {
            run.pic.line(run.x, s.PaneFloor, run.x, floor5);
            // PrevCol moves only with a drawn tick, so crowding is measured from the last tick.
            run.PrevCol = col;
            run.list.line(LineCode::L, run.x, s.PaneFloor, run.x, floor5, run.colour(27));
        } else if (d.VGSpaceW) {
            // The month grid: a full-height line in place of the tick.
            const qint32 gridColour = run.colour(35);
            gridLine(run, 0, run.x, s.PaneFloor, run.x, Int16(Int16(s.PaneTop) + 5), gridColour);
            run.list.line(LineCode::V, run.x, s.PaneTop, run.x, floor5, gridColour);
        }
        // Years compare as four-digit text, e.g. "2024" > "2023". Only a January bar gets the
        // mark, and not within four units of the left edge.
        yearMark = yyyy > run.PrevYear && mm == u"01" && run.x > 4;
    }

    if (yearMark) {
        // A dashed line (style 1) from just below the floor up to the pane top, recorded under
        // code D.
        gridLine(run, 1, run.x, floor2, run.x, s.PaneTop, run.colour(34));
        run.list.line(LineCode::D, run.x, floor2, run.x, s.PaneTop, run.colour(27));
        // Tells the point-and-figure drawing, through run.cs, that a year mark was drawn.
        if (run.chartType == u"P") {
            run.cs.YearMarkPF = 1;
        }
        run.pic.setDrawStyle(0);
        // The year takes the place of the month letter.
        axisText(run, yyyy, floor2);
    } else if (!run.Crowded && run.period == u"A") {
        // Month 0 (or no digits) has no letter: an error for the handler's data message.
        axisText(run, platform::Mid(MonthLetters, qsizetype(month), 1), floor2);
    }
    // Crowded is cleared so that each step judges crowding anew.
    run.PrevYear = yyyy;
    run.Crowded = false;
}

void DrawLevelGrid(ChartRun& run, int n, qint16 y)
{
    const frame::ChartDefaults& d = frame::chartDefaults();
    // Level 0 is the scale's base, which gets no line.
    if (!d.Grid || n <= 0) {
        return;
    }
    const PainterState& s = run.s;
    const qint32 gridColour = run.colour(35);
    gridLine(run, 0, s.PaneLeft, y, s.PaneRight, y, gridColour);
    run.list.line(LineCode::V, s.PaneLeft, y, s.PaneRight, y, gridColour);
    if (d.MidGrid != 0) {
        // Half a step under the level.
        const float half = static_cast<float>(s.ScaleBase + double(s.GridStep) * (n - 0.5));
        const qint16 halfY = run.priceY(half);
        gridLine(run, 0, s.PaneLeft, halfY, s.PaneRight, halfY, gridColour);
        run.list.line(LineCode::V, s.PaneLeft, halfY, s.PaneRight, halfY, gridColour);
    }
}

void DrawFixedVerticalGrid(ChartRun& run)
{
    const frame::ChartDefaults& d = frame::chartDefaults();
    if (!d.Grid || d.VGSpaceW) {
        return;
    }
    const PainterState& s = run.s;
    run.pic.setDrawStyle(0);
    // BarSpacing 2 and VGSpace 10 give a line every 20 units. A step of 0 or less draws nothing,
    // which also keeps the loop below from running without end.
    const double step = double(run.sel.BarSpacing) * d.VGSpace;
    if (step > 0) {
        const qint32 gridColour = run.colour(35);
        // Lines run from PaneLeft to PaneRight inclusive, each spanning PaneTop to PaneBottom.
        for (double xg = s.PaneLeft; xg <= s.PaneRight; xg += step) {
            run.pic.line(xg, s.PaneTop, xg, s.PaneBottom, gridColour);
            run.list.line(LineCode::V, float(xg), s.PaneTop, float(xg), s.PaneBottom, gridColour);
        }
    }
    run.pic.setDrawStyle(0);
}

} // namespace painter
