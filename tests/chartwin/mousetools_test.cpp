// The mouse tools on the chart window's price pane, driven as a user drives them: presses,
// moves, releases and clicks in the pane's units, and the toolbar buttons that arm them.
#include "chartwin/chtsfixture.h"
#include "chartwin/drawnlines.h"
#include "chartwin/trendlinestore.h"
#include "chartwin/zoommeru.h"
#include "frame/helpers.h"
#include "platform/ui/menus.h"
#include "support/testutil.h"

#include <QFile>

using namespace chtstest;
using painter::TrendlineRecord;

namespace {

enum Button { Left = 1, Right = 2 };
// Main toolbar buttons.
constexpr int GridButton = 13;
constexpr int LineButton = 14;
constexpr int FibButton = 18;
constexpr int ZoomButton = 20;
constexpr int DayCountButton = 22;

class MouseTools : public ChartWindow
{
protected:
    Chts& w = Chts::instance();

    void SetUp() override
    {
        ChartWindow::SetUp();
        showAt(1);
        chartwin::EmptyDrawnLines();
    }

    static const painter::PainterState& s() { return painter::painterState(); }
    static double barX(int i) { return s().PaneLeft + i * painter::chartSelection().BarSpacing; }
    static double midY() { return (s().PaneTop + s().PaneBottom) / 2.0; }

    void move(double x, double y) { w.Picture1_MouseMove(0, 0, x, y); }
    void press(int button, double x, double y) { w.Picture1_MouseDown(button, 0, x, y); }
    void leftClick(double x, double y)
    {
        move(x, y);
        press(Left, x, y);
        w.Picture1_MouseUp(Left, 0, x, y);
        w.Picture1_Click();
    }
    void drawLine(double x1, double y1, double x2, double y2)
    {
        w.Toolbar1->click(LineButton);
        leftClick(x1, y1);
        leftClick(x2, y2);
    }
    QString trendFile() const { return tmp.path() + "/prog/chtmisc/ACM.TND"; }
    std::vector<TrendlineRecord> records() const
    {
        return QFile::exists(trendFile()) ? painter::readTrendlines(trendFile())
                                          : std::vector<TrendlineRecord>{};
    }
    static QString hLine(double x1, double y1, double x2, double y2)
    {
        return QStringLiteral("H, %1, %2, %3, %4, 1023").arg(x1).arg(y1).arg(x2).arg(y2);
    }
};

TEST_F(MouseTools, TheLineToolListsAndStoresTheLineBetweenTwoClicks)
{
    const double x1 = barX(10), y1 = midY(), x2 = barX(20), y2 = s().PaneTop + 30;
    w.Toolbar1->click(LineButton);
    EXPECT_EQ(w.Tools.LineTool, 1);
    leftClick(x1, y1);
    // A second click before the band has moved ends nothing at a point never reached.
    w.Picture1_Click();
    EXPECT_TRUE(drawnLines().isEmpty());
    EXPECT_EQ(w.Tools.LineTool, 1);
    // Moves outside the price area neither move the band nor read a price.
    move(x2, s().PaneBottom + 50);
    EXPECT_EQ(w.Tool.LineX2, 0);
    leftClick(x2, y2);

    EXPECT_EQ(drawnLines(), QStringList{hLine(x1, y1, x2, y2)});
    EXPECT_EQ(listLines().last(), hLine(x1, y1, x2, y2));
    const std::vector<TrendlineRecord> stored = records();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].LineNo, painter::chartSelection().BarSpacing + 1);
    EXPECT_EQ(stored[0].Period.trimmed(), "A");
    EXPECT_EQ(stored[0].Date1, QString(s().Bars[10].BarDate));
    EXPECT_EQ(stored[0].Date2, QString(s().Bars[20].BarDate));
    EXPECT_EQ(w.Tools.LineTool, 0);
    EXPECT_FALSE(w.StatusBar1->panelText(1).isEmpty()); // the pointer's price while armed
}

TEST_F(MouseTools, WithSwingChartsTheLineIsListedButNotStored)
{
    frame::runState().SwingOn = true;
    drawLine(barX(10), midY(), barX(20), midY() - 20);
    frame::runState().SwingOn = false;
    EXPECT_EQ(drawnLines().size(), 1);
    EXPECT_TRUE(records().empty());
}

TEST_F(MouseTools, DeletingAfterACompactionBlanksTheRightRecord)
{
    // Three flat lines at different heights.
    for (int k = 1; k <= 3; ++k) {
        drawLine(barX(5), s().PaneTop + 40 * k, barX(15), s().PaneTop + 40 * k);
    }
    ASSERT_EQ(records().size(), 3u);
    const float line1 = records()[0].Price1;
    const float line3 = records()[2].Price1;

    script().choosePopupItem("smDelete", "smTrend");
    press(Right, barX(10), s().PaneTop + 80);
    EXPECT_TRUE(records()[1].Date1.trimmed().isEmpty());

    w.ResetChartTools(); // as every tool command does: the file is compacted
    ASSERT_EQ(records().size(), 2u);
    script().choosePopupItem("smDelete", "smTrend");
    press(Right, barX(10), s().PaneTop + 120);
    const std::vector<TrendlineRecord> left = records();
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(left[0].Price1, line1);
    EXPECT_TRUE(left[1].Date1.trimmed().isEmpty());
    for (const TrendlineRecord& r : left) {
        EXPECT_NE(r.Price1, line3);
    }
}

