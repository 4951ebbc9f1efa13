#include "frame/colours.h"
#include "frame/globals.h"
#include "oscillators/panels.h"
#include "painter/displaylist.h"
#include "panelfixture.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/picturebox.h"
#include "platform/ui/runtime.h"

#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <vector>

using namespace oscillators;
using painter::ChartBar;
using platform::dialogLog;
using platform::script;

namespace {

using paneltest::barsOf;
using paneltest::Closes;
using PanelTest = paneltest::PanelFixture;

TEST_F(PanelTest, PeriodZeroLeavesPaneAndListUntouched)
{
    const QStringList lines = draw(DrawRSIOsc);
    EXPECT_TRUE(lines.isEmpty());
    EXPECT_TRUE(picture->recordedLog().isEmpty());
    EXPECT_EQ(platform::screenMousePointer(), 0);
}

TEST_F(PanelTest, RsiFrameLegendLevelsAndLine)
{
    frame::oscParams().RsiP = 4;
    const QStringList lines = draw(DrawRSIOsc);
    ASSERT_GE(lines.size(), 8);
    EXPECT_EQ(lines[0], "B,5,3020,500,3980,16");
    EXPECT_EQ(lines[1], "T,8.25,7,3022,Relative Strength Index Oscillator ( 4 Period),27");
    // 70% at 30 + 940 x 0.3 = 312, label ending 25 right of the frame.
    EXPECT_EQ(lines[2], "L,5,3312,500,3312,16");
    EXPECT_TRUE(lines[3].startsWith("T,8.25,")) << lines[3].toStdString();
    EXPECT_TRUE(lines[3].endsWith(",3306,70%,27"));
    EXPECT_EQ(lines[4], "L,5,3688,500,3688,16");
    EXPECT_EQ(lines[6], "L,5,3500,500,3500,16");
    // Points from bar 3 on, segments from bar p + 1 to the last bar.
    EXPECT_EQ(count(lines, "H,"), static_cast<int>(Closes.size()) - 6);
    EXPECT_EQ(lines[8], "H,55,3406.0002,65,3164.286,45");
    EXPECT_TRUE(lines.last().startsWith("H,145,"));
    EXPECT_TRUE(picture->recordedLog().contains(
        "text 7 22 27 \"Relative Strength Index Oscillator ( 4 Period)\""));
}

TEST_F(PanelTest, RsiTooFewBarsGivesFrameLegendAndLevels)
{
    frame::oscParams().RsiP = 14;
    const QStringList lines = draw(DrawRSIOsc);
    EXPECT_EQ(lines.size(), 8);
    EXPECT_EQ(count(lines, "H,"), 0);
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

TEST_F(PanelTest, MomentumSymmetricScale)
{
    frame::oscParams().MMA = 3;
    const QStringList lines = draw(DrawMomentumOsc);
    ASSERT_GE(lines.size(), 8);
    EXPECT_EQ(lines[1], "T,8.25,7,3022,Momentum Oscillator ( 3 Period)   0 Ave,27");
    // The zero line in the middle of the band.
    EXPECT_EQ(lines[2], "L,5,3500,500,3500,16");
    EXPECT_TRUE(lines[3].endsWith(",3494,0%,27"));
    EXPECT_EQ(count(lines, "H,"), static_cast<int>(Closes.size()) - 4);
    EXPECT_EQ(lines[8], "H,35,3500,45,3406,45");
}

TEST_F(PanelTest, FlatPricesDrawFrameAndLegendOnly)
{
    frame::oscParams().MMA = 3;
    frame::oscParams().RocP = 3;
    frame::oscParams().RsiP = 3;
    bars = barsOf(std::vector<float>(12, 2.0F));
    EXPECT_EQ(draw(DrawMomentumOsc).size(), 2);
    EXPECT_EQ(draw(DrawROCOsc).size(), 2);
    const QStringList rsiLines = draw(DrawRSIOsc);
    EXPECT_EQ(count(rsiLines, "L,"), 3);
    EXPECT_TRUE(dialogLog().empty());
}

TEST_F(PanelTest, RocSteepFallStillDrawsItsPanel)
{
    frame::oscParams().RocP = 1;
    bars = barsOf({2.0F, 2.0F, 0.01F, 0.01F});
    const QStringList lines = draw(DrawROCOsc);
    EXPECT_TRUE(dialogLog().empty());
    EXPECT_EQ(count(lines, "H,"), 2);
}

TEST_F(PanelTest, RocAverageAndTheCombinedDisplay)
{
    frame::oscParams().RocP = 2;
    frame::oscParams().RocA = 3;
    QStringList lines = draw(DrawROCOsc);
    EXPECT_EQ(lines[1], "T,8.25,7,3022,Rate of Change Oscillator ( 2 Period)   3 Ave,27");
    EXPECT_TRUE(lines[3].endsWith(",  0%,27"));
    // Average segments from bar a - 1 to a on.
    EXPECT_EQ(count(lines, "L,") - 3, static_cast<int>(Closes.size()) - 3);
    EXPECT_EQ(count(lines, "H,"), static_cast<int>(Closes.size()) - 3);

    oscCode = QStringLiteral("R/F");
    frame::oscParams().RFAve = false;
    lines = draw(DrawROCOsc);
    EXPECT_EQ(lines[1], "T,8.25,7,3022,Rate of Change Oscillator ( 2 Period),27");
    EXPECT_EQ(count(lines, "L,"), 3);
}

TEST_F(PanelTest, RocZeroTestGoesByTheDailyPeriod)
{
    frame::oscParams().RocP = 0;
    frame::oscParams().RocPW = 3;
    period = QStringLiteral("W");
    EXPECT_TRUE(draw(DrawROCOsc).isEmpty());
    frame::oscParams().RocP = 3;
    frame::oscParams().RocPW = 0;
    EXPECT_EQ(draw(DrawROCOsc).size(), 2);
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

TEST_F(PanelTest, MacdHistogramLevelsAndGuard)
{
    auto& params = frame::oscParams();
    params.Md1 = 2;
    params.Md2 = 3;
    params.Md3 = 2;
    QStringList lines = draw(DrawMACDOsc);
    ASSERT_GE(lines.size(), 11);
    EXPECT_EQ(lines[1], "T,8.25,7,3022,MACD (  2 /  3 /  2  Period )  ,27");
    EXPECT_TRUE(lines[2].endsWith(",3474,0.0,27")) << lines[2].toStdString();
    // The top level sits on the band's top, the lowest on its bottom.
    // The maximum's line stops short of the legend; the minimum lies on the band's bottom.
    EXPECT_TRUE(lines[3].endsWith(",3030,500,3030,16")) << lines[3].toStdString();
    EXPECT_TRUE(lines[4].endsWith(",3024,.01,27"));
    EXPECT_EQ(lines[7], "L,5,3970,500,3970,16");
    EXPECT_EQ(count(lines, "H,"), static_cast<int>(Closes.size()) - 7);
    EXPECT_TRUE(lines[11].startsWith("H,75,3480,75,")) << lines[11].toStdString();
    EXPECT_TRUE(lines.last().startsWith("H,155,3480,155,"));

    // One bar, or a daily setting of 0 on a weekly chart: nothing at all.
    params.Md1W = 2;
    params.Md2W = 3;
    params.Md3W = 2;
    params.Md1 = 0;
    period = QStringLiteral("W");
    EXPECT_TRUE(draw(DrawMACDOsc).isEmpty());
    params.Md1 = 2;
    period = QStringLiteral("A");
    bars.resize(1);
    EXPECT_TRUE(draw(DrawMACDOsc).isEmpty());
}

TEST_F(PanelTest, MacdFlatClosesDrawFrameAndLegendOnly)
{
    frame::oscParams().Md1 = 2;
    frame::oscParams().Md2 = 3;
    frame::oscParams().Md3 = 2;
    bars = barsOf(std::vector<float>(20, 1.5F));
    EXPECT_EQ(draw(DrawMACDOsc).size(), 2);
    EXPECT_TRUE(dialogLog().empty());
}

TEST_F(PanelTest, WilliamsLevelsAndSmoothedLine)
{
    frame::oscParams().WmsA = 3;
    const QStringList lines = draw(DrawWilliamsOsc);
    ASSERT_GE(lines.size(), 6);
    EXPECT_EQ(lines[1], "T,8.25,7,3022,Williams %R Oscillator ( 3 Period),27");
    EXPECT_EQ(lines[2], "L,5,3124,500,3124,16"); // 940 x 0.1 + 30
    EXPECT_TRUE(lines[3].endsWith(",3118,o/b,27"));
    EXPECT_EQ(lines[4], "L,5,3876,500,3876,16");
    // Values from bar p, segments from bar p + 2 to p + 3 on.
    EXPECT_EQ(count(lines, "H,"), static_cast<int>(Closes.size()) - 6);
    EXPECT_EQ(lines[6], "H,55,3281,65,3343,45");
}

TEST_F(PanelTest, PaintersByCode)
{
    EXPECT_EQ(painterFor("RSI"), &DrawRSIOsc);
    EXPECT_EQ(painterFor("R/F"), &DrawROCOsc);
    EXPECT_EQ(painterFor("WMS"), &DrawWilliamsOsc);
    EXPECT_EQ(painterFor("PARA"), nullptr);
    EXPECT_EQ(painterFor(""), nullptr);
}

} // namespace
