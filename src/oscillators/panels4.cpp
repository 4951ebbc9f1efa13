// Panels on a fixed grid of levels with curves on scales of their own: directional movement with
// its ADX, and on-balance volume.
#include "oscillators/panels.h"

#include "data/current.h"
#include "frame/globals.h"
#include "oscillators/dmi.h"
#include "oscillators/obv.h"
#include "platform/errors.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/runtime.h"
#include "platform/values.h"

namespace oscillators {

using platform::Str;

namespace {

// RiseColour goes to the +DI curve and to OBV steps moving up the pane; FallColour goes to the -DI
// curve and to OBV steps moving down.
constexpr int RiseColour = 38;
constexpr int FallColour = 40;

// Leaves the surface's current position and fore colour as set here. While the list is open the
// text is recorded as an 8.25 "T" text at listX (x when not given) and at pageY(y), so a printed
// chart matches the screen.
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

// The on-balance volume panel's message for an error `number`.
QString obvMessage(const platform::RuntimeError& e)
{
    // Read once, for the messages that name the security's data file.
    const QString file = data::current().CurDataFile;
    // Codes 0, 5 and 6 give the volume-data text; 7, 14 and 28 the out-of-memory text; 52, 53, 63,
    // 75 and 76 the cannot-find-or-open text; 480 the shared not-enough-memory text; any other the
    // unexpected-error text with its number and description.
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

// Takes DMA and DMXA on daily ("A") charts and DMW and DMXW otherwise, with negatives raised to 0.
void DrawDMIOsc(const OscPane& pane)
{
    const auto& params = frame::oscParams();
    const bool daily = pane.period.trimmed() == QLatin1String("A");
    const qint16 n = std::max<qint16>(0, daily ? params.DMA : params.DMW);
    const qint16 m = std::max<qint16>(0, daily ? params.DMXA : params.DMXW);
    // A setting of 0 takes the usual period, so only a lone bar leaves the pane alone.
    if (pane.bars.size() < 2) {
        // runPanel, which would restore the pointer, is not reached here.
        platform::setScreenMousePointer(platform::PointerDefault);
        return;
    }
    // A period of 1 keeps runPanel from skipping the panel.
    runPanel(pane, 1, [&](PanelFrame& f) {
        const DirectionalMovement dm = directionalMovement(pane.bars, n, m);
        const OscEdges& e = f.edges();
        platform::Surface& surface = f.surface();
        f.frameBox();
        // The legend shows dm.n and dm.m, the periods directionalMovement reports, rather than the
        // raw settings.
        const QString legend = QStringLiteral("Directional Movement ( ") + Str(dm.n) +
                               QStringLiteral(" period )    ADX ") + Str(dm.m) +
                               QStringLiteral(" period");
        f.legend(legend);
        const double legendWidth = surface.textWidth(legend);
        // Half the frame's width, measured from x 0 rather than from the left edge: left 5 and
        // right 605 give 300.
        const qint32 mid = platform::CInt((e.right - e.left) / 2.0);
        printAt(f, QStringLiteral("+DI "), mid, e.top + 2, RiseColour);
        printAt(f, QStringLiteral("-DI "), mid + 30, e.top + 2, FallColour);
        printAt(f, QStringLiteral("ADX "), mid + 60, e.top + 2, LineColour);

        // The grid spans 10 units beyond each edge, less a 10% pad at each end. Top 10 and bottom
        // 230 give outer 0 to 240, pad 24 and s100 1.92, so the line labelled 100 is at 24 and the
        // one labelled 0 at 216.
        const float outerTop = static_cast<float>(e.top - 10);
        const float outerBottom = static_cast<float>(e.bottom + 10);
        const float pad = (outerBottom - outerTop) / 100.0F * 10.0F;
        const float s100 = ((outerBottom - pad) - (outerTop + pad)) / 100.0F;
        for (int lvl = 0; lvl <= 100; lvl += 20) {
            surface.setDrawStyle(2);
            const float y = (outerTop + pad) + static_cast<float>(lvl) * s100;
            // The top line starts 10 units right of the legend so as not to cross it.
            const double x1 = lvl == 0 ? e.left + legendWidth + 10 : e.left;
            f.segment(x1, y, e.right, y, FrameColour, painter::LineCode::E);
            const QString label = Str(100 - lvl);
            printAt(f, label, e.right + 30 - surface.textWidth(label), y - 6, LabelColour);
        }

        // A perUnitDI of 0 means the values have no range to place, so the frame, grid and legend
        // are all that remain.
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
        // The DI segments start once i passes dm.n + 1 and the ADX segment once i passes dm.n + 1
        // + dm.m. With 14 and 14, the first DI segment ends on bar 16 and the first ADX segment on
        // bar 30.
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
            // FillIn draws a vertical stroke at every bar from bar 1 on, whatever the periods. The
            // stroke is in RiseColour where +DI lies above -DI (smaller y) and in FallColour
            // otherwise.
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

// The body's own catch takes RuntimeErrors ahead of runPanel's handler, so those show obvMessage
// titled "OBV". Errors from the set-up still go to runPanel's "Chart Display" message.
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
            // With 2 bars or fewer, only the frame and the legend are drawn.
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
            // Five levels at 0, 25, 50, 75 and 100. Those at 0, 50 and 100 are solid "L" lines; 25
            // and 75 are dotted (style 2) "E" lines.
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
            // handled counts every bar from 1 on, zero totals included, so the first segment joins
            // bar 2 to bar 3.
            int handled = 0;
            qint32 previousX = 0;
            qint32 y = 0;
            qint32 previousY = 0;
            const int count = static_cast<int>(obv.total.size());
            for (int i = 1; i < count; ++i) {
                const qint32 x = f.barX(i);
                const qint32 total = obv.total[static_cast<std::size_t>(i)];
                // A zero total keeps the last y. That bar draws no segment, and the next one
                // starts level at that y.
                if (total != 0) {
                    y = scale.y(total);
                    if (handled > 1) {
                        // A smaller y has moved up the pane and takes RiseColour.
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

} // namespace oscillators
