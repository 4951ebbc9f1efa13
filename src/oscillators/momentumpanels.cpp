// The momentum and rate-of-change panels: whole-number values on a scale symmetric about zero.
#include "oscillators/panels.h"

#include "frame/globals.h"
#include "oscillators/momentum.h"
#include "painter/displaylist.h"
#include "platform/errors.h"
#include "platform/values.h"

#include <optional>

namespace oscillators {

using platform::Str;

namespace {

// The two-pass swing panels (momentum and rate of change): values on a scale symmetric about
// zero, a zero line and dotted levels at 80% either way, then the line.
struct SwingPanel
{
    const SwingSeries& series;
    int p;
    QString zeroLabel;
    int averagePeriod = 0; // 0: no average line
    bool drawAverage = false;
};

void drawSwing(PanelFrame& f, const SwingPanel& panel)
{
    const OscEdges& e = f.edges();
    const SwingSeries& s = panel.series;
    if (s.empty()) {
        return;
    }
    if (e.plotHeight() == 0) {
        platform::raiseError(11);
    }
    const double largest = static_cast<double>(s.largest);
    const double smallest = static_cast<double>(s.smallest);
    const float scale = static_cast<float>((largest - smallest) / e.plotHeight());
    if (scale == 0) {
        return;
    }
    const auto y = [&](double v) { return paneInt(e.plotBottom() - (v - smallest) / scale); };
    platform::Surface& surface = f.surface();
    f.level(y(0), panel.zeroLabel, 30);
    surface.setDrawStyle(2);
    f.level(y(static_cast<double>(platform::CLng(0.8 * largest))), QStringLiteral("+80%"), 30);
    f.level(y(static_cast<double>(platform::CLng(0.8 * smallest))), QStringLiteral("-80%"), 30);
    surface.setDrawStyle(0);

    std::optional<PositionAverage> average;
    if (panel.averagePeriod > 0) {
        average.emplace(panel.averagePeriod);
    }
    qint32 averageY = 0;
    int handled = 0;
    qint32 previousX = 0;
    qint32 previousY = 0;
    qint32 currentY = 0;
    const int count = static_cast<int>(s.values.size());
    for (int i = 0; i < count; ++i) {
        if (i > 0) {
            previousX = f.barX(i - 1);
            previousY = currentY;
        }
        const qint32 x = f.barX(i);
        currentY = y(s.values[static_cast<std::size_t>(i)]);
        const qint32 previousAverage = averageY;
        if (average) {
            ++handled;
            if (average->add(currentY)) {
                averageY = average->mean();
            }
        }
        if (i > panel.p) {
            f.segment(previousX, previousY, x, currentY, LineColour);
        }
        if (average && panel.drawAverage && handled > panel.averagePeriod) {
            f.segment(previousX, previousAverage, x, averageY, SignalColour, painter::LineCode::L);
        }
    }
}

} // namespace

void DrawMomentumOsc(const OscPane& pane)
{
    const auto& params = frame::oscParams();
    const qint16 p = chosenPeriod(pane.period, params.MMA, params.MMW);
    runPanel(pane, p, [&](PanelFrame& f) {
        f.frameBox();
        // No setting gives momentum an average, so its period reads 0 and no line is drawn.
        f.legend(QStringLiteral("Momentum Oscillator (") + Str(p) + QStringLiteral(" Period)  ") +
                 Str(0) + QStringLiteral(" Ave"));
        const SwingSeries series = momentum(pane.bars, p);
        drawSwing(f, {series, p, QStringLiteral("0%")});
    });
}

void DrawROCOsc(const OscPane& pane)
{
    const auto& params = frame::oscParams();
    const bool daily = pane.period.trimmed() == QLatin1String("A");
    const qint16 p = chosenPeriod(pane.period, params.RocP, params.RocPW);
    const qint16 a = std::max<qint16>(0, daily ? params.RocA : params.RocAW);
    const bool combined = pane.oscCode == QLatin1String("R/F");
    const bool showAverage = !(combined && !params.RFAve);
    // Whether the panel is drawn at all goes by the daily period, whatever the chart period.
    runPanel(pane, params.RocP, [&](PanelFrame& f) {
        f.frameBox();
        QString legend =
            QStringLiteral("Rate of Change Oscillator (") + Str(p) + QStringLiteral(" Period)");
        if (showAverage) {
            legend += QStringLiteral("  ") + Str(a) + QStringLiteral(" Ave");
        }
        f.legend(legend);
        const SwingSeries series = rateOfChange(pane.bars, p);
        drawSwing(f, {series, p, QStringLiteral("  0%"), a, showAverage});
    });
}

} // namespace oscillators