TEST_F(MouseTools, DismissingThePopupChangesNothing)
{
    drawLine(barX(5), midY(), barX(15), midY());
    const QByteArray before = testutil::readBytes(trendFile());
    script().choosePopupItem("", "smTrend");
    press(Right, barX(30), midY() + 1); // on the line's extension
    EXPECT_EQ(testutil::readBytes(trendFile()), before);
    EXPECT_FALSE(w.Tool.TrendCopyMode || w.Tool.TrendDeleteMode || w.Tool.TrendSelectMode);
}

TEST_F(MouseTools, ACopyFollowsThePointerAndIsStoredWhereItIsDropped)
{
    drawLine(barX(5), midY(), barX(15), midY());
    script().choosePopupItem("smMove", "smTrend");
    press(Right, barX(10), midY());
    EXPECT_TRUE(w.Tool.TrendCopyMode);
    move(barX(12), midY() - 30);
    w.Picture1_Click();
    const std::vector<TrendlineRecord> stored = records();
    ASSERT_EQ(stored.size(), 2u);
    // The ends lie mirrored about the pointer: bar 12 - 5 and bar 12 + 5.
    EXPECT_EQ(stored[1].Date1, QString(s().Bars[7].BarDate));
    EXPECT_EQ(stored[1].Date2, QString(s().Bars[17].BarDate));
    EXPECT_EQ(drawnLines().size(), 2);
    EXPECT_FALSE(w.Tool.TrendCopyMode);
}

TEST_F(MouseTools, ReshapingReplacesTheOldRecordOnlyWhenTheNewOneIsStored)
{
    drawLine(barX(5), midY(), barX(15), midY());
    // Drag the start to bar 8, higher up.
    script().choosePopupItem("cmSelectTrendline", "smTrend");
    press(Right, barX(10), midY());
    ASSERT_TRUE(w.Tool.TrendSelectMode);
    press(Left, barX(5) + 2, midY() - 3);
    EXPECT_EQ(w.Tool.SelEnd, "S");
    move(barX(8), midY() - 40);
    w.Picture1_Click();
    std::vector<TrendlineRecord> stored = records();
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_TRUE(stored[0].Date1.trimmed().isEmpty());
    EXPECT_EQ(stored[1].Date1, QString(s().Bars[8].BarDate));

    // Dragged off the bars, the new shape cannot be stored: the old line stays.
    w.ResetChartTools();
    script().choosePopupItem("cmSelectTrendline", "smTrend");
    const painter::TrendLinePlace at = painter::chartState().TrendLines.at(0);
    press(Right, (at.x1 + at.x2) / 2.0, (at.y1 + at.y2) / 2.0);
    press(Left, at.x1, at.y1);
    move(s().PaneLeft - 20, at.y1);
    w.Picture1_Click();
    stored = records();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].Date1, QString(s().Bars[8].BarDate));
}

TEST_F(MouseTools, RightClicksDoNothingWhileALineIsSelected)
{
    drawLine(barX(5), midY(), barX(15), midY());
    script().choosePopupItem("cmSelectTrendline", "smTrend");
    press(Right, barX(10), midY());
    press(Right, barX(10), midY()); // no popup is shown: the script would report it
    EXPECT_TRUE(w.Tool.TrendSelectMode);
}

TEST_F(MouseTools, FibonacciRetracementDrawsThreeDottedLevels)
{
    w.Toolbar1->click(FibButton);
    EXPECT_EQ(painter::chartModes().ActionCode, 22);
    press(Left, barX(10), s().PaneBottom - 20);
    EXPECT_TRUE(w.StatusBar1->panelText(3).startsWith("Start  "));
    press(Left, barX(20), s().PaneTop + 20);
    EXPECT_TRUE(w.StatusBar1->panelText(6).startsWith("38%    "));
    EXPECT_TRUE(w.StatusBar1->panelText(8).startsWith("62%    "));
    const QStringList lines = drawnLines();
    ASSERT_EQ(lines.size(), 3);
    for (const QString& l : lines) {
        EXPECT_TRUE(l.startsWith("D, ")) << l.toStdString();
    }
    EXPECT_EQ(listLines().mid(listLines().size() - 3), lines);
    // Clicking the high first shows a negative rise and draws nothing.
    press(Left, barX(10), s().PaneTop + 20);
    press(Left, barX(20), s().PaneBottom - 20);
    EXPECT_TRUE(w.StatusBar1->panelText(5).startsWith("Rise   -"));
    EXPECT_EQ(drawnLines().size(), 3);
}

