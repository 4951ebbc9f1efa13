/*
 * Finishes a drawn chart and tidies up after it. FinishChart writes the last-date and
 * closing-price texts and the program mark. It then has drawOverlays call the optional hooked
 * painters in a fixed order before it closes the display list. ClosingSteps closes the list again,
 * resets the close-average count and shows or hides the details panels through showDetails. It
 * also restores the pointer, works out a default page layout while none is set, and moves the
 * split-screen sequence on.
 */
#include "painter/overlays.h"

#include "data/current.h"
#include "frame/folders.h"
#include "frame/globals.h"
#include "frame/helpers.h"
#include "frame/runstate.h"
#include "painter/pagelayout.h"
#include "painter/positions.h"
#include "platform/errors.h"
#include "platform/paths.h"
#include "platform/ui/printer.h"
#include "platform/ui/runtime.h"
#include "platform/ui/surface.h"

namespace painter {

using platform::Int16;

OverlayPainters& overlayPainters()
{
    static OverlayPainters painters;
    return painters;
}

namespace {

const QString TargetsFileName = QStringLiteral("Targets.txt");

// The overlays in their fixed order.
void drawOverlays(ChartRun& run)
{
    // Point-and-figure charts, and any drawing whose caller code is not 0, get no overlays at all.
    if (run.chartType == u"P" || run.callerCode != 0) {
        return;
    }
    const OverlayPainters& o = overlayPainters();
    const frame::OscParams& osc = frame::oscParams();
    const frame::ChartDefaults& defaults = frame::chartDefaults();
    ChartSelection& sel = run.sel;
    ChartState& cs = run.cs;

    // With multiple averages on, they are the only overlay: no single averages, bands, trendlines,
    // texts or targets are drawn.
    if (frame::runState().MMAOn) {
        if (o.DrawMultipleAverages) {
            o.DrawMultipleAverages(run);
        }
        return;
    }

    // Averages are skipped for PARA and for the classic MACD. The periods written back into the
    // selection are the weekly defaults for periods W and M and the daily ones otherwise, and
    // AvCalc picks the exponential painter.
    if (!(sel.OscCode == u"PARA" || (sel.OscCode == u"MACD" && !osc.NoClassicMACD))) {
        const bool longer = run.period == u"W" || run.period == u"M";
        sel.Av1Period = longer ? defaults.Av1W : defaults.Av1D;
        sel.Av2Period = longer ? defaults.Av2W : defaults.Av2D;
        const auto& average = osc.AvCalc ? o.DrawExpMovingAverage : o.DrawMovingAverage;
        const MovingAverageCall calls[2] = {{sel.Av1Period, run.colour(20), 1},
                                            {sel.Av2Period, run.colour(21), 2}};
        const bool shown[2] = {osc.AvOne, osc.AvTwo};
        for (int k = 0; k < 2; ++k) {
            if (shown[k] && average) {
                // MANumber is set to 1 or 2 before each call and keeps the last one drawn.
                cs.MANumber = calls[k].MANumber;
                average(run, calls[k]);
            }
        }
    }

    if (sel.BandType == 1 && o.DrawPercentBands) {
        o.DrawPercentBands(run);
    } else if (sel.BandType == 2 && o.DrawBollingerBands) {
        o.DrawBollingerBands(run);
    }

    // A split screen stops here: trendlines, chart texts and target lines go only on a full chart.
    if (run.modes.SplitScreen) {
        return;
    }
    const frame::Folders& folders = frame::folders();
    const QString code = data::current().NameRec.Code;
    // TrendFlag is cleared before the trendline painter may set it. TrendFile is stored even when
    // no such file exists, and is empty when the code names no file.
    cs.TrendFlag = false;
    const std::optional<QString> trendFile =
        platform::codeFileName(folders.ChtMiscPath, code, QStringLiteral(".TND"));
    cs.TrendFile = trendFile.value_or(QString());
    if (trendFile && frame::FileExists(*trendFile) && o.DrawTrendlines) {
        o.DrawTrendlines(run);
    }
    const std::optional<QString> noteFile =
        platform::codeFileName(folders.ChtMiscPath, code, QStringLiteral(".txt"));
    if (noteFile && frame::FileExists(*noteFile) && o.DrawChartTexts) {
        o.DrawChartTexts(run);
    }
    if (frame::FileExists(platform::joinPath(folders.SystemPath, TargetsFileName)) &&
        o.GetTargetPrices) {
        QString target1;
        QString target2;
        o.GetTargetPrices(platform::Trim(code), target1, target2);
        if (!platform::Trim(target1).isEmpty() && o.DrawTargetLines) {
            o.DrawTargetLines(run, target1, target2);
        }
    }
}

// The chart's size on the printed page, worked out once, the oscillator pane included. Any
// failure (no printer) leaves it for later, without a message.
void defaultPageLayout(ChartRun& run)
{
    try {
        // The target's printer is used before the program's one. With no printer available the
        // layout stays at zero, so the next ClosingSteps tries again.
        platform::Printer& printer = run.target.printer ? *run.target.printer : platform::printer();
        if (!printer.available()) {
            return;
        }
        double height = run.pic.scaleHeight();
        const ChartTarget& t = run.target;
        // The oscillator pane's height counts only when the target has one and reports it visible.
        if (t.Picture2 && t.oscPaneVisible && t.oscPaneVisible()) {
            height += t.Picture2->scaleHeight();
        }
        SetDefaultPageLayout(printer, run.pic.scaleWidth(), height);
    } catch (const platform::RuntimeError&) {
    }
}

} // namespace

void FinishChart(ChartRun& run)
{
    platform::Surface& pic = run.pic;
    PainterState& s = run.s;
    const qint32 textColour = run.colour(27);
    const bool lowerHalf = run.modes.SplitPart == 2;
    pic.setForeColor(textColour);

    const ChartBar& last = s.Bars.at(std::size_t(s.LastIdx));
    const float lastClose = last.Close;
    run.lastClose = lastClose;

    if (run.callerCode < 2) {
        const QString& date = last.BarDate;
        const QString text = QStringLiteral("Last date processed ") + platform::Mid(date, 7, 2) +
                             u'-' + platform::Mid(date, 5, 2) + u'-' + platform::Mid(date, 3, 2);
        // In the lower half of a split screen the texts move down by PaneTop, into that half's own
        // pane.
        const qint16 y = lowerHalf ? qint16(Int16(Int16(s.PaneTop) + 2)) : qint16(2);
        pic.setCurrentX(380);
        pic.setCurrentY(y);
        pic.print(text);
        if (!run.cmdN) {
            run.list.text(TextCode::T, 8.25f, 380, y, text, textColour);
        }
    }

    if (run.callerCode == 0) {
        const qint16 y = lowerHalf ? qint16(Int16(Int16(s.PaneTop) + 20)) : qint16(20);
        // The bracketed figure is the close before the last one; with a LastIdx of 1 or 0 it
        // repeats the last close.
        const float previous =
            s.LastIdx > 1 ? s.Bars.at(std::size_t(s.LastIdx - 1)).Close : lastClose;
        const qint16 recordType = data::current().NameRec.RecordType;
        // Record types 1, 2 and 4 show two or three decimals; every other type shows whole
        // numbers.
        const QString pattern = recordType == 1 || recordType == 2 || recordType == 4
                                    ? QStringLiteral("#####.00#")
                                    : QStringLiteral("#####");
        const QString text = QStringLiteral("Closing Price : ") +
                             platform::Format(lastClose, pattern) + QStringLiteral("  (") +
                             platform::Format(previous, pattern) + u')';
        pic.setCurrentX(380);
        pic.setCurrentY(y);
        pic.print(text);
        if (!run.cmdN) {
            run.list.text(TextCode::T, 8.25f, 380, y, text, textColour);
        }
    }

    run.cs.LastClose = lastClose;

    // The program's mark goes into the list only; the picture does not show it.
    const QString mark = QStringLiteral("MERU");
    if (!run.cmdN) {
        // Without cmdN the mark is recorded in size 7 at PaneRight − 30, PaneTop − 10. With cmdN
        // it takes the chart font size at PaneRight − 50, PaneTop − 20.
        run.list.text(TextCode::Z, 7, Int16(Int16(s.PaneRight) - 30), Int16(Int16(s.PaneTop) - 10),
                      mark, textColour);
    } else {
        run.list.text(TextCode::Z, platform::CSng(frame::chartDefaults().CFontSize),
                      Int16(Int16(s.PaneRight) - 50), Int16(Int16(s.PaneTop) - 20), mark,
                      textColour);
    }

    // The overlays record into the list before it is closed, so they become part of the stored
    // chart.
    drawOverlays(run);
    run.list.close();
}

namespace {

// The details panels of a chart whose last close is `lastClose`. Under the one data service that
// fills them, a chart that gets none (a split screen, a drawing with no last close) takes those
// of the chart before it away. The close they were filled at is kept for ShowChartDetails.
void showDetails(float lastClose, bool splitScreen)
{
    ChartState& cs = chartState();
    // DetailsClose is cleared first, so it is non-zero only right after panels were filled for a
    // positive close.
    cs.DetailsClose = 0;
    if (frame::downloadSettings().DataService != 3) {
        return;
    }
    const SecurityDetailsHooks& hooks = securityDetailsHooks();
    const std::optional<platform::Currency> price =
        splitScreen ? std::nullopt : platform::tryCCur(lastClose);
    // A split screen, a close that cannot become a currency value, or a close of 0 or below hides
    // the panels instead of filling them.
    if (!price || *price <= platform::Currency(0)) {
        if (hooks.HideSecurityDetails) {
            hooks.HideSecurityDetails();
        }
        return;
    }
    cs.DetailsClose = lastClose;
    if (hooks.ShowSecurityDetails) {
        try {
            hooks.ShowSecurityDetails(*price);
        } catch (const platform::RuntimeError&) {
            // The panels report their own failures; the chart is drawn.
        }
    }
}

} // namespace

void ShowChartDetails()
{
    const ChartState& cs = chartState();
    if (!cs.ShowingSaved && cs.DetailsClose > 0) {
        showDetails(cs.DetailsClose, false);
    }
}

void DropChartDetails()
{
    // A close of 0 takes the hide branch under data service 3; under any other service it only
    // clears DetailsClose.
    showDetails(0, false);
}

void ClosingSteps(ChartRun& run)
{
    try {
        // A failure while closing the list here is ignored, so the remaining steps still run.
        run.list.close();
    } catch (const platform::RuntimeError&) {
    }
    run.s.CloseAvgCount = 0;

    showDetails(run.lastClose, run.modes.SplitScreen);

    platform::setScreenMousePointer(platform::PointerDefault);

    const frame::PageLayout& page = frame::pageLayout();
    if (page.Cw == 0 || page.Ch == 0) {
        defaultPageLayout(run);
    }

    ChartModes& modes = run.modes;
    // After the upper half, SplitPart becomes 2 and the second chart's dialog is shown. After the
    // lower half, the split screen ends and SplitPart returns to 0.
    if (modes.SplitScreen && modes.SplitPart == 2) {
        modes.SplitScreen = false;
        modes.SplitPart = 0;
    } else if (modes.SplitScreen && modes.SplitPart == 1) {
        modes.SplitPart = 2;
        if (run.target.showChart2) {
            run.target.showChart2();
        }
    }
}

} // namespace painter
