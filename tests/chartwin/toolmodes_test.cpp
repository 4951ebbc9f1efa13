// What surrounds the chart window's mouse tools: the price and position conversions they use,
// the Gann fan a click draws, and the commands that remove stored trendlines and switch the
// Fibonacci day basis.
#include "chartwin/chtsfixture.h"
#include "chartwin/toolmodes.h"
#include "platform/files.h"
#include "platform/ui/menus.h"

#include "support/testutil.h"

using namespace chtstest;

namespace {

// An arithmetic pane from y 20 (price 3) down to y 320 (price 0), a hundredth of a price a unit.
void useLinearScale()
{
    painter::PainterState& s = painter::painterState();
    s.PaneLeft = 5;
    s.PaneRight = 505;
    s.PaneTop = 20;
    s.PaneBottom = 320;
    s.ScaleBase = 0;
    s.ScaleTop = 0.01f;
    painter::chartSelection().ChartType = "B";
    frame::oscParams().BCCalTp = false;
}

TEST(ToolModes, PositionsToPricesAreRoundedForShow)
{
    chtstest::ChartWindow::resetState();
    useLinearScale();
    struct Case
    {
        float scaleTop;
        qint16 y;
        float price;
    };
    const Case cases[] = {
        {0.0001f, 320 - 2537, 0.254f}, // below 0.30: three decimals when the third is not 0
        {0.0001f, 320 - 12345, 1.23f}, // above: two decimals
        {0.01f, 20, 3.0f},
    };
    for (const Case& c : cases) {
        painter::painterState().ScaleTop = c.scaleTop;
        float price = -1;
        chartwin::YToPrice(c.y, price);
        EXPECT_FLOAT_EQ(price, c.price) << c.y;
    }
    // Point and figure has no price scale for the tools: the values are left as they are.
    painter::chartSelection().ChartType = "P";
    float price = 7;
    chartwin::YToPrice(100, price);
    EXPECT_EQ(price, 7);
    chtstest::ChartWindow::resetState();
}

TEST(ToolModes, PriceToYOnALogScaleTakesNoZeroPrice)
{
    chtstest::ChartWindow::resetState();
    useLinearScale();
    qint16 y = 99;
    chartwin::PriceToY(1.5f, y);
    EXPECT_EQ(y, 170);
    frame::oscParams().BCCalTp = true;
    painter::painterState().YScale = -100;
    painter::painterState().YScaleLog = 0;
    chartwin::PriceToY(0, y);
    EXPECT_EQ(y, 0);
    chtstest::ChartWindow::resetState();
}

TEST(ToolModes, GannFanRisesAndIsCutAtTheRightEdge)
{
    // From (100, 220) up to the top at y 20: 200 units of height.
    const std::vector<chartwin::GannLine> fan = chartwin::GannFan(100, 220, 1, 2, 5, 505, 20, 320);
    ASSERT_EQ(fan.size(), 6u);
    EXPECT_DOUBLE_EQ(fan[0].x2, 100 + 200 / 4.0); // rise 8 a bar of 2 units
    EXPECT_DOUBLE_EQ(fan[0].y2, 20);
    EXPECT_EQ(fan[0].colourEntry, 16);
    EXPECT_EQ(fan[3].colourEntry, 45);
    // Rise 0.5 a bar: 800 units of run, cut at x 505 halfway up.
    EXPECT_DOUBLE_EQ(fan[5].x2, 505);
    EXPECT_NEAR(fan[5].y2, 220 - 200 * 405.0 / 800, 1e-9);

    EXPECT_TRUE(chartwin::GannFan(4, 220, 1, 2, 5, 505, 20, 320).empty());  // left of the pane
    EXPECT_TRUE(chartwin::GannFan(100, 10, 2, 2, 5, 505, 20, 320).empty()); // above it
    EXPECT_TRUE(chartwin::GannFan(100, 220, 3, 2, 5, 505, 20, 320).empty());
}

class ToolCommands : public ChartWindow
{
protected:
    static QAction* item(const char* name) { return Chts::instance().menu(QLatin1String(name)); }
};

TEST_F(ToolCommands, RemoveAllTrendlinesNeedsTwoYesAnswers)
{
    showAt(1);
    const QString file = tmp.path() + "/prog/chtmisc/ACM.TND";
    testutil::writeBytes(file, QByteArray(27, ' '));
    script().answer(MsgAnswer::Yes, "Remove all trendlines for ACM");
    script().answer(MsgAnswer::No, "WARNING - All trendlines for ACM will be removed.");
    item("cmRemAllTrend")->trigger();
    EXPECT_TRUE(QFile::exists(file));

    script().answer(MsgAnswer::Yes);
    script().answer(MsgAnswer::Yes);
    item("cmRemAllTrend")->trigger();
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_EQ(shownCode(), "ACM"); // the chart on show, drawn again
}

TEST_F(ToolCommands, FibonacciDayBasisTogglesBackToTradingDays)
{
    QAction* ftl = item("cmFTL");
    ftl->trigger();
    EXPECT_TRUE(Chts::instance().Tool.FibCalendarDays);
    EXPECT_EQ(ftl->text(), "Fib Time Lines - Calander Days");
    ftl->trigger();
    EXPECT_FALSE(Chts::instance().Tool.FibCalendarDays);
    EXPECT_EQ(ftl->text(), "Fib Time Lines - Trading Days");
}

TEST_F(ToolCommands, CancellingTheToolDropsANoteBeingTyped)
{
    Chts& w = Chts::instance();
    showAt(1);
    item("cmText")->trigger();
    EXPECT_TRUE(w.Tool.NoteMode);
    EXPECT_EQ(w.Tool.TextEntryStage, 1);
    w.Tool.NoteText = "Buy";
    w.setCaption("typing");
    item("cmGridLines")->trigger(); // a command that cancels the tool first
    EXPECT_FALSE(w.Tool.NoteMode);
    EXPECT_TRUE(w.Tool.NoteText.isEmpty());
    EXPECT_TRUE(w.caption().startsWith("MERU Charting 8   -  CHARTS  "));
}

} // namespace
