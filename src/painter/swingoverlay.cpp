/*
 * Draws one bar of the swing chart on each call. On the layout call it first prints the title at
 * the start of the swing area, just under the pane top. It then packs the bar's y positions and
 * prices into a SwingBar and hands it to the standard or X-type swing kept in swingState(), chosen
 * by SwingType, and draws and records each line that comes back. The swing state lasts between
 * calls, so bars must arrive in order, and the layout call's firstCall resets it.
 */
#include "painter/swingoverlay.h"

#include "data/current.h"
#include "frame/globals.h"
#include "painter/swingrules.h"
#include "platform/ui/surface.h"
#include "platform/values.h"

#include <span>

namespace painter {

namespace {

void drawTitle(ChartRun& run)
{
    ChartSelection& sel = run.sel;
    if (platform::Trim(sel.SwingType) == u"XPointAuto") {
        const PainterState& s = run.s;
        // The automatic point sees only the bars up to LastIdx, and never more than Bars holds.
        const std::size_t count =
            std::min<std::size_t>(s.Bars.size(), std::size_t(std::max<qint32>(s.LastIdx + 1, 0)));
        const float automatic = CalcSwingAutoPoint(std::span<const ChartBar>(s.Bars.data(), count),
                                                   data::current().NameRec.RecordType);
        // An automatic value of 7.9 gives Int(7) * 0.75 = 5.25, and so a SwingPoint of 5.
        sel.SwingPoint = platform::Int(platform::Int(automatic) * 0.75f);
    }
    const QString title = SwingTitle(run.period, platform::Trim(sel.SwingType), sel.SwingPoint);
    const qint32 colour = run.colour(27);
    run.pic.setForeColor(colour);
    run.pic.setCurrentX(run.swingStartX);
    // Printed at PaneTop + 4, but recorded at PaneTop + 12.
    run.pic.setCurrentY(platform::Int16(run.s.PaneTop) + 4);
    run.pic.print(title);
    run.list.text(TextCode::T,
                  platform::CSng(platform::Trim(frame::chartDefaults().CFontSize)),
                  run.swingStartX, platform::Int16(run.s.PaneTop) + 12, title, colour);
}

} // namespace

void DrawSwingChart(ChartRun& run)
{
    if (run.swingLayout) {
        drawTitle(run);
    }
    // at() throws when run.i is past the end of Bars.
    const ChartBar& priced = run.s.Bars.at(std::size_t(run.i));
    SwingBar bar;
    bar.i = run.i;
    bar.startX = run.swingStartX;
    // True only on the layout call, which resets the chosen swing's reference and started flag.
    bar.firstCall = run.swingLayout;
    bar.yHigh = run.yHigh;
    bar.yLow = run.yLow;
    bar.high = priced.High;
    bar.low = priced.Low;

    std::vector<SwingLine> lines;
    SwingState& state = swingState();
    const QString type = platform::Trim(run.sel.SwingType);
    if (type == u"NORM") {
        state.standard.step(bar, run.sel.BarSpacing, run.colour(38), run.colour(40), lines);
    } else if (type == u"XDay" || type == u"XPoint" || type == u"XPointAuto") {
        state.xType.step(bar, type == u"XDay" ? SwingKind::XDay : SwingKind::XPoint,
                         run.sel.SwingPoint, data::current().NameRec.RecordType, run.colour(20),
                         run.colour(21), lines);
    }
    for (const SwingLine& l : lines) {
        run.pic.line(l.x1, l.y1, l.x2, l.y2, l.colour);
        run.list.line(LineCode::H, l.x1, l.y1, l.x2, l.y2, l.colour);
    }
}

} // namespace painter
