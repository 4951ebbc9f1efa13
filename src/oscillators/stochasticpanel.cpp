// The stochastic and FX panel on its own fixed scale, with the buy and sell signals of the
// "RM" switch.
#include "oscillators/panels.h"

#include "frame/globals.h"
#include "frame/runstate.h"
#include "oscillators/stochastic.h"
#include "painter/chartselection.h"
#include "platform/errors.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/picturebox.h"
#include "platform/ui/runtime.h"
#include "platform/values.h"

namespace oscillators {

using platform::Str;

namespace {

// The buy and sell arrows of the "RM" switch on the price chart, at x: a buy points up to its
// tip at y 40, a sell down to its tip at y 48, drawn three pixels wide. The arrows live on the
// price picture only; the display list does not hold them.
constexpr int BuyMarkColour = 10;
// Colour numbers passed to colour() for the two arrow kinds.
constexpr int SellMarkColour = 12;

// The shaft runs from the base to the tip, then two barbs go from the tip 3 units to each side and
// 3 units back toward the base.
void rmMark(platform::Surface& price, qint32 x, RmSignalKind kind)
{
    price.setDrawWidth(3);
    if (kind == RmSignalKind::Buy) {
        const qint32 c = colour(BuyMarkColour);
        price.line(x, 48, x, 40, c);
        price.line(x, 40, x - 3, 43, c);
        price.line(x, 40, x + 3, 43, c);
    } else {
        const qint32 c = colour(SellMarkColour);
        price.line(x, 40, x, 48, c);
        price.line(x, 48, x - 3, 45, c);
        price.line(x, 48, x + 3, 45, c);
    }
    // The draw width is set to 1 at the end, whatever it was before, so later lines on the price
    // picture are one pixel wide.
    price.setDrawWidth(1);
}

} // namespace

// Picks the two periods by oscillator code and by period, sets up the pane and its scale, and
// draws the frame, legend and levels. It then computes the series, their points and, for the
// stochastic under the "RM" switch, the zones. Last it walks the bars from P1 + 1, joining each
// point to the one before it and, through zoneStep, copying zones and placing arrows.
void DrawStochFXOsc(const OscPane& pane)
{
    const auto& params = frame::oscParams();
    // A period of "A" after trimming takes the StochK/StochD or FXF/FXX pair; any other period
    // takes the W pair.
    const bool daily = pane.period.trimmed() == QLatin1String("A");
    const QString& code = pane.oscCode;
    const bool sto = code == QLatin1String("STO");
    const bool rf = code == QLatin1String("R/F");
    // "R/F" takes the FX periods and reversal but draws in colours 47 and 48, and its second curve
    // also needs RFAve (see secondCurve).
    const bool fx = rf || code == QLatin1String("FX");
    qint16 p1 = 0;
    qint16 p2 = 0;
    bool reversed = false;
    int first = LineColour;
    int second = SignalColour;
    if (sto) {
        p1 = daily ? params.StochK : params.StochKW;
        p2 = daily ? params.StochD : params.StochDW;
    } else if (fx) {
        p1 = daily ? params.FXF : params.FXFW;
        p2 = daily ? params.FXX : params.FXXW;
        // The next stochastic drawn is a fast one until the slow one is chosen again.
        painter::chartModes().OscPaneOn = false;
        reversed = params.FXRev;
        if (rf) {
            first = 47;
            second = 48;
        }
    }
    // Slow mode applies to "STO" only, and only while OscPaneOn is set.
    const bool slow = sto && painter::chartModes().OscPaneOn;
    platform::setScreenMousePointer(platform::PointerHourglass);
    // A code other than "STO", "FX" or "R/F" leaves p1 at 0, so it ends here like a period below
    // 1: no frame or legend is drawn.
    if (p1 <= 0) {
        platform::setScreenMousePointer(platform::PointerDefault);
        return;
    }
    // A negative P2 counts as 0, so there is no second curve, and slow mode draws nothing because
    // its branch needs P2 > 0.
    p2 = std::max<qint16>(0, p2);
    // The FX pass of the combined display draws over the rate-of-change panel as it stands.
    const bool overlay = pane.callerCode == -1;
    PanelFrame f(pane);
    platform::Surface& surface = pane.surface;
    try {
        // The overlay pass skips the font, background, scale set-up, frame box and 25/75 levels,
        // and draws only the curves on the surface as it stands.
        if (!overlay) {
            if (!pane.fontName.trimmed().isEmpty()) {
                surface.setFontName(pane.fontName);
            }
            surface.setBackColor(colour(BackColour));
            if (auto* picture = dynamic_cast<platform::PictureBox*>(&surface)) {
                picture->setAutoRedraw(pane.autoRedraw);
            }
            // A pane already drawn keeps its own scale height, and the levels below follow that
            // height instead of 144.
            if (!painter::chartModes().OscDrawn) {
                surface.setScaleMode(platform::Surface::UserScale);
                surface.setScaleLeft(0);
                surface.setScaleTop(0);
                surface.setScaleHeight(144);
            }
        }
        const StochasticScale scale = stochasticScale(surface.scaleHeight());
        OscEdges e;
        e.left = 5;
        e.top = scale.oscTop;
        e.bottom = scale.oscBottom;
        e.right = pane.chtRight;
        // The edges are stored in the shared oscEdges() before any drawing.
        oscEdges() = e;
        if (!overlay) {
            surface.line(e.left, e.top, e.right, e.bottom, colour(FrameColour),
                         platform::Surface::Shape::Box);
            if (f.recording()) {
                pane.list.box(painter::BoxCode::B, e.left, f.pageY(e.top), e.right,
                              f.pageY(e.bottom), colour(FrameColour));
            }
        }
        const QString k = QString::number(p1);
        const QString d = QString::number(p2);
        QString legend;
        if (fx) {
            legend = QStringLiteral("FX Oscillator (F=") + k + QStringLiteral(" Period  X=") + d +
                     QStringLiteral(" Period)");
        } else {
            legend = QStringLiteral("Stochastic Oscillator (K=") + k +
                     QStringLiteral(" Period  D=") + d + QStringLiteral(" Period)");
            if (slow) {
                legend.prepend(QStringLiteral("SLOW "));
            }
        }
        // A chart laid over another moves its legend right, on the pane and in the list.
        f.text(legend, pane.callerCode == 0 ? e.left + 2 : e.left + 290, e.top + 2, LabelColour,
               pane.callerCode == 0 ? e.left + 2 : e.left + 250);
        // Without a valid scale only the frame and legend appear, and RMZones is not reset.
        if (scale.valid()) {
            if (!overlay) {
                for (const int v : {25, 75}) {
                    const qint32 y = scale.levelY(v);
                    f.segment(e.left, y, e.right, y, FrameColour, painter::LineCode::L);
                    // With a reversed scale the labels swap: the 25 line reads " 75%" and the 75
                    // line reads " 25%", because the values were turned into 100 - R.
                    const QString label =
                        (v == 25) != reversed ? QStringLiteral(" 25%") : QStringLiteral(" 75%");
                    // The right end of the label is set at e.right + 25, and the text sits 6 units
                    // above its line.
                    f.text(label, e.right + 25 - platform::CInt(surface.textWidth(label)), y - 6,
                           LabelColour);
                }
            }
            // The signal mode's zone guides, on the pane only.
            const bool signalMode = frame::runState().CmdRM;
            if (signalMode) {
                RMZones().assign(pane.bars.size(), 0);
                for (const int v : {10, 90}) {
                    const qint32 y = scale.levelY(v);
                    surface.line(e.left, y, e.right, y, colour(FrameColour));
                }
            }
            const StochasticSeries series =
                stochasticValues(pane.bars, pane.recordType, p1, p2, slow, reversed);
            const StochasticPoints points = stochasticPoints(series, scale);
            // For example, "R/F" with P2 = 3 and RFAve off draws only the raw curve.
            const bool secondCurve = p2 > 0 && !(rf && !params.RFAve);
            const int count = static_cast<int>(series.raw.size());
            // Only the stochastic is sorted into zones; its signals are marked on the price
            // chart at the bar before the one that gave them.
            RmZones zones;
            if (signalMode && sto) {
                zones = rmZones(series, points, scale);
            }
            // nextMark keeps its place across calls, and the marks are in bar order. A mark for a
            // bar where zoneStep was not called is passed over at the next call without being
            // drawn.
            auto nextMark = zones.marks.cbegin();
            const auto zoneStep = [&](int i) {
                // Both sizes are checked, because rmZones may give no zones and RMZones is sized
                // to the bars.
                if (std::size_t(i) < zones.zone.size() && std::size_t(i) < RMZones().size()) {
                    RMZones()[std::size_t(i)] = zones.zone[std::size_t(i)];
                }
                for (; nextMark != zones.marks.cend() && nextMark->bar <= i; ++nextMark) {
                    if (nextMark->bar != i) {
                        continue;
                    }
                    // The beep sounds only for a signal on the last bar.
                    if (i == count - 1) {
                        platform::beep();
                    }
                    if (pane.pricePane) {
                        // For example, with left 5, spacing 3 and a signal at bar 10, the arrow
                        // stands at x 32, the x of bar 9.
                        rmMark(*pane.pricePane, e.left + (i - 1) * pane.barSpacing, nextMark->kind);
                    }
                }
            };
            for (int i = p1 + 1; i < count; ++i) {
                // Out-of-range bars read as 0, which the checks below treat as no point.
                const auto at = [](const std::vector<qint32>& v, int bar) {
                    return bar >= 0 && std::size_t(bar) < v.size() ? v[std::size_t(bar)] : 0;
                };
                const qint32 x = e.left + i * pane.barSpacing;
                const qint32 previousX = x - pane.barSpacing;
                const qint32 previousY2 = at(points.y2, i - 1);
                // In fast mode a y of 0 at the bar before means no point, so no segment is drawn.
                // Zones are set only where a second-curve segment is drawn.
                if (!slow) {
                    if (at(points.y1, i - 1) != 0) {
                        f.segment(previousX, at(points.y1, i - 1), x, at(points.y1, i), first,
                                  painter::LineCode::L);
                    }
                    if (secondCurve) {
                        surface.setDrawStyle(2);
                        if (previousY2 != 0) {
                            f.segment(previousX, previousY2, x, at(points.y2, i), second,
                                      painter::LineCode::D);
                            zoneStep(i);
                        }
                    }
                } else if (p2 > 0) {
                    surface.setDrawStyle(0);
                    if (previousY2 != 0) {
                        f.segment(previousX, previousY2, x, at(points.y2, i), LineColour,
                                  painter::LineCode::L);
                    }
                    if (i > p1 + p2) {
                        surface.setDrawStyle(2);
                        if (previousY2 != 0) {
                            f.segment(previousX, at(points.y3, i - 1), x, at(points.y3, i), 47,
                                      painter::LineCode::D);
                        }
                        zoneStep(i);
                    }
                }
                // The style is reset every bar so the next bar's first segment is solid.
                surface.setDrawStyle(0);
            }
        }
    } catch (const platform::RuntimeError& error) {
        // A runtime error ends the drawing at that point, and what was drawn stays. The pointer is
        // still reset below.
        showPanelError(pane, error);
    }
    platform::setScreenMousePointer(platform::PointerDefault);
}

} // namespace oscillators
