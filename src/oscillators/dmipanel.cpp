// The directional movement panel: +DI, -DI and the ADX on a fixed grid of levels.
#include "oscillators/panels.h"

#include "frame/globals.h"
#include "oscillators/dmi.h"
#include "platform/ui/runtime.h"
#include "platform/values.h"

namespace oscillators {

using platform::Str;

namespace {

constexpr int RiseColour = 38;
constexpr int FallColour = 40;

} // namespace

void DrawDirMoveOsc(const OscPane& pane)
{
    const auto& params = frame::oscParams();
    // The chart period "A" takes the daily DM and ADX settings, any other the weekly ones; a
    // negative setting is raised to 0, so directionalMovement takes its default period instead of
    // returning empty rows.
    const bool daily = pane.period.trimmed() == QLatin1String("A");
    const qint16 n = std::max<qint16>(0, daily ? params.DMA : params.DMW);
    const qint16 m = std::max<qint16>(0, daily ? params.DMXA : params.DMXW);
    // A setting of 0 takes the usual period, so only a lone bar leaves the pane alone.
    if (pane.bars.size() < 2) {
        platform::setScreenMousePointer(platform::PointerDefault);
        return;
    }
    runPanel(pane, 1, [&](PanelFrame& f) {
        const DirectionalMovement dm = directionalMovement(pane.bars, n, m);
        const OscEdges& e = f.edges();
        platform::Surface& surface = f.surface();
        f.frameBox();
        // The legend shows dm.n and dm.m, the periods after a setting of 0 has become the default.
        const QString legend = QStringLiteral("Directional Movement ( ") + Str(dm.n) +
                               QStringLiteral(" period )    ADX ") + Str(dm.m) +
                               QStringLiteral(" period");
        f.legend(legend);
        const double legendWidth = surface.textWidth(legend);
        // Half the pane's width, not offset by e.left; the three line keys sit 30 units apart from
        // there.
        const qint32 mid = platform::CInt((e.right - e.left) / 2.0);
        f.text(QStringLiteral("+DI "), mid, e.top + 2, RiseColour);
        f.text(QStringLiteral("-DI "), mid + 30, e.top + 2, FallColour);
        f.text(QStringLiteral("ADX "), mid + 60, e.top + 2, LineColour);

        const float outerTop = static_cast<float>(e.top - 10);
        const float outerBottom = static_cast<float>(e.bottom + 10);
        // The grid spans the edges widened by 10 each way, less a 10% pad at top and bottom: with
        // top 0 and bottom 200, pad is 22 and s100 is 1.76, so the lines fall at y 12, 47.2 and on
        // to 188, labelled 100 down to 0.
        const float pad = (outerBottom - outerTop) / 100.0F * 10.0F;
        const float s100 = ((outerBottom - pad) - (outerTop + pad)) / 100.0F;
        for (int lvl = 0; lvl <= 100; lvl += 20) {
            surface.setDrawStyle(2);
            const float y = (outerTop + pad) + static_cast<float>(lvl) * s100;
            // The top line starts past the legend so it does not run through its text.
            const double x1 = lvl == 0 ? e.left + legendWidth + 10 : e.left;
            f.segment(x1, y, e.right, y, FrameColour, painter::LineCode::E);
            const QString label = Str(100 - lvl);
            f.textRight(label, e.right + 30, y - 6);
        }

        const DirectionalScale scale = directionalScale(dm, e.plotBottom(), e.plotHeight());
        // With every indicator 0 or no band height, only the frame, legend and grid remain.
        if (scale.perUnitDI == 0) {
            return;
        }
        surface.setDrawStyle(0);
        const bool fillIn = params.FillIn;
        float yP = 0;
        float yM = 0;
        float yA = 0;
        qint32 previousX = 0;
        const int count = static_cast<int>(dm.plusDI.size());
        // Bar 0 has no indicators; the y values start at 0 but are joined only once they hold a
        // computed bar.
        for (int i = 1; i < count; ++i) {
            const qint32 x = f.barX(i);
            const float previousP = yP;
            const float previousM = yM;
            const float previousA = yA;
            const auto at = [i](const std::vector<qint32>& v) { return v[std::size_t(i)]; };
            yP = scale.diY(at(dm.plusDI));
            yM = scale.diY(at(dm.minusDI));
            yA = scale.adxY(at(dm.adx));
            // Indicators exist from bar n, so the first +DI and -DI segments run from bar n + 1 to
            // bar n + 2.
            if (i > dm.n + 1) {
                f.segment(previousX, previousP, x, yP, RiseColour);
                f.segment(previousX, previousM, x, yM, FallColour, painter::LineCode::L);
            }
            if (fillIn) {
                // A smaller y is higher in the pane, so the fill takes the rising colour while +DI
                // lies above -DI.
                if (yP < yM) {
                    f.segment(x, yM, x, yP, RiseColour, painter::LineCode::L);
                } else {
                    f.segment(x, yM, x, yP, FallColour, painter::LineCode::V);
                }
            }
            // The ADX holds values from bar n + m + 1, so its line starts with the segment leaving
            // that bar.
            if (i > dm.n + 1 + dm.m) {
                f.segment(previousX, previousA, x, yA, LineColour);
            }
            previousX = x;
        }
    });
}

} // namespace oscillators
