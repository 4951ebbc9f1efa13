/*
 * Tests that the RMO and RMX panels draw, or refuse to draw, from a compare price file and the
 * chart's closes. Each test writes its price files into the fixture's temporary folder, sets the
 * oscillator parameters, calls draw and then checks the recorded drawing commands and the dialog
 * log. The fixture's SetUp and TearDown reset the shared painter state, folders, current data file
 * and compare code, so one test's file names and first record do not carry into the next.
 */
#include "data/current.h"
#include "data/records.h"
#include "frame/folders.h"
#include "frame/globals.h"
#include "frame/runstate.h"
#include "oscillators/oscsettings.h"
#include "oscillators/panels.h"
#include "painter/bars.h"
#include "painter/chartselection.h"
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

class RelativeMovementTest : public Panel2Test
{
protected:
    void SetUp() override
    {
        Panel2Test::SetUp();
        // Maps colour 48 to itself, so the recorded line in that colour ends in 48.
        c48();
        painter::painterState() = {};
        // Starts the chart at record 1, the first-record value the walk tests use.
        painter::painterState().FirstRec = 1;
        frame::runState().CompCode.clear();
    }
    void TearDown() override
    {
        data::current().CurDataFile.clear();
        frame::folders() = {};
        painter::painterState() = {};
        frame::runState().CompCode.clear();
    }
    static void c48() { frame::colourTable().Colours[48] = 48; }

    // Writes one flat record per close, with open, high, low and close all equal, and returns the
    // full path for use as the compare file.
    QString priceFile(const QString& name, const std::vector<float>& closes)
    {
        std::vector<data::PriceRecord> records;
        for (std::size_t i = 0; i < closes.size(); ++i) {
            data::PriceRecord r;
            // The day is the record index plus one, padded to two digits, so the dates stay
            // distinct and in order.
            r.TradeDate = QStringLiteral("202401%1").arg(i + 1, 2, 10, QLatin1Char('0'));
            r.Open = r.High = r.Low = r.Close = closes[i];
            records.push_back(r);
        }
        const QString path = dir.path() + "/" + name;
        data::rewriteRecords(path, records);
        return path;
    }
};

TEST_F(RelativeMovementTest, RmoWithoutCompareFileShowsTheMessageOnly)
{
    frame::oscParams().RmoP = 3;
    frame::oscParams().CompFile = dir.path() + "/XAO.WDT"; // not there
    // Scripts an OK answer for the dialog titled "Compare file"; the dialog log must then hold
    // exactly that one message, and the picture must stay empty.
    script().answer(platform::MsgAnswer::OK, "Compare file");
    EXPECT_TRUE(draw(DrawRMOOsc).isEmpty());
    ASSERT_EQ(dialogLog().size(), 1U);
    EXPECT_EQ(dialogLog()[0].title, CompareFileTitle);
    EXPECT_EQ(dialogLog()[0].text, CompareFileMessage);
    EXPECT_TRUE(picture->recordedLog().isEmpty());
}

TEST_F(RelativeMovementTest, RmoLevelsAndWalk)
{
    auto& params = frame::oscParams();
    params.RmoP = 3;
    params.RmoA = 2;
    // Sixteen flat index closes of 10 make every ratio a fixed share of the chart's own close.
    params.CompFile = priceFile("XAO.WDT", std::vector<float>(16, 10.0F));
    // The chart's price file is named without its folder, as the chart window names it.
    priceFile("BQM.WDT", Closes);
    // The folder needs its trailing slash because CurDataFile holds only the bare name.
    frame::folders().ChtDataPath = dir.path() + "/";
    data::current().CurDataFile = QStringLiteral("BQM.WDT");
    const QStringList lines = draw(DrawRMOOsc);
    ASSERT_GE(lines.size(), 8);
    EXPECT_EQ(lines[1], "T,8.25,7,3022,RMO Oscillator ( 3 Period)   Compared to XAO    2 Ave,27");
    EXPECT_EQ(lines[2], "L,5,3481,500,3481,48");
    EXPECT_EQ(lines[3], "L,5,3045,500,3045,16");
    EXPECT_EQ(lines[4], "T,8.25,515,3039, +80,27");
    EXPECT_EQ(lines[5], "L,5,3955,500,3955,16");
    EXPECT_EQ(lines[6], "T,8.25,515,3949, -80,27");
    // The RMO points are recorded as H commands and the average segments as L commands; the
    // average comes before its RMO segment.
    EXPECT_GT(count(lines, "H,"), 5);
    // Each point with the extremes so far; the average segment before its RMO segment.
    EXPECT_EQ(lines[7], "H,25,3756,35,3187,45");
    EXPECT_EQ(lines[8], "L,35,3472,45,3490,46");
    EXPECT_EQ(lines[9], "H,35,3187,45,3794,45");
    EXPECT_GT(count(lines, "L,") - 3, 0);
    EXPECT_TRUE(dialogLog().empty());

    // A chosen period of 0 on a weekly chart draws nothing.
    period = QStringLiteral("W");
    // The weekly RMO period is 0 here, so nothing is drawn and no dialog appears.
    EXPECT_TRUE(draw(DrawRMOOsc).isEmpty());
    EXPECT_EQ(painterFor("RMO"), &DrawRMOOsc);
}

