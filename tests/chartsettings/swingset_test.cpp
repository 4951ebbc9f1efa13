/*
 * Checks SwingSet, which sets the chart selection's SwingType and SwingPoint. Option 1 reads Text1
 * and stores "XDay", and option 2 reads Text2 and stores "XPoint". The value is checked before
 * anything changes, so a refusal keeps "NORM" and 7.
 */
#include "chartsettings/swingset.h"

#include "painter/chartselection.h"

#include "chartsettings/settingstest.h"

#include <gtest/gtest.h>

using namespace chartsettings;
using platform::MsgAnswer;
using platform::script;
using settingstest::SettingsTest;

namespace {

using SwingSetTest = SettingsTest;

TEST_F(SwingSetTest, TheXIsCheckedBeforeTheRuleChanges)
{
    struct Case
    {
        int option;
        const char* typed;
        bool accepted;
        float point;
    };
    // Option 1 takes 2.5 and 30, and takes 12 from "12xy". It refuses 30.5, 0 and letters. Option
    // 2 refuses 0.5 but takes 1 and 5000.
    const Case cases[] = {{1, "30", true, 30},     {1, "30.5", false, 0}, {1, "0", false, 0},
                          {1, "2.5", true, 2.5f},  {1, "abc", false, 0},  {1, "12xy", true, 12},
                          {2, "1", true, 1},       {2, "0.5", false, 0},  {2, "5000", true, 5000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        painter::ChartSelection& sel = painter::chartSelection();
        sel.SwingType = QStringLiteral("NORM");
        sel.SwingPoint = 7;
        open<SwingSet>([&](SwingSet& w) {
            w.Option1[c.option]->setValue(true);
            (c.option == 1 ? w.Text1 : w.Text2)->setText(QString::fromLatin1(c.typed));
            if (!c.accepted) {
                script().answer(MsgAnswer::OK, QStringLiteral("Incorrect values entered"));
            }
            w.Command1_Click();
            if (!c.accepted) {
                w.unload();
            }
        });
        if (c.accepted) {
            EXPECT_EQ(sel.SwingType, c.option == 1 ? QStringLiteral("XDay") : QStringLiteral("XPoint"));
            EXPECT_FLOAT_EQ(sel.SwingPoint, c.point);
        } else {
            EXPECT_EQ(sel.SwingType, QStringLiteral("NORM"));
            EXPECT_FLOAT_EQ(sel.SwingPoint, 7);
        }
    }
}

TEST_F(SwingSetTest, OpeningShowsTheRuleInForceAndSharesOneX)
{
    painter::ChartSelection& sel = painter::chartSelection();
    sel.SwingType = QStringLiteral("XDay");
    sel.SwingPoint = 0;
    open<SwingSet>([](SwingSet& w) {
        // "XDay" with a SwingPoint of 0 opens showing 3.
        EXPECT_EQ(w.Text1->text(), QStringLiteral("3"));
        w.Text1->setText(QStringLiteral("5"));
        w.Command1_Click();
    });
    open<SwingSet>([](SwingSet& w) {
        // After 5 is saved under "XDay", choosing option 2 shows the same 5 in Text2.
        w.Option1[2]->setValue(true);
        w.Option1_Click();
        EXPECT_EQ(w.Text2->text(), QStringLiteral("5"));
        w.unload();
    });
    sel.SwingType = QStringLiteral("XPointAuto");
    open<SwingSet>([](SwingSet& w) {
        // "XPointAuto" checks the fourth option, and unloading without OK leaves the rule
        // unchanged.
        EXPECT_TRUE(w.Option1[3]->value());
        w.unload();
    });
    EXPECT_EQ(sel.SwingType, QStringLiteral("XPointAuto"));
}

} // namespace
