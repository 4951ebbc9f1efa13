// The chart window's mouse tools on the price pane: what the press, move, release and click
// events of Picture1 do for each tool that is armed, the typing of a chart note, and the
// storing of a finished trendline.
//
// Bands that follow the mouse are drawn with the XOR pen, so drawing one again removes it; a
// line that is to stay is drawn with the copy pen. File errors of the trendline and note files
// are shown under the tool's name and leave files and state as they were.
#include "chartwin/chartdialogs.h"
#include "chartwin/chartnotes.h"
#include "chartwin/chts.h"
#include "chartwin/drawnlines.h"
#include "chartwin/trendlinestore.h"
#include "chartwin/zoommeru.h"
#include "chartwin/zoomscale.h"
#include "data/current.h"
#include "frame/colours.h"
#include "frame/folders.h"
#include "frame/helpers.h"
#include "frame/runstate.h"
#include "painter/bars.h"
#include "painter/chartselection.h"
#include "painter/drawchart.h"
#include "painter/pointfigure.h"
#include "painter/trendfiles.h"
#include "platform/errors.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/menus.h"
#include "platform/ui/runtime.h"
#include "platform/values.h"

#include <QDate>

#include <array>
#include <cmath>

namespace chartwin {

namespace {

constexpr int LeftButton = 1;
constexpr int RightButton = 2;
constexpr int XorPen = 7;
constexpr int CopyPen = 13;
constexpr int MergePen = 15;
constexpr int DottedStyle = 2;

constexpr qint16 FibRetracementAction = 22;
constexpr qint16 FibLinesAction = 23;
constexpr qint16 FibTargetsAction = 24;

const QString ReadoutFormat = QStringLiteral("#####.00#");
const QString TrendlinesTitle = QStringLiteral("Trendlines");

qint32 colour(int entry)
{
    return frame::colourTable().Colours[std::size_t(entry)];
}

bool isPointAndFigure()
{
    return platform::UCase(painter::chartSelection().ChartType) == QLatin1String("P");
}

// The price pane's edges by the names the tools use.
struct Pane
{
    double top, right, bottom, left, mid; // ChtTop, ChtRight, ChtBottom, ChtLeft, ChtMid
};

Pane pane()
{
    const painter::PainterState& s = painter::painterState();
    return {double(s.PaneLeft), double(s.PaneRight), double(s.PaneTop), double(s.PaneBottom),
            double(s.PaneFloor)};
}

bool inPriceArea(double x, double y)
{
    const Pane p = pane();
    return !(x < p.top || x > p.right || y < p.bottom || y > p.left);
}

// The price at y: the box row's price on a point-and-figure chart, else the scale's price
// rounded for display; 0 when there is none.
float priceAt(double y)
{
    const painter::PainterState& s = painter::painterState();
    try {
        if (isPointAndFigure()) {
            const double rows = platform::Int(double(s.PaneBottom) - y) / painter::PFBoxSize;
            return platform::CSng(double(s.ScaleBase) + platform::CInt(rows) * double(s.BoxValue));
        }
        float price = 0;
        YToPrice(platform::CInt(y), price);
        return price;
    } catch (const platform::RuntimeError&) {
        return 0;
    }
}

// The y of a price; 0 when it cannot be placed (a price of 0 or below, or a failed
// conversion, never lands on an earlier line's place).
qint16 yOfPrice(double price)
{
    const painter::PainterState& s = painter::painterState();
    try {
        if (isPointAndFigure()) {
            const double boxes = platform::CInt((price - s.ScaleBase) / double(s.BoxValue));
            return platform::CInt(double(s.PaneBottom) - boxes * painter::PFBoxSize);
        }
        if (price <= 0) {
            return 0;
        }
        qint16 y = 0;
        PriceToY(platform::CSng(price), y);
        return y;
    } catch (const platform::RuntimeError&) {
        return 0;
    }
}

qint32 barAt(double x)
{
    const qint16 spacing = painter::chartSelection().BarSpacing;
    if (spacing == 0) {
        return 0;
    }
    return platform::CLng((x - painter::painterState().PaneLeft) / spacing);
}

QString readout(float value)
{
    return platform::Format(platform::Str(value), ReadoutFormat);
}

} // namespace

// ---- the events ------------------------------------------------------------------------------

void Chts::Picture1_MouseDown(int button, int shift, double x, double y)
{
    Q_UNUSED(shift);
    ToolFields& t = Tool;
    const qint16 action = painter::chartModes().ActionCode;
    if (t.GannMode) {
        DrawGAngles(x, y, qint16(button));
        return;
    }
    if (button == LeftButton) {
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
        if (t.ZoomTool == 1) {
            if (Tools.LinePending) {
                t.LineX1 = t.MouseX;
                t.LineY1 = t.MouseY;
                Tools.LinePending = 0;
                Tools.RubberFresh = 1;
            } else {
                Tools.LinePending = -1;
                t.LineX1 = t.LineY1 = t.LineX2 = t.LineY2 = t.MouseX = t.MouseY = 0;
            }
        }
        if (t.NoteMode) {
            t.NoteY = float(y);
            t.NoteX = float(x);
            setCaption(QStringLiteral("Text - Enter text required - Press ENTER to Save"));
            Picture1->setFocus();
        }
        if (t.TrendSelectMode) {
            if (std::abs(x - t.SelX1) <= 4 && std::abs(y - t.SelY1) <= 4) {
                t.SelEnd = QStringLiteral("S");
            } else if (std::abs(x - t.SelX2) <= 4 && std::abs(y - t.SelY2) <= 4) {
                t.SelEnd = QStringLiteral("E");
            }
        }
        if (t.DayCountMode) {
            dayCountClick(x);
        }
        return;
    }
    if (button != RightButton || t.TrendSelectMode) {
        return;
    }
    if (t.ZoomTool == 1) {
        t.ZoomTool = 0;
        SetTB(0);
        ResetChartTools();
    } else {
        pickTrendlines(x, y);
    }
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
    if (p.bottom <= y && y <= p.mid && p.top <= x && x <= p.right) {
        const float price = priceAt(y);
        if (isPointAndFigure()) {
            Text1->setText(platform::Format(platform::Str(price), t.GridFormat));
        }
        if (price != 0) {
            Text1->setText(readout(price));
        }
    } else {
        Text1->setText(QString());
    }
    t.MouseX = float(x);
    t.MouseY = float(y);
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
    if (Tool.ZoomTool == 1 && !Tools.LinePending) {
        zoomRelease(x, y);
    }
}

void Chts::Picture1_Click()
{
    ToolFields& t = Tool;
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
    for (platform::PictureBox* p : {Picture1.data(), Picture2.at(0)}) {
        if (p && (p == Picture1.data() || p->visible())) {
            p->setDrawMode(XorPen);
            p->setDrawStyle(DottedStyle);
            p->setForeColor(colour(25));
        }
    }
    Tool.GridMode = 1;
    Tool.LineX1 = Tool.LineY1 = 0;
    Tool.GridLeft = Tool.GridBottom = 0;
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
    if (painter::chartState().SplitState) {
        s.PaneTop = painter::chartState().OscTop;
    }
    const Pane p = pane();
    const bool lastOutside = t.LineX1 < t.GridLeft || t.LineX1 > p.right || t.LineY1 < p.bottom ||
                             t.LineY1 > t.GridBottom;
    if (!lastOutside) {
        drawCross(t.LineX1, t.LineY1, t.GridBottom, t.GridLeft, t.OscGridTop, t.OscGridBottom);
    }
    platform::PictureBox* osc = Picture2.at(0);
    const double oscTop = 0;
    const double oscBottom = osc ? osc->scaleHeight() : 0;
    if (p.top <= x && x <= p.right && p.bottom <= y && y <= p.mid) {
        drawCross(x, y, p.mid, p.top, oscTop, oscBottom);
        gridReadout(x, y);
    } else {
        ClearStatusBar();
    }
    t.LineX1 = float(x);
    t.LineY1 = float(y);
    t.GridBottom = platform::CInt(p.mid);
    t.GridLeft = platform::CInt(p.top);
    if (osc && osc->visible() && !isPointAndFigure()) {
        t.OscGridTop = platform::CInt(oscTop);
        t.OscGridBottom = platform::CInt(oscBottom);
    }
}

void Chts::gridReadout(double x, double y)
{
    const painter::PainterState& s = painter::painterState();
    if (isPointAndFigure()) {
        StatusBar1->setPanelText(4, platform::Format(platform::Str(priceAt(y)), Tool.GridFormat));
        return;
    }
    if (painter::chartState().SplitState || painter::chartState().SuperimposeShown) {
        return;
    }
    const GridReadout r = gridReadoutOf(barAt(x), data::current().NameRec.RecordType, s);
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

// ---- line tool ---------------------------------------------------------------------------------

void Chts::lineBandMove(double x, double y)
{
    ToolFields& t = Tool;
    if (!inPriceArea(x, y)) {
        return;
    }
    if (!Tools.LinePending) {
        if (Tools.RubberFresh == 0) {
            Picture1->line(t.LineX1, t.LineY1, t.LineX2, t.LineY2, colour(DrawnLineColour));
        }
        Picture1->line(t.LineX1, t.LineY1, x, y, colour(DrawnLineColour));
        Tools.RubberFresh = 0;
        t.LineX2 = float(x);
        t.LineY2 = float(y);
    }
    StatusBar1->setPanelVisible(1, true);
    StatusBar1->setPanelText(1, platform::CStr(priceAt(y)));
}

void Chts::lineToolClick()
{
    ToolFields& t = Tool;
    if (Tools.LinePending) {
        t.LineX1 = t.MouseX;
        t.LineY1 = t.MouseY;
        Tools.LinePending = 0;
        Tools.RubberFresh = 1;
        return;
    }
    // No band has been drawn since the first point: the line would end at a point the user
    // never reached, so the tool waits for a move.
    if (Tools.RubberFresh != 0) {
        return;
    }
    Tools.LinePending = -1;
    Picture1->setDrawMode(CopyPen);
    Picture1->line(t.LineX1, t.LineY1, t.LineX2, t.LineY2, colour(DrawnLineColour));
    keepLine(t.LineX1, t.LineY1, t.LineX2, t.LineY2);
    if (!frame::runState().SwingOn) {
        StoreTrendline();
    }
    t.LineX1 = t.LineY1 = t.LineX2 = t.LineY2 = t.MouseX = t.MouseY = 0;
    Label1->setText(QString());
    Label1->setVisible(false);
    ResetChartTools();
}

void Chts::keepLine(double x1, double y1, double x2, double y2)
{
    try {
        AppendDrawnLine(painter::LineCode::H, float(x1), float(y1), float(x2), float(y2),
                        colour(DrawnLineColour));
    } catch (const platform::RuntimeError& e) {
        platform::msgBox(e.description(), platform::MsgButtons::OK, TrendlinesTitle);
    }
}

qint32 Chts::StoreTrendline()
{
    const ToolFields& t = Tool;
    const painter::ChartSelection& sel = painter::chartSelection();
    const std::optional<TrendlineDraft> draft = draftTrendline(
        t.LineX1, t.LineY1, t.LineX2, t.LineY2, sel.ChartType, sel.Period, sel.BarSpacing);
    if (!draft) {
        return 0;
    }
    const std::optional<QString> file =
        painter::trendlineFile(frame::folders().ChtMiscPath, data::current().NameRec.Code);
    if (!file) {
        return 0;
    }
    try {
        const qint32 at = putTrendline(*file, draft->record);
        painter::ChartState& cs = painter::chartState();
        cs.TrendFile = *file;
        if (cs.TrendLines.size() < std::size_t(at)) {
            cs.TrendLines.resize(std::size_t(at));
        }
        cs.TrendLines[std::size_t(at - 1)] = draft->place;
        return at;
    } catch (const platform::RuntimeError& e) {
        platform::msgBox(QStringLiteral("The trendline was not stored: ") + e.description(),
                         platform::MsgButtons::OK, TrendlinesTitle);
        return 0;
    }
}

void Chts::compactStoredTrendlines()
{
    const std::optional<QString> file =
        painter::trendlineFile(frame::folders().ChtMiscPath, data::current().NameRec.Code);
    if (!file) {
        return;
    }
    try {
        const std::vector<qint32> moved = compactTrendlines(*file);
        if (moved.empty()) {
            return;
        }
        // The drawn lines follow their records, so a later pick names the right record.
        std::vector<painter::TrendLinePlace>& lines = painter::chartState().TrendLines;
        std::vector<painter::TrendLinePlace> kept;
        for (std::size_t i = 0; i < moved.size(); ++i) {
            if (moved[i] != 0) {
                kept.push_back(i < lines.size() ? lines[i] : painter::TrendLinePlace{});
            }
        }
        lines = kept;
    } catch (const platform::RuntimeError&) {
        // The deleted records stay blank; they are passed over until the next compaction.
    }
}

// ---- stored trendlines: pick, delete, copy, reshape --------------------------------------------

void Chts::pickTrendlines(double x, double y)
{
    ToolFields& t = Tool;
    const std::vector<painter::TrendLinePlace> lines = painter::chartState().TrendLines;
    const qint32 line = colour(DrawnLineColour);
    const qint32 highlight = line == colour(14) ? colour(15) : colour(14);
    for (const qint32 i : trendlinesUnder(x, y, lines)) {
        const painter::TrendLinePlace& l = lines[std::size_t(i - 1)];
        t.TrendCopyMode = t.TrendDeleteMode = t.TrendSelectMode = false;
        QAction* popup = menu(QStringLiteral("smTrend"));
        popup->setEnabled(true);
        platform::popupMenu(popup);
        if (t.TrendDeleteMode) {
            Picture1->line(l.x1, l.y1, l.x2, l.y2, highlight);
            Picture1->line(l.x1, l.y1, l.x2, l.y2, colour(17));
            const std::optional<QString> file =
                painter::trendlineFile(frame::folders().ChtMiscPath, data::current().NameRec.Code);
            try {
                if (file) {
                    blankTrendline(*file, i);
                }
            } catch (const platform::RuntimeError& e) {
                platform::msgBox(QStringLiteral("The trendline was not deleted: ") +
                                     e.description(),
                                 platform::MsgButtons::OK, TrendlinesTitle);
            }
        } else if (t.TrendCopyMode) {
            t.GrabX = float(x);
            t.GrabY = float(y);
            t.GrabDX1 = float(x - l.x1);
            t.GrabDY1 = float(y - l.y1);
            t.GrabDX2 = float(x - l.x2);
            t.GrabDY2 = float(y - l.y2);
            t.CopyX1 = float(x + t.GrabDX1);
            t.CopyY1 = float(y + t.GrabDY1);
            t.CopyX2 = float(x + t.GrabDX2);
            t.CopyY2 = float(y + t.GrabDY2);
            for (platform::PictureBox* p : {Picture1.data(), Picture2.at(0)}) {
                if (p) {
                    p->setDrawMode(XorPen);
                    p->setDrawStyle(0);
                }
            }
            Tools.RubberFresh = 1;
            Picture1->setMousePointer(platform::PointerCross);
        } else if (t.TrendSelectMode) {
            t.TrendCopyMode = t.TrendDeleteMode = false;
            t.SelX1 = l.x1;
            t.SelY1 = l.y1;
            t.SelX2 = l.x2;
            t.SelY2 = l.y2;
            t.SelRecord = i;
            Picture1->line(l.x1, l.y1, l.x2, l.y2, highlight);
            Picture1->line(l.x1, l.y1, l.x2, l.y2, colour(17));
            Picture1->setDrawMode(XorPen);
            Picture1->setDrawStyle(0);
            Picture1->line(l.x1, l.y1, l.x2, l.y2, line);
            drawHandle(t.SelX1, t.SelY1);
            drawHandle(t.SelX2, t.SelY2);
        } else {
            Picture1->line(l.x1, l.y1, l.x2, l.y2, line);
            Picture1->setMousePointer(platform::PointerDefault);
        }
    }
}

void Chts::drawHandle(double x, double y)
{
    Picture1->line(x - 4, y - 4, x + 4, y + 4, colour(DrawnLineColour),
                   platform::Surface::Shape::Box);
}

void Chts::copyBandMove(double x, double y)
{
    ToolFields& t = Tool;
    if (Tools.RubberFresh == 0) {
        Picture1->line(t.CopyX1, t.CopyY1, t.CopyX2, t.CopyY2, colour(DrawnLineColour));
    }
    t.CopyX1 = float(x + t.GrabDX1);
    t.CopyY1 = float(y + t.GrabDY1);
    t.CopyX2 = float(x + t.GrabDX2);
    t.CopyY2 = float(y + t.GrabDY2);
    Picture1->line(t.CopyX1, t.CopyY1, t.CopyX2, t.CopyY2, colour(DrawnLineColour));
    Tools.RubberFresh = 0;
}

void Chts::dropCopy()
{
    ToolFields& t = Tool;
    t.TrendCopyMode = false;
    Picture1->setDrawMode(CopyPen);
    Picture1->setDrawStyle(0);
    Picture1->setMousePointer(platform::PointerDefault);
    t.LineX1 = t.CopyX1;
    t.LineY1 = t.CopyY1;
    t.LineX2 = t.CopyX2;
    t.LineY2 = t.CopyY2;
    Picture1->line(t.LineX1, t.LineY1, t.LineX2, t.LineY2, colour(DrawnLineColour));
    keepLine(t.LineX1, t.LineY1, t.LineX2, t.LineY2);
    t.TrendDeleteMode = false;
    StoreTrendline();
    ResetChartTools();
}

void Chts::selectedEndMove(double x, double y)
{
    ToolFields& t = Tool;
    const qint32 line = colour(DrawnLineColour);
    Picture1->line(t.SelX1, t.SelY1, t.SelX2, t.SelY2, line);
    if (t.SelEnd == QLatin1String("S")) {
        drawHandle(t.SelX1, t.SelY1);
        t.SelX1 = float(x);
        t.SelY1 = float(y);
        drawHandle(t.SelX1, t.SelY1);
    } else {
        drawHandle(t.SelX2, t.SelY2);
        t.SelX2 = float(x);
        t.SelY2 = float(y);
        drawHandle(t.SelX2, t.SelY2);
    }
    Picture1->line(t.SelX1, t.SelY1, t.SelX2, t.SelY2, line);
}

void Chts::endSelectedLine()
{
    ToolFields& t = Tool;
    t.TrendSelectMode = false;
    t.SelEnd.clear();
    t.TrendCopyMode = false;
    drawHandle(t.SelX1, t.SelY1);
    drawHandle(t.SelX2, t.SelY2);
    Picture1->setDrawMode(CopyPen);
    Picture1->line(t.SelX1, t.SelY1, t.SelX2, t.SelY2, colour(DrawnLineColour));
    t.LineX1 = t.SelX1;
    t.LineY1 = t.SelY1;
    t.LineX2 = t.SelX2;
    t.LineY2 = t.SelY2;
    const qint32 oldRecord = t.SelRecord;
    const qint32 stored = StoreTrendline();
    t.SelX1 = t.SelY1 = t.SelX2 = t.SelY2 = 0;
    t.SelRecord = 0;
    // The old line goes only when its new shape was stored; otherwise it stays as it was.
    if (oldRecord == 0 || stored == 0 || stored == oldRecord) {
        return;
    }
    const std::optional<QString> file =
        painter::trendlineFile(frame::folders().ChtMiscPath, data::current().NameRec.Code);
    try {
        if (file) {
            blankTrendline(*file, oldRecord);
        }
    } catch (const platform::RuntimeError& e) {
        platform::msgBox(QStringLiteral("The old trendline was not removed: ") + e.description(),
                         platform::MsgButtons::OK, TrendlinesTitle);
    }
}

// ---- zoom drag ---------------------------------------------------------------------------------

void Chts::zoomBandMove(double x, double y)
{
    ToolFields& t = Tool;
    if (!inPriceArea(x, y) || Tools.LinePending) {
        return;
    }
    if (Tools.RubberFresh == 0) {
        Picture1->line(t.LineX1, t.LineY1, t.LineX2, t.LineY2, colour(2),
                       platform::Surface::Shape::Box);
    }
    Picture1->line(t.LineX1, t.LineY1, x, y, colour(2), platform::Surface::Shape::Box);
    Tools.RubberFresh = 0;
    t.LineX2 = float(x);
    t.LineY2 = float(y);
}

void Chts::zoomRelease(double x, double y)
{
    ToolFields& t = Tool;
    Tools.LinePending = -1;
    ZoomRect r{t.LineX1, t.LineY1, float(x), float(y)};
    t.LineX1 = t.LineY1 = t.LineX2 = t.LineY2 = t.MouseX = t.MouseY = 0;
    if (!(r.x1 < r.x2 && r.y1 < r.y2)) {
        if (r.x1 > r.x2) {
            std::swap(r.x1, r.x2);
        }
        if (r.y1 > r.y2) {
            std::swap(r.y1, r.y2);
        }
        if (r.x1 == r.x2 || r.y1 == r.y2) {
            platform::beep();
            t.ZoomTool = 0;
            SetTB(0);
            ResetChartTools();
            return;
        }
    }
    zoomRect() = r;
    ZoomMeru::instance().showModal();
    t.ZoomTool = 0;
    SetTB(0);
    ResetChartTools();
    redisplay();
}

// ---- Fibonacci tools ---------------------------------------------------------------------------

void Chts::fibRetracementClick(double x, double y)
{
    ToolFields& t = Tool;
    if (t.FibClicks == 0) {
        for (int p = 3; p <= 8; ++p) {
            StatusBar1->setPanelText(p, QString());
        }
        const float price = priceAt(y);
        if (price == 0) {
            t.FibClicks = 0;
            return;
        }
        t.FibStart = price;
        StatusBar1->setPanelText(3, QStringLiteral("Start  ") + readout(t.FibStart));
        t.FibClicks = 1;
        return;
    }
    const qint16 xs = platform::CInt(x);
    const double xe = std::min(double(xs) + 150, pane().right);
    const float p2 = priceAt(y);
    if (p2 == 0) {
        t.FibClicks = 0;
        return;
    }
    const float rise = p2 - t.FibStart;
    StatusBar1->setPanelText(3, QStringLiteral("Start  ") + readout(t.FibStart));
    StatusBar1->setPanelText(4, QStringLiteral("End   ") + readout(p2));
    StatusBar1->setPanelText(5, QStringLiteral("Rise   ") + readout(rise));
    if (rise < 0) {
        t.FibClicks = 0;
        return;
    }
    struct Level
    {
        double ratio;
        int panel;
        const char* label;
        int colourEntry;
    };
    static const std::array<Level, 3> levels = {
        {{0.38, 6, "38%    ", 20}, {0.5, 7, "50%    ", 21}, {0.62, 8, "62%    ", 20}}};
    Picture1->setDrawStyle(DottedStyle);
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const Level& lv = levels[i];
        const float level = platform::CSng(double(p2) - double(rise) * lv.ratio);
        StatusBar1->setPanelText(lv.panel, QLatin1String(lv.label) + readout(level));
        const qint16 ly = yOfPrice(level);
        if (ly == 0) {
            break;
        }
        t.FibY[i] = ly;
        Picture1->line(xs, ly, xe, ly, colour(lv.colourEntry));
        try {
            AppendDrawnLine(painter::LineCode::D, xs, ly, float(xe), ly, colour(lv.colourEntry));
        } catch (const platform::RuntimeError&) {
            // The level stays on screen; the lists miss it, as a full disk leaves them.
        }
    }
    Picture1->setDrawStyle(0);
    t.FibClicks = 0;
}

void Chts::endFibLines()
{
    Tool.FibLinesMode = false;
    SetTB(0);
    painter::chartModes().ActionCode = 0;
}

void Chts::fibTimeLines(double x, bool forward)
{
    const painter::PainterState& s = painter::painterState();
    const painter::ChartSelection& sel = painter::chartSelection();
    const Pane p = pane();
    const qint32 n = barAt(x);
    if (n > s.LastIdx) {
        platform::beep();
        return;
    }
    Picture1->line(x, p.bottom, x, p.left, colour(20));
    const std::vector<FibTimeLine> lines =
        fibTimeLineList(x, n, forward, Tool.FibCalendarDays && sel.Period == QLatin1String("A"),
                        isPointAndFigure(), sel.BarSpacing, s);
    Picture1->setDrawMode(MergePen);
    for (const FibTimeLine& l : lines) {
        Picture1->line(l.x, p.bottom, l.x, p.left, colour(20));
        Picture1->setCurrentX(l.x);
        Picture1->setCurrentY(p.bottom + 3);
        Picture1->print(QString::number(l.offset));
    }
    Picture1->setDrawMode(CopyPen);
    endFibLines();
}

void Chts::fibTargetsClick(double y, bool upward)
{
    ToolFields& t = Tool;
    if (t.FibClicks == 0) {
        StatusBar1->setPanelText(3, platform::CStr(float(y)));
        StatusBar1->setPanelText(4, QStringLiteral("Click Low Point"));
        t.FibClicks = 1;
        return;
    }
    StatusBar1->setPanelText(4, platform::CStr(float(y)));
    t.FibClicks = 0;
    const double ya = platform::Val(StatusBar1->panelText(3));
    const double yb = platform::Val(StatusBar1->panelText(4));
    if (ya == 0 || yb == 0 || ya == yb) {
        return;
    }
    const double yHigh = std::min(ya, yb);
    const double yLow = std::max(ya, yb);
    const Pane p = pane();
    Picture1->line(p.top, upward ? yLow : yHigh, p.right, upward ? yLow : yHigh, colour(21));
    float pLow = 0, pHigh = 0;
    YToPrice(platform::CInt(yLow), pLow);
    YToPrice(platform::CInt(yHigh), pHigh);
    for (const FibTarget& target : fibTargetList(pLow, pHigh, upward)) {
        const qint16 ty = yOfPrice(target.price);
        if (ty == 0 || ty > p.left || ty < p.bottom) {
            break;
        }
        Picture1->line(p.top, ty, p.right, ty, colour(21));
        Picture1->setCurrentX(p.right - 24);
        Picture1->setCurrentY(ty);
        Picture1->print(target.label);
    }
    t.FibTargetsMode = false;
    SetTB(0);
    painter::chartModes().ActionCode = 0;
    ClearStatusBar();
}

// ---- day count, target lines -------------------------------------------------------------------

void Chts::dayCountClick(double x)
{
    ToolFields& t = Tool;
    const painter::ChartSelection& sel = painter::chartSelection();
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
    Text1->setText(QString::number(
        dayCount(t.DayCountX, x, sel.BarSpacing, QString(), painter::painterState().PaneLeft)));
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
    Text1->setText(QString::number(
        dayCount(Tool.DayCountX, x, sel.BarSpacing, sel.Period, painter::painterState().PaneLeft)));
}

void Chts::targetLineClick(double y)
{
    const painter::ChartState& cs = painter::chartState();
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

// ---- chart notes -------------------------------------------------------------------------------

void Chts::Picture1_KeyPress(int& keyAscii)
{
    ToolFields& t = Tool;
    if (!t.NoteMode) {
        return;
    }
    const int k = keyAscii;
    if ((k >= 32 && k <= 43) || (k >= 45 && k <= 126)) {
        t.NoteText += QChar(k);
        printNote(26);
    } else if (k == 8) {
        if (!t.NoteText.isEmpty()) {
            printNote(17);
            t.NoteText.chop(1);
            printNote(26);
        }
    } else if (k == 44) {
        platform::beep();
    } else if (k == 13) {
        storeNote();
    }
}

void Chts::printNote(int colourEntry)
{
    Picture1->setForeColor(colour(colourEntry));
    Picture1->setCurrentX(Tool.NoteX);
    Picture1->setCurrentY(Tool.NoteY);
    Picture1->print(Tool.NoteText);
}

void Chts::storeNote()
{
    ToolFields& t = Tool;
    const painter::ChartSelection& sel = painter::chartSelection();
    const std::optional<QString> file =
        painter::noteFile(frame::folders().ChtMiscPath, data::current().NameRec.Code);
    try {
        if (file) {
            appendNote(*file, noteLine(t.NoteX, t.NoteY, t.NoteText, sel.ChartType, sel.BarSpacing,
                                       colour(27)));
        }
    } catch (const platform::RuntimeError& e) {
        platform::msgBox(QStringLiteral("The note was not stored: ") + e.description(),
                         platform::MsgButtons::OK, QStringLiteral("Text"));
        return;
    }
    t.NoteMode = false;
    t.NoteText.clear();
    setCaption(QStringLiteral("MERU Charting 8 ") + QStringLiteral("  -  CHARTS  ") +
               platform::Trim(frame::folders().ChtDataPath));
    Picture1->setMousePointer(platform::PointerDefault);
    platform::setScreenMousePointer(platform::PointerDefault);
}

} // namespace chartwin
