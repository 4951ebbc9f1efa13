/*
 * Tests the colour picker window, where Label1_Click(n) picks frame::StandardColours[n] and
 * Label2_Click(i) gives the picked colour to item i in frame::colourTable().Colours. Item 0 is the
 * background, held in Colours[17]. Giving any other item the background's colour raises one
 * warning.
 */
#include "chartsettings/colnew.h"

#include "frame/colours.h"

#include "chartsettings/settingstest.h"

#include <gtest/gtest.h>

using namespace chartsettings;
using platform::MsgAnswer;
using platform::script;
using settingstest::SettingsTest;

namespace {

using ColNewTest = SettingsTest;

auto& colours()
{
    return frame::colourTable().Colours;
}

TEST_F(ColNewTest, APickedColourRecoloursTheItemsClickedAndWarnsOfTheBackground)
{
    colours()[17] = frame::StandardColours[0];
    colours()[26] = frame::StandardColours[14];
    open<ColNew>([](ColNew& w) {
        // Until Label1 has picked a colour, clicking an item changes nothing.
        w.Label2_Click(1); // nothing picked yet
        EXPECT_EQ(colours()[26], frame::StandardColours[14]);
        w.Label1_Click(12);
        w.Label2_Click(1);
        EXPECT_EQ(colours()[26], frame::StandardColours[12]);
        w.Label2_Click(32); // unused: only its swatch
        w.Label1_Click(0);  // the background's colour
        script().answer(MsgAnswer::OK, QStringLiteral("Colour selected is same as Background"));
        w.Label2_Click(4);
        // The warning does not stop the change: item 4 (Colours[18]) still takes the colour.
        EXPECT_EQ(colours()[18], frame::StandardColours[0]);
        w.Label1_Click(9);
        w.Label2_Click(0); // the background itself: no warning
        EXPECT_EQ(colours()[17], frame::StandardColours[9]);
        EXPECT_EQ(w.Label2[20]->backColor(), frame::StandardColours[9]);
        w.Command3_Click();
    });
    // Of all the clicks above, only the one on item 4 may have raised a message.
    EXPECT_EQ(messages().size(), 1u);
}

TEST_F(ColNewTest, ADefaultSchemeAnsweredNoStaysInMemoryOnly)
{
    open<ColNew>([](ColNew& w) {
        script().answer(MsgAnswer::No, QStringLiteral("SAVE DEFAULT COLOURS"));
        // Answering No must leave no colour file in the program folder.
        w.Command2_Click(1);
    });
    EXPECT_FALSE(QFile::exists(frame::folders().SystemPath + frame::ColourFileName));
}

} // namespace

namespace {

TEST_F(ColNewTest, SavedColoursGoToThePerUserFolderWhenTheProgramFolderIsReadOnly)
{
    // A SystemPath that does not exist stands for a folder that cannot be written.
    frame::folders().SystemPath = dataDir() + QStringLiteral("missing/");
    colours()[26] = frame::StandardColours[5];
    open<ColNew>([](ColNew& w) { w.Command1_Click(); });
    EXPECT_TRUE(messages().empty());
    // Zeroed so that the check after loading shows the value came from the saved per-user file.
    colours()[26] = 0;
    EXPECT_TRUE(frame::LoadUserColourTable());
    EXPECT_EQ(colours()[26], frame::StandardColours[5]);
}

} // namespace
