/*
 * Checks isMMAPeriodText, which decides whether a period box keeps its text, and the MMASet dialog
 * built on frame::oscParams().MMASet. OK rounds the typed periods back into MMASet and writes the
 * box texts, as shown, to the OscDef ini section. The default button refills the boxes without
 * saving anything.
 */
#include "chartsettings/mmaset.h"

#include "frame/globals.h"

#include "chartsettings/settingstest.h"

#include <gtest/gtest.h>

using namespace chartsettings;
using settingstest::SettingsTest;

namespace {

using MMASetTest = SettingsTest;

TEST_F(MMASetTest, ABoxLeftWithoutAPeriodFromZeroToSixHundredBecomesZero)
{
    const struct
    {
        const char* typed;
        bool kept;
    } cases[] = {{"600", true}, {"700", false}, {"", false}, {"12.5", true},
                 {"1,5", false}, {"abc", false}, {"-1", false}, {"0", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(isMMAPeriodText(QString::fromLatin1(c.typed)), c.kept);
    }
}

TEST_F(MMASetTest, SaveWritesTheBoxTextsAndRoundsThePeriods)
{
    frame::oscParams().MMASet = {3, 5, 8, 10, 12, 15, 30, 35, 40, 45, 50, 60};
    open<MMASet>([](MMASet& w) {
        EXPECT_EQ(w.Text1[0]->text(), QStringLiteral(" 3"));
        w.Text1[1]->setText(QStringLiteral("12.5"));
        w.Text1[2]->setText(QStringLiteral("13.5"));
        w.Text1[3]->setText(QStringLiteral("700"));
        // Leaving the box with 700 in it replaces the text with "0".
        w.Text1[3]->onLostFocus();
        EXPECT_EQ(w.Text1[3]->text(), QStringLiteral("0"));
        w.Command1_Click();
    });
    const auto& p = frame::oscParams().MMASet;
    // 12.5 is stored as 12 and 13.5 as 14, which fits halves rounding to the even neighbour.
    EXPECT_EQ(p[1], 12);
    EXPECT_EQ(p[2], 14);
    EXPECT_EQ(p[3], 0);
    // The ini holds the texts as typed, so untouched boxes keep their leading space (" 12").
    EXPECT_EQ(ini("OscDef", "MMASet"),
              QStringLiteral("3,12.5,13.5,0, 12, 15, 30, 35, 40, 45, 50, 60"));
}

TEST_F(MMASetTest, DefaultThenCloseChangesNothing)
{
    frame::oscParams().MMASet = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    open<MMASet>([](MMASet& w) {
        // Command3 fills in the defaults (box 11 shows 60), and Command2 closes without storing
        // them.
        w.Command3_Click();
        EXPECT_EQ(w.Text1[11]->text(), QStringLiteral("60"));
        w.Command2_Click();
    });
    EXPECT_EQ(frame::oscParams().MMASet[11], 12);
    EXPECT_EQ(ini("OscDef", "MMASet"), QStringLiteral("unknown"));
}

} // namespace
