// Panels of relative movement against the compare index: RMO over the whole price file, RMX
// over the chart's bars.
#include "oscillators/panels.h"

#include "data/current.h"
#include "frame/folders.h"
#include "frame/globals.h"
#include "frame/runstate.h"
#include "oscillators/oscsettings.h"
#include "oscillators/relmove.h"
#include "painter/bars.h"
#include "painter/chartselection.h"
#include "platform/errors.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/picturebox.h"
#include "platform/ui/runtime.h"
#include "platform/values.h"

#include <optional>

namespace oscillators {

using platform::Str;

namespace {

constexpr int CentreColour = 48;

// A level line across the frame at y and its label left-aligned 15 units right of the frame.
void rmLevel(PanelFrame& f, qint32 y, const QString& label)
{
    const OscEdges& e = f.edges();
    f.segment(e.left, y, e.right, y, FrameColour, painter::LineCode::L);
    f.text(label, e.right + 15, y - 6);
}

// What a relative-movement panel is drawn with: the compare index's code, the chosen period and
// the chosen average period.
struct RelMoveSettings
{
    QString compCode;
    qint16 p = 0;
    qint16 a = 0;
};

// The daily and weekly periods of a panel and of its average, as members of the parameters.
struct Periods
{
    qint16 frame::OscParams::*daily;
    qint16 frame::OscParams::*weekly;
    qint16 frame::OscParams::*dailyAverage;
    qint16 frame::OscParams::*weeklyAverage;
};
constexpr Periods RmoPeriods{&frame::OscParams::RmoP, &frame::OscParams::RmoPW,
                             &frame::OscParams::RmoA, &frame::OscParams::RmoAW};
constexpr Periods RmxPeriods{&frame::OscParams::RmxP, &frame::OscParams::RmxPW,
                             &frame::OscParams::RmxA, &frame::OscParams::RmxAW};

// Checks the compare file (which shows its message when the file cannot serve), then chooses the
// periods. No value, and nothing drawn, when the check gave no code, or when the daily period or
// the chosen one is 0 or below (the pointer is then put back): the daily setting decides whether
// the panel is drawn, and a chosen period of 0 would divide by zero in the ratio window.
std::optional<RelMoveSettings> relMoveSettings(const OscPane& pane, const Periods& periods)
{
    CheckCompareFile();
    RelMoveSettings settings;
    settings.compCode = frame::runState().CompCode.trimmed();
    if (settings.compCode.isEmpty()) {
        return std::nullopt;
    }
    const frame::OscParams& params = frame::oscParams();
    const bool isDaily = pane.period.trimmed() == QLatin1String("A");
    settings.p = isDaily ? params.*periods.daily : params.*periods.weekly;
    settings.a =
        std::max<qint16>(0, isDaily ? params.*periods.dailyAverage : params.*periods.weeklyAverage);
    platform::setScreenMousePointer(platform::PointerHourglass);
    if (params.*periods.daily <= 0 || settings.p <= 0) {
        platform::setScreenMousePointer(platform::PointerDefault);
        return std::nullopt;
    }
    return settings;
}

} // namespace

void DrawRMOOsc(const OscPane& pane)
{
    const std::optional<RelMoveSettings> settings = relMoveSettings(pane, RmoPeriods);
    if (!settings) {
        return;
    }
    // Plain names, not a structured binding: lambdas below capture them.
    const QString& compCode = settings->compCode;
    const qint16 p = settings->p;
    const qint16 a = settings->a;
    const auto& params = frame::oscParams();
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
        // The chart's price file is named without its folder.
        const std::vector<float> security =
            readCloses(frame::folders().ChtDataPath + data::current().CurDataFile);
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

void DrawRMXOsc(const OscPane& pane)
{
    const std::optional<RelMoveSettings> settings = relMoveSettings(pane, RmxPeriods);
    if (!settings) {
        return;
    }
    // Plain names, not a structured binding: lambdas below capture them.
    const QString& compCode = settings->compCode;
    const qint16 p = settings->p;
    const qint16 a = settings->a;
    const auto& params = frame::oscParams();
    const bool oscDrawn = painter::chartModes().OscDrawn;
    PanelFrame f(pane);
    platform::Surface& surface = pane.surface;
    try {
        surface.setBackColor(colour(BackColour));
        surface.setForeColor(colour(LabelColour));
        if (auto* picture = dynamic_cast<platform::PictureBox*>(&surface)) {
            picture->setAutoRedraw(pane.autoRedraw);
        }
        const RmxGeometry g = rmxGeometry(oscDrawn);
        surface.setScaleMode(platform::Surface::UserScale);
        surface.setScaleLeft(0);
        surface.setScaleTop(0);
        surface.setScaleHeight(g.scaleHeight);
        OscEdges e;
        e.left = 1;
        e.right = pane.chtRight;
        e.top = g.oscTop;
        e.bottom = g.oscBottom;
        oscEdges() = e;

        // A compare file gone since the check gives no closes, hence nothing to draw.
        const std::vector<float> compare = readCloses(params.CompFile);
        const RmxSeries series = rmxValues(pane.bars, compare, p);
        const RmxScale scale = rmxScale(series, g);
        if (!scale.drawable) {
            platform::setScreenMousePointer(platform::PointerDefault);
            return;
        }
        const auto across = [&](float v, painter::LineCode code) {
            const qint16 y = scale.y(v);
            f.segment(e.left, y, e.right, y, FrameColour, code);
            return y;
        };
        surface.setDrawStyle(2);
        across(scale.maximum, painter::LineCode::V);
        across(scale.minimum, painter::LineCode::V);
        surface.setDrawStyle(0);
        for (const auto& [v, label] : {std::pair{0.8F * scale.maximum, QStringLiteral("o/b")},
                                       std::pair{0.8F * scale.minimum, QStringLiteral("o/s")}}) {
            const qint16 y = across(v, painter::LineCode::L);
            f.textRight(label, e.right + 25, y - 6);
        }
        for (const float fraction : {0.2F, 0.4F, 0.6F, 1.0F}) {
            for (const float extreme : {scale.maximum, scale.minimum}) {
                const qint16 y = scale.y(fraction * extreme);
                f.segment(e.left, y, e.left - 4, y, FrameColour, painter::LineCode::L);
            }
        }
        surface.line(e.left, e.top, e.right, e.bottom, colour(FrameColour),
                     platform::Surface::Shape::Box);
        if (f.recording()) {
            pane.list.box(painter::BoxCode::B, e.left, f.pageY(e.top), e.right, f.pageY(e.bottom),
                          colour(FrameColour));
        }
        f.text(QStringLiteral("RMX Oscillator (") + Str(p) +
                   QStringLiteral(" Period)   Compared to ") + compCode + QStringLiteral("   ") +
                   Str(a) + QStringLiteral(" Ave") + QStringLiteral("           CenterLine = ") +
                   Str(scale.centre1) + QStringLiteral("  (") + QString::number(scale.centre2) +
                   QStringLiteral(")"),
               e.left + 2, oscDrawn ? e.bottom + 2 : e.top + 2);

        const RmxPlot plot = rmxPlot(series, scale, e.left, pane.barSpacing, p, a);
        for (const RmxStep& step : plot.steps) {
            f.segment(step.line, LineColour);
            if (step.average) {
                f.segment(*step.average, SignalColour, painter::LineCode::L);
            }
            if (step.zeroPath) {
                f.segment(*step.zeroPath, 47);
            }
        }
        f.text(QStringLiteral("RMX   ") + Str(120 - plot.lastY) + QStringLiteral(" (") +
                   Str(120 - plot.yBefore).trimmed() + QStringLiteral(")"),
               e.left + 390, e.bottom + 14);
    } catch (const platform::RuntimeError& error) {
        showPanelError(pane, error);
    }
    platform::setScreenMousePointer(platform::PointerDefault);
}

} // namespace oscillators
