// The chart window's mouse tools on the price pane: what the press, move, release and click
// events of Picture1 do for each tool that is armed (the line tool, the Fibonacci tools and
// the notes have files of their own), the crosshair grid, the zoom drag and the day count.
//
// Bands that follow the mouse are drawn with the XOR pen, so drawing one again removes it; a
// line that is to stay is drawn with the copy pen. File errors of the trendline and note files
// are shown under the tool's name and leave files and state as they were.
#include "chartwin/chartdialogs.h"
#include "chartwin/chts.h"
#include "chartwin/mousetools.h"
#include "chartwin/zoommeru.h"
#include "data/current.h"

namespace chartwin {

using namespace mousetools;

// ---- the events ------------------------------------------------------------------------------

void Chts::Picture1_MouseDown(int button, int shift, double x, double y)
{
    Q_UNUSED(shift);
    ToolFields& t = Tool;
    const qint16 action = painter::chartModes().ActionCode;
    // Gann mode takes every press, of either button, ahead of all other tools, and the button code
    // is passed on as the fan's direction.
    if (t.GannMode) {
        DrawGAngles(x, y, qint16(button));
        return;
    }
    if (button == LeftButton) {
        // The retracement tool answers to the action code alone, while the time lines and targets
        // also need their own mode flags set.
        if (action == FibRetracementAction) {
            fibRetracementClick(x, y);
            return;
        }
        if (action == FibLinesAction && t.FibLinesMode) {
            fibTimeLines(x, true);
            return;
        }
        if (action == FibTargetsAction && t.FibTargetsMode) {
            fibTargetsClick(y, true);
            return;
        }
        // The zoom anchor is the last point recorded by Picture1_MouseMove, not this press's
        // coordinates; LinePending 0 marks the anchor as set, and RubberFresh 1 tells
        // eraseZoomBand that no band is on screen yet.
        if (t.ZoomTool == 1) {
            if (Tools.LinePending) {
                t.LineX1 = t.MouseX;
                t.LineY1 = t.MouseY;
                Tools.LinePending = 0;
                Tools.RubberFresh = 1;
            } else {
                // A press while an anchor is already held drops it and zeroes every coordinate, so
                // the next press anchors afresh.
                Tools.LinePending = -1;
                t.LineX1 = t.LineY1 = t.LineX2 = t.LineY2 = t.MouseX = t.MouseY = 0;
            }
        }
        if (t.NoteMode) {
            t.NoteY = float(y);
            t.NoteX = float(x);
            setCaption(QStringLiteral("Text - Enter text required - Press ENTER to Save"));
            // Focus goes to Picture1 so the typed keys reach Picture1_KeyPress, which prints the
            // text at NoteX, NoteY.
            Picture1->setFocus();
        }
        if (t.TrendSelectMode) {
            // The grab reach is 4 units on each axis, and the start point is tested first, so it
            // wins when both ends are in reach: with SelX1 = 100 and SelY1 = 50, a press at (103,
            // 47) picks "S".
            if (std::abs(x - t.SelX1) <= 4 && std::abs(y - t.SelY1) <= 4) {
                t.SelEnd = QStringLiteral("S");
            } else if (std::abs(x - t.SelX2) <= 4 && std::abs(y - t.SelY2) <= 4) {
                t.SelEnd = QStringLiteral("E");
            }
        }
        if (t.DayCountMode) {
            dayCountClick(x);
        }
        // A left press never reaches the right-button handling below.
        return;
    }
    // Only right presses go on, and none while a trendline is being selected.
    if (button != RightButton || t.TrendSelectMode) {
        return;
    }
    if (t.ZoomTool == 1) {
        // The band goes before the tool resets, so no XOR rectangle is left behind on the chart.
        eraseZoomBand(); // a right press during the drag
        t.ZoomTool = 0;
        SetTB(0);
        ResetChartTools();
    } else {
        pickTrendlines(x, y);
    }
    // Target lines and the Fibonacci tools see the right press as well; the action code is read
    // afresh because ResetChartTools sets it to 0, so after a zoom cancel both Fibonacci branches
    // are skipped.
    targetLineClick(y);
    if (painter::chartModes().ActionCode == FibTargetsAction && t.FibTargetsMode) {
        fibTargetsClick(y, false);
    }
    if (painter::chartModes().ActionCode == FibLinesAction && t.FibLinesMode) {
        fibTimeLines(x, false);
    }
}

void Chts::Picture1_MouseMove(int button, int shift, double x, double y)
{
    Q_UNUSED(button);
    Q_UNUSED(shift);
    ToolFields& t = Tool;
    const Pane p = pane();
    // The readout shows only while the pointer is inside the bounds pane() gives, with y from
    // p.bottom to p.mid and x from p.top to p.right; outside them the box is emptied.
    if (p.bottom <= y && y <= p.mid && p.top <= x && x <= p.right) {
        const float price = priceAt(y);
        if (isPointAndFigure()) {
            Text1->setText(platform::Format(platform::Str(price), t.GridFormat));
        }
        // A nonzero price replaces the point-and-figure text set just above, so the grid format
        // shows only when the price is 0.
        if (price != 0) {
            Text1->setText(readout(price));
        }
    } else {
        Text1->setText(QString());
    }
    // These saved coordinates are what a left press uses as the zoom anchor.
    t.MouseX = float(x);
    t.MouseY = float(y);
    // Only one tool follows the mouse, taken in this order, so the grid wins over the line tool,
    // the zoom and the trendline tools.
    if (t.GridMode == 1) {
        gridMove(x, y);
    } else if (Tools.LineTool == 1) {
        lineBandMove(x, y);
    } else if (t.ZoomTool == 1) {
        zoomBandMove(x, y);
    } else if (t.TrendCopyMode) {
        copyBandMove(x, y);
    } else if (t.TrendSelectMode && !t.SelEnd.isEmpty()) {
        selectedEndMove(x, y);
    } else if (t.DayCountMode && t.DayCountStarted) {
        dayCountMove(x);
    }
}

void Chts::Picture1_MouseUp(int button, int shift, double x, double y)
{
    Q_UNUSED(button);
    Q_UNUSED(shift);
    // A release ends the zoom only once an anchor is set; a release without one does nothing.
    if (Tool.ZoomTool == 1 && !Tools.LinePending) {
        zoomRelease(x, y);
    }
}

void Chts::Picture1_Click()
{
    ToolFields& t = Tool;
    // A click goes to a single tool, and trendline selection comes first.
    if (t.TrendSelectMode) {
        endSelectedLine();
    } else if (t.TrendCopyMode) {
        dropCopy();
    } else if (Tools.LineTool == 1) {
        lineToolClick();
    } else if (t.GridMode == 1) {
        endGrid();
    }
}

// ---- crosshair grid ----------------------------------------------------------------------------

void Chts::gridOn()
{
    painter::chartModes().ActionCode = 8;
    GridON();
    // Picture1 always gets the dotted XOR pen, and the oscillator pane gets it only when it is
    // shown, so each cross drawn twice in the same place vanishes.
    for (platform::PictureBox* p : {Picture1.data(), Picture2.at(0)}) {
        if (p && (p == Picture1.data() || p->visible())) {
            p->setDrawMode(XorPen);
            p->setDrawStyle(DottedStyle);
            p->setForeColor(colour(25));
        }
    }
    Tool.GridMode = 1;
    // The previous-cross point and its bounds start at zero; gridMove tests them before it erases
    // anything.
    Tool.LineX1 = Tool.LineY1 = 0;
    Tool.GridLeft = Tool.GridBottom = 0;
    // A record type not listed keeps the format already held, which ResetChartTools carries over.
    switch (data::current().NameRec.RecordType) {
    case 1:
    case 2:
        Tool.GridFormat = QStringLiteral("########.0");
        break;
    case 3:
    case 5:
        Tool.GridFormat = QStringLiteral("#######0");
        break;
    case 4:
        Tool.GridFormat = QStringLiteral("#######.00");
        break;
    default:
        break;
    }
}

// Each call XOR-draws the cross, so a second call with the same arguments removes it.
// Point-and-figure charts get only the horizontal arm, from left to x.
void Chts::drawCross(double x, double y, double bottom, double left, double oscTop,
                     double oscBottom)
{
    if (!isPointAndFigure()) {
        Picture1->line(x, y, x, bottom, colour(25));
        platform::PictureBox* osc = Picture2.at(0);
        if (osc && osc->visible()) {
            osc->line(x, oscTop, x, oscBottom);
        }
    }
    Picture1->line(left, y, x, y, colour(25));
}

void Chts::gridMove(double x, double y)
{
    ToolFields& t = Tool;
    painter::PainterState& s = painter::painterState();
    // In split state the pane top moves to the oscillator top before pane() is read.
    if (painter::chartState().SplitState) {
        s.PaneTop = painter::chartState().OscTop;
    }
    const Pane p = pane();
    // The previous cross is erased only if its point lay inside the bounds saved with it; a point
    // outside was never drawn, and redrawing it would leave a stray cross.
    const bool lastOutside = t.LineX1 < t.GridLeft || t.LineX1 > p.right || t.LineY1 < p.bottom ||
                             t.LineY1 > t.GridBottom;
    if (!lastOutside) {
        drawCross(t.LineX1, t.LineY1, t.GridBottom, t.GridLeft, t.OscGridTop, t.OscGridBottom);
    }
    platform::PictureBox* osc = Picture2.at(0);
    const double oscTop = 0;
    const double oscBottom = osc ? osc->scaleHeight() : 0;
    // A new cross and its readout appear only inside the pane; outside it the status bar is
    // cleared instead.
    if (p.top <= x && x <= p.right && p.bottom <= y && y <= p.mid) {
        drawCross(x, y, p.mid, p.top, oscTop, oscBottom);
        gridReadout(x, y);
    } else {
        ClearStatusBar();
    }
    // The position is saved even outside the pane, so the next move's test knows no cross is there
    // to erase.
    t.LineX1 = float(x);
    t.LineY1 = float(y);
    t.GridBottom = platform::CInt(p.mid);
    t.GridLeft = platform::CInt(p.top);
    // The oscillator bounds are saved only when the vertical arm actually reached that pane.
    if (osc && osc->visible() && !isPointAndFigure()) {
        t.OscGridTop = platform::CInt(oscTop);
        t.OscGridBottom = platform::CInt(oscBottom);
    }
}

void Chts::gridReadout(double x, double y)
{
    const painter::PainterState& s = painter::painterState();
    // Point-and-figure charts fill only panel 4, with the formatted price.
    if (isPointAndFigure()) {
        StatusBar1->setPanelText(4, platform::Format(platform::Str(priceAt(y)), Tool.GridFormat));
        return;
    }
    if (painter::chartState().SplitState || painter::chartState().SuperimposeShown) {
        return;
    }
    const GridReadout r = gridReadoutOf(barAt(x), data::current().NameRec.RecordType, s);
    // Panel n takes r.panels[n - 3], so panel 3 gets entry 0; an empty result leaves the panels as
    // they were.
    for (int panel = 3; panel <= StatusPanelCount && !r.panels.empty(); ++panel) {
        StatusBar1->setPanelText(panel, r.panels[std::size_t(panel - 3)]);
    }
}

void Chts::endGrid()
{
    ToolFields& t = Tool;
    const Pane p = pane();
    const bool lastOutside = t.LineX1 < t.GridLeft || t.LineX1 > p.right || t.LineY1 < p.bottom ||
                             t.LineY1 > t.GridBottom;
    // The last cross is erased before the tool ends, or it would stay on the chart.
    if (!lastOutside) {
        drawCross(t.LineX1, t.LineY1, t.GridBottom, t.GridLeft, t.OscGridTop, t.OscGridBottom);
    }
    Picture1->setMousePointer(platform::PointerDefault);
    ClearStatusBar();
    GridOFF();
    t.GridMode = 0;
    Label1->setText(QString());
    Label1->setVisible(false);
    SetTB(0);
    ResetChartTools();
}

// ---- zoom drag ---------------------------------------------------------------------------------

void Chts::zoomBandMove(double x, double y)
{
    ToolFields& t = Tool;
    // Outside the price area, or before an anchor is set, the band stays where it last was.
    if (!inPriceArea(x, y) || Tools.LinePending) {
        return;
    }
    // The old band is XOR-erased before the new box is drawn; RubberFresh 0 marks a band as on
    // screen, and LineX2, LineY2 keep its corner for the next erase.
    eraseZoomBand();
    Picture1->line(t.LineX1, t.LineY1, x, y, colour(2), platform::Surface::Shape::Box);
    Tools.RubberFresh = 0;
    t.LineX2 = float(x);
    t.LineY2 = float(y);
}

// The band on show since the anchor was set, drawn once more with the XOR pen, goes.
void Chts::eraseZoomBand()
{
    ToolFields& t = Tool;
    // There is nothing to erase without an anchor, or once RubberFresh is nonzero, meaning nothing
    // was drawn since the anchor or the band is already gone.
    if (Tools.LinePending || Tools.RubberFresh != 0) {
        return;
    }
    Picture1->line(t.LineX1, t.LineY1, t.LineX2, t.LineY2, colour(2),
                   platform::Surface::Shape::Box);
    Tools.RubberFresh = 1;
}

void Chts::zoomRelease(double x, double y)
{
    ToolFields& t = Tool;
    // The rectangle runs from the anchor to the release point, not to the last corner the band
    // reached.
    ZoomRect r{t.LineX1, t.LineY1, float(x), float(y)};
    // A rectangle of no size opens no zoom window, after which the chart would be drawn again:
    // its band goes now. The band may differ from the rectangle (frozen where the pointer left
    // the price area).
    const bool noSize = r.x1 == r.x2 || r.y1 == r.y2;
    if (noSize) {
        eraseZoomBand();
    }
    // The anchor and coordinates are cleared here, but r keeps its own copies for the steps below.
    Tools.LinePending = -1;
    t.LineX1 = t.LineY1 = t.LineX2 = t.LineY2 = t.MouseX = t.MouseY = 0;
    // Corners are put in order so that x1 < x2 and y1 < y2: an anchor at (300, 200) released at
    // (100, 250) becomes (100, 200, 300, 250).
    if (!(r.x1 < r.x2 && r.y1 < r.y2)) {
        if (r.x1 > r.x2) {
            std::swap(r.x1, r.x2);
        }
        if (r.y1 > r.y2) {
            std::swap(r.y1, r.y2);
        }
        // A zero width or height ends the tool with a beep, with no zoom window and no redraw.
        if (noSize) {
            platform::beep();
            t.ZoomTool = 0;
            SetTB(0);
            ResetChartTools();
            return;
        }
    }
    // The ordered rectangle is handed over through zoomRect() before the modal zoom window opens;
    // the chart is redisplayed after that window closes.
    zoomRect() = r;
    ZoomMeru::instance().showModal();
    t.ZoomTool = 0;
    SetTB(0);
    ResetChartTools();
    redisplay();
}

// ---- day count, target lines -------------------------------------------------------------------

void Chts::dayCountClick(double x)
{
    ToolFields& t = Tool;
    const painter::ChartSelection& sel = painter::chartSelection();
    // The first click only anchors the count and, except on point-and-figure charts, draws a
    // vertical marker from p.bottom to p.left.
    if (!t.DayCountStarted) {
        t.DayCountStarted = true;
        Text1->setForeColor(colour(28));
        Text1->setBackColor(colour(17));
        t.DayCountX = float(x);
        if (!isPointAndFigure()) {
            const Pane p = pane();
            Picture1->line(x, p.bottom, x, p.left, colour(25));
        }
        return;
    }
    t.DayCountX2 = float(x);
    // The final count passes an empty period where dayCountMove passes sel.Period.
    Text1->setText(QString::number(
        dayCount(t.DayCountX, x, sel.BarSpacing, QString(), painter::painterState().PaneLeft)));
    // The count is reset and the chart redisplayed, so the next click starts a new count.
    t.DayCountStarted = false;
    t.DayCountX2 = 0;
    t.DayCountX = 0;
    Text1->setForeColor(colour(18));
    Text1->setBackColor(colour(17));
    ResetChartTools();
    redisplay();
}

void Chts::dayCountMove(double x)
{
    const painter::ChartSelection& sel = painter::chartSelection();
    Tool.DayCountX2 = float(x);
    // The count from the anchor to the pointer is shown again on each move.
    Text1->setText(QString::number(
        dayCount(Tool.DayCountX, x, sel.BarSpacing, sel.Period, painter::painterState().PaneLeft)));
}

void Chts::targetLineClick(double y)
{
    const painter::ChartState& cs = painter::chartState();
    // A press within 2 units of a target line's y opens the targets dialog. The first match ends
    // the search, even for a zero line, which opens nothing: with TargetY1 = 0, a press at y = 1
    // returns without testing TargetY2.
    for (const qint32 line : {cs.TargetY1, cs.TargetY2}) {
        if (line - 2 <= y && y <= line + 2) {
            if (line != 0) {
                openChartDialog(ChartDialog::Targets);
                redisplay();
            }
            return;
        }
    }
}

} // namespace chartwin
