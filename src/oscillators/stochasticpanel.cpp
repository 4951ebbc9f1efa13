// Panels on a fixed grid of levels: directional movement with its ADX, on-balance volume, and
// the stochastic and FX oscillators.
#include "oscillators/panels.h"

#include "data/current.h"
#include "frame/globals.h"
#include "oscillators/dmi.h"
#include "oscillators/obv.h"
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

constexpr int RiseColour = 38;
constexpr int FallColour = 40;

void printAt(PanelFrame& f, const QString& text, double x, double y, int colourIndex,
             std::optional<double> listX = {})
{
    platform::Surface& s = f.surface();
    s.setCurrentX(x);
    s.setCurrentY(y);
    s.setForeColor(colour(colourIndex));
    s.print(text);
    if (f.recording()) {
        f.pane().list.text(painter::TextCode::T, 8.25F, static_cast<float>(listX.value_or(x)),
                           f.pageY(y), text, colour(colourIndex));
    }
}

// The buy and sell arrows of the "RM" switch on the price chart, at x: a buy points up to its
// tip at y 40, a sell down to its tip at y 48, drawn three pixels wide. The arrows live on the
// price picture only; the display list does not hold them.
constexpr int BuyMarkColour = 10;
constexpr int SellMarkColour = 12;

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
    price.setDrawWidth(1);
}

// The on-balance volume panel's message for an error `number`.
QString obvMessage(const platform::RuntimeError& e)
{
    const QString file = data::current().CurDataFile;
    switch (e.number()) {
    case 0:
    case 5:
    case 6:
        return QStringLiteral("There is a problem with the volume data or there is no volume "
                              "data for ") +
               file + QStringLiteral("\n\nUse View/Modify Data procedure to correct.");
    case 7:
    case 14:
    case 28:
        return QStringLiteral("Out of memory\nThere appears to be a memory problem\nExit "
                              "Windows then retry");
    case 52:
    case 53:
    case 63:
    case 75:
    case 76:
        return QStringLiteral("There is a problem with ") + file +
               QStringLiteral(" Cannot find or open");
    case 480:
        return QString::fromLatin1(NoMemoryMessage);
    default:
        return unexpectedErrorMessage(e.number(), e.description());
    }
}

} // namespace

void DrawDMIOsc(const OscPane& pane)
{
    const auto& params = frame::oscParams();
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
        const QString legend = QStringLiteral("Directional Movement ( ") + Str(dm.n) +
                               QStringLiteral(" period )    ADX ") + Str(dm.m) +
                               QStringLiteral(" period");
        f.legend(legend);
        const double legendWidth = surface.textWidth(legend);
        const qint32 mid = platform::CInt((e.right - e.left) / 2.0);
        printAt(f, QStringLiteral("+DI "), mid, e.top + 2, RiseColour);
        printAt(f, QStringLiteral("-DI "), mid + 30, e.top + 2, FallColour);
        printAt(f, QStringLiteral("ADX "), mid + 60, e.top + 2, LineColour);

        const float outerTop = static_cast<float>(e.top - 10);
        const float outerBottom = static_cast<float>(e.bottom + 10);
        const float pad = (outerBottom - outerTop) / 100.0F * 10.0F;
        const float s100 = ((outerBottom - pad) - (outerTop + pad)) / 100.0F;
        for (int lvl = 0; lvl <= 100; lvl += 20) {
            surface.setDrawStyle(2);
            const float y = (outerTop + pad) + static_cast<float>(lvl) * s100;
            const double x1 = lvl == 0 ? e.left + legendWidth + 10 : e.left;
            f.segment(x1, y, e.right, y, FrameColour, painter::LineCode::E);
            const QString label = Str(100 - lvl);
            printAt(f, label, e.right + 30 - surface.textWidth(label), y - 6, LabelColour);
        }

        const DirectionalScale scale = directionalScale(dm, e.plotBottom(), e.plotHeight());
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
        for (int i = 1; i < count; ++i) {
            const qint32 x = f.barX(i);
            const float previousP = yP;
            const float previousM = yM;
            const float previousA = yA;
            const auto at = [i](const std::vector<qint32>& v) { return v[std::size_t(i)]; };
            yP = scale.diY(at(dm.plusDI));
            yM = scale.diY(at(dm.minusDI));
            yA = scale.adxY(at(dm.adx));
            if (i > dm.n + 1) {
                f.segment(previousX, previousP, x, yP, RiseColour);
                f.segment(previousX, previousM, x, yM, FallColour, painter::LineCode::L);
            }
            if (fillIn) {
                if (yP < yM) {
                    f.segment(x, yM, x, yP, RiseColour, painter::LineCode::L);
                } else {
                    f.segment(x, yM, x, yP, FallColour, painter::LineCode::V);
                }
            }
            if (i > dm.n + 1 + dm.m) {
                f.segment(previousX, previousA, x, yA, LineColour);
            }
            previousX = x;
        }
    });
}

