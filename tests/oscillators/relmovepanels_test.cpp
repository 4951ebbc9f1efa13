#include "data/current.h"
#include "data/records.h"
#include "frame/colours.h"
#include "frame/folders.h"
#include "frame/globals.h"
#include "oscillators/oscsettings.h"
#include "oscillators/panels.h"
#include "painter/chartselection.h"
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
using Panel2Test = paneltest::PanelFixture;

// The y recorded at the end of a list line.
double lastY(const QString& line)
{
    const QStringList f = line.split(',');
    return f[f.size() - 2].toDouble();
}

TEST_F(Panel2Test, PeriodZeroDrawsNothing)
{
    for (OscPainter painter : {DrawElderRayOsc, DrawATROsc, DrawVolatilityOsc, DrawCoppockOsc}) {
        EXPECT_TRUE(draw(painter).isEmpty());
        EXPECT_TRUE(picture->recordedLog().isEmpty());
        EXPECT_EQ(platform::screenMousePointer(), 0);
    }
}

TEST_F(Panel2Test, ElderRayHalvesLabelsAndBars)
{
    frame::oscParams().ERA = 3;
    const QStringList lines = draw(DrawElderRayOsc);
    ASSERT_GE(lines.size(), 9);
    EXPECT_EQ(lines[1], "T,8.25,7,3022,Elder Ray (  3  Period )  ,27");
    // The separator at half the panel height, the zero levels at 30% and 75% of it.
    EXPECT_EQ(lines[2], "L,5,3480,500,3480,16");
    EXPECT_EQ(lines[3], "T,8.25,6,3282,Bull,27");
    EXPECT_EQ(lines[4], "T,8.25,6,3714,Bear,27");
    EXPECT_TRUE(lines[5].endsWith(",3282,0.0,27"));
    EXPECT_TRUE(lines[6].endsWith(",3714,0.0,27"));
    // A bull and a bear bar for every bar from p on.
    EXPECT_EQ(count(lines, "L,"), 1 + 2 * (static_cast<int>(Closes.size()) - 3));
    EXPECT_EQ(lines[7], "L,35,3288,35,3059.4285,38");
    EXPECT_EQ(lines[8], "L,35,3720,35,3664.748,40");
    EXPECT_EQ(lines.last(), "L,155,3720,155,3716.695,40");
}

TEST_F(Panel2Test, ElderRayClosesOnlyShowsTheSamePowerInBothHalves)
{
    frame::oscParams().ERA = 3;
    const OscPane p = [&] {
        OscPane q = pane();
        q.recordType = 2;
        return q;
    }();
    DrawElderRayOsc(p);
    list.close();
    const QStringList lines = listLines();
    for (int i = 7; i + 1 < lines.size(); i += 2) {
        EXPECT_NEAR(lastY(lines[i]) - 3288, lastY(lines[i + 1]) - 3720, 0.001) << i;
    }
}

TEST_F(Panel2Test, ElderRayEdgeCases)
{
    frame::oscParams().ERA = 3;
    // Flat prices: no power either way, frame and legend only.
    bars = barsOf(std::vector<float>(10, 2.0F));
    for (ChartBar& b : bars) {
        b.High = b.Low = b.Close;
    }
    EXPECT_EQ(draw(DrawElderRayOsc).size(), 2);
    // A period beyond the bars: labels but no bars.
    bars = barsOf({1.0F, 1.1F, 1.2F});
    frame::oscParams().ERA = 5;
    EXPECT_EQ(draw(DrawElderRayOsc).size(), 7);
    // One bar: nothing at all.
    bars.resize(1);
    EXPECT_TRUE(draw(DrawElderRayOsc).isEmpty());
    EXPECT_TRUE(dialogLog().empty());
}

