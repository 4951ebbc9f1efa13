// The market statistics and price targets as the program reaches them: the frame's menu item
// opens the statistics window, closing the update window runs the target check, and the chart
// window's Set Alerts opens the targets window.
#include "chartwin/chartdialogs.h"
#include "data/current.h"
#include "data/records.h"
#include "download/updatehooks.h"
#include "lumofixture.h"
#include "markets/statistics.h"
#include "markets/targets.h"

#include <QMdiArea>

using namespace lumotest;
using platform::dialogLog;
using platform::MsgAnswer;
using platform::script;

namespace {

class MarketCommands : public LumoTest
{
protected:
    void SetUp() override
    {
        LumoTest::SetUp();
        installed();
        start();
    }
    void TearDown() override
    {
        markets::Statistics::instance().unload();
        markets::Targets::instance().unload();
        LumoTest::TearDown();
    }
};

TEST_F(MarketCommands, MarketStatisticsOpensItsWindowOnceAndBringsItForward)
{
    QAction* stats = item("mnStats");
    stats->setEnabled(true);
    stats->trigger();
    markets::Statistics& window = markets::Statistics::instance();
    ASSERT_TRUE(window.isLoaded());
    EXPECT_EQ(main().mdiArea()->subWindowList().size(), 1);
    stats->trigger();
    EXPECT_EQ(main().mdiArea()->subWindowList().size(), 1);
    // The frame's bar shows the window's own menus while it is the active child.
    EXPECT_NE(platform::findMenu(window, "mnUpStats"), nullptr);
}

TEST_F(MarketCommands, TheUpdatesCloseReportsTheTargetsAndSetAlertsOpensTheList)
{
    data::PriceRecord day;
    day.TradeDate = "20080305";
    day.Low = 1.5f;
    day.High = 2.5f;
    day.Close = 2.0f;
    writeBytes(data + "ABC.WDT", day.encode());
    writeBytes(program + "Targets.txt", "ABC,2.00,U\r\n");
    script().answer(MsgAnswer::OK, "ABC - target reached UP");
    download::checkPriceTargetsHook()();
    EXPECT_EQ(dialogLog().back().title, "Varnel Alerts");

    data::current().NameRec.Code = "ABC";
    script().window<markets::Targets>([](markets::Targets& w) {
        EXPECT_EQ(w.SS1->activeRow(), 1);
        EXPECT_EQ(w.SS1->text(1, 2), "2.00");
        w.unload();
    });
    chartwin::openChartDialog(chartwin::ChartDialog::Targets);
    EXPECT_TRUE(script().empty());
}

} // namespace
