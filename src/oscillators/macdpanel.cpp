// Panels on a fixed or symmetric scale: RSI, momentum and rate of change.
#include "oscillators/panels.h"

#include "frame/globals.h"
#include "painter/chartselection.h"
#include "painter/drawchart.h"
#include "painter/positions.h"
#include "platform/errors.h"
#include "platform/ui/runtime.h"
#include "platform/values.h"

#include <cmath>

namespace oscillators {

using platform::Str;

namespace {

constexpr int HistogramColour = 36;

qint16 chosen(const OscPane& pane, qint16 daily, qint16 weekly)
{
    return chosenPeriod(pane.period, daily, weekly);
}

// A pane coordinate as a whole number, halves to even; beyond 16 bits raises 6.
qint32 paneInt(double v)
{
    return static_cast<qint16>(platform::CInt(v));
}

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

void DrawRSIOsc(const OscPane& pane)
{
    const auto& params = frame::oscParams();
    const qint16 p = chosen(pane, params.RsiP, params.RsiPW);
    runPanel(pane, p, [&](PanelFrame& f) {
        const OscEdges& e = f.edges();
        f.frameBox();
        f.legend(QStringLiteral("Relative Strength Index Oscillator (") + Str(p) +
                 QStringLiteral(" Period)"));
        const float scale = static_cast<float>(e.plotHeight()) / 100.0F;
        if (scale == 0) {
            return;
        }
        platform::Surface& surface = f.surface();
        surface.setDrawStyle(2);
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
            if (series.hasValue(i)) {
                y = static_cast<float>(e.plotBottom()) -
                    series.values[static_cast<std::size_t>(i)] * scale;
            }
            const qint32 x = f.barX(i);
            if (handled > 2) {
                surface.setDrawStyle(0);
                f.segment(previousX, previousY, x, y, LineColour);
            }
            previousX = x;
            previousY = y;
            ++handled;
        }
    });
}

void DrawMomentumOsc(const OscPane& pane)
{
    const auto& params = frame::oscParams();
    const qint16 p = chosen(pane, params.MMA, params.MMW);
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
    const qint16 p = chosen(pane, params.RocP, params.RocPW);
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

namespace {

constexpr int ClassicColour = 38;      // the first line, and the hatching while the MACD leads
constexpr int ClassicBelowColour = 40; // the hatching while the signal leads

// The classic MACD on the price chart: the fast average (slow + MACD) and the slow average plus
// the signal, in prices, with the gap between them hatched bar by bar. The two lines cross
// where the MACD crosses its signal. A bar without a value on a line leaves that line's last
// point standing, so the line runs on straight to its next point.
class ClassicMacd
{
public:
    ClassicMacd(const OscPane& pane, const MacdSeries& series) : pane_(pane), series_(series)
    {
        const QString type = painter::chartSelection().ChartType.trimmed();
        const auto& params = frame::oscParams();
        if (type == QLatin1String("B") || type == QLatin1String("C")) {
            logarithmic_ = params.BCCalTp;
        } else if (type == QLatin1String("L")) {
            logarithmic_ = params.LCalTp;
        } else {
            // A point-and-figure chart has no price per bar to follow.
            return;
        }
        on_ = pane.pricePane != nullptr && !params.NoClassicMACD &&
              painter::chartState().DrawForm != QLatin1String("ANAL");
    }

    // The lines up to bar i at x.
    void bar(int i, qint32 x)
    {
        if (!on_ || i < series_.macd.first) {
            return;
        }
        platform::Surface& price = *pane_.pricePane;
        const auto at = [i](const Series& s) { return s.values[static_cast<std::size_t>(i)]; };
        price.setDrawStyle(0);
        if (const float a = at(series_.classicFast); a != 0) {
            y1_ = priceY(a);
            if (first_.y != 0) {
                line(first_.x, first_.y, x, y1_, ClassicColour);
            }
            first_ = {x, y1_};
        }
        price.setDrawStyle(0);
        if (const float b = at(series_.classicSignal); b != 0) {
            const float y2 = priceY(b);
            if (second_.y != 0) {
                const int c = y2 < y1_ ? ClassicBelowColour : ClassicColour;
                line(second_.x, second_.y, x, y2, c);
                // The hatching starts from the first line; while that has no point yet (a
                // fast average not above 0) there is nothing to hatch from.
                if (y1_ != 0) {
                    line(x, y1_, x, y2, c);
                }
            }
            second_ = {x, y2};
        }
    }

private:
    struct Point
    {
        qint32 x = 0;
        float y = 0; // 0: no point yet
    };

    float priceY(float price) const
    {
        return logarithmic_ ? painter::LogPriceY(price) : painter::ArithPriceY(price);
    }

    // Price-pane lines go to the list in the price picture's own units.
    void line(double x1, double y1, double x2, double y2, int colourIndex)
    {
        pane_.pricePane->line(x1, y1, x2, y2, colour(colourIndex));
        if (pane_.list.isOpen()) {
            pane_.list.line(painter::LineCode::L, static_cast<float>(x1), static_cast<float>(y1),
                            static_cast<float>(x2), static_cast<float>(y2), colour(colourIndex));
        }
    }

    const OscPane& pane_;
    const MacdSeries& series_;
    bool on_ = false;
    bool logarithmic_ = false;
    float y1_ = 0;
    Point first_;
    Point second_;
};

} // namespace

void DrawMACDOsc(const OscPane& pane)
{
    const auto& params = frame::oscParams();
    platform::setScreenMousePointer(platform::PointerHourglass);
    // The guard goes by the daily settings whatever the chart period.
    const bool daily = pane.period.trimmed() == QLatin1String("A");
    const int p1 = daily ? params.Md1 : params.Md1W;
    const int p2 = daily ? params.Md2 : params.Md2W;
    const int p3 = daily ? params.Md3 : params.Md3W;
    if (params.Md1 <= 0 || params.Md2 <= 0 || params.Md3 <= 0 || pane.bars.size() < 2 || p1 <= 0 ||
        p2 <= 0 || p3 <= 0) {
        platform::setScreenMousePointer(platform::PointerDefault);
        return;
    }
    const MacdSeries series = macd(pane.bars, p1, p2, p3);
    runPanel(pane, 1, [&](PanelFrame& f) {
        const OscEdges& e = f.edges();
        platform::Surface& surface = f.surface();
        f.frameBox();
        const QString legend = QStringLiteral("MACD ( ") + Str(p1) + QStringLiteral(" / ") +
                               Str(p2) + QStringLiteral(" / ") + Str(p3) +
                               QStringLiteral("  Period )  ");
        f.legend(legend);
        const float max = series.histogramMax;
        const float min = series.histogramMin;
        if (e.plotHeight() == 0) {
            platform::raiseError(11);
        }
        const float scale = (max - min) / static_cast<float>(e.plotHeight());
        if (scale == 0) {
            return;
        }
        const qint32 y0 = paneInt((e.bottom - e.top) / 2.0);
        const auto y = [&](float v) {
            return static_cast<float>(e.plotBottom()) - (v - min) / scale;
        };
        surface.setDrawStyle(2);
        const auto label = [&](const QString& text, double labelY) {
            const double x = e.right + 30 - surface.textWidth(text);
            surface.setCurrentX(x);
            surface.setCurrentY(labelY);
            surface.setForeColor(colour(LabelColour));
            surface.print(text);
            if (f.recording()) {
                pane.list.text(painter::TextCode::T, 8.25F, static_cast<float>(x), f.pageY(labelY),
                               text, colour(LabelColour));
            }
        };
        label(QStringLiteral("0.0"), y0 - 6);
        const double legendWidth = surface.textWidth(legend);
        const float levels[] = {max, max * 0.5F, min, min * 0.5F};
        for (int k = 0; k < 4; ++k) {
            const float v = levels[k];
            const double x1 = k == 0 ? e.right + 32 - legendWidth : e.left;
            f.segment(x1, y(v), e.right, y(v), FrameColour, painter::LineCode::L);
            label(platform::Format(v, QStringLiteral("####.00")), y(v) - 6.0);
        }
        surface.setDrawStyle(0);
        // Bar by bar, the classic lines on the price chart before the histogram bar.
        ClassicMacd classic(pane, series);
        const int count = static_cast<int>(series.histogram.values.size());
        for (int i = 0; i < count; ++i) {
            const qint32 x = f.barX(i);
            classic.bar(i, x);
            if (i >= p1 + p2 + p3) {
                const float hv = series.histogram.values[static_cast<std::size_t>(i)] / scale;
                f.segment(x, y0, x, static_cast<float>(e.bottom - y0) - hv, HistogramColour);
            }
        }
    });
}

OscPainter painterFor(const QString& oscCode)
{
    struct Entry
    {
        const char* code;
        OscPainter painter;
    };
    static const Entry table[] = {
        {"RSI", DrawRSIOsc},       {"MOM", DrawMomentumOsc}, {"ROC", DrawROCOsc},
        {"R/F", DrawROCOsc},       {"MACD", DrawMACDOsc},    {"WMS", DrawWilliamsOsc},
        {"ERY", DrawElderRayOsc},  {"ATR", DrawATROsc},      {"VTY", DrawVolatilityOsc},
        {"COP", DrawCoppockOsc},   {"DM", DrawDMIOsc},       {"OBV", DrawOBVOsc},
        {"DHG", DrawHolyGrailOsc}, {"STO", DrawStochFXOsc},  {"FX", DrawStochFXOsc},
        {"RMO", DrawRMOOsc},       {"RMX", DrawRMXOsc},
    };
    for (const Entry& entry : table) {
        if (oscCode == QLatin1String(entry.code)) {
            return entry.painter;
        }
    }
    return nullptr;
}

} // namespace oscillators