TEST_F(Panel2Test, AtrScaleLinesLineAndLastValue)
{
    frame::oscParams().AtrD = 3;
    const QStringList lines = draw(DrawATROsc);
    ASSERT_GE(lines.size(), 15);
    EXPECT_EQ(lines[1], "T,8.25,7,3022,Average True Range ( 3 Period),27");
    // The top line starts right of the legend; the others at the frame's left edge.
    EXPECT_TRUE(lines[2].endsWith(",3030,500,3030,16"));
    EXPECT_FALSE(lines[2].startsWith("L,5,"));
    EXPECT_EQ(lines[4], "L,5,3218,500,3218,16");
    EXPECT_EQ(lines[12], "L,5,3970,500,3970,16");
    EXPECT_TRUE(lines[3].endsWith(",3024,0.1531,27"));
    EXPECT_TRUE(lines[13].endsWith(",3964,0.1186,27"));
    // Segments from bar N + 3 on.
    EXPECT_EQ(count(lines, "H,"), static_cast<int>(Closes.size()) - 7);
    EXPECT_EQ(lines[14], "H,65,3392.3767,75,3664.8406,45");
    EXPECT_TRUE(lines.last().endsWith(",3022,Last ATR  .1186,27"));
}

TEST_F(Panel2Test, AtrEqualTrueRangesGiveFrameAndLegendOnly)
{
    frame::oscParams().AtrD = 3;
    bars = barsOf(std::vector<float>(12, 2.0F));
    EXPECT_EQ(draw(DrawATROsc).size(), 2);
    EXPECT_TRUE(dialogLog().empty());
}

TEST_F(Panel2Test, AtrSingleStoredAverageEndsWithTheMessage)
{
    frame::oscParams().AtrD = 3;
    bars.resize(5); // one stored average: a value range of no width
    script().answer(platform::MsgAnswer::OK, "unexpected error No. ");
    const QStringList lines = draw(DrawATROsc);
    ASSERT_EQ(dialogLog().size(), 1U);
    EXPECT_EQ(dialogLog()[0].title, "Chart Display");
    // The scale lines and labels stay; no line and no last value.
    EXPECT_EQ(lines.size(), 14);
    EXPECT_EQ(count(lines, "H,"), 0);
}

TEST_F(Panel2Test, VolatilityBarsAndAverage)
{
    frame::oscParams().VtyD = 3;
    const QStringList lines = draw(DrawVolatilityOsc);
    ASSERT_GE(lines.size(), 10);
    EXPECT_EQ(lines[1], "T,8.25,7,3022,Volatility ( 3 Period),27");
    EXPECT_EQ(lines[2], "L,5,3218,500,3218,16");
    EXPECT_TRUE(lines[3].endsWith(",3212,80%,27"));
    EXPECT_EQ(lines[4], "L,5,3782,500,3782,16");
    EXPECT_EQ(lines[6], "L,5,3500,500,3500,16");
    // A bar for every bar, the highest reaching the band's top and the lowest its bottom.
    EXPECT_EQ(count(lines, "H,"), static_cast<int>(Closes.size()));
    EXPECT_EQ(lines[8], "H,5,3970,5,3030,37");
    EXPECT_EQ(lines.last(), "L,145,3807.2188,155,3903.629,39");
    // The first average on bar N - 1 has no segment.
    EXPECT_EQ(count(lines, "L,") - 3, static_cast<int>(Closes.size()) - 3);
}

TEST_F(Panel2Test, VolatilityWithoutSpreadShowsLevelsOnly)
{
    frame::oscParams().VtyD = 3;
    bars = barsOf(std::vector<float>(8, 2.0F)); // every bar the same percentage
    EXPECT_EQ(draw(DrawVolatilityOsc).size(), 8);
    for (ChartBar& b : bars) {
        b.High = b.Low = b.Close; // no bar with a range
    }
    EXPECT_EQ(draw(DrawVolatilityOsc).size(), 8);
    EXPECT_TRUE(dialogLog().empty());
}

