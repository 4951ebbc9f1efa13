/*
 * Draws one chart. DrawChart builds a ChartRun over the target's first picture and calls prepare,
 * which reads the selection, lays out the panes, scales the picture and opens the display list. It
 * then calls drawArmed, which opens the price file, picks the first record, builds the bars and
 * hands over to the point-and-figure, line or bar body before FinishChart. Shared state lives in
 * function-local statics made on first use. A failure in prepare gets a plain "unexpected error"
 * box, while one in drawArmed is mapped to a message by chartErrorMessage. Every outcome but a
 * stop ends with ClosingSteps.
 */
#include "painter/drawchart.h"

#include "painter/details.h"

#include "data/current.h"
#include "data/records.h"
#include "frame/colours.h"
#include "frame/folders.h"
#include "frame/framestate.h"
#include "frame/globals.h"
#include "frame/helpers.h"
#include "frame/runstate.h"
#include "painter/barchart.h"
#include "painter/linechart.h"
#include "painter/overlays.h"
#include "painter/positions.h"
#include "painter/pricescale.h"
#include "painter/titles.h"
#include "platform/errors.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/runtime.h"
#include "platform/ui/surface.h"

#include <new>
#include <optional>
#include <stdexcept>

namespace painter {

using platform::CInt;
using platform::Int16;
using platform::Int32;
using platform::Trim;

// One target for every caller of the argument-less DrawChart, built on first use.
ChartTarget& chartTarget()
{
    static ChartTarget target;
    return target;
}

// Outlives each run, so values such as RefLastIdx carry from one chart to the next (first half to
// second half, first superimposed chart to later ones).
ChartState& chartState()
{
    static ChartState state;
    return state;
}

SecurityDetailsHooks& securityDetailsHooks()
{
    // The class names come from the class lists in the program folder; the details panels
    // need the chart window's status bar, which the window installs.
    static SecurityDetailsHooks hooks{{}, &GetIndClassName, &GetGicsName};
    return hooks;
}

// Empty until a branch is installed. While it is empty, drawArmed counts a point-and-figure chart
// as drawn and goes straight on to FinishChart.
std::function<BranchEnd(ChartRun&)>& pointAndFigureBranch()
{
    static std::function<BranchEnd(ChartRun&)> branch;
    return branch;
}

// ---------------------------------------------------------------------------------------------
// The run

ChartRun::ChartRun(ChartTarget& target, platform::Surface& picture)
    : target(target), pic(picture), s(painterState()), cs(chartState()), sel(chartSelection()),
      modes(chartModes())
{
}

// An entry outside the table raises 9, which chartErrorMessage reports as an unexpected error.
// With 30 entries, colour(30) raises and colour(29) is the last one read.
qint32 ChartRun::colour(int entry) const
{
    const auto& colours = frame::colourTable().Colours;
    if (entry < 0 || entry >= int(colours.size())) {
        platform::raiseError(9);
    }
    return colours[std::size_t(entry)];
}

qint16 ChartRun::priceY(float price) const
{
    return logScale ? LogPriceY(price, s) : ArithPriceY(price, s);
}

// A blank font name keeps the picture's current font; size and boldness are always set.
void ChartRun::applyFont1(bool bold)
{
    const frame::ChartDefaults& d = frame::chartDefaults();
    if (!Trim(d.CFont).isEmpty()) {
        pic.setFontName(d.CFont);
    }
    pic.setFontSize(platform::CSng(d.CFontSize));
    pic.setFontBold(bold);
}

// fontInUse names "Font 2" only while the name and size are applied. An error raised by them (380)
// reaches the handler with that name, so the message can name the font.
void ChartRun::applyFont2()
{
    const frame::ChartDefaults& d = frame::chartDefaults();
    fontInUse = QStringLiteral("Font 2");
    if (!Trim(d.SFont).isEmpty()) {
        pic.setFontName(d.SFont);
    }
    pic.setFontSize(platform::CSng(d.SFontSize));
    fontInUse.clear();
    pic.setFontBold(false);
}

// ---------------------------------------------------------------------------------------------
// Messages

namespace {

const QString DiskNotReadyMessage = QStringLiteral("Disk Not ready. Close drive door");

// Turns any exception into an error number for the messages: the platform's own number, 7 for
// memory, 9 for an index past a series, 51 otherwise.
int errorNumberOf(const std::exception& e)
{
    if (const auto* runtime = dynamic_cast<const platform::RuntimeError*>(&e)) {
        return runtime->number();
    }
    if (dynamic_cast<const std::bad_alloc*>(&e)) {
        return 7;
    }
    if (dynamic_cast<const std::out_of_range*>(&e)) {
        return 9; // a bar or plotted close past the series
    }
    return 51; // an internal error: reported as unexpected with its number
}

QString unexpectedMessage(int number)
{
    return QStringLiteral("There is an unexpected error No. ") + QString::number(number) + u'\n' +
           platform::errorDescription(number);
}

} // namespace

// For 5 and 6 with a positive barIndex, the message adds where the problem lies. With LoadRecNo 0
// and bar 10 it reads "at date (<bar 10's date>)". With LoadRecNo 42 it reads "at Rec Number
// (42)". A barIndex past the bars leaves the date empty.
QString chartErrorMessage(int number, qint32 barIndex, const QString& fontInUse)
{
    const data::CurrentRecords& cur = data::current();
    const PainterState& s = painterState();
    switch (number) {
    case 5:
    case 6: {
        QString text =
            QStringLiteral("There is a problem with the data for ") + cur.CurDataFile + u'\n';
        if (barIndex > 0) {
            const QString date = barIndex < qint32(s.Bars.size())
                                     ? s.Bars[std::size_t(barIndex)].BarDate.toString()
                                     : QString();
            const QString slashDate = frame::YmdToSlashDate(date);
            if (s.LoadRecNo != 0) {
                text += QStringLiteral(" at Rec Number (") + QString::number(s.LoadRecNo) +
                        QStringLiteral(") ") + slashDate;
            } else {
                text += QStringLiteral(" at date (") + date + QStringLiteral(") ") + slashDate;
            }
        }
        text += u'\n';
        // Record type 3 gets advice about the advance/decline base rather than about the file.
        if (cur.NameRec.RecordType == 3) {
            text += QStringLiteral("Use Check advance/decline totals procedure to adjust base to "
                                   "a higher positive number.");
        } else {
            text += QStringLiteral(
                "Check & correct the data file - FILE > OPEN > DATA FILE  (Main menu)");
        }
        return text;
    }
    case 7:
    case 14:
    case 28:
        return QStringLiteral(
            "Out of memory\nThere appears to be a memory problem\nExit Windows then retry");
    case 52:
    case 53:
    case 63:
    case 75:
    case 76:
        return QStringLiteral("There is a problem with ") + cur.CurDataFile +
               QStringLiteral(" Cannot find or open");
    case 71:
        return DiskNotReadyMessage;
    case 380:
        // A font name set while the error arose is named in capitals, e.g. "Font 1" becomes "FONT
        // 1".
        if (!Trim(fontInUse).isEmpty()) {
            return QStringLiteral("There is a problem with the Font you have selected for ") +
                   platform::UCase(fontInUse) +
                   QStringLiteral(". Select another Font and try again - Try MS Sans Serif or "
                                  "MS Serif if available");
        }
        return QStringLiteral("There is a possibly a problem with a Font you have selected. "
                              "Select another Font and try again - Try MS Sans Serif or Arial "
                              "if available");
    case 480:
        return QStringLiteral("There is not enough memory to complete all pages display. Please "
                              "ring MERU if this message appears often.");
    default: {
        QString text = unexpectedMessage(number);
        // Any other error points at the record being loaded, when one is known.
        if (s.LoadRecNo != 0) {
            text += QStringLiteral(" Check data at Record number ") + QString::number(s.LoadRecNo) +
                    QStringLiteral(" using View/Modify to check and correct.");
        }
        return text;
    }
    }
}

namespace {

// Runs a file step again for as long as the user answers a disk that is not ready with OK;
// Cancel hands the error on to the handler.
template <class Step> auto withDiskRetry(ChartRun& run, Step&& step) -> decltype(step())
{
    // Loops for as long as the user answers OK. Any other answer marks the prompt as shown, so
    // handleError does not ask again, then hands the error on.
    for (;;) {
        try {
            return step();
        } catch (const platform::RuntimeError& e) {
            if (e.number() != 71) {
                throw;
            }
            if (platform::msgBox(DiskNotReadyMessage, platform::MsgButtons::OKCancel,
                                 ChartDisplayTitle) != platform::MsgAnswer::OK) {
                run.diskPromptShown = true;
                throw;
            }
        }
    }
}

// The target's size callback wins; without it the surface's own scale size is used.
QSizeF sizeOf(const std::function<QSizeF()>& given, const platform::Surface& surface)
{
    if (given) {
        return given();
    }
    return QSizeF(surface.scaleWidth(), surface.scaleHeight());
}

bool oscPaneShown(const ChartTarget& t)
{
    // Needs both the second picture and a visibility callback that answers true.
    return t.Picture2 && t.oscPaneVisible && t.oscPaneVisible();
}

// p % of h: the product rounded, then divided by 100 dropping the remainder.
qint16 percentOf(double h, int p)
{
    // E.g. h 600 and p 13 give 7800 / 100 = 78; h 555 and p 13 give 7215 / 100 = 72.
    return Int16(platform::IntDiv(platform::CLng(h * p), 100));
}

// The drawing scale of the picture: its own size, one unit per unit of the window.
void scaleToPicture(ChartRun& run, double& width, double& height)
{
    const QSizeF size = sizeOf(run.target.pictureSize, run.pic);
    // Width and height are rounded and passed back, so later layout uses the same whole numbers
    // the picture was scaled to.
    width = platform::Round(size.width());
    height = platform::Round(size.height());
    run.pic.scale(0, 0, width, height);
}

// Steps that come before the picture is ready for text: a failure here is reported on its
// own and leaves everything, the display list included, as it was.
void prepare(ChartRun& run, double& width, double& height)
{
    ChartState& cs = run.cs;
    PainterState& s = run.s;
    ChartModes& modes = run.modes;
    const data::NameRecord& name = data::current().NameRec;

    run.chartType = platform::UCase(run.sel.ChartType);
    run.period = platform::UCase(Trim(run.sel.Period));
    run.callerCode = frame::frameState().CallerCode;
    run.cmdN = frame::runState().CmdN;
    run.volumesOn = frame::runState().UpsideDown;

    cs.TargetY1 = 0;
    cs.TargetY2 = 0;
    cs.SplitState = modes.SplitScreen;
    cs.ShowingSaved = false;
    cs.DrawForm = QStringLiteral("CHTS");
    cs.MANumber = 0;

    if (run.sel.BandType == 1) {
        // A band outside 1..100 in the name record falls back to 5.
        run.bandAbove = name.BandAbove >= 1 && name.BandAbove <= 100 ? name.BandAbove : 5;
        run.bandBelow = name.BandBelow >= 1 && name.BandBelow <= 100 ? name.BandBelow : 5;
    }

    const SecurityDetailsHooks& hooks = securityDetailsHooks();
    const QString unknown = QStringLiteral("unknown");
    // Without a hook the name is "unknown". The codes are padded with zeros as the formats give
    // before the lookup.
    run.indClassName =
        hooks.GetIndClassName
            ? hooks.GetIndClassName(platform::Format(name.IndustryClass, QStringLiteral("000")))
            : unknown;
    run.gicsName =
        hooks.GetGicsName
            ? hooks.GetGicsName(platform::Format(name.GicsCode, QStringLiteral("####0000")))
            : unknown;

    platform::setScreenMousePointer(platform::PointerHourglass);
    cs.WorkCount = 0;
    StartCloseAverage(s);

    // Only an ordinary chart (callerCode 0) sets auto-redraw, so superimposed charts keep the
    // first chart's setting.
    if (run.callerCode == 0 && run.target.setAutoRedraw) {
        run.target.setAutoRedraw(modes.AutoRedrawMode ? true : modes.OscDrawn);
    }
    cs.SuperimposeShown = modes.ActionCode == 20;

    scaleToPicture(run, width, height);
    if (oscPaneShown(run.target)) {
        const QSizeF pane = sizeOf(run.target.oscPaneSize, *run.target.Picture2);
        run.target.Picture2->scale(0, 0, width, platform::Round(pane.height()));
    }

    // The price pane, top and bottom as laid out; an upside-down chart exchanges them.
    qint16 top;
    qint16 bottom;
    const bool secondHalf = modes.SplitScreen && modes.SplitPart == 2;
    // With height 600 and no split, the top is 60 (78 with the oscillator pane) and the bottom
    // 570. In a split screen the first half runs from 10 to 276 and the second from 306 to 570.
    if (!modes.SplitScreen) {
        top = percentOf(height, oscPaneShown(run.target) ? 13 : 10);
        bottom = percentOf(height, 95);
    } else if (!secondHalf) {
        top = 10;
        bottom = percentOf(height, 46);
    } else {
        top = percentOf(height, 51);
        bottom = percentOf(height, 95);
        cs.OscTop = 2;
    }
    // The positions as laid out are kept apart from the pane, which the upside-down swap below may
    // reverse. The volume zone later builds on the laid-out bottom.
    run.paneTopAsLaidOut = top;
    run.paneBottomAsLaidOut = bottom;
    s.PaneTop = modes.UpsideDownChart ? bottom : top;
    s.PaneBottom = modes.UpsideDownChart ? top : bottom;
    s.PaneLeft = 5;
    s.FirstBarX = 5;

    run.pic.setForeColor(run.colour(26));
    // The background is set only for an ordinary chart outside the second half, so a second or
    // superimposed chart keeps the first one's background.
    if (run.callerCode == 0 && modes.SplitPart != 2) {
        run.pic.setBackColor(run.colour(17));
    }

    run.pic.setCurrentX(20);
    run.pic.setCurrentY(2);
    run.pic.setFontSize(platform::CSng(frame::chartDefaults().CFontSize));

    // The list is opened once the picture is ready, so a failure above leaves it untouched.
    if (const std::optional<DisplayListMode> mode =
            displayListModeFor(modes.NoPlotFile, modes.SplitPart, run.callerCode)) {
        // No mode (recording off) leaves the list closed, so every later list write does nothing.
        run.list = DisplayList::open(displayListPath(frame::folders().ChtDataPath), *mode);
    }
}

enum class Outcome { Drawn, NoData, Stopped, Failed };

// Everything from the font to the end of the chart body, under the painter's error handler.
Outcome drawArmed(ChartRun& run, double width, double height)
{
    PainterState& s = run.s;
    ChartSelection& sel = run.sel;
    ChartModes& modes = run.modes;
    data::CurrentRecords& cur = data::current();
    const frame::ChartDefaults& defaults = frame::chartDefaults();
    const frame::RunState& runState = frame::runState();

    // fontInUse is set only around the font name, so a font error (380) reports Font 1.
    run.fontInUse = QStringLiteral("Font 1");
    if (!Trim(defaults.CFont).isEmpty()) {
        run.pic.setFontName(defaults.CFont);
    }
    run.fontInUse.clear();

    ChartTitleLines(run);

    // The price file: read only, never created. A code that names no file inside the data
    // folder leaves CurDataFile empty, so nothing later opens a file by it; the message still
    // tells the user which security has no data.
    cur.CurDataFile = data::priceFileBaseName(cur.NameRec.Code);
    std::optional<data::PriceFile> file = withDiskRetry(
        run, [&] { return openPriceFile(frame::folders().ChtDataPath, cur.NameRec.Code); });
    s.FirstRec = 0;
    // A missing file counts as zero records and ends in the no-data message.
    s.PriceRecCount = file ? file->count() : 0;
    if (s.PriceRecCount < 1) {
        // With no file name found, the message shows the trimmed code with the price file
        // extension.
        const QString shown = cur.CurDataFile.isEmpty()
                                  ? Trim(cur.NameRec.Code) + QString(data::PriceFileExtension)
                                  : cur.CurDataFile;
        platform::msgBox(NoDataMessage + shown, platform::MsgButtons::OK, ChartDisplayTitle);
        return Outcome::NoData;
    }

    const bool pointAndFigure = run.chartType == u"P";
    // A bar spacing of 0 becomes 2 for every type but point-and-figure.
    if (!pointAndFigure && sel.BarSpacing == 0) {
        sel.BarSpacing = 2;
    }
    BarRequest request;
    request.ChartType = sel.ChartType;
    request.Period = sel.Period;
    request.RecordType = cur.NameRec.RecordType;
    request.BarSpacing = sel.BarSpacing;
    request.VolumesOn = run.volumesOn;
    request.FinDateOn = runState.FinDateOn;
    request.LimitDateYmd = sel.LimitDateYmd;

    if (modes.AutoRedrawMode) {
        // The wide picture: as wide as the bars that fit 2100 units need.
        run.barRoom = 2100;
        request.BarRoom = run.barRoom;
        withDiskRetry(run, [&] { ChooseFirstRecord(*file, request, s); });
        // E.g. 500 records, first record 100 and spacing 2 give 400 * 2 + 120 = 920 units,
        // multiplied by the screen factor when that factor is not 1. The picture is rescaled
        // afterwards, so width follows the new size.
        double wide = double(Int32(s.PriceRecCount - s.FirstRec) * Int32(sel.BarSpacing) + 120);
        if (runState.ScreenFactorX != 1) {
            wide *= runState.ScreenFactorX;
        }
        if (run.target.setPictureWidth) {
            run.target.setPictureWidth(wide);
        }
        scaleToPicture(run, width, height);
    }
    // E.g. a width of 1000 gives 990 - 42 = 948.
    s.PaneRight = Int16(platform::IntDiv(platform::CLng(width * 99), 100) - 42);

    if (!pointAndFigure) {
        // ScrollSync is true only during the scroll bar update, which sets all three values to the
        // record count.
        run.cs.ScrollSync = true;
        if (run.target.setScrollBar) {
            run.target.setScrollBar(1, s.PriceRecCount, s.PriceRecCount);
        }
        run.cs.ScrollSync = false;
    }

    if (!modes.AutoRedrawMode) {
        const double across = double(s.PaneRight) - s.PaneLeft;
        // Without swing the bars take the whole width less DBlank. With swing, e.g. PaneLeft 5 and
        // an across of 940, half the room is 470 less DBlank and the swing starts at 470 + 5 + 30
        // = 505. XPointAuto takes 65% instead.
        if (!runState.SwingOn) {
            run.barRoom = CInt(across - defaults.DBlank);
        } else {
            if (sel.SwingType == u"XPointAuto") {
                run.barRoom = CInt(across * 0.65);
                run.swingStartX = CInt(across * 0.65 + s.PaneLeft + 30);
            } else {
                run.barRoom = CInt(across / 2 - defaults.DBlank);
                run.swingStartX = CInt(across / 2 + s.PaneLeft + 30);
            }
            run.swingLayout = true;
        }
        request.BarRoom = run.barRoom;
        withDiskRetry(run, [&] { ChooseFirstRecord(*file, request, s); });
    }

    withDiskRetry(run, [&] {
        // Cleared before the bars are built, so an error message never shows a record number from
        // an earlier step.
        s.LoadRecNo = 0;
        MakeWeeklyMonthly(*file, request, s);
    });

    // The volume zone takes the lowest tenth of the price pane.
    const qint16 bottom = run.paneBottomAsLaidOut;
    // E.g. a bottom of 570 puts VolumeTop and the pane bottom at 513. Only an ordinary chart with
    // volume data gets the zone.
    s.PaneFloor = bottom;
    if (!pointAndFigure && run.volumesOn && s.HasVolume && run.callerCode == 0) {
        s.VolumeTop = CInt(double(bottom) * 0.9);
        s.PaneBottom = s.VolumeTop;
    }
    if (!pointAndFigure && run.volumesOn) {
        SetVolumeUnits(cur.NameRec.Code, run.volumesOn, s);
    }
    // The file is closed only after the bars and volume units are done. An error before this
    // leaves closing to the steps that follow.
    file->close();

    // Entries 1 .. the bars of the chart, with room to spare.
    run.cs.MA1Y.assign(std::size_t(s.LastIdx >= -1 ? s.LastIdx + 3 : 2), 0);

    // A second chart ends at the same x as the first.
    const bool firstHalf = modes.SplitScreen && modes.SplitPart != 2;
    const bool secondHalf = modes.SplitScreen && modes.SplitPart == 2;
    // E.g. a first chart with LastIdx 120, this one with 100 and spacing 2 gives FirstBarX = 5 +
    // 20 * 2 = 45, so both charts end at the same bar position.
    if ((secondHalf || run.callerCode == 2) && run.cs.RefLastIdx > s.LastIdx) {
        s.FirstBarX =
            Int16(s.PaneLeft + Int32(run.cs.RefLastIdx - s.LastIdx) * Int32(sel.BarSpacing));
    }
    // Only the first half and the first superimposed chart set the reference that later charts
    // align to.
    if (firstHalf || run.callerCode == 1) {
        run.cs.RefLastIdx = s.LastIdx;
    }

    // Each superimposed chart takes its own entry: callerCode 1 uses 21 and 2 uses 22.
    run.normalColour = run.callerCode == 0 ? run.colour(18) : run.colour(run.callerCode + 20);
    run.barColour = run.normalColour;

    BranchEnd end;
    if (pointAndFigure) {
        end = pointAndFigureBranch() ? pointAndFigureBranch()(run) : BranchEnd::Drawn;
    } else if (run.chartType == u"L" || cur.NameRec.RecordType < 4) {
        end = DrawLineChart(run);
    } else {
        end = DrawBarChart(run);
    }
    // A stopped chart skips FinishChart; DrawChart then drops the chart details instead of running
    // the closing steps.
    if (end == BranchEnd::Stopped) {
        return Outcome::Stopped;
    }
    FinishChart(run);
    return Outcome::Drawn;
}

void closeListQuietly(ChartRun& run)
{
    try {
        // Closing writes the lines recorded so far.
        run.list.close();
    } catch (const platform::RuntimeError&) {
        // The old list stays; nothing more can be done for it here.
    }
}

// The painter's error handler: the message for the error, then the files closed.
void handleError(ChartRun& run, int number)
{
    // The bar index is the run's current bar, so data errors name the bar that was being drawn.
    const QString text = chartErrorMessage(number, run.i, run.fontInUse);
    if (number == 71 && !run.diskPromptShown) {
        // This step cannot be run again: the answer only decides nothing more.
        platform::msgBox(text, platform::MsgButtons::OKCancel, ChartDisplayTitle);
    }
    platform::msgBox(text, platform::MsgButtons::OK, ChartDisplayTitle);
    // Auto-redraw is switched off and the list closed, so the next drawing starts from a plain
    // picture.
    run.fontInUse.clear();
    run.modes.AutoRedrawMode = false;
    closeListQuietly(run);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Steps the chart bodies share

void ShowNegativeValuesMessage(ChartRun& run)
{
    platform::msgBox(NegativeValuesMessage, platform::MsgButtons::OK, NegativeValuesTitle);
    // Closing here writes what was recorded and lets any write error pass on, unlike
    // closeListQuietly.
    run.list.close();
    platform::setScreenMousePointer(platform::PointerDefault);
}

void DrawAdjustmentMarker(ChartRun& run)
{
    PainterState& s = run.s;
    // at() raises out_of_range for a bar index past the series, which the handler reports as 9.
    const ChartBar& bar = s.Bars.at(std::size_t(run.i));
    // Read with a count of its own: the chart keeps its last record under a date limit.
    const data::PriceRecord rec = withDiskRetry(run, [&] {
        std::optional<data::PriceFile> file =
            openPriceFile(frame::folders().ChtDataPath, data::current().NameRec.Code);
        if (!file) {
            platform::raiseError(53);
        }
        data::PriceRecord r = file->get(bar.AdjRecNo);
        file->close();
        return r;
    });
    const qint32 c24 = run.colour(24);
    const qint16 textY = Int16(Int16(s.PaneTop) + 2);

    // Style 1 holds only for the marker line; the fore colour is kept and put back around the
    // printed description.
    run.pic.setDrawStyle(1);
    run.pic.line(run.x, s.PaneTop, run.x, s.PaneBottom, c24);
    run.pic.setDrawStyle(0);
    run.pic.setCurrentX(run.x);
    run.pic.setCurrentY(textY);
    const int keep = run.pic.foreColor();
    run.pic.setForeColor(c24);
    run.pic.print(platform::RTrim(rec.AdjDesc));
    run.pic.setForeColor(keep);
    // Recorded only when CmdN is off, as a dotted line and a text of size 8.25 in the same colour.
    if (!run.cmdN) {
        run.list.line(LineCode::V, run.x, s.PaneTop, run.x, s.PaneBottom, c24);
        run.list.text(TextCode::T, 8.25f, run.x, textY, rec.AdjDesc, c24);
    }
}

// ---------------------------------------------------------------------------------------------
// DrawChart

void DrawChart()
{
    DrawChart(chartTarget());
}

void DrawChart(ChartTarget& target)
{
    // Without a first picture nothing is drawn, the list included.
    if (!target.Picture1) {
        return;
    }
    ChartRun run(target, *target.Picture1);
    double width = 0;
    double height = 0;
    try {
        prepare(run, width, height);
    } catch (const std::exception& e) {
        // The list is closed here too, though a failure in prepare leaves it unopened unless it
        // came after the open.
        closeListQuietly(run);
        platform::msgBox(unexpectedMessage(errorNumberOf(e)), platform::MsgButtons::OK,
                         ChartDisplayTitle);
        platform::setScreenMousePointer(platform::PointerDefault);
        return;
    }

    Outcome outcome;
    try {
        outcome = drawArmed(run, width, height);
    } catch (const data::TooManyRecords& e) {
        platform::msgBox(e.description(), platform::MsgButtons::OK, ChartDisplayTitle);
        run.modes.AutoRedrawMode = false;
        closeListQuietly(run);
        outcome = Outcome::Failed;
    } catch (const std::exception& e) {
        handleError(run, errorNumberOf(e));
        outcome = Outcome::Failed;
    }
    // The no-data and failed outcomes also run the closing steps.
    if (outcome != Outcome::Stopped) {
        ClosingSteps(run);
    } else {
        DropChartDetails();
    }
}

} // namespace painter
