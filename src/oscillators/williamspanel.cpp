// The Williams %R panel: %R on its fixed scale with the overbought and oversold levels.
#include "oscillators/panels.h"

#include "frame/globals.h"
#include "oscillators/williams.h"
#include "platform/values.h"

namespace oscillators {

using platform::Str;

void DrawWilliamsOsc(const OscPane& pane)
{
    const auto& params = frame::oscParams();
    // chosenPeriod picks WmsA or WmsW by the pane's period.
    const qint16 p = chosenPeriod(pane.period, params.WmsA, params.WmsW);
    runPanel(pane, p, [&](PanelFrame& f) {
        const OscEdges& e = f.edges();
        f.frameBox();
        f.legend(QStringLiteral("Williams %R Oscillator (") + Str(p) + QStringLiteral(" Period)"));
        const WilliamsScale scale = williamsScale(e.top, e.bottom);
        // A zero unit means no plot height, and only the frame and legend are drawn.
        if (scale.unit == 0) {
            return;
        }
        // The o/b and o/s levels are dashed; style 0 is restored before the curve.
        f.surface().setDrawStyle(2);
        f.level(scale.overbought, QStringLiteral("o/b"), 25);
        f.level(scale.oversold, QStringLiteral("o/s"), 25);
        const WilliamsSeries series = williamsValues(pane.bars, pane.recordType, p);
        // The segments come already placed, so the loop below only draws them.
        const WilliamsPlot plot = williamsPlot(series, scale, e.left, pane.barSpacing);
        f.surface().setDrawStyle(0);
        for (const Segment& s : plot.segments) {
            f.segment(s, LineColour);
        }
    });
}

} // namespace oscillators
