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

// The y recorded at the end of a list line.
double lastY(const QString& line)
{
    const QStringList f = line.split(',');
    return f[f.size() - 2].toDouble();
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

} // namespace
