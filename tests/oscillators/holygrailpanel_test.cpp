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
using Panel2Test = paneltest::PanelFixture;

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

} // namespace
