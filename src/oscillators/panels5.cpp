// Panels of relative movement against the compare index: RMO over the whole price file.
#include "oscillators/panels.h"

#include "data/current.h"
#include "frame/globals.h"
#include "oscillators/oscsettings.h"
#include "oscillators/relmove.h"
#include "painter/bars.h"
#include "platform/ui/runtime.h"
#include "platform/values.h"

namespace oscillators {

using platform::Str;

namespace {

constexpr int CentreColour = 48;

// A level line across the frame at y and its label left-aligned 15 units right of the frame.
void rmLevel(PanelFrame& f, qint32 y, const QString& label)
{
    const OscEdges& e = f.edges();
    f.segment(e.left, y, e.right, y, FrameColour, painter::LineCode::L);
    platform::Surface& s = f.surface();
    const double x = e.right + 15;
    s.setCurrentX(x);
    s.setCurrentY(y - 6);
    s.setForeColor(colour(LabelColour));
    s.print(label);
    if (f.recording()) {
        f.pane().list.text(painter::TextCode::T, 8.25F, static_cast<float>(x), f.pageY(y - 6),
                           label, colour(LabelColour));
    }
}

} // namespace

void DrawRMOOsc(const OscPane& pane)
{
    CheckCompareFile();
    const QString compCode = frame::runState().CompCode.trimmed();
    if (compCode.isEmpty()) {
        return;
    }
    const auto& params = frame::oscParams();
    const bool daily = pane.period.trimmed() == QLatin1String("A");
    const qint16 p = daily ? params.RmoP : params.RmoPW;
    const qint16 a = std::max<qint16>(0, daily ? params.RmoA : params.RmoAW);
    platform::setScreenMousePointer(platform::PointerHourglass);
    // The daily setting decides whether the panel is drawn; a chosen period of 0 or below
    // draws nothing either.
    if (params.RmoP <= 0 || p <= 0) {
        platform::setScreenMousePointer(platform::PointerDefault);
        return;
    }
    runPanel(pane, p, [&](PanelFrame& f) {
        const OscEdges& e = f.edges();
        f.frameBox();
        f.legend(QStringLiteral("RMO Oscillator (") + Str(p) +
                 QStringLiteral(" Period)   Compared to ") + compCode + QStringLiteral("   ") +
                 Str(a) + QStringLiteral(" Ave"));
        const qint32 centre = (e.bottom - e.top) / 2 + 1;
        f.segment(e.left, centre, e.right, centre, CentreColour, painter::LineCode::L);
        rmLevel(f, e.top + 25, QStringLiteral(" +80"));
        rmLevel(f, e.bottom - 25, QStringLiteral(" -80"));

        // A compare file gone since the check gives no closes, hence no values.
        const std::vector<float> compare = readCloses(params.CompFile);
        const std::vector<float> security = readCloses(data::current().CurDataFile);
        const RmoSeries series = rmoValues(security, compare, p);
        RmoFrame frame;
        frame.firstRec = painter::painterState().FirstRec;
        frame.oscLeft = e.left;
        frame.oscTop = e.top;
        frame.oscBottom = e.bottom;
        frame.barSpacing = pane.barSpacing;
        frame.averagePeriod = a;
        const RmoWalk walk = rmoWalk(series, frame);
        for (const RmoStep& step : walk.steps) {
            if (step.average) {
                f.segment(*step.average, SignalColour, painter::LineCode::L);
            }
            f.segment(step.line, LineColour);
        }
    });
}

} // namespace oscillators
