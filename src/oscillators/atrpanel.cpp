// Panels scaled to the range of their own values: Elder Ray, average true range, volatility and
// Coppock.
#include "oscillators/panels.h"

#include "frame/globals.h"
#include "oscillators/macd.h"
#include "platform/errors.h"
#include "platform/ui/runtime.h"
#include "platform/values.h"

namespace oscillators {

using platform::Str;

namespace {

constexpr int BullColour = 38;
constexpr int BearColour = 40;
constexpr int VolatilityBarColour = 37;
constexpr int VolatilityAverageColour = 39;

// Text in the label colour with its top left at (x, y), recorded while the list is open.
void printAt(PanelFrame& f, const QString& text, double x, double y)
{
    platform::Surface& s = f.surface();
    s.setCurrentX(x);
    s.setCurrentY(y);
    s.setForeColor(colour(LabelColour));
    s.print(text);
    if (f.recording()) {
        f.pane().list.text(painter::TextCode::T, 8.25F, static_cast<float>(x), f.pageY(y), text,
                           colour(LabelColour));
    }
}

// Text whose right end stands at `right`.
void printRightAligned(PanelFrame& f, const QString& text, double right, double y)
{
    printAt(f, text, right - f.surface().textWidth(text), y);
}

} // namespace

void DrawElderRayOsc(const OscPane& pane)
{
    const auto& params = frame::oscParams();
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
        if (half == 0) {
            platform::raiseError(11);
        }
        const float s1 = (series.bullMax - series.bullMin) / half;
        const float s2 = (series.bearMax - series.bearMin) / half;
        if (s1 == 0 || s2 == 0) {
            return;
        }
        platform::Surface& surface = f.surface();
        surface.setDrawStyle(0);
        f.segment(e.left, half, e.right, half, FrameColour, painter::LineCode::L);
        const qint32 yBull = platform::CInt(0.3 * height);
        const qint32 yBear = platform::CInt(0.75 * height);
        printAt(f, QStringLiteral("Bull"), e.left + 1, yBull - 6);
        printAt(f, QStringLiteral("Bear"), e.left + 1, yBear - 6);
        printRightAligned(f, QStringLiteral("0.0"), e.right + 25, yBull - 6);
        printRightAligned(f, QStringLiteral("0.0"), e.right + 25, yBear - 6);
        const int count = static_cast<int>(series.bull.values.size());
        for (int i = p; i < count; ++i) {
            const qint32 x = f.barX(i);
            const float bull = series.bull.values[static_cast<std::size_t>(i)];
            const float bear = series.bear.values[static_cast<std::size_t>(i)];
            f.segment(x, yBull, x, static_cast<float>(yBull) - bull / s1, BullColour,
                      painter::LineCode::L);
            f.segment(x, yBear, x, static_cast<float>(yBear) - bear / s2, BearColour,
                      painter::LineCode::L);
        }
    });
}

void DrawATROsc(const OscPane& pane)
{
    const auto& params = frame::oscParams();
    const qint16 n = chosenPeriod(pane.period, params.AtrD, params.AtrW);
    runPanel(pane, n, [&](PanelFrame& f) {
        const OscEdges& e = f.edges();
        platform::Surface& surface = f.surface();
        f.frameBox();
        const QString legend =
            QStringLiteral("Average True Range (") + Str(n) + QStringLiteral(" Period)");
        f.legend(legend);
        if (e.plotHeight() == 0) {
            return;
        }
        const AtrSeries atr = averageTrueRange(pane.bars, n);
        if (atr.empty() || atr.rangeHigh == atr.rangeLow) {
            return;
        }
        const double span = (atr.high - atr.low).toDouble();
        const float scale = static_cast<float>(span / e.plotHeight());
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
        for (int g = 0; g <= 5; ++g) {
            const qint32 y = platform::CInt(static_cast<float>(e.plotTop()) + g * bandStep);
            const double x1 = g == 0 ? e.left + legendWidth + 10 : e.left;
            f.segment(x1, y, e.right, y, FrameColour, painter::LineCode::L);
            const platform::Currency value = atr.high - platform::Currency(g) * step;
            printRightAligned(f, platform::Format(value, pattern), e.right + 45, y - 6);
        }
        // Every stored average the same: nothing to spread over the band.
        if (scale == 0) {
            platform::raiseError(11);
        }

        surface.setDrawStyle(0);
        const double low = atr.low.toDouble();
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
            if (i > n + 3) {
                f.segment(previousX, previousY, x, y, LineColour);
            }
            previousX = x;
            previousY = platform::Currency(static_cast<double>(y)).toDouble();
        }

        const QString last =
            QStringLiteral("Last ATR ") + Str(count > 0 ? stored(count - 1) : platform::Currency());
        printAt(f, last, e.right - (surface.textWidth(last) + 20), e.top + 2);
    });
}

