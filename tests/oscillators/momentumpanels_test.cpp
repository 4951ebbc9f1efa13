/*
 * Drives the momentum, rate of change and RSI panel painters through the panel fixture. It reads
 * the recorded list lines: legend text, zero and level lines, and counts of "H," histogram and
 * "L," line records. The tests cover flat prices, a steep fall, the averaged and combined
 * displays, and weekly settings. Each test sets the oscillator parameters before each draw.
 */
#include "frame/globals.h"
#include "oscillators/panels.h"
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
using PanelTest = paneltest::PanelFixture;

TEST_F(PanelTest, MomentumSymmetricScale)
{
    frame::oscParams().MMA = 3;
    const QStringList lines = draw(DrawMomentumOsc);
    ASSERT_GE(lines.size(), 8);
    EXPECT_EQ(lines[1], "T,8.25,7,3022,Momentum Oscillator ( 3 Period)   0 Ave,27");
    // The zero line in the middle of the band.
    EXPECT_EQ(lines[2], "L,5,3500,500,3500,16");
    EXPECT_TRUE(lines[3].endsWith(",3494,0%,27"));
    // Momentum values start after bar p, so a period of 3 leaves one histogram bar for each bar
    // from bar 4 on.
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
    // Flat closes give RSI no curve, but its three level lines are still recorded.
    EXPECT_EQ(count(rsiLines, "L,"), 3);
    EXPECT_TRUE(dialogLog().empty());
}

TEST_F(PanelTest, RocSteepFallStillDrawsItsPanel)
{
    frame::oscParams().RocP = 1;
    // The fall from 2 to 0.01 gives a rate of change of -19900, beyond 16 bits, yet both bars
    // after bar 1 are drawn and no dialog is raised.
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

    // Under the combined "R/F" code with RFAve off, the legend loses its average part and only the
    // three level lines remain.
    oscCode = QStringLiteral("R/F");
    frame::oscParams().RFAve = false;
    lines = draw(DrawROCOsc);
    EXPECT_EQ(lines[1], "T,8.25,7,3022,Rate of Change Oscillator ( 2 Period),27");
    EXPECT_EQ(count(lines, "L,"), 3);
}

TEST_F(PanelTest, RocZeroTestGoesByTheDailyPeriod)
{
    // On a weekly chart the daily setting decides: a daily 0 draws nothing despite a weekly 3,
    // while a daily 3 with a weekly 0 draws frame and legend.
    frame::oscParams().RocP = 0;
    frame::oscParams().RocPW = 3;
    period = QStringLiteral("W");
    EXPECT_TRUE(draw(DrawROCOsc).isEmpty());
    frame::oscParams().RocP = 3;
    frame::oscParams().RocPW = 0;
    EXPECT_EQ(draw(DrawROCOsc).size(), 2);
}

} // namespace
