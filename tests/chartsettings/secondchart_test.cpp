/*
 * Checks the Chart2 window, which picks the security drawn as the next chart by its code. The
 * fixture writes KLQ, MVZ and PXT, with MVZ given 2 where the others have 5. It selects list 1 at
 * position 1 with a bar chart and unloads Chart2 after each test. The tests drive show,
 * FindThisCode, the arrow steps and the two buttons, then check data::current and the chart
 * selection.
 */
#include "chartsettings/secondchart.h"

#include "data/current.h"
#include "frame/runstate.h"
#include "painter/chartselection.h"
#include "painter/drawchart.h"

#include "chartsettings/settingstest.h"

#include <gtest/gtest.h>

using namespace chartsettings;
using platform::MsgAnswer;
using platform::script;
using settingstest::SettingsTest;

namespace {

class Chart2Test : public SettingsTest
{
protected:
    Chart2Test()
    {
        writeNames({security("KLQ", "KELQUA HOLDINGS", 5), security("MVZ", "MIVAZ RESOURCES", 2),
                    security("PXT", "PEXTON GROUP", 5)});
        frame::runState().CurList = 1;
        data::current().ListPos = 1;
        painter::chartSelection().ChartType = QStringLiteral("B");
    }
    ~Chart2Test() override { Chart2::instance().unload(); }
};

TEST_F(Chart2Test, ACodeIsFoundInCapitalsAndOkDrawsItAsTheNextChart)
{
    Chart2& w = Chart2::instance();
    w.show();
    // Opening shows the code at position 1, padded as stored.
    EXPECT_EQ(w.Text1->text(), QStringLiteral("KLQ   "));
    w.Text1->setText(QStringLiteral("mvz"));
    w.Command1_Click();
    EXPECT_FALSE(w.isLoaded());
    // The next-chart button adds one again; a close-only security turns a bar chart to a line.
    EXPECT_EQ(data::current().ListPos, 1);
    EXPECT_EQ(data::current().NameRec.Code.trimmed(), QStringLiteral("MVZ"));
    EXPECT_EQ(painter::chartSelection().ChartType, QStringLiteral("L"));
}

TEST_F(Chart2Test, ABlankOrUnknownCodeIsRefusedAndCloseDrawsTheSecurityLastFound)
{
    painter::chartModes().SplitScreen = true;
    painter::chartModes().SplitPart = 2;
    Chart2& w = Chart2::instance();
    w.show();
    // Down from KLQ reaches MVZ and counts as found.
    w.UpDown1_DownClick(); // MVZ
    EXPECT_TRUE(w.CodeFound);
    // A leading space, a blank box and an unknown code are each refused with a message, and each
    // clears CodeFound.
    for (const char* typed : {" KLQ", "", "NOSUCH"}) {
        SCOPED_TRACE(typed);
        w.Text1->setText(QString::fromLatin1(typed));
        script().answer(MsgAnswer::OK, QStringLiteral("No record on file for that code"));
        w.FindThisCode();
        EXPECT_FALSE(w.CodeFound);
    }
    // The failed search left the position at the last entry: a step down wraps to the first.
    EXPECT_EQ(data::current().ListPos, 3);
    // Close draws MVZ, the last security found, and turns split screen off with SplitPart 0.
    w.Command2_Click();
    EXPECT_EQ(data::current().ListPos, 2);
    EXPECT_EQ(data::current().NameRec.Code.trimmed(), QStringLiteral("MVZ"));
    EXPECT_FALSE(painter::chartModes().SplitScreen);
    EXPECT_EQ(painter::chartModes().SplitPart, 0);
}

TEST_F(Chart2Test, SteppingWrapsAtBothEndsOfAChartList)
{
    // List B holds PXT then KLQ. Up from the first entry wraps to KLQ and down wraps back, and
    // each wrap beeps once.
    writeList('B', {{3, "PXT"}, {1, "KLQ"}});
    frame::runState().CurList = 3;
    Chart2& w = Chart2::instance();
    w.show();
    EXPECT_EQ(w.Text1->text().trimmed(), QStringLiteral("PXT"));
    w.UpDown1_UpClick();
    EXPECT_EQ(w.Text1->text().trimmed(), QStringLiteral("KLQ"));
    EXPECT_FALSE(w.CodeFound); // a step up does not count as found
    w.UpDown1_DownClick();
    EXPECT_EQ(w.Text1->text().trimmed(), QStringLiteral("PXT"));
    EXPECT_EQ(platform::beepCount(), 2);
}

TEST_F(Chart2Test, AnEmptyChartListFallsBackToTheWholeNameFile)
{
    writeList('D', {});
    frame::runState().CurList = 5;
    // Empty list D under CurList 5 raises the message and falls back to list 1, whose first entry
    // is KLQ.
    script().answer(MsgAnswer::OK, QStringLiteral(" There are no records in list Chart List D"));
    Chart2::instance().show();
    EXPECT_EQ(frame::runState().CurList, 1);
    EXPECT_EQ(Chart2::instance().Text1->text().trimmed(), QStringLiteral("KLQ"));
}

} // namespace