void DrawOBVOsc(const OscPane& pane)
{
    // The panel has no period: it is always drawn.
    runPanel(pane, 1, [&](PanelFrame& f) {
        try {
            const OscEdges& e = f.edges();
            platform::Surface& surface = f.surface();
            f.frameBox();
            const QString legend = QStringLiteral("On-Balance Volume (base 10000)");
            // A chart laid over another records its texts clear of the first one's.
            const double listX = pane.callerCode != 0 ? e.left + 250 : e.left + 2;
            f.legend(legend, listX);
            const qint32 legendWidth = platform::CInt(surface.textWidth(legend));
            if (pane.bars.size() <= 2) {
                return;
            }
            const OnBalanceVolume obv = onBalanceVolume(pane.bars);
            if (obv.noVolume()) {
                printAt(f, QStringLiteral("No Volume Data"), e.left + 2, e.top + 30, LabelColour,
                        listX);
                return;
            }
            const ObvScale scale = obvScale(obv, e.top, e.bottom);
            for (int k = 0; k <= 100; k += 25) {
                const bool solid = k % 50 == 0;
                surface.setDrawStyle(solid ? 0 : 2);
                const float y = scale.levelY(k);
                const double x1 = k == 0 ? e.left + legendWidth + 10 : e.left;
                f.segment(x1, y, e.right, y, FrameColour,
                          solid ? painter::LineCode::L : painter::LineCode::E);
                const QString label = obvLevelLabel(obv, k);
                printAt(f, label, e.right + 30 - platform::CInt(surface.textWidth(label)), y - 6,
                        LabelColour);
            }
            surface.setDrawStyle(0);
            // Totals without a range have no position on the band.
            if (scale.perUnit == 0) {
                return;
            }
            int handled = 0;
            qint32 previousX = 0;
            qint32 y = 0;
            qint32 previousY = 0;
            const int count = static_cast<int>(obv.total.size());
            for (int i = 1; i < count; ++i) {
                const qint32 x = f.barX(i);
                const qint32 total = obv.total[static_cast<std::size_t>(i)];
                if (total != 0) {
                    y = scale.y(total);
                    if (handled > 1) {
                        f.segment(previousX, previousY, x, y,
                                  y < previousY ? RiseColour : FallColour);
                    }
                }
                ++handled;
                previousX = x;
                previousY = y;
            }
        } catch (const platform::RuntimeError& error) {
            platform::msgBox(obvMessage(error), platform::MsgButtons::OK, QStringLiteral("OBV"));
            pane.list.close();
        }
    });
}

void DrawStochFXOsc(const OscPane& pane)
{
    const auto& params = frame::oscParams();
    const bool daily = pane.period.trimmed() == QLatin1String("A");
    const QString& code = pane.oscCode;
    const bool sto = code == QLatin1String("STO");
    const bool rf = code == QLatin1String("R/F");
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
    const bool slow = sto && painter::chartModes().OscPaneOn;
    platform::setScreenMousePointer(platform::PointerHourglass);
    if (p1 <= 0) {
        platform::setScreenMousePointer(platform::PointerDefault);
        return;
    }
    p2 = std::max<qint16>(0, p2);
    // The FX pass of the combined display draws over the rate-of-change panel as it stands.
    const bool overlay = pane.callerCode == -1;
    PanelFrame f(pane);
    platform::Surface& surface = pane.surface;
    try {
        if (!overlay) {
            if (!pane.fontName.trimmed().isEmpty()) {
                surface.setFontName(pane.fontName);
            }
            surface.setBackColor(colour(BackColour));
            if (auto* picture = dynamic_cast<platform::PictureBox*>(&surface)) {
                picture->setAutoRedraw(pane.autoRedraw);
            }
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
        printAt(f, legend, pane.callerCode == 0 ? e.left + 2 : e.left + 290, e.top + 2, LabelColour,
                pane.callerCode == 0 ? e.left + 2 : e.left + 250);
        if (scale.valid()) {
            if (!overlay) {
                for (const int v : {25, 75}) {
                    const qint32 y = scale.levelY(v);
                    f.segment(e.left, y, e.right, y, FrameColour, painter::LineCode::L);
                    const QString label =
                        (v == 25) != reversed ? QStringLiteral(" 25%") : QStringLiteral(" 75%");
                    printAt(f, label, e.right + 25 - platform::CInt(surface.textWidth(label)),
                            y - 6, LabelColour);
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
            const bool secondCurve = p2 > 0 && !(rf && !params.RFAve);
            const int count = static_cast<int>(series.raw.size());
            // Only the stochastic is sorted into zones; its signals are marked on the price
            // chart at the bar before the one that gave them.
            RmZones zones;
            if (signalMode && sto) {
                zones = rmZones(series, points, scale);
            }
            auto nextMark = zones.marks.cbegin();
            const auto zoneStep = [&](int i) {
                if (std::size_t(i) < zones.zone.size() && std::size_t(i) < RMZones().size()) {
                    RMZones()[std::size_t(i)] = zones.zone[std::size_t(i)];
                }
                for (; nextMark != zones.marks.cend() && nextMark->bar <= i; ++nextMark) {
                    if (nextMark->bar != i) {
                        continue;
                    }
                    if (i == count - 1) {
                        platform::beep();
                    }
                    if (pane.pricePane) {
                        rmMark(*pane.pricePane, e.left + (i - 1) * pane.barSpacing, nextMark->kind);
                    }
                }
            };
            for (int i = p1 + 1; i < count; ++i) {
                const auto at = [](const std::vector<qint32>& v, int bar) {
                    return bar >= 0 && std::size_t(bar) < v.size() ? v[std::size_t(bar)] : 0;
                };
                const qint32 x = e.left + i * pane.barSpacing;
                const qint32 previousX = x - pane.barSpacing;
                const qint32 previousY2 = at(points.y2, i - 1);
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
                surface.setDrawStyle(0);
            }
        }
    } catch (const platform::RuntimeError& error) {
        const QString text = error.number() == 480
                                 ? QString::fromLatin1(NoMemoryMessage)
                                 : unexpectedErrorMessage(error.number(), error.description());
        platform::msgBox(text, platform::MsgButtons::OK, QString::fromLatin1(ChartDisplayTitle));
        pane.list.close();
    }
    platform::setScreenMousePointer(platform::PointerDefault);
}

} // namespace oscillators