TEST_F(Panel2Test, CoppockLabelsLevelsAndCurve)
{
    frame::oscParams().CopD = 3;
    QStringList lines = draw(DrawCoppockOsc);
    ASSERT_GE(lines.size(), 9);
    EXPECT_EQ(lines[1], "T,8.25,7,3022,Coppock     3 Period,27");
    EXPECT_TRUE(lines[2].endsWith(",3034, 22,27"));
    EXPECT_TRUE(lines[3].endsWith(",3954,-12,27"));
    EXPECT_TRUE(lines[4].endsWith(",3607,0,27"));
    EXPECT_EQ(lines[5], "L,5,3040,500,3040,16");
    EXPECT_EQ(lines[6], "L,5,3960,500,3960,16");
    EXPECT_EQ(lines[7], "L,5,3613,500,3613,16");
    // Segments end from bar n + 3 on.
    EXPECT_EQ(count(lines, "H,"), static_cast<int>(Closes.size()) - 6);
    EXPECT_EQ(lines[8], "H,55,3161,65,3252,45");

    // Laid over another chart, the legend is recorded further right; the screen keeps it.
    OscPane p = pane();
    p.callerCode = -1;
    picture->clearRecordedLog();
    DrawCoppockOsc(p);
    list.close();
    lines = listLines();
    EXPECT_EQ(lines[1], "T,8.25,255,3022,Coppock     3 Period,27");
    EXPECT_TRUE(picture->recordedLog().contains("text 7 22 27 \"Coppock     3 Period\""));
}

TEST_F(Panel2Test, CoppockEdgeCases)
{
    frame::oscParams().CopD = 3;
    // Two bars: nothing, and the pointer is left alone.
    bars = barsOf({1.0F, 1.1F});
    platform::setScreenMousePointer(platform::PointerHourglass);
    EXPECT_TRUE(draw(DrawCoppockOsc).isEmpty());
    EXPECT_EQ(platform::screenMousePointer(), platform::PointerHourglass);
    platform::setScreenMousePointer(platform::PointerDefault);
    // Flat prices: no range, frame and legend only.
    bars = barsOf(std::vector<float>(10, 2.0F));
    EXPECT_EQ(draw(DrawCoppockOsc).size(), 2);
    EXPECT_TRUE(dialogLog().empty());
}

TEST_F(Panel2Test, CoppockOverflowEndsWithTheChartDisplayMessage)
{
    frame::oscParams().CopD = 1;
    bars = barsOf({0.000001F, 0.000001F, 100.0F, 100.0F});
    script().answer(platform::MsgAnswer::OK, "unexpected error No. ");
    const QStringList lines = draw(DrawCoppockOsc);
    ASSERT_EQ(dialogLog().size(), 1U);
    EXPECT_EQ(dialogLog()[0].title, "Chart Display");
    EXPECT_EQ(lines.size(), 2);
    EXPECT_EQ(platform::screenMousePointer(), 0);
}

TEST_F(Panel2Test, PaintersByCode)
{
    EXPECT_EQ(painterFor("ERY"), &DrawElderRayOsc);
    EXPECT_EQ(painterFor("ATR"), &DrawATROsc);
    EXPECT_EQ(painterFor("VTY"), &DrawVolatilityOsc);
    EXPECT_EQ(painterFor("COP"), &DrawCoppockOsc);
}

