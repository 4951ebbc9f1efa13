#include "calctest.h"
#include "oscillators/holygrail.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using namespace oscillators;
using calctest::bar;
using calctest::closeBars;
using painter::ChartBar;

namespace {

// Closes of bars 1 to 10 (bar 0 takes no part). The detrended closes (close less its three-bar
// mean) of bars 3 to 10 are 5/3, 0, -1/3, 2, 1/3, 1, 0, 1.
std::vector<ChartBar> grailBars()
{
    return closeBars({99, 10, 11, 13, 12, 12, 15, 14, 16, 15, 17});
}

TEST(HolyGrail, SeriesByHand)
{
    const HolyGrail g = holyGrail(grailBars(), 2);
    ASSERT_EQ(g.oscillator.size(), 11u);
    EXPECT_NEAR(g.detrended[3], 5.0f / 3, 1e-5);
    EXPECT_EQ(g.detrended[4], 0.0f);
    EXPECT_FLOAT_EQ(g.detrended[1], 10.0f);        // bars 1 and 2 keep their closes
    EXPECT_NEAR(g.oscillator[3], 34.0f / 3, 1e-5); // still the three-bar mean
    const float line[] = {5.0f / 6, -1.0f / 6, 5.0f / 6, 7.0f / 6, 2.0f / 3, 0.5f, 0.5f};
    for (int i = 4; i <= 10; ++i) {
        EXPECT_NEAR(g.oscillator[i], line[i - 4], 1e-5) << "bar " << i;
    }
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(g.signal[i], 0.0f) << "bar " << i;
    }
    EXPECT_NEAR(g.signal[8], 11.0f / 12, 1e-5);
    EXPECT_NEAR(g.signal[9], 7.0f / 12, 1e-5);
    EXPECT_NEAR(g.signal[10], 0.5f, 1e-5);
    EXPECT_NEAR(g.largest, 7.0f / 6, 1e-5);
    EXPECT_NEAR(g.smallest, -1.0f / 6, 1e-5);
}

TEST(HolyGrail, ScaleAndCurves)
{
    const HolyGrail g = holyGrail(grailBars(), 2);
    const HolyGrailScale scale = holyGrailScale(g, 0, 100);
    EXPECT_FLOAT_EQ(scale.margin, 10.0f);
    EXPECT_EQ(scale.height, 80);
    EXPECT_NEAR(scale.range, 4.0f / 3, 1e-5);
    EXPECT_EQ(scale.zeroY, 80);
    EXPECT_EQ(scale.y(g.largest), 10);
    EXPECT_EQ(scale.y(g.smallest), 90);

    const HolyGrailPlot plot = holyGrailPlot(g, scale, 5, 10);
    ASSERT_EQ(plot.steps.size(), 2u);
    // Bar 8 draws the first oscillator segment; bar 9 (detrended 0) gets no point, so bar 10
    // joins bar 8, and draws the first signal segment.
    EXPECT_EQ(plot.steps[0].oscillator, (Segment{75, 10, 85, 40}));
    EXPECT_FALSE(plot.steps[0].signal);
    EXPECT_EQ(plot.steps[1].oscillator, (Segment{85, 40, 105, 50}));
    EXPECT_EQ(plot.steps[1].signal, (Segment{85, 25, 105, 50}));
    EXPECT_EQ(plot.xPos, 105);
}

TEST(HolyGrail, PeriodsShortSeriesAndFlatPrices)
{
    EXPECT_TRUE(holyGrail(grailBars(), 0).oscillator.empty());
    EXPECT_TRUE(holyGrail(grailBars(), -2).oscillator.empty());
    EXPECT_TRUE(holyGrail(grailBars(), 10).oscillator.empty()); // LastIdx = p

    // LastIdx = p + 1: no oscillator value, the extremes keep their starting values.
    const HolyGrail none = holyGrail(grailBars(), 9);
    ASSERT_FALSE(none.oscillator.empty());
    EXPECT_EQ(none.largest, 0.0f);
    EXPECT_EQ(none.smallest, 200000.0f);
    const HolyGrailScale noScale = holyGrailScale(none, 0, 100);
    EXPECT_EQ(noScale.perUnit, 0.0f);
    EXPECT_EQ(noScale.zeroY, 0);
    EXPECT_TRUE(holyGrailPlot(none, noScale, 5, 10).steps.empty());

    const HolyGrail flat = holyGrail(closeBars(std::vector<float>(12, 5)), 2);
    EXPECT_EQ(holyGrailScale(flat, 0, 100).perUnit, 0.0f);

    // A pane too low for a band.
    EXPECT_EQ(holyGrailScale(holyGrail(grailBars(), 2), 0, 0).perUnit, 0.0f);
}

TEST(HolyGrail, AllValuesPositiveUseTheLargestAsRange)
{
    const HolyGrail g = holyGrail(closeBars({1, 1, 2, 3, 4, 5, 6, 7, 8, 9}), 2);
    EXPECT_GT(g.smallest, 0.0f);
    EXPECT_EQ(holyGrailScale(g, 0, 100).range, g.largest);
}

} // namespace
