// The Dorvin Holy Grail panel: the oscillator and its signal line around a zero level.
#include "oscillators/panels.h"

#include "frame/globals.h"
#include "oscillators/holygrail.h"
#include "platform/values.h"

namespace oscillators {

using platform::Str;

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
        f.textRight(platform::Format(grail.largest, QStringLiteral("0.000")), e.right + 30,
                    e.top + 14);
        f.textRight(platform::Format(grail.smallest, QStringLiteral("0.000")), e.right + 30,
                    e.bottom - 26);
        f.textRight(QStringLiteral("0"), e.right + 30, scale.zeroY - 6);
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