TEST_F(Panel2Test, DirectionalMovementLevelsLinesAndFill)
{
    auto& params = frame::oscParams();
    params.DMA = 3;
    params.DMXA = 2;
    QStringList lines = draw(DrawDMIOsc);
    ASSERT_GE(lines.size(), 20);
    EXPECT_EQ(lines[1], "T,8.25,7,3022,Directional Movement (  3 period )    ADX  2 period,27");
    EXPECT_EQ(lines[2], "T,8.25,248,3022,+DI ,38");
    EXPECT_EQ(lines[3], "T,8.25,278,3022,-DI ,40");
    EXPECT_EQ(lines[4], "T,8.25,308,3022,ADX ,45");
    // Six dashed levels from 100 down to 0, the top one right of the legend.
    EXPECT_EQ(count(lines, "E,"), 6);
    EXPECT_TRUE(lines[5].endsWith(",3108,500,3108,16"));
    EXPECT_TRUE(lines[6].endsWith(",3102, 100,27"));
    EXPECT_EQ(lines[15], "E,5,3892,500,3892,16");
    EXPECT_TRUE(lines[16].endsWith(",3886, 0,27"));
    // Indicator segments from bar n + 2, ADX segments from bar n + m + 2.
    const int bars = static_cast<int>(Closes.size());
    EXPECT_EQ(count(lines, "H,"), (bars - 5) + (bars - 7));
    EXPECT_EQ(lines[17], "H,45,3584.7542,55,3199.5083,38");
    EXPECT_EQ(lines[18], "L,45,3461.4753,55,3723.4426,40");

    // The fill: a stroke at every bar, "L" where +DI is above.
    params.FillIn = true;
    lines = draw(DrawDMIOsc);
    EXPECT_EQ(lines[17], "V,15,3970,15,3970,40");
    EXPECT_EQ(lines[19], "L,35,3723.4426,35,3245.7378,38");
    int strokes = count(lines, "V,");
    for (const QString& l : lines) {
        strokes += l.startsWith("L,") && l.endsWith(",38") ? 1 : 0;
    }
    EXPECT_EQ(strokes, bars - 1);
}

TEST_F(Panel2Test, DirectionalMovementEdgeCases)
{
    // Settings of 0 take the period of 10.
    QStringList lines = draw(DrawDMIOsc);
    ASSERT_GE(lines.size(), 2);
    EXPECT_EQ(lines[1], "T,8.25,7,3022,Directional Movement (  10 period )    ADX  10 period,27");
    // Flat prices: frame, legend, key words and levels only.
    bars = barsOf(std::vector<float>(12, 2.0F));
    frame::oscParams().DMA = 3;
    EXPECT_EQ(draw(DrawDMIOsc).size(), 17);
    EXPECT_TRUE(dialogLog().empty());
    // One bar: nothing.
    bars.resize(1);
    EXPECT_TRUE(draw(DrawDMIOsc).isEmpty());
}

TEST_F(Panel2Test, ObvLevelsAndLine)
{
    const QStringList lines = draw(DrawOBVOsc);
    ASSERT_GE(lines.size(), 13);
    EXPECT_EQ(lines[1], "T,8.25,7,3022,On-Balance Volume (base 10000),27");
    // Solid levels at 0, 50 and 100% of the band, dashed ones between.
    EXPECT_TRUE(lines[2].startsWith("L,")) << lines[2].toStdString();
    EXPECT_TRUE(lines[2].endsWith(",3116,500,3116,16"));
    EXPECT_TRUE(lines[3].endsWith(",3110,10.7k,27"));
    EXPECT_EQ(lines[4], "E,5,3308,500,3308,16");
    EXPECT_EQ(lines[6], "L,5,3500,500,3500,16");
    EXPECT_EQ(lines[10], "L,5,3884,500,3884,16");
    EXPECT_TRUE(lines[11].endsWith(",3878,9.6k,27"));
    // The line from bar 2 to 3 on, rises in 38 and falls in 40.
    EXPECT_EQ(count(lines, "H,"), static_cast<int>(Closes.size()) - 3);
    EXPECT_EQ(lines[12], "H,25,3626,35,3535,38");
    EXPECT_EQ(lines[13], "H,35,3535,45,3633,40");
}

