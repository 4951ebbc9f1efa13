// The tips window: stepping through the tips file and keeping the start-up choice.
#include "lumofixture.h"

using namespace lumotest;

namespace {

class Tips : public LumoTest
{
protected:
    // SystemPath is pointed at the test's program folder before the window shows, so it reads the
    // tips file written there.
    frame::frmTip& open()
    {
        frame::folders().SystemPath = program;
        frame::frmTip& tips = frame::frmTip::instance();
        tips.show();
        return tips;
    }
    QString shown() { return frame::frmTip::instance().lblTipText->text(); }
    void next() { frame::frmTip::instance().cmdNextTip->press(); }
};

TEST_F(Tips, StepsThroughTheTipsAndBackToTheFirst)
{
    // Tips end at either CRLF or a bare LF. The trailing CRLF makes no empty fourth tip, since the
    // third step wraps back to the first.
    writeBytes(program + "tipscht.TXT", "First tip\r\nSecond tip\nThird tip\r\n");
    frame::frmTip& tips = open();
    EXPECT_EQ(tips.caption(), "Handy Tips");
    EXPECT_EQ(tips.Label1->text(), "Did you know...");
    EXPECT_EQ(shown(), "First tip");
    next();
    EXPECT_EQ(shown(), "Second tip");
    next();
    EXPECT_EQ(shown(), "Third tip");
    next();
    EXPECT_EQ(shown(), "First tip");

    // Another opening reads the file afresh and starts at its first tip.
    tips.cmdOK->press();
    // Lets the window's deferred deletion after OK finish before isLoaded() is checked.
    flushDeletes();
    EXPECT_FALSE(tips.isLoaded());
    open();
    next();
    EXPECT_EQ(shown(), "Second tip");
}

TEST_F(Tips, EmptyOrMissingTipsFile)
{
    // An empty file gives an empty tip, and stepping keeps it empty.
    writeBytes(program + "TipsCHT.txt", "");
    open();
    EXPECT_EQ(shown(), "");
    next();
    EXPECT_EQ(shown(), "");
    frame::frmTip::instance().unload();

    QFile::remove(program + "TipsCHT.txt");
    platform::clearPathCache();
    open();
    const QString notFound =
        "That the TipsCHT.txt file was not found? \r\n\r\nCreate a text file named TipsCHT.txt "
        "using NotePad with 1 tip per line. Then place it in the same directory as the "
        "application. ";
    EXPECT_EQ(shown(), notFound);
    next();
    EXPECT_EQ(shown(), notFound);
    // Loading from an empty path reports failure.
    EXPECT_FALSE(frame::frmTip::instance().LoadTips(QString()));
}

TEST_F(Tips, StartUpChoiceIsKeptPerUser)
{
    writeBytes(program + "TipsCHT.txt", "A tip\r\n");
    frame::frmTip& tips = open();
    // Opening ticks the box, which stores the choice as any tick does.
    EXPECT_EQ(tips.chkLoadTipsAtStartup->value(), 1);
    EXPECT_EQ(userValue("Show Tips at Startup"), "1");
    // Clearing the box writes "0" at once, without OK being pressed.
    tips.chkLoadTipsAtStartup->setValue(0);
    EXPECT_EQ(userValue("Show Tips at Startup"), "0");
}

} // namespace
