// The MACD panel: the histogram in its pane and, on the chart window, the classic MACD lines
// on the price chart.
#include "oscillators/panels.h"

#include "frame/globals.h"
#include "oscillators/macd.h"
#include "painter/chartselection.h"
#include "painter/drawchart.h"
#include "painter/positions.h"
#include "platform/errors.h"
#include "platform/ui/runtime.h"
#include "platform/values.h"

namespace oscillators {

using platform::Str;

namespace {

constexpr int HistogramColour = 36;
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
        f.textRight(QStringLiteral("0.0"), e.right + 30, y0 - 6);
        const double legendWidth = surface.textWidth(legend);
        const float levels[] = {max, max * 0.5F, min, min * 0.5F};
        for (int k = 0; k < 4; ++k) {
            const float v = levels[k];
            const double x1 = k == 0 ? e.right + 32 - legendWidth : e.left;
            f.segment(x1, y(v), e.right, y(v), FrameColour, painter::LineCode::L);
            f.textRight(platform::Format(v, QStringLiteral("####.00")), e.right + 30, y(v) - 6.0);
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

} // namespace oscillators
