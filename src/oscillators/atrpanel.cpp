// The average true range panel: the average on a scale of its own range, with the last value.
#include "oscillators/panels.h"

#include "frame/globals.h"
#include "oscillators/atr.h"
#include "platform/errors.h"
#include "platform/values.h"

namespace oscillators {

using platform::Str;

void DrawATROsc(const OscPane& pane)
{
    const auto& params = frame::oscParams();
    // A chart period of "A" takes the daily setting and any other the weekly. A period of 0 gives
    // an empty series below, so only the frame and legend are drawn.
    const qint16 n = chosenPeriod(pane.period, params.AtrD, params.AtrW);
    runPanel(pane, n, [&](PanelFrame& f) {
        const OscEdges& e = f.edges();
        platform::Surface& surface = f.surface();
        f.frameBox();
        const QString legend =
            QStringLiteral("Average True Range (") + Str(n) + QStringLiteral(" Period)");
        f.legend(legend);
        // A plot of no height returns here, before the scale divides by it.
        if (e.plotHeight() == 0) {
            return;
        }
        const AtrSeries atr = averageTrueRange(pane.bars, n);
        // When every non-zero true range is equal, there is nothing to scale, so only the frame
        // and legend are drawn.
        if (atr.empty() || atr.rangeHigh == atr.rangeLow) {
            return;
        }
        const double span = (atr.high - atr.low).toDouble();
        const float scale = static_cast<float>(span / e.plotHeight());
        // Each of the five bands is a fifth of the averages' span, rounded to four decimals.
        // Smaller steps get more decimals: a span of 2 gives a step of 0.4 and four decimals, and
        // a span of 10 gives a step of 2 and three.
        const platform::Currency step(span / 5);
        const double stepValue = step.toDouble();
        QString pattern = QStringLiteral("0");
        if (stepValue < 0.5) {
            pattern = QStringLiteral("0.0000");
        } else if (stepValue <= 3) {
            pattern = QStringLiteral("0.000");
        } else if (stepValue <= 10) {
            pattern = QStringLiteral("0.00");
        }

        surface.setDrawStyle(2);
        const double legendWidth = surface.textWidth(legend);
        const float bandStep = static_cast<float>(e.plotHeight()) / 5.0F;
        // Six grid lines run from the top of the plot to its bottom, each labelled with high - g x
        // step. The top line starts past the legend so it does not cross it.
        for (int g = 0; g <= 5; ++g) {
            const qint32 y = platform::CInt(static_cast<float>(e.plotTop()) + g * bandStep);
            const double x1 = g == 0 ? e.left + legendWidth + 10 : e.left;
            f.segment(x1, y, e.right, y, FrameColour, painter::LineCode::L);
            const platform::Currency value = atr.high - platform::Currency(g) * step;
            f.textRight(platform::Format(value, pattern), e.right + 45, y - 6);
        }
        // Every stored average the same: nothing to spread over the band.
        if (scale == 0) {
            platform::raiseError(11);
        }

        surface.setDrawStyle(0);
        const double low = atr.low.toDouble();
        // Bars without a kept average are placed as 0.
        const auto stored = [&](int bar) {
            return atr.average.hasValue(bar) ? atr.average.values[static_cast<std::size_t>(bar)]
                                             : platform::Currency();
        };
        qint32 previousX = 0;
        double previousY = 0;
        const int count = static_cast<int>(atr.average.values.size());
        for (int i = 0; i < count; ++i) {
            const qint32 x = f.barX(i);
            const float y = static_cast<float>(e.plotBottom()) -
                            static_cast<float>(stored(i).toDouble() - low) / scale;
            // The first segment joins bar n + 3 to bar n + 4; earlier points only give its start.
            if (i > n + 3) {
                f.segment(previousX, previousY, x, y, LineColour);
            }
            previousX = x;
            // The start of the next segment is this end y rounded to four decimals.
            previousY = platform::Currency(static_cast<double>(y)).toDouble();
        }

        const QString last =
            QStringLiteral("Last ATR ") + Str(count > 0 ? stored(count - 1) : platform::Currency());
        f.text(last, e.right - (surface.textWidth(last) + 20), e.top + 2);
    });
}

} // namespace oscillators
