/*
 * Checks the grid spacing, blank space, bar spacing, volume height and line width dialogs
 * (GLSpaces, BlankSpc, ChtSp, VHeight, PLW). Each test first sets a global default. It then opens
 * the dialog through the fixture's open helper, which runs the queued work while the dialog is
 * shown modal. Afterwards it checks both the in-memory setting and what reads back from the Charts
 * ini section. Refused input is expected to leave the dialog loaded with one message box, so the
 * work unloads it itself to end the modal show.
 */
#include "chartsettings/layoutdialogs.h"

#include "frame/chartsettings.h"
#include "frame/globals.h"
#include "painter/chartselection.h"

#include "chartsettings/settingstest.h"

#include <gtest/gtest.h>

using namespace chartsettings;
using platform::MsgAnswer;
using platform::script;
using settingstest::SettingsTest;

namespace {

using LayoutDialogsTest = SettingsTest;

TEST_F(LayoutDialogsTest, GridSpacingAcceptsZeroToHundredByTheNumberRead)
{
    struct Case
    {
        const char* typed;
        bool accepted;
        const char* stored;
    };
    // "12abc" is accepted and stored as "12". "100.5" is stored as typed, but "101", "-1" and a
    // blank box are refused.
    const Case cases[] = {{"0", true, "0"},     {"100", true, "100"},  {"100.5", true, "100.5"},
                          {"12abc", true, "12"}, {"-1", false, nullptr}, {"101", false, nullptr},
                          {"  ", false, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // VGSpace is reset to 7 each pass so that a refusal can be seen as leaving it untouched.
        // The log is cleared so messages() counts only this case's box.
        frame::chartDefaults().VGSpace = 7;
        platform::dialogLog().clear();
        open<GLSpaces>([&](GLSpaces& w) {
            w.Text1->setText(QString::fromLatin1(c.typed));
            w.Check1->setValue(1);
            if (!c.accepted) {
                // The answer is queued before the click so the message box raised by the refusal
                // is dismissed with OK.
                script().answer(MsgAnswer::OK, QStringLiteral("Value must be between 0 and 100"));
            }
            w.Command1_Click();
            if (!c.accepted) {
                EXPECT_TRUE(w.isLoaded());
                w.unload();
            }
        });
        if (c.accepted) {
            EXPECT_EQ(ini("Charts", "VGSpace"), QString::fromLatin1(c.stored));
            EXPECT_EQ(ini("Charts", "MidGrid"), QStringLiteral("True"));
            // VGSpaceW is expected to be true only when the stored spacing is "0".
            EXPECT_EQ(frame::chartDefaults().VGSpaceW, QLatin1String(c.stored) == "0");
        } else {
            EXPECT_EQ(frame::chartDefaults().VGSpace, 7);
            ASSERT_EQ(messages().size(), 1u);
            EXPECT_EQ(messages()[0].first, QStringLiteral("Grid Line Spacing"));
        }
    }
}

TEST_F(LayoutDialogsTest, GridSpacingArrowsWrapAfterPassingTheLimits)
{
    open<GLSpaces>([](GLSpaces& w) {
        w.Text1->setText(QStringLiteral("0"));
        // The arrows go one step past each limit, to -1 and 101, before wrapping: down from -1
        // gives 100, and up from 101 gives 0.
        w.UpDown1_DownClick();
        EXPECT_EQ(w.Text1->text(), QStringLiteral("-1"));
        w.UpDown1_DownClick();
        EXPECT_EQ(w.Text1->text(), QStringLiteral("100"));
        w.UpDown1_UpClick();
        EXPECT_EQ(w.Text1->text(), QStringLiteral("101"));
        w.UpDown1_UpClick();
        EXPECT_EQ(w.Text1->text(), QStringLiteral("0"));
        w.unload();
    });
}

TEST_F(LayoutDialogsTest, BlankSpaceRefusesOutsideOneToHundredFiftyAndMapsTheFineTune)
{
    frame::chartDefaults().WeekFactor = 4.75f;
    frame::chartDefaults().DBlank = 20;
    open<BlankSpc>([](BlankSpc& w) {
        // A WeekFactor of 4.75 opens the scroll at 16, and position 26 saves as 5.25. Both fit 4.0
        // plus 0.05 per step above position 1: 4.0 + 15 × 0.05 = 4.75 and 4.0 + 25 × 0.05 = 5.25.
        EXPECT_EQ(w.HScroll1->value(), 16);
        EXPECT_EQ(w.Label4->text(), QStringLiteral("16"));
        w.Text1->setText(QStringLiteral("151"));
        script().answer(MsgAnswer::OK, QStringLiteral("Value must be between 1 and 150"));
        // 151 is above the limit of 150, so OK raises the message and the dialog stays loaded for
        // the second attempt.
        w.Command1_Click();
        EXPECT_TRUE(w.isLoaded());
        w.Text1->setText(QStringLiteral("30"));
        w.HScroll1->setValue(26);
        w.Command1_Click();
    });
    EXPECT_EQ(frame::chartDefaults().DBlank, 30);
    EXPECT_FLOAT_EQ(frame::chartDefaults().WeekFactor, 5.25f);
    EXPECT_EQ(ini("Charts", "DBlank"), QStringLiteral("30"));
    EXPECT_EQ(ini("Charts", "WeekFactor"), QStringLiteral("5.25"));

    // The next start keeps the whole range the dialog offers.
    frame::chartDefaults() = {};
    frame::readChartDisplaySettings();
    EXPECT_FLOAT_EQ(frame::chartDefaults().WeekFactor, 5.25f);
    EXPECT_FLOAT_EQ(weekFactorOf(1), 4.0f);
    EXPECT_FLOAT_EQ(weekFactorOf(16), 4.75f);
    EXPECT_FALSE(positionOfWeekFactor(5.3f).has_value());
}

TEST_F(LayoutDialogsTest, BarSpacingIsWrittenOnlyAfterAnArrowClick)
{
    painter::chartSelection().BarSpacing = 4;
    open<ChtSp>([](ChtSp& w) {
        EXPECT_EQ(w.Text3->text(), QStringLiteral("4"));
        w.Text3->setText(QStringLiteral("15"));
        // A plain OK with a typed value changes BarSpacing, but the Spacing key still reads back
        // as "unknown", as for a key never written.
        w.Command1_Click();
    });
    EXPECT_EQ(painter::chartSelection().BarSpacing, 15);
    EXPECT_EQ(ini("Charts", "Spacing"), QStringLiteral("unknown"));

    open<ChtSp>([](ChtSp& w) {
        w.Text3->setText(QStringLiteral("10"));
        // The arrows wrap at 10: up from 10 gives 1 and down from 1 gives 10. Leaving the box
        // clamps 25 to 20, and after an arrow click OK writes the key.
        w.UpDown1_UpClick();
        EXPECT_EQ(w.Text3->text(), QStringLiteral("1"));
        w.UpDown1_DownClick();
        EXPECT_EQ(w.Text3->text(), QStringLiteral("10"));
        w.Text3->setText(QStringLiteral("25"));
        w.Text3_LostFocus();
        EXPECT_EQ(w.Text3->text(), QStringLiteral("20"));
        w.Command1_Click();
    });
    EXPECT_EQ(ini("Charts", "Spacing"), QStringLiteral("20"));

    open<ChtSp>([](ChtSp& w) {
        w.Text3->setText(QStringLiteral("abc"));
        w.Command1_Click();
    });
    // Text with no number gives a BarSpacing of 2.
    EXPECT_EQ(painter::chartSelection().BarSpacing, 2);
}

TEST_F(LayoutDialogsTest, VolumeHeightAndLineWidthChooseTheirOptionAndStoreIt)
{
    open<VHeight>([](VHeight& w) {
        // A missing key opens at "Maximum" with the variable 0.
        EXPECT_TRUE(w.Option1[0]->value());
        EXPECT_EQ(frame::chartDefaults().VHeight, 0);
        // The third option is expected to store VHeight 3.
        w.Option1[2]->setValue(true);
        w.Command1_Click();
    });
    EXPECT_EQ(frame::chartDefaults().VHeight, 3);
    EXPECT_EQ(ini("Charts", "VHeight"), QStringLiteral("3"));

    // A LineWidth of 0 opens with the first option checked, and OK stores 1.
    frame::chartDefaults().LineWidth = 0;
    open<PLW>([](PLW& w) {
        EXPECT_TRUE(w.Option1[0]->value());
        w.Command1_Click();
    });
    EXPECT_EQ(frame::chartDefaults().LineWidth, 1);
    EXPECT_EQ(ini("Charts", "Line Width"), QStringLiteral("1"));
}

} // namespace
