// The on-balance volume panel: the running volume total on a grid of levels, with its own
// messages for volume data it cannot use.
#include "oscillators/panels.h"

#include "data/current.h"
#include "oscillators/obv.h"
#include "platform/errors.h"
#include "platform/ui/dialogs.h"
#include "platform/values.h"

namespace oscillators {

using platform::Str;

namespace {

// Colour-table indices for segments where the total rose or fell.
constexpr int RiseColour = 38;
constexpr int FallColour = 40;

// The on-balance volume panel's message for an error `number`.
QString obvMessage(const platform::RuntimeError& e)
{
    // Read as each message is built, so it names the data file current when the error came.
    const QString file = data::current().CurDataFile;
    switch (e.number()) {
    // Error 6 is the total's overflow, so it is reported as bad volume data along with 0 and 5.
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
    // The same out-of-memory text that runPanel gives for 480.
    case 480:
        return QString::fromLatin1(NoMemoryMessage);
    default:
        return unexpectedErrorMessage(e.number(), e.description());
    }
}

} // namespace

void DrawOBVOsc(const OscPane& pane)
{
    // The panel has no period: it is always drawn.
    runPanel(pane, 1, [&](PanelFrame& f) {
        // Errors are caught here rather than in runPanel so this panel shows its own messages; the
        // display list is then closed as runPanel would.
        try {
            const OscEdges& e = f.edges();
            platform::Surface& surface = f.surface();
            f.frameBox();
            const QString legend = QStringLiteral("On-Balance Volume (base 10000)");
            // A chart laid over another records its texts clear of the first one's.
            const double listX = pane.callerCode != 0 ? e.left + 250 : e.left + 2;
            f.legend(legend, listX);
            // Kept so the top level line starts clear of the legend.
            const qint32 legendWidth = platform::CInt(surface.textWidth(legend));
            // With two bars or fewer onBalanceVolume has nothing to compare, so only the frame and
            // legend are drawn.
            if (pane.bars.size() <= 2) {
                return;
            }
            const OnBalanceVolume obv = onBalanceVolume(pane.bars);
            if (obv.noVolume()) {
                f.text(QStringLiteral("No Volume Data"), e.left + 2, e.top + 30, LabelColour,
                       listX);
                return;
            }
            const ObvScale scale = obvScale(obv, e.top, e.bottom);
            // Five levels at 0, 25, 50, 75 and 100 per cent of the band: the 0, 50 and 100 lines
            // solid, the 25 and 75 lines dotted, each labelled with its total ending 30 units
            // right of the edge.
            for (int k = 0; k <= 100; k += 25) {
                const bool solid = k % 50 == 0;
                surface.setDrawStyle(solid ? 0 : 2);
                const float y = scale.levelY(k);
                const double x1 = k == 0 ? e.left + legendWidth + 10 : e.left;
                f.segment(x1, y, e.right, y, FrameColour,
                          solid ? painter::LineCode::L : painter::LineCode::E);
                const QString label = obvLevelLabel(obv, k);
                f.text(label, e.right + 30 - platform::CInt(surface.textWidth(label)), y - 6,
                       LabelColour);
            }
            // Back to solid lines before the totals are drawn.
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
            // Bar 0 holds no total; a zero total draws nothing at its bar, and the next segment
            // starts from that bar at the last y.
            for (int i = 1; i < count; ++i) {
                const qint32 x = f.barX(i);
                const qint32 total = obv.total[static_cast<std::size_t>(i)];
                if (total != 0) {
                    y = scale.y(total);
                    // handled reaches 2 at bar 3, so the first segment joins bar 2 to bar 3.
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

} // namespace oscillators
