// What the oscillator painters draw on the price chart: the classic MACD lines with their
// hatching, and the buy and sell arrows of the "RM" switch.
#include "frame/colours.h"
#include "frame/globals.h"
#include "oscillators/panels.h"
#include "oscillators/stochastic.h"
#include "painter/bars.h"
#include "painter/chartselection.h"
#include "painter/drawchart.h"
#include "panelfixture.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/picturebox.h"
#include "platform/ui/runtime.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

using namespace oscillators;
using platform::dialogLog;

namespace {

using paneltest::barsOf;

// The lines drawn on a surface, without its pen changes.
QStringList drawnLines(const platform::PictureBox& surface)
{
    QStringList out;
    for (const QString& l : surface.recordedLog()) {
        if (l.startsWith(QLatin1String("line "))) {
            out << l;
        }
    }
    return out;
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

// The stochastic's zones and signals on a window of three closes (K = 2) with no smoothing
// (D = 1), so that %D is %K:
//   bar    3    4    5  6  7  8   9   10
//   %D   100  100   80  0  0  0  50  100
//   zone   -    1    2  3  3  3   2    1
// Bar 3 has no point before it and takes no zone.
class RmSignalTest : public paneltest::PanelFixture
{
protected:
    void SetUp() override
    {
        PanelFixture::SetUp();
        auto& params = frame::oscParams();
        params.StochK = 2;
        params.StochD = 1;
        params.FXF = 2;
        params.FXX = 1;
        params.RFAve = true;
        auto& c = frame::colourTable().Colours;
        c[10] = 10;
        c[12] = 12;
        painter::chartModes().OscPaneOn = false;
        painter::chartModes().OscDrawn = false;
        frame::runState().CmdRM = true;
        oscCode = QStringLiteral("STO");
        bars = barsOf({1, 2, 3, 4, 5, 4.8F, 3, 2, 1, 1.5F, 1.6F});
        for (painter::ChartBar& b : bars) {
            b.High = b.Low = b.Close;
        }
        withPricePane = true;
        RMZones().clear();
        platform::resetBeepCount();
    }
    void TearDown() override
    {
        painter::chartModes().OscPaneOn = false;
        painter::chartModes().OscDrawn = false;
        frame::runState().CmdRM = false;
        RMZones().clear();
    }
};

// A sell at bar 5 marked at bar 4's x (45), a buy at bar 9 marked at bar 8's x (85).
const QStringList Marks = {
    "line 45 40 45 48 12", "line 45 48 42 45 12", "line 45 48 48 45 12",
    "line 85 48 85 40 10", "line 85 40 82 43 10", "line 85 40 88 43 10",
};

TEST_F(RmSignalTest, ZonesAndArrowsOnThePriceChart)
{
    const QStringList lines = draw(DrawStochFXOsc);
    EXPECT_EQ(RMZones(), (std::vector<qint16>{0, 0, 0, 0, 1, 2, 3, 3, 3, 2, 1}));
    EXPECT_EQ(drawnLines(*pricePicture), Marks);
    // Three pixels wide, and back to one afterwards.
    EXPECT_TRUE(pricePicture->recordedLog().first().startsWith("pen width 3"));
    EXPECT_EQ(pricePicture->drawWidth(), 1);
    // The arrows stay off the list: it is the same without the switch.
    EXPECT_EQ(platform::beepCount(), 0);
    frame::runState().CmdRM = false;
    EXPECT_EQ(draw(DrawStochFXOsc), lines);
    EXPECT_TRUE(pricePicture->recordedLog().isEmpty());
    EXPECT_TRUE(dialogLog().empty());
}

TEST_F(RmSignalTest, ASignalOnTheLastBarBeeps)
{
    bars.resize(10); // the buy comes at the last bar
    draw(DrawStochFXOsc);
    EXPECT_EQ(drawnLines(*pricePicture), Marks);
    EXPECT_EQ(platform::beepCount(), 1);
}

TEST_F(RmSignalTest, OnlyTheStochasticTakesZones)
{
    RMZones().assign(3, 2);
    oscCode = QStringLiteral("FX");
    draw(DrawStochFXOsc);
    // The table starts afresh; the FX oscillator leaves it empty of zones.
    EXPECT_EQ(RMZones(), std::vector<qint16>(bars.size(), 0));
    EXPECT_TRUE(pricePicture->recordedLog().isEmpty());
}

TEST_F(RmSignalTest, WithoutAPricePaneOnlyTheZones)
{
    withPricePane = false;
    draw(DrawStochFXOsc);
    EXPECT_EQ(RMZones(), (std::vector<qint16>{0, 0, 0, 0, 1, 2, 3, 3, 3, 2, 1}));
    EXPECT_TRUE(pricePicture->recordedLog().isEmpty());
}

TEST_F(RmSignalTest, SlowStochasticMarksFromItsSmoothedLine)
{
    // D = 1: the slow line is the smoothed %K, zones from bar P1 + P2 + 1 = 4 on.
    painter::chartModes().OscPaneOn = true;
    draw(DrawStochFXOsc);
    EXPECT_EQ(RMZones(), (std::vector<qint16>{0, 0, 0, 0, 1, 2, 3, 3, 3, 2, 1}));
    EXPECT_EQ(drawnLines(*pricePicture), Marks);
}

} // namespace
