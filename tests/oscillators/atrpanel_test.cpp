#include "frame/globals.h"
#include "oscillators/panels.h"
#include "panelfixture.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/runtime.h"

#include <vector>

#include <gtest/gtest.h>

using namespace oscillators;
using platform::dialogLog;
using platform::script;

namespace {

using paneltest::barsOf;
using paneltest::Closes;
using Panel2Test = paneltest::PanelFixture;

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

} // namespace
