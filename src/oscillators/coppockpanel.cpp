// The Coppock panel: the smoothed curve on a scale of its own range around a zero line.
#include "oscillators/panels.h"

#include "frame/globals.h"
#include "oscillators/coppock.h"
#include "platform/ui/runtime.h"
#include "platform/values.h"

namespace oscillators {

using platform::Str;

void DrawCoppockOsc(const OscPane& pane)
{
    const auto& params = frame::oscParams();
    const qint16 n = chosenPeriod(pane.period, params.CopD, params.CopW);
    // Without a period, the pointer is reset and nothing is drawn, not even the frame.
    if (n <= 0) {
        platform::setScreenMousePointer(platform::PointerDefault);
        return;
    }
    // Two bars or fewer draw nothing at all.
    if (pane.bars.size() <= 2) {
        return;
    }
    runPanel(pane, n, [&](PanelFrame& f) {
        const OscEdges& e = f.edges();
        platform::Surface& surface = f.surface();
        f.frameBox();
        // A chart laid over another records its legend clear of the first one's.
        f.legend(QStringLiteral("Coppock    ") + Str(n) + QStringLiteral(" Period"),
                 pane.callerCode != 0 ? e.left + 250 : e.left + 2);
        const CoppockSeries c = coppock(pane.bars, n);
        // The scale spans high - low when low is negative, else 0 to high.
        const float range = c.low < 0 ? c.high - c.low : c.high;
        // A margin of a tenth of the pane height is kept at the top and the bottom. With top 0 and
        // bottom 200, the band runs from 20 to 180, so inner is 160.
        const float pad = static_cast<float>(e.bottom - e.top) / 100.0F * 10.0F;
        const float bandBottom = static_cast<float>(e.bottom) - pad;
        const qint32 inner = platform::CInt(bandBottom - (static_cast<float>(e.top) + pad));
        // A band with no height gives no step, which the check below turns into frame and legend
        // only.
        const float step = inner == 0 ? 0.0F : range / static_cast<float>(inner);
        // Without a range there is no zero line to place and no curve: frame and legend only.
        if (c.empty() || step == 0) {
            return;
        }
        // This maps low to the band bottom and high to the band top. With high 80, low -80 and the
        // band above, step is 1 and 0 lands at y 100.
        const auto y = [&](float v) {
            return static_cast<qint32>(platform::CInt(bandBottom - (v - c.low) / step));
        };
        const qint32 y0 = y(0);
        surface.setDrawStyle(0);
        f.textRight(Str(c.high), e.right + 25, e.top + 14);
        f.textRight(Str(c.low), e.right + 25, e.bottom - 26);
        f.textRight(QStringLiteral("0"), e.right + 25, y0 - 6);
        surface.setDrawStyle(2);
        // The lines sit 20 units inside the top and the bottom, plus the zero line.
        for (const qint32 ly : {e.top + 20, e.bottom - 20, y0}) {
            f.segment(e.left, ly, e.right, ly, FrameColour, painter::LineCode::L);
        }
        surface.setDrawStyle(0);

        bool havePoint = false;
        qint32 previousX = 0;
        qint32 previousY = y0;
        const int count = static_cast<int>(c.smoothed.values.size());
        for (int i = 1; i < count; ++i) {
            const float s = c.smoothed.values[static_cast<std::size_t>(i)];
            // Bars whose smoothed value is exactly 0, the seed bar included, are skipped, and the
            // line bridges over them to the next plotted bar.
            if (s == 0) {
                continue;
            }
            const qint32 x = f.barX(i);
            const qint32 py = y(s);
            // Segments start only past bar n + 2 and once a point exists, so the first plotted
            // point just starts the line.
            if (i > n + 2 && havePoint) {
                f.segment(previousX, previousY, x, py, LineColour);
            }
            havePoint = true;
            previousX = x;
            previousY = py;
        }
    });
}

} // namespace oscillators
