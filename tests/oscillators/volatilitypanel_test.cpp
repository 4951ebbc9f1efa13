#include "frame/globals.h"
#include "oscillators/panels.h"
#include "panelfixture.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/runtime.h"

#include <vector>

#include <gtest/gtest.h>

using namespace oscillators;
using painter::ChartBar;
using platform::dialogLog;

namespace {

using paneltest::barsOf;
using paneltest::Closes;
using Panel2Test = paneltest::PanelFixture;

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

} // namespace
