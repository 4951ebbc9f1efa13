// The Elder Ray panel: bull power above, bear power below, each bar as a line from its zero.
#include "oscillators/panels.h"

#include "frame/globals.h"
#include "oscillators/elderray.h"
#include "platform/errors.h"
#include "platform/ui/runtime.h"
#include "platform/values.h"

namespace oscillators {

using platform::Str;

namespace {

constexpr int BullColour = 38;
constexpr int BearColour = 40;

} // namespace

void DrawElderRayOsc(const OscPane& pane)
{
    const auto& params = frame::oscParams();
    // The daily or weekly setting by chart period, a negative one as 0; with no period or a lone
    // bar the pane is left undrawn and the pointer reset.
    const qint16 p = chosenPeriod(pane.period, params.ERA, params.ERW);
    if (p <= 0 || pane.bars.size() < 2) {
        platform::setScreenMousePointer(platform::PointerDefault);
        return;
    }
    const bool closesOnly = pane.recordType >= 1 && pane.recordType <= 3;
    runPanel(pane, p, [&](PanelFrame& f) {
        const ElderRaySeries series = elderRay(pane.bars, p, closesOnly);
        const OscEdges& e = f.edges();
        f.frameBox();
        f.legend(QStringLiteral("Elder Ray ( ") + Str(p) + QStringLiteral("  Period )  "));
        const float height = static_cast<float>(e.bottom - e.top);
        const float half = height / 2;
        // A pane without height raises error 11 before the scales divide by half.
        if (half == 0) {
            platform::raiseError(11);
        }
        // Value units per pane unit, each power over half the height: an extent of 5 / -5 on a
        // height of 200 gives s1 = 0.1, so a bull power of 2 rises 20 units above yBull.
        const float s1 = (series.bullMax - series.bullMin) / half;
        const float s2 = (series.bearMax - series.bearMin) / half;
        // A power with no spread leaves only the frame and legend.
        if (s1 == 0 || s2 == 0) {
            return;
        }
        platform::Surface& surface = f.surface();
        surface.setDrawStyle(0);
        f.segment(e.left, half, e.right, half, FrameColour, painter::LineCode::L);
        // The zero levels of bull and bear power sit at 30% and 75% of the height, measured from 0
        // like the divider at half.
        const qint32 yBull = platform::CInt(0.3 * height);
        const qint32 yBear = platform::CInt(0.75 * height);
        f.text(QStringLiteral("Bull"), e.left + 1, yBull - 6);
        f.text(QStringLiteral("Bear"), e.left + 1, yBear - 6);
        f.textRight(QStringLiteral("0.0"), e.right + 25, yBull - 6);
        f.textRight(QStringLiteral("0.0"), e.right + 25, yBear - 6);
        const int count = static_cast<int>(series.bull.values.size());
        for (int i = p; i < count; ++i) {
            const qint32 x = f.barX(i);
            const float bull = series.bull.values[static_cast<std::size_t>(i)];
            const float bear = series.bear.values[static_cast<std::size_t>(i)];
            // Each bar is a vertical line from its zero level, upward for a positive power since y
            // falls going up.
            f.segment(x, yBull, x, static_cast<float>(yBull) - bull / s1, BullColour,
                      painter::LineCode::L);
            f.segment(x, yBear, x, static_cast<float>(yBear) - bear / s2, BearColour,
                      painter::LineCode::L);
        }
    });
}

} // namespace oscillators
