/*
 * Draws the multi-oscillator window's RMX panel on the pane's surface. It first runs the
 * compare-file check and reads the RMX periods; with no compare code or no positive period it
 * returns before anything is drawn. Otherwise it lays out the edges and the band geometry and
 * computes the series and its scale. It then draws the two level lines, the frame, the legend and
 * each plot step through a PanelFrame. The mouse pointer shows the hourglass from the layout on
 * and is reset on every later exit, including after a runtime error, which is reported on the
 * panel.
 */
#include "chartsettings/rmxpanel.h"

#include "frame/globals.h"
#include "frame/runstate.h"
#include "oscillators/oscsettings.h"
#include "oscillators/relmove.h"
#include "platform/ui/picturebox.h"
#include "platform/ui/runtime.h"
#include "platform/values.h"

namespace chartsettings {

using namespace oscillators;

namespace {

constexpr int ZeroPathColour = 47;

} // namespace

void DrawRMXPanel(const OscPane& pane)
{
    // An empty CompCode after this check ends the panel at once.
    CheckCompareFile();
    const QString compCode = frame::runState().CompCode.trimmed();
    if (compCode.isEmpty()) {
        return; // the check has said why
    }
    const frame::OscParams& params = frame::oscParams();
    const qint16 p = params.RmxP;
    // A negative average period is read as 0.
    const qint16 a = std::max<qint16>(0, params.RmxA);
    // These early returns come before the pointer changes, so they have nothing to restore.
    if (p <= 0) {
        return;
    }
    platform::setScreenMousePointer(platform::PointerHourglass);
    PanelFrame f(pane);
    platform::Surface& surface = pane.surface;
    try {
        surface.setBackColor(colour(BackColour));
        if (auto* picture = dynamic_cast<platform::PictureBox*>(&surface)) {
            picture->setAutoRedraw(pane.autoRedraw);
        }
        const double height = surface.scaleHeight();
        OscEdges e;
        e.left = 1;
        e.right = pane.chtRight;
        // For a scale height of 1000, top is 20 and bottom is 980.
        e.top = paneInt(0.02 * height);
        e.bottom = paneInt(0.98 * height);
        // The edges are written to the shared oscEdges() before any drawing.
        oscEdges() = e;

        RmxGeometry g;
        g.oscTop = qint16(e.top);
        g.oscBottom = qint16(e.bottom);
        // With top 20 and bottom 980, bandBottom is 960, bandHeight is (980 - 20) - (20 + 20) =
        // 920, and middle is 500.
        g.bandBottom = qint16(e.bottom - 20);
        g.bandHeight = qint16((e.bottom - 20) - (e.top + 20));
        g.middle = qint16((e.top + e.bottom) / 2);
        // The series pairs the pane's bars with the closes read from the compare file, over period
        // p.
        const RmxSeries series = rmxValues(pane.bars, readCloses(params.CompFile), p);
        const RmxScale scale = rmxScale(series, g);
        if (!scale.drawable) {
            // This return skips the reset at the end, so the pointer is restored here.
            platform::setScreenMousePointer(platform::PointerDefault);
            return; // the panel keeps only its back colour
        }
        // For a maximum of 50 and a minimum of -30, "o/b" lies at 40 and "o/s" at -24.
        for (const auto& [v, label] : {std::pair{0.8F * scale.maximum, QStringLiteral("o/b")},
                                       std::pair{0.8F * scale.minimum, QStringLiteral("o/s")}}) {
            const qint16 y = scale.y(v);
            f.segment(e.left, y, e.right, y, FrameColour, painter::LineCode::L);
            // Each label sits just right of the frame, 25 units out and 6 units above its line.
            f.textRight(label, e.right + 25, y - 6);
        }
        // The panel sets itself up, so the frame and the legend go by its own edges.
        surface.line(e.left, e.top, e.right, e.bottom, colour(FrameColour),
                     platform::Surface::Shape::Box);
        // When printing is being recorded, the same box is added to the pane's list in page
        // coordinates.
        if (f.recording()) {
            pane.list.box(painter::BoxCode::B, e.left, f.pageY(e.top), e.right, f.pageY(e.bottom),
                          colour(FrameColour));
        }
        f.text(QStringLiteral("RMX Oscillator (") + platform::Str(p) +
                   QStringLiteral(" Period)   Compared to ") + compCode + QStringLiteral("   ") +
                   platform::Str(a) + QStringLiteral(" Ave"),
               e.left + 2, e.top + 2);
        const RmxPlot plot = rmxPlot(series, scale, e.left, pane.barSpacing, p, a);
        // Each step always draws its RMX segment; its average and zero-path segments are drawn
        // only when the step carries them.
        for (const RmxStep& step : plot.steps) {
            f.segment(step.line, LineColour);
            if (step.average) {
                f.segment(*step.average, SignalColour, painter::LineCode::L);
            }
            if (step.zeroPath) {
                f.segment(*step.zeroPath, ZeroPathColour);
            }
        }
    } catch (const platform::RuntimeError& error) {
        // The error is shown on the panel, and control then falls through to reset the pointer.
        showPanelError(pane, error);
    }
    platform::setScreenMousePointer(platform::PointerDefault);
}

} // namespace chartsettings
