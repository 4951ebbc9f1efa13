/*
 * Draws the point-and-figure body, most marks going both to the picture (run.pic) and to the
 * display list (run.list). DrawPointAndFigure sets the scale and the box value, then draws the box
 * scale. PlanPFColumns then finds where every column begins, and the bars are replayed from the
 * first column shown: PFColumns::moves turns each close into boxes and drawBox draws each one.
 * List entries recorded after the hold are dropped on each restart at the left and kept by the
 * release at the end.
 */
#include "painter/pointfigurechart.h"

#include "data/current.h"
#include "frame/globals.h"
#include "painter/dateaxis.h"
#include "painter/pointfigure.h"
#include "painter/pricescale.h"
#include "painter/titles.h"
#include "platform/ui/runtime.h"
#include "platform/ui/surface.h"
#include "platform/values.h"

namespace painter {

using platform::Int16;

// A single function object shared by every caller, empty until one is assigned through the
// returned reference.
std::function<void()>& boxValueQuestion()
{
    static std::function<void()> question;
    return question;
}

namespace {

// A drawn box spans 4 units of the 6-unit column, leaving a 2-unit gap to the next column.
constexpr qint16 BoxHalf = 2;
constexpr int LabelCount = 13;

void drawFrame(ChartRun& run)
{
    const PainterState& s = run.s;
    const qint32 c16 = run.colour(16);
    run.pic.line(s.PaneLeft, s.PaneTop, s.PaneRight, s.PaneBottom, c16,
                 platform::Surface::Shape::Box);
    run.list.box(BoxCode::B, s.PaneLeft, s.PaneTop, s.PaneRight, s.PaneBottom, c16);
}

// The price labels with their ticks and grid lines, the box value caption and the frame.
void drawBoxScale(ChartRun& run, qint16 labelsStep)
{
    PainterState& s = run.s;
    platform::doEvents();
    const qint16 recordType = data::current().NameRec.RecordType;
    const qint32 c16 = run.colour(16);
    const qint32 c27 = run.colour(27);
    const qint32 c35 = run.colour(35);
    const qint16 tickEnd = Int16(Int16(s.PaneRight) + 5);
    for (int g = 0; g < LabelCount; ++g) {
        // Example: ScaleBase 10, GridStep 0.5 and labelsStep 5 put label 2 at price 15, 60 units
        // above PaneBottom.
        const float price = s.ScaleBase + s.GridStep * float(g * labelsStep);
        const qint16 y = Int16(Int16(s.PaneBottom) - Int16(labelsStep * PFBoxSize * g));
        run.pic.line(s.PaneRight, y, tickEnd, y, c16);
        run.list.line(LineCode::L, s.PaneRight, y, tickEnd, y, c16);
        if (frame::chartDefaults().Grid && g > 0 && y > s.PaneTop) {
            run.pic.setDrawStyle(0);
            run.pic.line(s.PaneLeft, y, s.PaneRight, y, c35);
            run.list.line(LineCode::V, s.PaneLeft, y, s.PaneRight, y, c35);
        }
        const QString text = PFLabelText(price, recordType);
        const qint16 width = platform::CInt(run.pic.textWidth(platform::Trim(text)));
        // Right-aligns the label in the 40 units after the tick end: a text 25 units wide starts
        // 15 units in.
        const qint16 x = Int16(Int16(tickEnd) + (40 - width));
        const qint16 textY = Int16(Int16(y) - 6);
        run.pic.setCurrentX(x);
        run.pic.setCurrentY(textY);
        run.pic.print(text);
        if (run.cmdN) {
            run.list.text(TextCode::T, platform::CSng(frame::chartDefaults().CFontSize), x, textY,
                          text, c27);
        } else {
            run.list.text(TextCode::T, 8.25f, x, textY, text, c27);
        }
    }

    const QString caption = BoxValueCaption(s.BoxValue);
    const qint16 captionY = Int16(Int16(s.PaneTop) - 16);
    run.pic.setCurrentX(250);
    run.pic.setCurrentY(captionY);
    run.pic.print(caption);
    run.list.text(TextCode::T, 8.25f, 300, captionY, caption, c16);

    drawFrame(run);
}

// The box value for the chart: computed, the security's own, or the user's answer.
void settleBoxValue(ChartRun& run, float automatic)
{
    PainterState& s = run.s;
    const data::NameRecord& name = data::current().NameRec;
    // PFAutoBox takes the automatic value. With ScMethod off, the security's PFIncrement is used
    // unless it is 0. Otherwise the automatic value is proposed and the question may change it.
    if (run.modes.PFAutoBox) {
        s.BoxValue = automatic;
    } else if (!frame::oscParams().ScMethod) {
        s.BoxValue = name.PFIncrement != 0 ? name.PFIncrement : automatic;
    } else {
        s.BoxValue = automatic;
        if (boxValueQuestion()) {
            boxValueQuestion()();
        }
        // The question can turn PFAutoBox on, and that overrides any value it left in BoxValue.
        if (run.modes.PFAutoBox) {
            s.BoxValue = automatic;
        }
    }
    if (s.BoxValue < PFMinimumBox) {
        s.BoxValue = PFMinimumBox;
    }
}

void drawBox(ChartRun& run, const PFBox& box)
{
    const PainterState& s = run.s;
    const std::optional<qint16> y = PFBoxY(box.level, s.ScaleBase, s.BoxValue, s.PaneBottom);
    if (!y) {
        return; // a box this far off the scale has no place on the picture
    }
    const qint16 x1 = Int16(Int16(box.columnX) - BoxHalf);
    const qint16 y1 = Int16(Int16(*y) - BoxHalf);
    const qint16 x2 = Int16(Int16(box.columnX) + BoxHalf);
    const qint16 y2 = Int16(Int16(*y) + BoxHalf);
    using Shape = platform::Surface::Shape;
    // A pending year mark replaces the next box's look with a box filled in colour 27. The mark is
    // then cleared, so only that one box carries it.
    if (run.cs.YearMarkPF != 0) {
        const qint32 c27 = run.colour(27);
        run.pic.line(x1, y1, x2, y2, c27, Shape::BoxFilled);
        run.list.box(BoxCode::B, x1, y1, x2, y2, c27);
        run.cs.YearMarkPF = 0;
        return;
    }
    switch (box.kind) {
    case PFBoxKind::First: {
        const qint32 c18 = run.colour(18);
        run.pic.line(x1, y1, x2, y2, c18, Shape::BoxFilled);
        run.list.box(BoxCode::B, x1, y1, x2, y2, c18);
        break;
    }
    case PFBoxKind::Rising: {
        const qint32 c18 = run.colour(18);
        run.pic.line(x1, y1, x2, y2, c18, Shape::Box);
        run.list.box(BoxCode::B, x1, y1, x2, y2, c18);
        break;
    }
    case PFBoxKind::Falling: {
        const qint32 c28 = run.colour(28);
        run.pic.line(x1, y1, x2, y2, c28, Shape::Box);
        run.list.box(BoxCode::X, x1, y1, x2, y2, c28);
        break;
    }
    }
}

double monthOf(const QString& text)
{
    return platform::Val(text);
}

} // namespace

BranchEnd DrawPointAndFigure(ChartRun& run)
{
    PainterState& s = run.s;
    const data::NameRecord& name = data::current().NameRec;

    // Always upright: an upside-down box scale would have no rows.
    s.PaneTop = run.paneTopAsLaidOut;
    s.PaneBottom = run.paneBottomAsLaidOut;
    // Cleared so that no mark left from an earlier drawing takes the first box.
    run.cs.YearMarkPF = 0;

    SetPriceScale(name.ChartBase, name.ChartTop, s);
    if (s.ScaleBase == 0 || s.ScaleTop == 0) {
        ShowManualScalingMessage(run);
        return BranchEnd::Stopped;
    }
    const float top = s.ScaleTop;
    // Example: PaneFloor 400 and PaneTop 40 give 360 / 6 = 60 rows.
    const qint16 rows = platform::CInt(double(Int16(s.PaneFloor) - Int16(s.PaneTop)) / PFBoxSize);
    s.FirstBarX = Int16(Int16(s.PaneLeft) + PFBoxSize);
    if (rows <= 0) {
        // No box row fits: the frame alone.
        drawFrame(run);
        return BranchEnd::Drawn;
    }
    settleBoxValue(run, AutomaticBoxValue(top, s.ScaleBase, rows));
    // From here on ScaleTop holds the box value, the price of one row, not the top price.
    s.ScaleTop = s.BoxValue;
    s.GridStep = s.BoxValue;
    // 60 rows give labelsStep 5, so the 13 labels reach row 60. Under 12 rows it is 0, and all
    // labels stand on the base.
    const qint16 labelsStep = qint16(rows / 12);
    const qint16 reversal = ReversalBoxes(run.sel.BarSpacing);

    // What is recorded from here on is taken back if the columns have to start again.
    run.list.holdLines();
    drawBoxScale(run, labelsStep);

    const qint16 firstX = Int16(Int16(s.FirstBarX) + 1);
    PFColumns columns;
    // The planning pass only finds the column starts. started and columnX are then set back, so
    // drawing begins a fresh column at firstX.
    const std::vector<qint32> starts =
        PlanPFColumns(s.Bars, s.LastIdx, s.BoxValue, reversal, firstX, columns);
    const qint32 first = FirstPFColumnShown(qint32(starts.size()), s.PaneLeft, s.PaneRight,
                                            frame::chartDefaults().DBlank);
    columns.started = 0;
    columns.columnX = firstX;

    const qint16 rightLimit = Int16(Int16(s.PaneRight) - 8);
    std::vector<PFBox> boxes;
    // `first` counts from 1, so this is the bar where the first shown column begins.
    for (qint32 b = starts[std::size_t(first - 1)]; b <= s.LastIdx; ++b) {
        const ChartBar& bar = s.Bars.at(std::size_t(b));
        // Skipped here so that a zero close neither sets run.i nor steps the date axis.
        if (bar.Close == 0) {
            continue;
        }
        run.i = b;
        boxes.clear();
        const bool fitted = columns.moves(bar.Close, s.BoxValue, reversal,
                                          [rightLimit](qint16 newX) { return newX <= rightLimit; },
                                          boxes);
        // Boxes made before a refused reversal are still drawn before the pane is cleared.
        for (const PFBox& box : boxes) {
            drawBox(run, box);
        }
        if (!fitted) {
            // Past the right edge: the pane is cleared and the columns start again at the left.
            columns.columnX = firstX;
            run.pic.line(Int16(Int16(s.PaneLeft) + 1), Int16(Int16(s.PaneTop) + 1),
                         Int16(Int16(s.PaneRight) + 1), run.pic.scaleHeight() - 2, run.colour(17),
                         platform::Surface::Shape::BoxFilled);
            run.pic.line(s.PaneLeft, s.PaneTop, s.PaneRight, s.PaneBottom, run.colour(16),
                         platform::Surface::Shape::Box);
            // The list itself is not cleared. Dropping the held entries removes the old columns
            // together with the first scale, so the scale is drawn again for both the picture and
            // the list.
            run.list.dropHeldLines();
            drawBoxScale(run, labelsStep);
            // This bar's refused move is lost and its date-axis step is skipped.
            continue;
        }
        // The axis steps at the current column when the first six characters of the bar's date
        // read as a larger number than run.PrevYM.
        if (monthOf(platform::Left(bar.BarDate, 6)) > monthOf(run.PrevYM)) {
            run.x = columns.columnX;
            DateAxisStep(run);
        }
    }
    run.list.releaseHeldLines();
    return BranchEnd::Drawn;
}

} // namespace painter
