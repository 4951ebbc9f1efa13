/*
 * Draws the OBV panel through the shared panel fixture and reads back the display list it writes.
 * The cases check a title, solid and dashed levels with labels, and one coloured segment per bar
 * step; the text-only result when no bar has volume; and the message box when the totals overflow.
 */
#include "data/current.h"
#include "oscillators/panels.h"
#include "panelfixture.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/runtime.h"

#include <vector>

#include <gtest/gtest.h>

using namespace oscillators;
using painter::ChartBar;
using platform::dialogLog;
using platform::script;

namespace {

using paneltest::Closes;
using Panel2Test = paneltest::PanelFixture;

TEST_F(Panel2Test, ObvLevelsAndLine)
{
    const QStringList lines = draw(DrawOBVOsc);
    ASSERT_GE(lines.size(), 13);
    // Display-list y values carry the pane's offset of 3000, so the levels span 3116 to 3884 with
    // 3500 in the middle, and each label sits 6 units above its line.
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
    // Segments step 10 across, the bar spacing; a smaller y is higher in the pane, so 3626 to 3535
    // is a rise and 3535 to 3633 a fall.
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
    // With only two bars, the list keeps its first two lines and nothing else is written.
    EXPECT_EQ(draw(DrawOBVOsc).size(), 2);
}

TEST_F(Panel2Test, ObvOverflowGivesTheVolumeMessage)
{
    data::current().CurDataFile = QStringLiteral("C:\\DATA\\BQM.WDT");
    for (ChartBar& b : bars) {
        b.Volume = 2000000000;
    }
    // One OK is queued for a box that mentions volume data; the box must name the current data
    // file, which is why the file is set above and cleared at the end.
    script().answer(platform::MsgAnswer::OK, "volume data");
    const QStringList lines = draw(DrawOBVOsc);
    ASSERT_EQ(dialogLog().size(), 1U);
    EXPECT_EQ(dialogLog()[0].title, "OBV");
    EXPECT_EQ(dialogLog()[0].text, "There is a problem with the volume data or there is no volume "
                                   "data for C:\\DATA\\BQM.WDT\n\nUse View/Modify Data procedure "
                                   "to correct.");
    EXPECT_EQ(lines.size(), 2);
    EXPECT_EQ(platform::screenMousePointer(), 0);
    data::current().CurDataFile.clear();
}

} // namespace
