// What every panel gets from the panel frame: nothing drawn for a period of 0, the weekly
// period on weekly and monthly charts, nothing recorded while the list is closed, a pane too
// low to plot in, and the one error message.
#include "frame/globals.h"
#include "oscillators/panels.h"
#include "panelfixture.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/runtime.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace oscillators;
using platform::dialogLog;
using platform::script;

namespace {

using PanelTest = paneltest::PanelFixture;
using Panel2Test = paneltest::PanelFixture;

TEST_F(PanelTest, PeriodZeroLeavesPaneAndListUntouched)
{
    const QStringList lines = draw(DrawRSIOsc);
    EXPECT_TRUE(lines.isEmpty());
    EXPECT_TRUE(picture->recordedLog().isEmpty());
    EXPECT_EQ(platform::screenMousePointer(), 0);
}

TEST_F(Panel2Test, PeriodZeroDrawsNothing)
{
    for (OscPainter painter : {DrawElderRayOsc, DrawATROsc, DrawVolatilityOsc, DrawCoppockOsc}) {
        EXPECT_TRUE(draw(painter).isEmpty());
        EXPECT_TRUE(picture->recordedLog().isEmpty());
        EXPECT_EQ(platform::screenMousePointer(), 0);
    }
}

TEST_F(PanelTest, WeeklyAndMonthlyChartsTakeTheWeeklyPeriod)
{
    frame::oscParams().RsiP = 0;
    frame::oscParams().RsiPW = 3;
    for (const char* p : {"W", "M"}) {
        period = QString::fromLatin1(p);
        const QStringList lines = draw(DrawRSIOsc);
        ASSERT_GE(lines.size(), 2);
        EXPECT_TRUE(lines[1].contains("( 3 Period)"));
    }
}

TEST_F(PanelTest, ClosedListDrawsThePaneOnly)
{
    frame::oscParams().RsiP = 4;
    OscPane p = pane();
    list.close();
    QFile::remove(listPath);
    DrawRSIOsc(p);
    EXPECT_FALSE(QFile::exists(listPath));
    EXPECT_GE(picture->recordedLog().size(), 8);
}

TEST_F(PanelTest, LowPaneGivesFrameAndLegendOnly)
{
    frame::oscParams().RsiP = 4;
    picture->scale(0, 0, 600, 20); // OscTop 0, OscBottom 20: no plotting band
    const QStringList lines = draw(DrawRSIOsc);
    EXPECT_EQ(lines.size(), 2);
}

TEST_F(PanelTest, ErrorsShowTheChartDisplayMessage)
{
    frame::oscParams().RsiP = 4;
    picture->scale(0, 0, 600, 100000); // edges beyond 16 bits
    script().answer(platform::MsgAnswer::OK, "unexpected error No. ");
    draw(DrawRSIOsc);
    ASSERT_EQ(dialogLog().size(), 1U);
    EXPECT_EQ(dialogLog()[0].title, "Chart Display");
    EXPECT_TRUE(dialogLog()[0].text.startsWith("There is an unexpected error No. \n6\n"));
    EXPECT_EQ(platform::screenMousePointer(), 0);
}

} // namespace