void DrawVolatilityOsc(const OscPane& pane)
{
    const auto& params = frame::oscParams();
    const qint16 n = chosenPeriod(pane.period, params.VtyD, params.VtyW);
    runPanel(pane, n, [&](PanelFrame& f) {
        const OscEdges& e = f.edges();
        platform::Surface& surface = f.surface();
        f.frameBox();
        f.legend(QStringLiteral("Volatility (") + Str(n) + QStringLiteral(" Period)"));
        if (e.plotHeight() == 0) {
            return;
        }
        const auto band = [&](double fraction) {
            return static_cast<qint32>(platform::CInt(e.plotTop() + fraction * e.plotHeight()));
        };
        surface.setDrawStyle(2);
        f.level(band(0.2), QStringLiteral("80%"), 25);
        f.level(band(0.8), QStringLiteral("20%"), 25);
        f.level(band(0.5), QStringLiteral("50%"), 25);
        surface.setDrawStyle(0);

        const VolatilitySeries v = volatility(pane.bars, n);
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
            if (y <= bottom) {
                f.segment(x, bottom, x, y, VolatilityBarColour);
            }
            float averageY = 0;
            if (v.average.hasValue(i)) {
                averageY = bottom - (v.average.values[static_cast<std::size_t>(i)] - v.low) / scale;
                if (previousY != 0) {
                    f.segment(f.barX(i - 1), previousY, x, averageY, VolatilityAverageColour,
                              painter::LineCode::L);
                }
            }
            previousY = averageY;
        }
    });
}

void DrawCoppockOsc(const OscPane& pane)
{
    const auto& params = frame::oscParams();
    const qint16 n = chosenPeriod(pane.period, params.CopD, params.CopW);
    if (n <= 0) {
        platform::setScreenMousePointer(platform::PointerDefault);
        return;
    }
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
        const float range = c.low < 0 ? c.high - c.low : c.high;
        const float pad = static_cast<float>(e.bottom - e.top) / 100.0F * 10.0F;
        const float bandBottom = static_cast<float>(e.bottom) - pad;
        const qint32 inner = platform::CInt(bandBottom - (static_cast<float>(e.top) + pad));
        const float step = inner == 0 ? 0.0F : range / static_cast<float>(inner);
        // Without a range there is no zero line to place and no curve: frame and legend only.
        if (c.empty() || step == 0) {
            return;
        }
        const auto y = [&](float v) {
            return static_cast<qint32>(platform::CInt(bandBottom - (v - c.low) / step));
        };
        const qint32 y0 = y(0);
        surface.setDrawStyle(0);
        printRightAligned(f, Str(c.high), e.right + 25, e.top + 14);
        printRightAligned(f, Str(c.low), e.right + 25, e.bottom - 26);
        printRightAligned(f, QStringLiteral("0"), e.right + 25, y0 - 6);
        surface.setDrawStyle(2);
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
            if (s == 0) {
                continue;
            }
            const qint32 x = f.barX(i);
            const qint32 py = y(s);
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
