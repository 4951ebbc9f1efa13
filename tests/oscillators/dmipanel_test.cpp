#include "frame/globals.h"
#include "oscillators/dmi.h"
#include "oscillators/panels.h"
#include "painter/bars.h"
#include "panelfixture.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/runtime.h"

#include <vector>

#include <gtest/gtest.h>

#include "support/dayfiles.h"

using namespace oscillators;
using platform::dialogLog;

namespace {

using paneltest::barsOf;
using paneltest::Closes;
using Panel2Test = paneltest::PanelFixture;

TEST_F(Panel2Test, DirectionalMovementLevelsLinesAndFill)
{
    auto& params = frame::oscParams();
    params.DMA = 3;
    params.DMXA = 2;
    QStringList lines = draw(DrawDirMoveOsc);
    ASSERT_GE(lines.size(), 20);
    EXPECT_EQ(lines[1], "T,8.25,7,3022,Directional Movement (  3 period )    ADX  2 period,27");
    EXPECT_EQ(lines[2], "T,8.25,248,3022,+DI ,38");
    EXPECT_EQ(lines[3], "T,8.25,278,3022,-DI ,40");
    EXPECT_EQ(lines[4], "T,8.25,308,3022,ADX ,45");
    // Six dashed levels from 100 down to 0, the top one right of the legend.
    EXPECT_EQ(count(lines, "E,"), 6);
    EXPECT_TRUE(lines[5].endsWith(",3108,500,3108,16"));
    EXPECT_TRUE(lines[6].endsWith(",3102, 100,27"));
    EXPECT_EQ(lines[15], "E,5,3892,500,3892,16");
    EXPECT_TRUE(lines[16].endsWith(",3886, 0,27"));
    // Indicator segments from bar n + 2, ADX segments from bar n + m + 2.
    const int bars = static_cast<int>(Closes.size());
    EXPECT_EQ(count(lines, "H,"), (bars - 5) + (bars - 7));
    EXPECT_EQ(lines[17], "H,45,3584.7542,55,3199.5083,38");
    EXPECT_EQ(lines[18], "L,45,3461.4753,55,3723.4426,40");

    // The fill: a stroke at every bar, "L" where +DI is above.
    params.FillIn = true;
    lines = draw(DrawDirMoveOsc);
    EXPECT_EQ(lines[17], "V,15,3970,15,3970,40");
    EXPECT_EQ(lines[19], "L,35,3723.4426,35,3245.7378,38");
    int strokes = count(lines, "V,");
    for (const QString& l : lines) {
        strokes += l.startsWith("L,") && l.endsWith(",38") ? 1 : 0;
    }
    EXPECT_EQ(strokes, bars - 1);
}

TEST_F(Panel2Test, DirectionalMovementEdgeCases)
{
    // Settings of 0 take the period of 10.
    QStringList lines = draw(DrawDirMoveOsc);
    ASSERT_GE(lines.size(), 2);
    EXPECT_EQ(lines[1], "T,8.25,7,3022,Directional Movement (  10 period )    ADX  10 period,27");
    // Flat prices: frame, legend, key words and levels only.
    bars = barsOf(std::vector<float>(12, 2.0F));
    frame::oscParams().DMA = 3;
    EXPECT_EQ(draw(DrawDirMoveOsc).size(), 17);
    EXPECT_TRUE(dialogLog().empty());
    // One bar: nothing.
    bars.resize(1);
    EXPECT_TRUE(draw(DrawDirMoveOsc).isEmpty());
}

TEST_F(Panel2Test, DirectionalMovementOfPricesAtTheEndsOfTheFloatRange)
{
    // A day at the lowest price a download can carry, then one at the highest: the up move and
    // the true range of the second are both infinite, so its +DM ratio has no value, and no
    // +DI can be worked out from it (bars 4 and 5 with a period of 2). Those indicators stay 0
    // as the panel's failed statements leave them, and everything is drawn inside the pane.
    using testsupport::DayPrices;
    const QString data = dir.path() + QStringLiteral("/data/");
    QDir().mkpath(data);
    frame::folders().ChtDataPath = data;
    const std::vector<DayPrices> days = {{"10", "11", "9"},  {"12", "13", "11"}, {"11", "12", "10"},
                                         {"-3.4E38"},        {"3.4E38"},         {"12", "13", "11"},
                                         {"14", "15", "13"}, {"13", "14", "12"}, {"15", "16", "14"},
                                         {"16", "17", "15"}};
    {
        testsupport::DayFileUpdate update(dir.path());
        update.updateDays(QDate(2024, 6, 3), {{"QXD", days}});
    }
    frame::folders() = {};
    painter::PainterState state;
    painter::BarRequest request;
    request.Period = QStringLiteral("A");
    request.BarRoom = 500;
    ASSERT_EQ(painter::LoadBars(data, QStringLiteral("QXD"), request, state),
              painter::LoadOutcome::Loaded);
    bars.assign(state.Bars.begin(), state.Bars.begin() + state.LastIdx + 1);
    ASSERT_EQ(bars.size(), 10u);

    const DirectionalMovement dm = directionalMovement(bars, 2, 2);
    EXPECT_EQ(dm.plusDI, (std::vector<qint32>{0, 0, 33, 0, 0, 0, 33, 33, 33, 58}));
    EXPECT_EQ(dm.minusDI, (std::vector<qint32>{0, 0, 25, 75, 50, 50, 50, 25, 25, 0}));

    auto& params = frame::oscParams();
    params.DMA = 2;
    params.DMXA = 2;
    const QStringList lines = draw(DrawDirMoveOsc);
    EXPECT_TRUE(dialogLog().empty());
    int curves = 0;
    for (const QString& line : lines) {
        if (!line.startsWith(QLatin1String("H,")) && !line.startsWith(QLatin1String("L,"))) {
            continue;
        }
        ++curves;
        const QStringList f = line.split(QLatin1Char(','));
        ASSERT_EQ(f.size(), 6) << line.toStdString();
        for (const int y : {2, 4}) {
            // The pane's plotting band, 30 to 970, under the price pane's 3000.
            EXPECT_GE(f[y].toDouble(), 3030.0) << line.toStdString();
            EXPECT_LE(f[y].toDouble(), 3970.0) << line.toStdString();
        }
    }
    EXPECT_EQ(curves, 2 * 6 + 4); // +DI and -DI from bar 4, the ADX from bar 6
}

} // namespace
