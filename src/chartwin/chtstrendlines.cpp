// The chart window's line tool and its stored trendlines: drawing a line with two clicks,
// storing it, and picking, deleting, copying and reshaping the lines stored for the security.
#include "chartwin/chts.h"
#include "chartwin/drawnlines.h"
#include "chartwin/mousetools.h"
#include "chartwin/trendlinestore.h"
#include "data/current.h"
#include "frame/folders.h"
#include "frame/runstate.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/menus.h"

namespace chartwin {

using namespace mousetools;

// ---- line tool ---------------------------------------------------------------------------------

void Chts::lineBandMove(double x, double y)
{
    // Moves outside the price pane change nothing. Once the first point is set (LinePending zero),
    // the band drawn last is drawn once more at its old place and then a band to (x, y) is drawn;
    // RubberFresh at 1 means no band exists yet, so the redraw step is skipped. The price readout
    // updates on every move inside the pane, whether or not a band is being drawn.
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
    // A nonzero LinePending means the tool waits for its first point, which is the last mouse
    // position held in MouseX and MouseY, not the click's own place; RubberFresh goes to 1 so the
    // next move draws without redrawing an old band.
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
    // LinePending -1 re-arms the tool for a new first point. The final line is drawn in CopyPen so
    // it stays on the picture, then keepLine records it as an "H" line.
    Tools.LinePending = -1;
    Picture1->setDrawMode(CopyPen);
    Picture1->line(t.LineX1, t.LineY1, t.LineX2, t.LineY2, colour(DrawnLineColour));
    keepLine(t.LineX1, t.LineY1, t.LineX2, t.LineY2);
    // With SwingOn the line is kept only as a drawn line, with no trendline record for the
    // security.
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
    // Append errors are shown in a message box and not passed to the caller; the line already
    // drawn on the picture stays either way.
    try {
        AppendDrawnLine(painter::LineCode::H, float(x1), float(y1), float(x2), float(y2),
                        colour(DrawnLineColour));
    } catch (const platform::RuntimeError& e) {
        platform::msgBox(e.description(), platform::MsgButtons::OK, TrendlinesTitle);
    }
}

// Stores Tool's LineX1..LineY2 with the chart type, period and bar spacing as a record in the
// security's trendline file, and keeps its place at TrendLines[record - 1]. Returns the 1-based
// record number, or 0 when no draft is made, there is no trendline file, or the write fails after
// a message box.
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
        // With 3 places and record 5 the list grows to 5 long, index 3 staying a default place and
        // index 4 taking the new one.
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
        // Entries of moved match the old places by index: each nonzero entry keeps its place, in
        // the old order, and each zero drops it. For moved = {1, 0, 2} the places at 0 and 2
        // remain, now at 0 and 1. An entry past the end of the place list adds a default place.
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
    // The highlight is entry 14, or entry 15 when the line colour equals entry 14's.
    const qint32 highlight = line == colour(14) ? colour(15) : colour(14);
    // trendlinesUnder yields 1-based record numbers, hence i - 1. Each line under the point gets
    // its own popup in turn, and the three modes are cleared before each so only that popup's
    // choice acts.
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
                    // Only the record is blanked; its place stays in TrendLines until
                    // compactStoredTrendlines. With no trendline file nothing is blanked and no
                    // message shows.
                    blankTrendline(*file, i);
                }
            } catch (const platform::RuntimeError& e) {
                platform::msgBox(QStringLiteral("The trendline was not deleted: ") +
                                     e.description(),
                                 platform::MsgButtons::OK, TrendlinesTitle);
            }
        } else if (t.TrendCopyMode) {
            // copyBandMove keeps the copy at these grab offsets from the mouse on every move, and
            // dropCopy stores it wherever it ends.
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
            // The XOR pen lets the moving copy be drawn again at its old place to take it off; a
            // missing Picture2(0) is skipped. RubberFresh at 1 keeps the first move from redrawing
            // a copy not yet drawn.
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
            // The selection is kept for selectedEndMove and endSelectedLine; from here the XOR pen
            // draws the line and handles, so drawing again at the same place takes off what was
            // there.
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
    // Drawn in the picture's current pen mode; under XOR a second call at the same point removes
    // the box.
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
    // StoreTrendline reads only the Line coordinates. The copy is stored as a new record even with
    // SwingOn, and the original record is not touched.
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
    // SelEnd "S" moves the first end, any other value the second; the old line and old handle are
    // drawn again before the new handle and line.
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
    // The handles are redrawn while the XOR pen is still set, which takes them off, before CopyPen
    // draws the final line.
    drawHandle(t.SelX1, t.SelY1);
    drawHandle(t.SelX2, t.SelY2);
    Picture1->setDrawMode(CopyPen);
    Picture1->line(t.SelX1, t.SelY1, t.SelX2, t.SelY2, colour(DrawnLineColour));
    t.LineX1 = t.SelX1;
    t.LineY1 = t.SelY1;
    t.LineX2 = t.SelX2;
    t.LineY2 = t.SelY2;
    // Saved first because SelRecord is cleared before the old record can be blanked.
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

} // namespace chartwin
