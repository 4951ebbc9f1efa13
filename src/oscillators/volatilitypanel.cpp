// The volatility panel: each bar's range as a percentage of its close, and their average.
#include "oscillators/panels.h"

#include "frame/globals.h"
#include "oscillators/volatility.h"
#include "platform/values.h"

namespace oscillators {

using platform::Str;

namespace {

constexpr int VolatilityBarColour = 37;
constexpr int VolatilityAverageColour = 39;

} // namespace

void DrawVolatilityOsc(const OscPane& pane)
{
    const auto& params = frame::oscParams();
    // chosenPeriod picks VtyD or VtyW by the pane's period.
    const qint16 n = chosenPeriod(pane.period, params.VtyD, params.VtyW);
    runPanel(pane, n, [&](PanelFrame& f) {
        const OscEdges& e = f.edges();
        platform::Surface& surface = f.surface();
        f.frameBox();
        f.legend(QStringLiteral("Volatility (") + Str(n) + QStringLiteral(" Period)"));
        // With no plot height only the frame and legend are drawn.
        if (e.plotHeight() == 0) {
            return;
        }
        // Fractions count down from the top, so 0.2 carries the 80% label. For example, with top
        // 10 and height 100, band(0.2) is 30.
        const auto band = [&](double fraction) {
            return static_cast<qint32>(platform::CInt(e.plotTop() + fraction * e.plotHeight()));
        };
        surface.setDrawStyle(2);
        f.level(band(0.2), QStringLiteral("80%"), 25);
        f.level(band(0.8), QStringLiteral("20%"), 25);
        f.level(band(0.5), QStringLiteral("50%"), 25);
        surface.setDrawStyle(0);

        const VolatilitySeries v = volatility(pane.bars, n);
        // This is percentage units per pane unit. For example, high 5, low 1 and a height of 100
        // give 0.04, so a percentage of 3 stands 50 units above the bottom.
        const float scale = (v.high - v.low) / static_cast<float>(e.plotHeight());
        // No bar with a range leaves the extremes at their start values: nothing to scale.
        if (v.empty() || !(scale > 0)) {
            return;
        }
        const float bottom = static_cast<float>(e.plotBottom());
        float previousY = 0;
        const int count = static_cast<int>(v.percent.values.size());
        for (int i = 0; i < count; ++i) {
            const qint32 x = f.barX(i);
            const float percent = v.percent.values[static_cast<std::size_t>(i)];
            const float y = bottom - (percent - v.low) / scale;
            // A percentage below low, such as the 1 given to a bar without a range when low is
            // above 1, falls under the bottom and draws no bar.
            if (y <= bottom) {
                f.segment(x, bottom, x, y, VolatilityBarColour);
            }
            float averageY = 0;
            if (v.average.hasValue(i)) {
                averageY = bottom - (v.average.values[static_cast<std::size_t>(i)] - v.low) / scale;
                // previousY goes back to 0 at any bar without an average, so the line breaks there
                // and restarts at the next averaged bar joined from it.
                if (previousY != 0) {
                    f.segment(f.barX(i - 1), previousY, x, averageY, VolatilityAverageColour,
                              painter::LineCode::L);
                }
            }
            previousY = averageY;
        }
    });
}

} // namespace oscillators
