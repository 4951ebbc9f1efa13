/*
 * Draws the parabolic stop as dots on the chart picture after the chart has been painted. Each
 * drawing function hands a lambda to drawDots. drawDots owns the hourglass pointer, the reopened
 * display list, the pen width and the fault report. The lambdas only compute steps with
 * ParabolicSteps and plot them, reading the painterState, chartSelection and chartState left by
 * the last painted chart.
 */
#include "painter/parabolicoverlay.h"

#include "frame/colours.h"
#include "frame/folders.h"
#include "painter/movingaverages.h"
#include "painter/overlayscale.h"
#include "painter/parabolic.h"
#include "platform/errors.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/runtime.h"
#include "platform/ui/surface.h"
#include "platform/values.h"

#include <new>
#include <stdexcept>

namespace painter {

namespace {

qint32 colourOf(int entry)
{
    const auto& colours = frame::colourTable().Colours;
    // An entry outside the colour table raises 9 instead of reading past the end.
    if (entry < 0 || std::size_t(entry) >= colours.size()) {
        platform::raiseError(9);
    }
    return colours[std::size_t(entry)];
}

// The chart's display list, reopened for the dots; closed while recording is off.
DisplayList reopenList()
{
    // With NoPlotFile set no file is opened, and a default-constructed list is handed to the
    // drawing instead.
    if (chartModes().NoPlotFile) {
        return {};
    }
    return DisplayList::open(displayListPath(frame::folders().ChtDataPath),
                             DisplayListMode::Append);
}

int faultNumber(const std::exception& e)
{
    // Maps the exception to the number the painter's message uses. A runtime error keeps its own
    // number, memory exhaustion gives 7, an out_of_range such as one thrown by steps.at gives 9,
    // and anything else gives 51.
    if (const auto* runtime = dynamic_cast<const platform::RuntimeError*>(&e)) {
        return runtime->number();
    }
    if (dynamic_cast<const std::bad_alloc*>(&e)) {
        return 7;
    }
    return dynamic_cast<const std::out_of_range*>(&e) ? 9 : 51;
}

// Runs `dots` with the list open and the pen set for dots; whatever happens the pen, the list
// and the pointer are put back, and a fault is reported as the painter reports its own.
template <class Dots> void drawDots(ChartTarget& target, Dots dots)
{
    // Without a picture nothing is drawn and the pointer is left alone.
    if (!target.Picture1) {
        return;
    }
    platform::Surface& pic = *target.Picture1;
    platform::setScreenMousePointer(platform::PointerHourglass);
    DisplayList list;
    std::optional<int> fault;
    // The list is opened inside the try, so a failure to open it is reported like a drawing fault.
    try {
        list = reopenList();
        pic.setDrawStyle(0);
        pic.setDrawWidth(2);
        dots(pic, list);
    } catch (const std::exception& e) {
        fault = faultNumber(e);
    }
    pic.setDrawWidth(1);
    try {
        list.close();
    } catch (const platform::RuntimeError& e) {
        // A close failure is reported only when the drawing raised nothing, so the first fault
        // wins and one message box is shown.
        fault = fault.value_or(e.number());
    }
    platform::setScreenMousePointer(platform::PointerDefault);
    // The pointer is back to default before the message appears, and the fault is not rethrown.
    if (fault) {
        platform::msgBox(chartErrorMessage(*fault, 0, QString()), platform::MsgButtons::OK,
                         ChartDisplayTitle);
    }
}

} // namespace

void DrawParabolic(ChartTarget& target)
{
    drawDots(target, [](platform::Surface& pic, DisplayList& list) {
        const PainterState& s = painterState();
        // The index is clamped to the bar vector so a LastIdx beyond the loaded bars cannot read
        // past it. A negative result gives empty series, and so no dots.
        const qint32 last = std::min<qint32>(s.LastIdx, qint32(s.Bars.size()) - 1);
        std::vector<float> highs;
        std::vector<float> lows;
        for (qint32 b = 0; b <= last; ++b) {
            highs.push_back(s.Bars[std::size_t(b)].High);
            lows.push_back(s.Bars[std::size_t(b)].Low);
        }
        const std::vector<ParabolicStep> steps = ParabolicSteps(highs, lows);
        const OverlayScale scale = overlayScaleOf(chartSelection().ChartType);
        const qint16 spacing = chartSelection().BarSpacing;
        platform::Int16 x = s.PaneLeft;
        for (qint32 b = 0; b <= last; ++b) {
            // x advances before the bar is used, so bar b lands at PaneLeft + (b + 1) × spacing.
            // With PaneLeft 10 and spacing 3, bar 0 is drawn at 13.
            x += spacing;
            const ParabolicStep& step = steps[std::size_t(b)];
            if (!step.dot) {
                continue;
            }
            const std::optional<qint16> y = overlayY(scale, step.stop, false, s);
            // A chart type with no overlay scale gives no position, and a y of exactly 0 is also
            // skipped.
            if (!y || *y == 0) {
                continue;
            }
            const qint32 colour = colourOf(step.direction == 'U' ? 38 : 40);
            pic.pset(x, *y, colour);
            list.point(PointCode::K, x, *y, colour);
            if (b == s.LastIdx) {
                const QString text = ParabolicLegend(step.stop);
                const qint32 legendColour = colourOf(step.direction == 'U' ? 45 : 46);
                pic.setForeColor(legendColour);
                // The legend starts two text widths left of the pane's right edge, at y 50.
                pic.setCurrentX(double(s.PaneRight) - 2 * pic.textWidth(text));
                pic.setCurrentY(50);
                pic.print(text);
                list.text(TextCode::T, 8.25f, 380, 0, text, legendColour);
            }
        }
    });
}

void DrawParabolicOnAve(ChartTarget& target)
{
    drawDots(target, [](platform::Surface& pic, DisplayList& list) {
        const PainterState& s = painterState();
        const ChartState& cs = chartState();
        // The average is taken over the plotted close positions, so its values are already y
        // coordinates and serve as both highs and lows.
        const std::vector<AveragePoint> average =
            SimpleAveragePoints(cs.MA1Y, cs.WorkCount, ParabolicAveragePeriod);
        // The average at every bar from the first one considered on.
        std::vector<float> values;
        for (const AveragePoint& p : average) {
            // Only points from ParabolicAverageFirstBar on are kept, so values[0] belongs to that
            // bar. If fewer points than bars remain, steps.at throws out_of_range, which is
            // reported as 9.
            if (p.bar >= ParabolicAverageFirstBar) {
                values.push_back(float(p.y));
            }
        }
        // The series has no separate highs and lows, so the first stop is taken from the average
        // at the bar that decided the trend.
        const std::vector<ParabolicStep> steps = ParabolicSteps(values, values, true);
        const qint32 colour = colourOf(45);
        const qint16 spacing = chartSelection().BarSpacing;
        platform::Int16 x = s.PaneLeft;
        for (qint32 i = 1; i <= cs.WorkCount; ++i) {
            x += spacing;
            if (i < ParabolicAverageFirstBar) {
                continue;
            }
            const ParabolicStep& step = steps.at(std::size_t(i - ParabolicAverageFirstBar));
            if (step.dot) {
                // The stop is drawn without a scale conversion because it is already a position.
                pic.pset(x, step.stop, colour);
                list.point(PointCode::K, x, step.stop, colour);
            }
        }
    });
}

} // namespace painter
