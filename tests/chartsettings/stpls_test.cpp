/*
 * Checks the percentage check of the StpLs dialog. Each case opens with StopLoss on at 3, picks
 * the second option, types a value and presses OK. An accepted value turns StopLoss off and writes
 * the switch and the percentage, as typed, to the Charts section.
 */
#include "chartsettings/stpls.h"

#include "frame/globals.h"

#include "chartsettings/settingstest.h"

#include <gtest/gtest.h>

using namespace chartsettings;
using platform::MsgAnswer;
using platform::script;
using settingstest::SettingsTest;

namespace {

using StpLsTest = SettingsTest;

TEST_F(StpLsTest, APercentageFromZeroToHundredIsSavedWithTheSwitch)
{
    const struct
    {
        const char* typed;
        bool accepted;
    } cases[] = {{"0", true},     {"12.5", true}, {"100", true}, {"-1", false},
                 {"100.5", false}, {"", false},    {"abc", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        frame::chartDefaults().StopLoss = true;
        frame::chartDefaults().SLPercent = 3;
        open<StpLs>([&](StpLs& w) {
            EXPECT_TRUE(w.Option1[0]->value());
            EXPECT_EQ(w.Text1->text(), QStringLiteral("3"));
            w.Option1[1]->setValue(true);
            w.Text1->setText(QString::fromLatin1(c.typed));
            if (!c.accepted) {
                script().answer(MsgAnswer::OK, QStringLiteral("Invalid value"));
            }
            w.Command1_Click();
            if (!c.accepted) {
                // A refusal keeps the dialog loaded, so the work unloads it to end the modal show.
                w.unload();
            }
        });
        // A refused percentage changes neither setting.
        EXPECT_EQ(frame::chartDefaults().StopLoss, !c.accepted);
        if (c.accepted) {
            EXPECT_EQ(ini("Charts", "StopLoss"), QStringLiteral("False"));
            EXPECT_EQ(ini("Charts", "SL Percent"), QString::fromLatin1(c.typed));
        }
    }
}

} // namespace
