// The chart window's Fibonacci tools: the retracement between two clicks, the time lines
// from a bar and the price targets from a swing.
#include "chartwin/chts.h"
#include "chartwin/drawnlines.h"
#include "chartwin/mousetools.h"

namespace chartwin {

using namespace mousetools;

// Works as two clicks. The first clears status panels 3 to 8 and records the price under the
// pointer. The second takes the rise from that price and draws dotted levels measured back down
// from the second price. A click whose price is 0 sends the tool back to waiting for a first
// click.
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
    // The lines run 150 units to the right of the click and are cut off at the pane's right edge.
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
    // A second click below the first gives a negative rise: the readouts stay, nothing is drawn,
    // and the tool starts over.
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
        // Example: a start of 100 and an end of 120 give a rise of 20 and levels at 112.4, 110 and
        // 107.6.
        const float level = platform::CSng(double(p2) - double(rise) * lv.ratio);
        StatusBar1->setPanelText(lv.panel, QLatin1String(lv.label) + readout(level));
        const qint16 ly = yOfPrice(level);
        // A level whose y comes out as 0 stops the loop, so the levels after it are neither drawn
        // nor stored in FibY.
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
    // Restores the solid style and resets the click count, so the next click starts a new
    // retracement.
    Picture1->setDrawStyle(0);
    t.FibClicks = 0;
}

// Clears the time-line mode, the toolbar tool and ActionCode, which ends the tool after a single
// use.
void Chts::endFibLines()
{
    Tool.FibLinesMode = false;
    SetTB(0);
    painter::chartModes().ActionCode = 0;
}

// Beeps and draws nothing when the bar under x lies past LastIdx. Calendar-day spacing is asked
// for only when FibCalendarDays is set and the period is "A". The lines and their offset labels
// are drawn in merge mode, and the tool then ends.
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

// The first click's y goes to status panel 3, with a prompt for the low point; the second click's
// y goes to panel 4. Both values are read back from those panels, so a y of 0 or two equal clicks
// return without drawing and leave the targets mode on.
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
    // The smaller y is taken as the high point and the larger y as the low. The baseline is drawn
    // at the low for upward targets and at the high for downward ones.
    const double yHigh = std::min(ya, yb);
    const double yLow = std::max(ya, yb);
    const Pane p = pane();
    Picture1->line(p.top, upward ? yLow : yHigh, p.right, upward ? yLow : yHigh, colour(21));
    float pLow = 0, pHigh = 0;
    YToPrice(platform::CInt(yLow), pLow);
    YToPrice(platform::CInt(yHigh), pHigh);
    for (const FibTarget& target : fibTargetList(pLow, pHigh, upward)) {
        const qint16 ty = yOfPrice(target.price);
        // Drawing stops at the first target that falls off the pane: a y of 0, or one outside the
        // range from p.bottom to p.left. Targets after it are skipped.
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
    showChartDetails();
}

} // namespace chartwin
