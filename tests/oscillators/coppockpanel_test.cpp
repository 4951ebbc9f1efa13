/*
 * Draws the Coppock panel through the fixture and checks the recorded lines: "T" text, "L" lines
 * and "H" curve segments. The first tests read the legend, the high, low and zero labels with
 * their scale lines, and the first segment. When callerCode is -1, the recorded legend moves right
 * while the screen text keeps its place. Two bars draw nothing and leave the mouse pointer alone;
 * flat prices draw only the frame and legend. An overflowing average ends with one "Chart Display"
 * message.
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
using platform::script;

namespace {

using paneltest::barsOf;
using paneltest::Closes;
using Panel2Test = paneltest::PanelFixture;

TEST_F(Panel2Test, CoppockLabelsLevelsAndCurve)
{
    frame::oscParams().CopD = 3;
    QStringList lines = draw(DrawCoppockOsc);
    ASSERT_GE(lines.size(), 9);
    EXPECT_EQ(lines[1], "T,8.25,7,3022,Coppock     3 Period,27");
    // Each label sits 6 above its scale line: 3034 over 3040, 3954 over 3960 and 3607 over 3613.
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
    // Cleared so that only this second drawing is checked.
    picture->clearRecordedLog();
    DrawCoppockOsc(p);
    list.close();
    lines = listLines();
    // The legend moves from x 7 to 255 in the list, but the screen text is still drawn at 7.
    EXPECT_EQ(lines[1], "T,8.25,255,3022,Coppock     3 Period,27");
    EXPECT_TRUE(picture->recordedLog().contains("text 7 22 27 \"Coppock     3 Period\""));
}

TEST_F(Panel2Test, CoppockEdgeCases)
{
    frame::oscParams().CopD = 3;
    // Two bars: nothing, and the pointer is left alone.
    bars = barsOf({1.0F, 1.1F});
    // The pointer is set first so the test can show that drawing two bars leaves it as it was.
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
    // The jump from 0.000001 to 100 in one bar makes the rate of change overflow; the script
    // answers OK to the message that follows, and the pointer ends at 0.
    bars = barsOf({0.000001F, 0.000001F, 100.0F, 100.0F});
    script().answer(platform::MsgAnswer::OK, "unexpected error No. ");
    const QStringList lines = draw(DrawCoppockOsc);
    ASSERT_EQ(dialogLog().size(), 1U);
    EXPECT_EQ(dialogLog()[0].title, "Chart Display");
    EXPECT_EQ(lines.size(), 2);
    EXPECT_EQ(platform::screenMousePointer(), 0);
}

} // namespace
