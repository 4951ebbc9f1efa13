// The MACD panel: the histogram in its pane, and the classic MACD lines with their hatching on
// the price chart.
#include "frame/colours.h"
#include "frame/globals.h"
#include "oscillators/panels.h"
#include "painter/bars.h"
#include "painter/chartselection.h"
#include "painter/drawchart.h"
#include "panelfixture.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/runtime.h"

#include <QFile>
#include <cmath>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

using namespace oscillators;
using platform::dialogLog;

namespace {

using paneltest::barsOf;
using paneltest::Closes;
using paneltest::drawnLines;
using PanelTest = paneltest::PanelFixture;

TEST_F(PanelTest, MacdHistogramLevelsAndGuard)
{
    auto& params = frame::oscParams();
    params.Md1 = 2;
    params.Md2 = 3;
    params.Md3 = 2;
    QStringList lines = draw(DrawMACDOsc);
    ASSERT_GE(lines.size(), 11);
    EXPECT_EQ(lines[1], "T,8.25,7,3022,MACD (  2 /  3 /  2  Period )  ,27");
    EXPECT_TRUE(lines[2].endsWith(",3474,0.0,27")) << lines[2].toStdString();
    // The top level sits on the band's top, the lowest on its bottom.
    // The maximum's line stops short of the legend; the minimum lies on the band's bottom.
    EXPECT_TRUE(lines[3].endsWith(",3030,500,3030,16")) << lines[3].toStdString();
    EXPECT_TRUE(lines[4].endsWith(",3024,.01,27"));
    EXPECT_EQ(lines[7], "L,5,3970,500,3970,16");
    EXPECT_EQ(count(lines, "H,"), static_cast<int>(Closes.size()) - 7);
    EXPECT_TRUE(lines[11].startsWith("H,75,3480,75,")) << lines[11].toStdString();
    EXPECT_TRUE(lines.last().startsWith("H,155,3480,155,"));

    // One bar, or a daily setting of 0 on a weekly chart: nothing at all.
    params.Md1W = 2;
    params.Md2W = 3;
    params.Md3W = 2;
    params.Md1 = 0;
    period = QStringLiteral("W");
    EXPECT_TRUE(draw(DrawMACDOsc).isEmpty());
    params.Md1 = 2;
    period = QStringLiteral("A");
    bars.resize(1);
    EXPECT_TRUE(draw(DrawMACDOsc).isEmpty());
}

TEST_F(PanelTest, MacdFlatClosesDrawFrameAndLegendOnly)
{
    frame::oscParams().Md1 = 2;
    frame::oscParams().Md2 = 3;
    frame::oscParams().Md3 = 2;
    bars = barsOf(std::vector<float>(20, 1.5F));
    EXPECT_EQ(draw(DrawMACDOsc).size(), 2);
    EXPECT_TRUE(dialogLog().empty());
}

class ClassicMacdTest : public paneltest::PanelFixture
{
protected:
    void SetUp() override
    {
        PanelFixture::SetUp();
        auto& params = frame::oscParams();
        params.Md1 = 1;
        params.Md2 = 3;
        params.Md3 = 3;
        // With a fast period of 1 the fast average is the close; the slow and the signal
        // averages halve (k = 0.5), so every value below is exact:
        //   bar    3   4   5   6    7     8      9       10
        //   slow  10  12  14  13   15    15     13   12.375
        //   MACD   2   2   2  -1    2     0     -2   -0.625
        //   signal             1  1.5  0.75 -0.625   -0.625
        // First line (the close) from bar 3, second (slow + signal) from bar 6: 14, 16.5,
        // 15.75, 12.375, 11.75.
        bars = barsOf({10, 8, 10, 12, 14, 16, 12, 17, 15, 11, 11.75F});
        // The price 10 on y 200, four units a price unit.
        auto& ps = painter::painterState();
        ps = {};
        ps.PaneBottom = 200;
        ps.ScaleBase = 10;
        ps.ScaleTop = 0.25F;
        painter::chartSelection().ChartType = QStringLiteral("B");
        painter::chartState().DrawForm = QStringLiteral("CHTS");
        withPricePane = true;
    }
    void TearDown() override
    {
        painter::painterState() = {};
        painter::chartSelection() = {};
        painter::chartState() = {};
    }