TEST_F(MouseTools, DayCountShowsTheBarsBetweenTheClicks)
{
    w.Toolbar1->click(DayCountButton);
    press(Left, barX(10), midY());
    move(barX(20), midY());
    EXPECT_EQ(w.Text1->text(), "10");
    press(Left, barX(10), midY()); // the same bar twice
    EXPECT_EQ(w.Text1->text(), "0");
    EXPECT_FALSE(w.Tool.DayCountMode);
}

TEST_F(MouseTools, CrosshairReadsTheBarUnderThePointerUntilAClick)
{
    w.Toolbar1->click(GridButton);
    EXPECT_EQ(w.Tool.GridMode, 1);
    move(barX(10), midY());
    EXPECT_EQ(w.StatusBar1->panelText(3), frame::YmdToShortSlashDate(s().Bars[10].BarDate));
    move(s().PaneRight + 30, midY()); // off the chart: the read-out goes
    EXPECT_TRUE(w.StatusBar1->panelText(3).isEmpty());
    EXPECT_TRUE(w.Text1->text().isEmpty());
    w.Picture1_Click();
    EXPECT_EQ(w.Tool.GridMode, 0);
    EXPECT_EQ(w.Picture1->drawMode(), 13);
}

TEST_F(MouseTools, ZoomDragOpensTheZoomOverTheDraggedBars)
{
    w.Toolbar1->click(ZoomButton);
    EXPECT_EQ(w.Tool.ZoomTool, 1);
    chartwin::ZoomRange seen;
    QString caption;
    script().window<chartwin::ZoomMeru>(
        [&](chartwin::ZoomMeru& z) {
            seen = z.range();
            caption = z.caption();
            z.unload();
        },
        "ZoomMeru");
    // Dragged from bottom right to top left.
    move(barX(30), midY() + 40);
    press(Left, barX(30), midY() + 40);
    move(barX(10), midY() - 40);
    w.Picture1_MouseUp(Left, 0, barX(10), midY() - 40);
    EXPECT_EQ(seen.First, 10);
    EXPECT_EQ(seen.Last, 30);
    EXPECT_GT(seen.High, seen.Low);
    EXPECT_EQ(w.Tool.ZoomTool, 0);
    // The code keeps its blanks to six characters, then four blanks before the name.
    const QString name = data::current().NameRec.Name.trimmed();
    EXPECT_TRUE(caption.startsWith("ACM   " + QString(4, ' ') + name + QString(4, ' ')))
        << caption.toStdString();
    EXPECT_TRUE(caption.endsWith("  DAILY")) << caption.toStdString();
}

// A drag of no height or of no width beeps, opens nothing and leaves the chart as it was: the
// band it drew on the way goes with it, as does the band of a drag that a right press cancels.
TEST_F(MouseTools, AZoomDragThatOpensNothingLeavesNoBand)
{
    const double x1 = barX(10), y1 = midY();
    const double outside = s().PaneRight + 30; // right of the price area: the band stays put
    const struct
    {
        const char* what;
        double x2, y2; // the last move before the release, then the release
        bool released;
        int beeps;
    } cases[] = {
        {"no height", barX(30), y1, true, 1},
        {"no width", x1, y1 + 40, true, 1},
        {"back to the anchor", x1, y1, true, 1},
        {"no height, released outside the price area", outside, y1, true, 1},
        {"a right press", barX(30), y1 + 20, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QImage before = w.Picture1->image();
        w.Toolbar1->click(ZoomButton);
        const int beeps = platform::beepCount();
        move(x1, y1);
        press(Left, x1, y1);
        move(barX(20), y1 - 40); // a band of width and height on the way
        move(c.x2, c.y2);
        if (c.released) {
            w.Picture1_MouseUp(Left, 0, c.x2, c.y2);
        } else {
            press(Right, c.x2, c.y2);
        }
        EXPECT_EQ(platform::beepCount(), beeps + c.beeps);
        EXPECT_EQ(w.Tool.ZoomTool, 0);
        EXPECT_FALSE(chartwin::ZoomMeru::instance().isLoaded());
        EXPECT_EQ(w.Picture1->drawMode(), 13);
        EXPECT_TRUE(w.Picture1->image() == before);
    }
}

TEST_F(MouseTools, ZoomIsOfferedOnBarAndCandleChartsOnly)
{
    painter::chartSelection().ChartType = "L";
    script().answer(MsgAnswer::OK, "Zoom only available on Bar & Candlestick charts");
    w.Toolbar1->click(ZoomButton);
    EXPECT_EQ(w.Tool.ZoomTool, 0);
}

TEST_F(MouseTools, GannModeTakesEveryPress)
{
    w.Toolbar1->click(21);
    w.Toolbar1->click(DayCountButton);
    press(Left, barX(10), midY());
    EXPECT_FALSE(w.Tool.DayCountStarted);
}

} // namespace
