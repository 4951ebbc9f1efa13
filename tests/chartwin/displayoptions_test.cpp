// The chart window's display options as the user meets them: each menu switch flips its flag
// and check mark and draws the chart again with it; the legend strip of the reversals.
#include "chartwin/chtsfixture.h"
#include "frame/chartkeys.h"
#include "platform/ui/menus.h"

using namespace chtstest;

namespace {

class DisplayOptions : public ChartWindow
{
protected:
    static QAction* item(const char* name) { return Chts::instance().menu(QLatin1String(name)); }

    // Lines of the display list ending in colour-table entry `entry`.
    int linesInColour(int entry) const
    {
        int n = 0;
        for (const QString& line : listLines()) {
            // A line ending in ",1035" counts for entry 35.
            n += line.endsWith(QStringLiteral(",%1").arg(1000 + entry));
        }
        return n;
    }
};

TEST_F(DisplayOptions, GridLinesFlipTheSettingAndTheChart)
{
    showAt(1);
    // The grid adds lines in entry 35. The second trigger returns the count to this baseline.
    const int before = linesInColour(35);
    item("cmGridLines")->trigger();
    EXPECT_TRUE(frame::chartDefaults().Grid);
    EXPECT_TRUE(item("cmGridLines")->isChecked());
    EXPECT_EQ(frame::ReadIni(frame::ChartsSection, frame::ChartsKey::Grid), "True");
    EXPECT_GT(linesInColour(35), before);

    item("cmGridLines")->trigger();
    EXPECT_FALSE(frame::chartDefaults().Grid);
    EXPECT_EQ(frame::ReadIni(frame::ChartsSection, frame::ChartsKey::Grid), "False");
    EXPECT_EQ(linesInColour(35), before);
}

TEST_F(DisplayOptions, SwitchesRedrawWithTheirFlag)
{
    struct Case
    {
        const char* item;
        std::function<bool()> flag;
        std::function<bool()> drawnWithIt;
    };
    // Each case pairs a menu switch with its flag and with a check on the drawn chart. cmInsOuts
    // has no drawn check.
    const Case cases[] = {
        {"cmMMA", [] { return frame::runState().MMAOn; },
         [this] { return linesInColour(43) > 0; }},
        // The volumes hang from an upright chart only.
        {"cmUDC", [] { return painter::chartModes().UpsideDownChart; },
         [this] { return linesInColour(22) == 0 && !frame::runState().UpsideDown; }},
        {"cmInsOuts", [] { return painter::chartModes().OutsideDays; }, [] { return true; }},
    };
    // The non-zero entries give the MMA switch lines to draw in entry 43.
    frame::oscParams().MMASet = {10, 20, 30, 0, 0, 0, 50, 0, 0, 0, 0, 0};
    showAt(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        item(c.item)->trigger();
        EXPECT_TRUE(c.flag());
        EXPECT_TRUE(item(c.item)->isChecked());
        EXPECT_EQ(shownCode(), "BRX");
        EXPECT_TRUE(c.drawnWithIt());
        // The second trigger turns the switch off again before the next case.
        item(c.item)->trigger();
        EXPECT_FALSE(c.flag());
        EXPECT_FALSE(item(c.item)->isChecked());
    }
    // Turning the upside-down switch off leaves UpsideDown true, and no MMA lines remain.
    EXPECT_TRUE(frame::runState().UpsideDown); // volumes back on
    EXPECT_EQ(linesInColour(43), 0);
}

TEST_F(DisplayOptions, SwingChartsWidenNarrowBarsAndSettleTheirType)
{
    painter::ChartSelection& sel = painter::chartSelection();
    sel.ChartType = "L";
    // Turning swing on changes type "L" to "B", widens spacing 1 to 3 and replaces "XPointAuto"
    // with "NORM". Turning it off restores spacing 1, keeps "XDay" and turns SwingPoint 0 into 3.
    sel.BarSpacing = 1;
    sel.SwingType = "XPointAuto";
    showAt(1);
    item("cmSwing")->trigger();
    EXPECT_TRUE(frame::runState().SwingOn);
    EXPECT_EQ(sel.ChartType, "B");
    EXPECT_EQ(sel.BarSpacing, 3);
    EXPECT_EQ(sel.SwingType, "NORM");
    EXPECT_TRUE(item("cmSwing")->isChecked());

    sel.SwingType = "XDay";
    sel.SwingPoint = 0;
    item("cmSwing")->trigger();
    EXPECT_FALSE(frame::runState().SwingOn);
    EXPECT_EQ(sel.BarSpacing, 1);
    EXPECT_EQ(sel.SwingType, "XDay");
    EXPECT_EQ(sel.SwingPoint, 3);
}

TEST_F(DisplayOptions, ReversalLegendShowsOverABarChartOnly)
{
    Chts& w = Chts::instance();
    painter::chartSelection().ChartType = "L";
    showAt(1);
    // Over an "L" chart the reversal switch shows Picture4. The second trigger hides it.
    item("cmInd")->trigger();
    EXPECT_TRUE(painter::chartModes().Reversals);
    EXPECT_TRUE(w.Picture4->visible());
    EXPECT_TRUE(item("cmInd")->isChecked());
    item("cmInd")->trigger();
    EXPECT_FALSE(w.Picture4->visible());
}

TEST_F(DisplayOptions, ChartSpacingOnAPointAndFigureChartOnlyBeeps)
{
    // On a "P" chart with automatic boxes, the spacing command only beeps once.
    painter::chartSelection().ChartType = "P";
    painter::chartModes().PFAutoBox = true;
    showAt(1);
    item("cmChtSpaces")->trigger();
    EXPECT_EQ(platform::beepCount(), 1);
}

TEST_F(DisplayOptions, ParabolicDrawsThePriceChartAloneWithItsDots)
{
    Chts& w = Chts::instance();
    showAt(1);
    item("cmPara")->trigger();
    EXPECT_EQ(painter::chartSelection().OscCode, "PARA");
    EXPECT_FALSE(w.Picture2[0]->visible());
    int dots = 0;
    // "K," lines are the parabolic's dots. The oscillator pane stays hidden.
    for (const QString& line : listLines()) {
        dots += line.startsWith("K,");
    }
    EXPECT_GT(dots, 100);
}

} // namespace
