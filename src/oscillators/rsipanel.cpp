// The RSI panel: the index on a fixed scale of 0 to 100 with its 30, 50 and 70 levels.
#include "oscillators/panels.h"

#include "frame/globals.h"
#include "oscillators/rsi.h"
#include "platform/values.h"

namespace oscillators {

using platform::Str;

void DrawRSIOsc(const OscPane& pane)
{
    const auto& params = frame::oscParams();
    const qint16 p = chosenPeriod(pane.period, params.RsiP, params.RsiPW);
    runPanel(pane, p, [&](PanelFrame& f) {
        const OscEdges& e = f.edges();
        f.frameBox();
        f.legend(QStringLiteral("Relative Strength Index Oscillator (") + Str(p) +
                 QStringLiteral(" Period)"));
        // Pane units per RSI point: a plot height of 200 gives 2, so a value of 70 sits 140 above
        // plotBottom. Only a plot height of 0 gives 0, and nothing is drawn then.
        const float scale = static_cast<float>(e.plotHeight()) / 100.0F;
        if (scale == 0) {
            return;
        }
        platform::Surface& surface = f.surface();
        surface.setDrawStyle(2);
        // Pane y grows downward, so the 70 level lies 30% of the height below plotTop.
        f.level(paneInt(e.plotTop() + e.plotHeight() * 0.3), QStringLiteral("70%"), 25);
        f.level(paneInt(e.plotTop() + e.plotHeight() * 0.7), QStringLiteral("30%"), 25);
        f.level(paneInt(e.plotTop() + e.plotHeight() * 0.5), QStringLiteral("50%"), 25);

        const Series series = rsi(pane.bars, p);
        // Before any computed value the line starts at the pane's top edge.
        float y = 0;
        float previousY = 0;
        qint32 previousX = 0;
        int handled = 0;
        for (int i = p - 1; i < static_cast<int>(series.values.size()); ++i) {
            if (i < 0) {
                continue;
            }
            // A bar without a value keeps the previous y. Before the first value, that y is 0, the
            // pane's top edge.
            if (series.hasValue(i)) {
                y = static_cast<float>(e.plotBottom()) -
                    series.values[static_cast<std::size_t>(i)] * scale;
            }
            const qint32 x = f.barX(i);
            // Points at bars p - 1, p and p + 1 only become the previous point. The first segment
            // joins bar p + 1 to bar p + 2.
            if (handled > 2) {
                // Switches back from draw style 2, which the level lines used.
                surface.setDrawStyle(0);
                f.segment(previousX, previousY, x, y, LineColour);
            }
            previousX = x;
            previousY = y;
            ++handled;
        }
    });
}

} // namespace oscillators
