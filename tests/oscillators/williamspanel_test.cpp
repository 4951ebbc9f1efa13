/*
 * Checks that DrawWilliamsOsc, run through the panel fixture with a period of 3, records the
 * legend, the o/b and o/s levels at 10% and 90% of the 940-unit band, and the smoothed %R line as
 * H segments.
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

TEST_F(PanelTest, WilliamsLevelsAndSmoothedLine)
{
    frame::oscParams().WmsA = 3;
    const QStringList lines = draw(DrawWilliamsOsc);
    ASSERT_GE(lines.size(), 6);
    EXPECT_EQ(lines[1], "T,8.25,7,3022,Williams %R Oscillator ( 3 Period),27");
    EXPECT_EQ(lines[2], "L,5,3124,500,3124,16"); // 940 x 0.1 + 30
    EXPECT_TRUE(lines[3].endsWith(",3118,o/b,27"));
    // 940 x 0.9 + 30 = 876, the o/s level.
    EXPECT_EQ(lines[4], "L,5,3876,500,3876,16");
    // Values from bar p, segments from bar p + 2 to p + 3 on.
    EXPECT_EQ(count(lines, "H,"), static_cast<int>(Closes.size()) - 6);
    // The first segment joins bar 5 (x 55) to bar 6.
    EXPECT_EQ(lines[6], "H,55,3281,65,3343,45");
}

} // namespace