TEST_F(Panel2Test, ObvWithoutVolumeOrBars)
{
    for (ChartBar& b : bars) {
        b.Volume = 0;
    }
    OscPane p = pane();
    p.callerCode = -1;
    DrawOBVOsc(p);
    list.close();
    QStringList lines = listLines();
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[1], "T,8.25,255,3022,On-Balance Volume (base 10000),27");
    EXPECT_EQ(lines[2], "T,8.25,255,3050,No Volume Data,27");
    EXPECT_TRUE(picture->recordedLog().contains("text 7 50 27 \"No Volume Data\""));

    bars.resize(2);
    EXPECT_EQ(draw(DrawOBVOsc).size(), 2);
}

TEST_F(Panel2Test, ObvOverflowGivesTheVolumeMessage)
{
    data::current().CurDataFile = QStringLiteral("C:\\DATA\\BHP.WDT");
    for (ChartBar& b : bars) {
        b.Volume = 2000000000;
    }
    script().answer(platform::MsgAnswer::OK, "volume data");
    const QStringList lines = draw(DrawOBVOsc);
    ASSERT_EQ(dialogLog().size(), 1U);
    EXPECT_EQ(dialogLog()[0].title, "OBV");
    EXPECT_EQ(dialogLog()[0].text, "There is a problem with the volume data or there is no volume "
                                   "data for C:\\DATA\\BHP.WDT\n\nUse View/Modify Data procedure "
                                   "to correct.");
    EXPECT_EQ(lines.size(), 2);
    EXPECT_EQ(platform::screenMousePointer(), 0);
    data::current().CurDataFile.clear();
}

TEST_F(Panel2Test, MorePaintersByCode)
{
    EXPECT_EQ(painterFor("DM"), &DrawDMIOsc);
    EXPECT_EQ(painterFor("OBV"), &DrawOBVOsc);
}

TEST_F(Panel2Test, HolyGrailScaleGuidesAndCurves)
{
    frame::oscParams().HolyD = 2;
    bars = barsOf({1.00F, 1.10F, 1.05F, 1.20F, 1.15F, 1.30F, 1.25F, 1.20F, 1.10F, 1.15F,
                   1.25F, 1.35F, 1.30F, 1.40F, 1.45F, 1.50F, 1.4F,  1.3F,  1.35F, 1.2F});
    QStringList lines = draw(DrawHolyGrailOsc);
    ASSERT_GE(lines.size(), 11);
    EXPECT_EQ(lines[1], "T,8.25,7,3022,Dorvin Holy Grail     2 Period,27");
    EXPECT_TRUE(lines[2].endsWith(",3034,0.092,27"));
    EXPECT_TRUE(lines[3].endsWith(",3954,-0.075,27"));
    EXPECT_TRUE(lines[4].endsWith(",3532,0,27"));
    EXPECT_EQ(lines[5], "L,5,3040,500,3040,16");
    EXPECT_EQ(lines[6], "L,5,3960,500,3960,16");
    EXPECT_EQ(lines[7], "L,5,3538,500,3538,16");
    // The oscillator from bar p + 6, the signal from bar 2p + 6; bar 12 has no point and the
    // lines join across it.
    EXPECT_EQ(lines[8], "H,75,3615,85,3846,45");
    EXPECT_EQ(lines[11], "L,95,3788,105,3538,46");
    EXPECT_EQ(count(lines, "H,"), 11);
    EXPECT_EQ(count(lines, "L,") - 3, 9);
    EXPECT_TRUE(lines.contains("H,115,3116,135,3423,45"));

    // Laid over another chart, the legend is recorded further right.
    OscPane p = pane();
    p.callerCode = -1;
    DrawHolyGrailOsc(p);
    list.close();
    lines = listLines();
    EXPECT_EQ(lines[1], "T,8.25,255,3022,Dorvin Holy Grail     2 Period,27");
}

