/*
 * Tests that DrawRSIOsc, run through the panel fixture, records a frame, a legend with the period,
 * the 70%, 30% and 50% levels and the RSI line into the display list, and draws the legend on the
 * picture. With a period too long for the fixture closes, only the frame, legend and levels are
 * recorded.
 */
#include "frame/globals.h"
#include "oscillators/panels.h"
#include "panelfixture.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/runtime.h"

#include <gtest/gtest.h>

using namespace oscillators;

namespace {

using paneltest::Closes;
using PanelTest = paneltest::PanelFixture;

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
    // 30% at 30 + 940 x 0.7 = 688.
    EXPECT_EQ(lines[4], "L,5,3688,500,3688,16");
    // The 50% level stands in the middle, at 30 + 470 = 500.
    EXPECT_EQ(lines[6], "L,5,3500,500,3500,16");
    // Points from bar 3 on, segments from bar p + 1 to the last bar.
    EXPECT_EQ(count(lines, "H,"), static_cast<int>(Closes.size()) - 6);
    // With a period of 4 the first segment runs from bar 5 (x 55) to bar 6 (x 65).
    EXPECT_EQ(lines[8], "H,55,3406.0002,65,3164.286,45");
    EXPECT_TRUE(lines.last().startsWith("H,145,"));
    EXPECT_TRUE(picture->recordedLog().contains(
        "text 7 22 27 \"Relative Strength Index Oscillator ( 4 Period)\""));
}

TEST_F(PanelTest, RsiTooFewBarsGivesFrameLegendAndLevels)
{
    frame::oscParams().RsiP = 14;
    const QStringList lines = draw(DrawRSIOsc);
    // The frame, the legend and three levels, each a line and a label, make the eight lines, so no
    // H entry follows.
    EXPECT_EQ(lines.size(), 8);
    EXPECT_EQ(count(lines, "H,"), 0);
}

} // namespace
