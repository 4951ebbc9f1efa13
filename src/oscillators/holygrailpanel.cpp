// Panels whose positions the calculations already give in pane units: Williams %R and the
// Holy Grail.
#include "oscillators/panels.h"

#include "frame/globals.h"
#include "oscillators/holygrail.h"
#include "oscillators/williams.h"
#include "platform/values.h"

namespace oscillators {

using platform::Str;

void DrawWilliamsOsc(const OscPane& pane)
{
    const auto& params = frame::oscParams();
    const qint16 p = chosenPeriod(pane.period, params.WmsA, params.WmsW);
    runPanel(pane, p, [&](PanelFrame& f) {
        const OscEdges& e = f.edges();
        f.frameBox();
        f.legend(QStringLiteral("Williams %R Oscillator (") + Str(p) + QStringLiteral(" Period)"));
        const WilliamsScale scale = williamsScale(e.top, e.bottom);
        if (scale.unit == 0) {
            return;
        }
        f.surface().setDrawStyle(2);
        f.level(scale.overbought, QStringLiteral("o/b"), 25);
        f.level(scale.oversold, QStringLiteral("o/s"), 25);
        const WilliamsSeries series = williamsValues(pane.bars, pane.recordType, p);
        const WilliamsPlot plot = williamsPlot(series, scale, e.left, pane.barSpacing);
        f.surface().setDrawStyle(0);
        for (const Segment& s : plot.segments) {
            f.segment(s, LineColour);
        }
    });
}

void DrawHolyGrailOsc(const OscPane& pane)
{
    const auto& params = frame::oscParams();
    const qint16 p = chosenPeriod(pane.period, params.HolyD, params.HolyW);
    runPanel(pane, p, [&](PanelFrame& f) {
        const OscEdges& e = f.edges();
        platform::Surface& surface = f.surface();
        f.frameBox();
        // A chart laid over another records its legend clear of the first one's.
        f.legend(QStringLiteral("Dorvin Holy Grail    ") + Str(p) + QStringLiteral(" Period"),
                 pane.callerCode != 0 ? e.left + 250 : e.left + 2);
        const HolyGrail grail = holyGrail(pane.bars, p);
        if (grail.oscillator.empty()) {
            return;
        }
        const HolyGrailScale scale = holyGrailScale(grail, e.top, e.bottom);
        // No value other than 0, or a band without height: nothing to place on the scale.
        if (!(scale.perUnit > 0) || scale.height <= 0) {
            return;
        }
        const auto label = [&](const QString& text, double y) {
            const double x = e.right + 30 - surface.textWidth(text);
            surface.setCurrentX(x);
            surface.setCurrentY(y);
            surface.setForeColor(colour(LabelColour));
            surface.print(text);
            if (f.recording()) {
                pane.list.text(painter::TextCode::T, 8.25F, static_cast<float>(x), f.pageY(y), text,
                               colour(LabelColour));
            }
        };
        label(platform::Format(grail.largest, QStringLiteral("0.000")), e.top + 14);
        label(platform::Format(grail.smallest, QStringLiteral("0.000")), e.bottom - 26);
        label(QStringLiteral("0"), scale.zeroY - 6);
        surface.setDrawStyle(2);
        for (const qint32 y : {e.top + 20, e.bottom - 20, qint32(scale.zeroY)}) {
            f.segment(e.left, y, e.right, y, FrameColour, painter::LineCode::L);
        }
        surface.setDrawStyle(0);
        const HolyGrailPlot plot = holyGrailPlot(grail, scale, e.left, pane.barSpacing);
        for (const HolyGrailStep& step : plot.steps) {
            if (step.oscillator) {
                f.segment(*step.oscillator, LineColour);
            }
            if (step.signal) {
                f.segment(*step.signal, SignalColour, painter::LineCode::L);
            }
        }
    });
}

} // namespace oscillators