TEST_F(Panel2Test, HolyGrailWithoutValuesShowsFrameAndLegend)
{
    frame::oscParams().HolyD = 4;
    bars = barsOf({1.0F, 1.1F, 1.2F, 1.3F, 1.4F}); // LastIdx = p
    EXPECT_EQ(draw(DrawHolyGrailOsc).size(), 2);
    bars = barsOf(std::vector<float>(15, 2.0F)); // no oscillator value but 0
    EXPECT_EQ(draw(DrawHolyGrailOsc).size(), 2);
    frame::oscParams().HolyD = -3; // a negative setting counts as 0
    EXPECT_TRUE(draw(DrawHolyGrailOsc).isEmpty());
    EXPECT_TRUE(dialogLog().empty());
    EXPECT_EQ(painterFor("DHG"), &DrawHolyGrailOsc);
}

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

class RelativeMovementTest : public Panel2Test
{
protected:
    void SetUp() override
    {
        Panel2Test::SetUp();
        c48();
        painter::painterState() = {};
        painter::painterState().FirstRec = 1;
        frame::runState().CompCode.clear();
    }
    void TearDown() override
    {
        data::current().CurDataFile.clear();
        frame::folders() = {};
        painter::painterState() = {};
        frame::runState().CompCode.clear();
    }
    static void c48() { frame::colourTable().Colours[48] = 48; }

    QString priceFile(const QString& name, const std::vector<float>& closes)
    {
        std::vector<data::PriceRecord> records;
        for (std::size_t i = 0; i < closes.size(); ++i) {
            data::PriceRecord r;
            r.TradeDate = QStringLiteral("202401%1").arg(i + 1, 2, 10, QLatin1Char('0'));
            r.Open = r.High = r.Low = r.Close = closes[i];
            records.push_back(r);
        }
        const QString path = dir.path() + "/" + name;
        data::rewriteRecords(path, records);
        return path;
    }
};

TEST_F(RelativeMovementTest, RmoWithoutCompareFileShowsTheMessageOnly)
{
    frame::oscParams().RmoP = 3;
    frame::oscParams().CompFile = dir.path() + "/XAO.WDT"; // not there
    script().answer(platform::MsgAnswer::OK, "Compare file");
    EXPECT_TRUE(draw(DrawRMOOsc).isEmpty());
    ASSERT_EQ(dialogLog().size(), 1U);
    EXPECT_EQ(dialogLog()[0].title, CompareFileTitle);
    EXPECT_EQ(dialogLog()[0].text, CompareFileMessage);
    EXPECT_TRUE(picture->recordedLog().isEmpty());
}

TEST_F(RelativeMovementTest, RmoLevelsAndWalk)
{
    auto& params = frame::oscParams();
    params.RmoP = 3;
    params.RmoA = 2;
    params.CompFile = priceFile("XAO.WDT", std::vector<float>(16, 10.0F));
    // The chart's price file is named without its folder, as the chart window names it.
    priceFile("BHP.WDT", Closes);
    frame::folders().ChtDataPath = dir.path() + "/";
    data::current().CurDataFile = QStringLiteral("BHP.WDT");
    const QStringList lines = draw(DrawRMOOsc);
    ASSERT_GE(lines.size(), 8);
    EXPECT_EQ(lines[1], "T,8.25,7,3022,RMO Oscillator ( 3 Period)   Compared to XAO    2 Ave,27");
    EXPECT_EQ(lines[2], "L,5,3481,500,3481,48");
    EXPECT_EQ(lines[3], "L,5,3045,500,3045,16");
    EXPECT_EQ(lines[4], "T,8.25,515,3039, +80,27");
    EXPECT_EQ(lines[5], "L,5,3955,500,3955,16");
    EXPECT_EQ(lines[6], "T,8.25,515,3949, -80,27");
    EXPECT_GT(count(lines, "H,"), 5);
    // Each point with the extremes so far; the average segment before its RMO segment.
    EXPECT_EQ(lines[7], "H,25,3756,35,3187,45");
    EXPECT_EQ(lines[8], "L,35,3472,45,3490,46");
    EXPECT_EQ(lines[9], "H,35,3187,45,3794,45");
    EXPECT_GT(count(lines, "L,") - 3, 0);
    EXPECT_TRUE(dialogLog().empty());

    // A chosen period of 0 on a weekly chart draws nothing.
    period = QStringLiteral("W");
    EXPECT_TRUE(draw(DrawRMOOsc).isEmpty());
    EXPECT_EQ(painterFor("RMO"), &DrawRMOOsc);
}