TEST_F(RelativeMovementTest, RmxExtremesTicksLegendAndLines)
{
    auto& params = frame::oscParams();
    params.RmxP = 3;
    params.RmxA = 2;
    params.CompFile = priceFile("XAO.WDT", std::vector<float>(16, 10.0F));
    const QStringList lines = draw(DrawRMXOsc);
    // The pane takes its own scale, 144 high.
    EXPECT_DOUBLE_EQ(picture->scaleHeight(), 144);
    ASSERT_GE(lines.size(), 17);
    EXPECT_EQ(lines[0], "V,1,3023,500,3023,16");
    EXPECT_EQ(lines[1], "V,1,3121,500,3121,16");
    EXPECT_EQ(lines[2], "L,1,3033,500,3033,16");
    EXPECT_TRUE(lines[3].endsWith(",3027,o/b,27"));
    EXPECT_EQ(lines[4], "L,1,3111,500,3111,16");
    EXPECT_TRUE(lines[5].endsWith(",3105,o/s,27"));
    EXPECT_EQ(lines[6], "L,1,3063,-3,3063,16"); // eight ticks left of the frame
    EXPECT_EQ(lines[13], "L,1,3121,-3,3121,16");
    EXPECT_EQ(lines[14], "B,1,3003,500,3141,16");
    EXPECT_EQ(lines[15], "T,8.25,3,3005,RMX Oscillator ( 3 Period)   Compared to XAO    2 Ave"
                         "           CenterLine = -1  (-1),27");
    // The line, its average and the zero path, bar by bar.
    EXPECT_EQ(lines[16], "H,21,3072,31,3023,45");
    EXPECT_EQ(lines[17], "H,21,3121,31,3121,47");
    EXPECT_EQ(lines[18], "H,31,3023,41,3061,45");
    EXPECT_EQ(lines[19], "L,31,3048,41,3042,46");
    // Excluding the zero-path points at y 3121, 2 × 13 − 1 = 25 H commands remain for the line and
    // its zero path.
    EXPECT_EQ(count(lines, "H,") - count(lines, "H,21,3121"), 2 * 13 - 1);
    EXPECT_EQ(lines.last(), "T,8.25,391,3155,RMX    65 (74),27");
    EXPECT_TRUE(dialogLog().empty());
}

TEST_F(RelativeMovementTest, RmxWithoutCompareFileOrPeriod)
{
    auto& params = frame::oscParams();
    params.RmxP = 3;
    params.CompFile = dir.path() + "/XAO.WDT";
    script().answer(platform::MsgAnswer::OK, "Compare file");
    EXPECT_TRUE(draw(DrawRMXOsc).isEmpty());
    ASSERT_EQ(dialogLog().size(), 1U);
    EXPECT_EQ(dialogLog()[0].text, CompareFileMessage);

    // A daily period set and the weekly one 0: nothing, and no division by zero.
    dialogLog().clear();
    params.CompFile = priceFile("XAO.WDT", std::vector<float>(16, 10.0F));
    period = QStringLiteral("W");
    // The weekly RMX period is 0, so drawing stops before any window is formed, and no dialog
    // appears.
    EXPECT_TRUE(draw(DrawRMXOsc).isEmpty());
    EXPECT_TRUE(dialogLog().empty());
    // Flat closes against a flat index: no value other than 0, nothing drawn.
    period = QStringLiteral("A");
    // Flat closes of 2 against the flat index of 10 give one ratio throughout, so every value is 0
    // and the scale is not drawable.
    bars = barsOf(std::vector<float>(16, 2.0F));
    EXPECT_TRUE(draw(DrawRMXOsc).isEmpty());
    EXPECT_TRUE(dialogLog().empty());
    EXPECT_EQ(painterFor("RMX"), &DrawRMXOsc);
}

} // namespace
