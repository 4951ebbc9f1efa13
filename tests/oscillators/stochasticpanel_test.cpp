#include "frame/colours.h"
#include "frame/globals.h"
#include "frame/runstate.h"
#include "oscillators/panels.h"
#include "oscillators/stochastic.h"
#include "painter/chartselection.h"
#include "panelfixture.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/runtime.h"

#include <vector>

#include <gtest/gtest.h>

using namespace oscillators;
using platform::dialogLog;

namespace {

using paneltest::barsOf;
using paneltest::Closes;
using paneltest::drawnLines;
using Panel2Test = paneltest::PanelFixture;

class StochasticPanelTest : public Panel2Test
{
protected:
    void SetUp() override
    {
        Panel2Test::SetUp();
        auto& params = frame::oscParams();
        params.StochK = 3;
        params.StochD = 2;
        params.FXF = 3;
        params.FXX = 2;
        params.RFAve = true;
        painter::chartModes().OscPaneOn = false;
        painter::chartModes().OscDrawn = false;
        frame::runState().CmdRM = false;
        oscCode = QStringLiteral("STO");
    }
    void TearDown() override
    {
        painter::chartModes().OscPaneOn = false;
        painter::chartModes().OscDrawn = false;
        frame::runState().CmdRM = false;
    }
};

TEST_F(StochasticPanelTest, FastStochasticOnItsOwnScale)
{
    const QStringList lines = draw(DrawStochFXOsc);
    // The pane takes a scale 144 high: OscTop 2, OscBottom 141, the value 0 at 121.
    EXPECT_DOUBLE_EQ(picture->scaleHeight(), 144);
    ASSERT_GE(lines.size(), 8);
    EXPECT_EQ(lines[0], "B,5,3002,500,3141,16");
    EXPECT_EQ(lines[1], "T,8.25,7,3004,Stochastic Oscillator (K=3 Period  D=2 Period),27");
    EXPECT_EQ(lines[2], "L,5,3096,500,3096,16");
    EXPECT_TRUE(lines[3].endsWith(",3090, 25%,27"));
    EXPECT_EQ(lines[4], "L,5,3047,500,3047,16");
    EXPECT_TRUE(lines[5].endsWith(",3041, 75%,27"));
    // %K solid and %D dotted, from bar P1 + 1 to P1 + 2 on.
    const int segments = static_cast<int>(Closes.size()) - 5;
    EXPECT_EQ(count(lines, "L,") - 2, segments);
    EXPECT_EQ(count(lines, "D,"), segments);
    EXPECT_EQ(lines[6], "L,45,3062,55,3036,45");
    EXPECT_EQ(lines[7], "D,45,3062,55,3047,46");
}

TEST_F(StochasticPanelTest, SlowStochasticDrawsTheSmoothedCurves)
{
    painter::chartModes().OscPaneOn = true;
    const QStringList lines = draw(DrawStochFXOsc);
    ASSERT_GE(lines.size(), 9);
    EXPECT_EQ(lines[1], "T,8.25,7,3004,SLOW Stochastic Oscillator (K=3 Period  D=2 Period),27");
    EXPECT_EQ(lines[6], "L,45,3062,55,3047,45");
    // The mean of the slow %K from bar P1 + P2 + 1.
    EXPECT_EQ(lines[8], "D,55,3054,65,3047,47");
    EXPECT_EQ(count(lines, "D,"), static_cast<int>(Closes.size()) - 6);
}

TEST_F(StochasticPanelTest, FxReversedSwapsTheLabelsAndSetsFastMode)
{
    oscCode = QStringLiteral("FX");
    painter::chartModes().OscPaneOn = true;
    frame::oscParams().FXRev = true;
    const QStringList lines = draw(DrawStochFXOsc);
    EXPECT_FALSE(painter::chartModes().OscPaneOn);
    ASSERT_GE(lines.size(), 6);
    EXPECT_EQ(lines[1], "T,8.25,7,3004,FX Oscillator (F=3 Period  X=2 Period),27");
    EXPECT_TRUE(lines[3].endsWith(",3090, 75%,27"));
    EXPECT_TRUE(lines[5].endsWith(",3041, 25%,27"));
}

TEST_F(StochasticPanelTest, CombinedDisplayDrawsOverTheRateOfChangePanel)
{
    oscCode = QStringLiteral("R/F");
    OscPane p = pane();
    p.callerCode = -1;
    DrawStochFXOsc(p);
    list.close();
    QStringList lines = listLines();
    // No frame and no levels; the legend moved right; the curves in their own colours.
    ASSERT_GE(lines.size(), 3);
    EXPECT_EQ(lines[0], "T,8.25,255,3022,FX Oscillator (F=3 Period  X=2 Period),27");
    EXPECT_EQ(count(lines, "B,"), 0);
    EXPECT_TRUE(lines[1].endsWith(",47"));
    EXPECT_TRUE(lines[2].startsWith("D,") && lines[2].endsWith(",48"));
    EXPECT_TRUE(picture->recordedLog().contains(
        "text 295 22 27 \"FX Oscillator (F=3 Period  X=2 Period)\""));

    // Without the R/F averages the X curve stays off.
    frame::oscParams().RFAve = false;
    OscPane second = pane();
    second.callerCode = -1;
    DrawStochFXOsc(second);
    list.close();
    EXPECT_EQ(count(listLines(), "D,"), 0);
}

TEST_F(StochasticPanelTest, ZeroPeriodAndLowPane)
{
    frame::oscParams().StochK = 0;
    EXPECT_TRUE(draw(DrawStochFXOsc).isEmpty());
    EXPECT_TRUE(picture->recordedLog().isEmpty());
    EXPECT_EQ(platform::screenMousePointer(), 0);

    // A pane that keeps a scale too low for the 0 to 100 band: frame and legend only.
    frame::oscParams().StochK = 3;
    painter::chartModes().OscDrawn = true;
    picture->scale(0, 0, 600, 40);
    EXPECT_EQ(draw(DrawStochFXOsc).size(), 2);
    EXPECT_TRUE(dialogLog().empty());
}

TEST_F(StochasticPanelTest, SignalModeDrawsZoneGuidesUnrecorded)
{
    const QStringList plain = draw(DrawStochFXOsc);
    EXPECT_FALSE(picture->recordedLog().contains("line 5 111 500 111 16"));
    frame::runState().CmdRM = true;
    // Guides at the 10 and 90 levels on the pane only; the list is the same.
    EXPECT_EQ(draw(DrawStochFXOsc), plain);
    EXPECT_TRUE(picture->recordedLog().contains("line 5 111 500 111 16"));
    EXPECT_TRUE(picture->recordedLog().contains("line 5 32 500 32 16"));
    EXPECT_EQ(painterFor("STO"), &DrawStochFXOsc);
    EXPECT_EQ(painterFor("FX"), &DrawStochFXOsc);
}

// The stochastic's zones and signals on a window of three closes (K = 2) with no smoothing
// (D = 1), so that %D is %K:
//   bar    3    4    5  6  7  8   9   10
//   %D   100  100   80  0  0  0  50  100
//   zone   -    1    2  3  3  3   2    1
// Bar 3 has no point before it and takes no zone.
class RmSignalTest : public paneltest::PanelFixture
{
protected:
    void SetUp() override
    {
        PanelFixture::SetUp();
        auto& params = frame::oscParams();
        params.StochK = 2;
        params.StochD = 1;
        params.FXF = 2;
        params.FXX = 1;
        params.RFAve = true;
        auto& c = frame::colourTable().Colours;
        c[10] = 10;
        c[12] = 12;
        painter::chartModes().OscPaneOn = false;
        painter::chartModes().OscDrawn = false;
        frame::runState().CmdRM = true;
        oscCode = QStringLiteral("STO");
        bars = barsOf({1, 2, 3, 4, 5, 4.8F, 3, 2, 1, 1.5F, 1.6F});
        for (painter::ChartBar& b : bars) {
            b.High = b.Low = b.Close;
        }
        withPricePane = true;
        RMZones().clear();
        platform::resetBeepCount();
    }
    void TearDown() override
    {
        painter::chartModes().OscPaneOn = false;
        painter::chartModes().OscDrawn = false;
        frame::runState().CmdRM = false;
        RMZones().clear();
    }
};

// A sell at bar 5 marked at bar 4's x (45), a buy at bar 9 marked at bar 8's x (85).
const QStringList Marks = {
    "line 45 40 45 48 12", "line 45 48 42 45 12", "line 45 48 48 45 12",
    "line 85 48 85 40 10", "line 85 40 82 43 10", "line 85 40 88 43 10",
};

TEST_F(RmSignalTest, ZonesAndArrowsOnThePriceChart)
{
    const QStringList lines = draw(DrawStochFXOsc);
    EXPECT_EQ(RMZones(), (std::vector<qint16>{0, 0, 0, 0, 1, 2, 3, 3, 3, 2, 1}));
    EXPECT_EQ(drawnLines(*pricePicture), Marks);
    // Three pixels wide, and back to one afterwards.
    EXPECT_TRUE(pricePicture->recordedLog().first().startsWith("pen width 3"));
    EXPECT_EQ(pricePicture->drawWidth(), 1);
    // The arrows stay off the list: it is the same without the switch.
    EXPECT_EQ(platform::beepCount(), 0);
    frame::runState().CmdRM = false;
    EXPECT_EQ(draw(DrawStochFXOsc), lines);
    EXPECT_TRUE(pricePicture->recordedLog().isEmpty());
    EXPECT_TRUE(dialogLog().empty());
}

TEST_F(RmSignalTest, ASignalOnTheLastBarBeeps)
{
    bars.resize(10); // the buy comes at the last bar
    draw(DrawStochFXOsc);
    EXPECT_EQ(drawnLines(*pricePicture), Marks);
    EXPECT_EQ(platform::beepCount(), 1);
}

TEST_F(RmSignalTest, OnlyTheStochasticTakesZones)
{
    RMZones().assign(3, 2);
    oscCode = QStringLiteral("FX");
    draw(DrawStochFXOsc);
    // The table starts afresh; the FX oscillator leaves it empty of zones.
    EXPECT_EQ(RMZones(), std::vector<qint16>(bars.size(), 0));
    EXPECT_TRUE(pricePicture->recordedLog().isEmpty());
}

TEST_F(RmSignalTest, WithoutAPricePaneOnlyTheZones)
{
    withPricePane = false;
    draw(DrawStochFXOsc);
    EXPECT_EQ(RMZones(), (std::vector<qint16>{0, 0, 0, 0, 1, 2, 3, 3, 3, 2, 1}));
    EXPECT_TRUE(pricePicture->recordedLog().isEmpty());
}

TEST_F(RmSignalTest, SlowStochasticMarksFromItsSmoothedLine)
{
    // D = 1: the slow line is the smoothed %K, zones from bar P1 + P2 + 1 = 4 on.
    painter::chartModes().OscPaneOn = true;
    draw(DrawStochFXOsc);
    EXPECT_EQ(RMZones(), (std::vector<qint16>{0, 0, 0, 0, 1, 2, 3, 3, 3, 2, 1}));
    EXPECT_EQ(drawnLines(*pricePicture), Marks);
}

} // namespace