TEST_F(RelativeMovementTest, RmxExtremesTicksLegendAndLines)
{
    auto& params = frame::oscParams();
    params.RmxP = 3;
    params.RmxA = 2;
    params.CompFile = priceFile("XAO.WDT", std::vector<float>(16, 10.0F));
    const QStringList lines = draw(DrawRMXOsc);
    // The pane takes its own scale, 144 high.
    EXPECT_DOUBLE_EQ(picture->scaleHeight(), 144);
    ASSERT_GE(lines.size(), 17);
    EXPECT_EQ(lines[0], "V,1,3023,500,3023,16");
    EXPECT_EQ(lines[1], "V,1,3121,500,3121,16");
    EXPECT_EQ(lines[2], "L,1,3033,500,3033,16");
    EXPECT_TRUE(lines[3].endsWith(",3027,o/b,27"));
    EXPECT_EQ(lines[4], "L,1,3111,500,3111,16");
    EXPECT_TRUE(lines[5].endsWith(",3105,o/s,27"));
    EXPECT_EQ(lines[6], "L,1,3063,-3,3063,16"); // eight ticks left of the frame
    EXPECT_EQ(lines[13], "L,1,3121,-3,3121,16");
    EXPECT_EQ(lines[14], "B,1,3003,500,3141,16");
    EXPECT_EQ(lines[15], "T,8.25,3,3005,RMX Oscillator ( 3 Period)   Compared to XAO    2 Ave"
                         "           CenterLine = -1  (-1),27");
    // The line, its average and the zero path, bar by bar.
    EXPECT_EQ(lines[16], "H,21,3072,31,3023,45");
    EXPECT_EQ(lines[17], "H,21,3121,31,3121,47");
    EXPECT_EQ(lines[18], "H,31,3023,41,3061,45");
    EXPECT_EQ(lines[19], "L,31,3048,41,3042,46");
    EXPECT_EQ(count(lines, "H,") - count(lines, "H,21,3121"), 2 * 13 - 1);
    EXPECT_EQ(lines.last(), "T,8.25,391,3155,RMX    65 (74),27");
    EXPECT_TRUE(dialogLog().empty());
}

TEST_F(RelativeMovementTest, RmxWithoutCompareFileOrPeriod)
{
    auto& params = frame::oscParams();
    params.RmxP = 3;
    params.CompFile = dir.path() + "/XAO.WDT";
    script().answer(platform::MsgAnswer::OK, "Compare file");
    EXPECT_TRUE(draw(DrawRMXOsc).isEmpty());
    ASSERT_EQ(dialogLog().size(), 1U);
    EXPECT_EQ(dialogLog()[0].text, CompareFileMessage);

    // A daily period set and the weekly one 0: nothing, and no division by zero.
    dialogLog().clear();
    params.CompFile = priceFile("XAO.WDT", std::vector<float>(16, 10.0F));
    period = QStringLiteral("W");
    EXPECT_TRUE(draw(DrawRMXOsc).isEmpty());
    EXPECT_TRUE(dialogLog().empty());
    // Flat closes against a flat index: no value other than 0, nothing drawn.
    period = QStringLiteral("A");
    bars = barsOf(std::vector<float>(16, 2.0F));
    EXPECT_TRUE(draw(DrawRMXOsc).isEmpty());
    EXPECT_TRUE(dialogLog().empty());
    EXPECT_EQ(painterFor("RMX"), &DrawRMXOsc);
}

} // namespace