    // The list from the first bar on: after the frame, the legend, the zero mark and the four
    // levels with their labels; histogram bars shortened to "H".
    static QStringList barLines(const QStringList& lines)
    {
        QStringList out;
        for (const QString& l : lines.mid(11)) {
            out << (l.startsWith(QLatin1String("H,")) ? QStringLiteral("H") : l);
        }
        return out;
    }
};

TEST_F(ClassicMacdTest, LinesAndHatchingOnThePricePane)
{
    const QStringList lines = draw(DrawMACDOsc);
    EXPECT_EQ(drawnLines(*pricePicture),
              QStringList({
                  // The first line from its second point on (bars 3 to 7).
                  "line 35 192 45 184 38",
                  "line 45 184 55 176 38",
                  "line 55 176 65 192 38",
                  "line 65 192 75 172 38",
                  // Bar 7: the second line from its second point, and the hatching; the
                  // second line lies below the first on the pane.
                  "line 65 184 75 174 38",
                  "line 75 172 75 174 38",
                  // Bar 8 has a MACD of 0: no first-line point; its hatching starts from the
                  // first line's last point.
                  "line 75 174 85 177 38",
                  "line 85 172 85 177 38",
                  // Bar 9: the first line runs on straight from bar 7; the second line is
                  // above it now (12.375 gives y 190.5, halves to even).
                  "line 75 172 95 196 38",
                  "line 85 177 95 190 40",
                  "line 95 196 95 190 40",
                  // Bar 10: the lines meet; touching takes the first colour.
                  "line 95 196 105 193 38",
                  "line 95 190 105 193 38",
                  "line 105 193 105 193 38",
              }));
    // Recorded as drawn, in the price picture's own units, before the histogram bar of the
    // same bar.
    EXPECT_EQ(barLines(lines), QStringList({
                                   "L,35,192,45,184,38",
                                   "L,45,184,55,176,38",
                                   "L,55,176,65,192,38",
                                   "L,65,192,75,172,38",
                                   "L,65,184,75,174,38",
                                   "L,75,172,75,174,38",
                                   "H",
                                   "L,75,174,85,177,38",
                                   "L,85,172,85,177,38",
                                   "H",
                                   "L,75,172,95,196,38",
                                   "L,85,177,95,190,40",
                                   "L,95,196,95,190,40",
                                   "H",
                                   "L,95,196,105,193,38",
                                   "L,95,190,105,193,38",
                                   "L,105,193,105,193,38",
                                   "H",
                               }));
    EXPECT_EQ(pricePicture->drawStyle(), 0);
    EXPECT_TRUE(dialogLog().empty());
}

TEST_F(ClassicMacdTest, ScaleByChartType)
{
    const float ln10 = std::log(10.0F);
    struct Case
    {
        const char* type;
        bool barsLog;
        bool linesLog;
        const char* firstLine; // empty: nothing drawn
    };
    // Logarithmic: floor(200 - 100 x ln(price / 10)): 12 at 181.77, 14 at 166.35.
    const Case cases[] = {
        {"B", false, true, "line 35 192 45 184 38"},
        {"B", true, false, "line 35 181 45 166 38"},
        {"C", true, false, "line 35 181 45 166 38"},
        {"C ", false, false, "line 35 192 45 184 38"},
        {"L", true, false, "line 35 192 45 184 38"},
        {"L", false, true, "line 35 181 45 166 38"},
        {"P", true, true, ""},
    };
    for (const Case& c : cases) {
        painter::chartSelection().ChartType = QString::fromLatin1(c.type);
        frame::oscParams().BCCalTp = c.barsLog;
        frame::oscParams().LCalTp = c.linesLog;
        painter::painterState().YScale = -100;
        painter::painterState().YScaleLog = ln10;
        const QStringList lines = draw(DrawMACDOsc);
        const QStringList drawn = drawnLines(*pricePicture);
        if (*c.firstLine == 0) {
            EXPECT_TRUE(drawn.isEmpty()) << c.type;
            EXPECT_EQ(count(lines, "L,"), 4) << c.type; // the level lines only
        } else {
            ASSERT_FALSE(drawn.isEmpty()) << c.type;
            EXPECT_EQ(drawn.first(), QLatin1String(c.firstLine)) << c.type;
        }
    }
}

TEST_F(ClassicMacdTest, NothingOnThePricePaneWhenSwitchedOffOrOffTheChartWindow)
{
    withPricePane = false;
    const QStringList panelOnly = draw(DrawMACDOsc);
    EXPECT_EQ(count(panelOnly, "H,"), 4);
    struct Case
    {
        const char* name;
        std::function<void()> set;
    };
    const Case cases[] = {
        {"classic display off", [] { frame::oscParams().NoClassicMACD = true; }},
        {"multi-oscillator window", [] { painter::chartState().DrawForm = "ANAL"; }},
        {"point and figure", [] { painter::chartSelection().ChartType = "P"; }},
    };
    for (const Case& c : cases) {
        frame::oscParams().NoClassicMACD = false;
        painter::chartState().DrawForm = QStringLiteral("CHTS");
        painter::chartSelection().ChartType = QStringLiteral("B");
        withPricePane = true;
        c.set();
        // The panel is drawn as usual; the price chart gets nothing.
        EXPECT_EQ(draw(DrawMACDOsc), panelOnly) << c.name;
        EXPECT_TRUE(pricePicture->recordedLog().isEmpty()) << c.name;
    }
}

TEST_F(ClassicMacdTest, UnrecordedWhenTheListIsClosed)
{
    OscPane p = pane();
    list.close();
    QFile::remove(listPath);
    pricePicture->clearRecordedLog();
    DrawMACDOsc(p);
    EXPECT_FALSE(QFile::exists(listPath));
    EXPECT_EQ(drawnLines(*pricePicture).size(), 14);
}

TEST_F(ClassicMacdTest, FlatClosesDrawNoClassicLines)
{
    // No histogram range: the painter stops before its bars.
    bars = barsOf(std::vector<float>(12, 15.0F));
    EXPECT_EQ(draw(DrawMACDOsc).size(), 2);
    EXPECT_TRUE(pricePicture->recordedLog().isEmpty());
}

TEST_F(ClassicMacdTest, NoHatchingBeforeTheFirstLineHasAPoint)
{
    // A series rising from -100 to 0: the fast average (the close) is never above 0, while
    // the slow average plus the lagging signal is from bar 6 on (16.67, then 11.46).
    bars = barsOf({-100, -100, -100, -100, 0, 0, 0, 0});
    const QStringList lines = draw(DrawMACDOsc);
    EXPECT_EQ(drawnLines(*pricePicture), QStringList({"line 65 173 75 194 38"}));
    EXPECT_EQ(barLines(lines), QStringList({"L,65,173,75,194,38", "H"}));
}

} // namespace
