// The price bands as prices: Bollinger bands and percentage bands over small series of closes.
#include "painter/pricebands.h"

#include <gtest/gtest.h>

#include <cmath>

using painter::BandPoint;
using painter::BollingerBandPoints;
using painter::BollingerPeriod;
using painter::ChartBar;
using painter::PercentBandPoints;

namespace {

// Close and High are both set to the close, so each bar is flat.
std::vector<ChartBar> closes(std::initializer_list<float> cs)
{
    std::vector<ChartBar> bars;
    for (const float c : cs) {
        ChartBar b;
        b.Close = c;
        b.High = c;
        bars.push_back(b);
    }
    return bars;
}

TEST(PriceBands, BollingerBandsAreTwoPopulationDeviations)
{
    struct Case
    {
        const char* what;
        std::vector<ChartBar> bars;
        float upper;
        float lower;
    };
    const Case cases[] = {
        {"flat closes give no width", closes({10, 10, 10, 10, 10}), 10, 10},
        // Mean 3, variance 2 (divided by n), width 2 * sqrt(2).
        {"closes 1 to 5", closes({1, 2, 3, 4, 5}), 3 + 2 * std::sqrt(2.0f),
         3 - 2 * std::sqrt(2.0f)},
        // A zero close enters as 0 and pulls the mean down.
        {"a zero close counts", closes({4, 0, 4, 4, 4}), 3.2f + 2 * 1.6f, 3.2f - 2 * 1.6f},
    };
    for (const Case& c : cases) {
        // One point for each full window of five closes. The point is labelled with the bar that
        // ends its window, here 5.
        const std::vector<BandPoint> points = BollingerBandPoints(c.bars, 5, 5);
        ASSERT_EQ(points.size(), 1u) << c.what;
        EXPECT_EQ(points[0].bar, 5) << c.what;
        EXPECT_NEAR(points[0].upper, c.upper, 1e-5) << c.what;
        EXPECT_NEAR(points[0].lower, c.lower, 1e-5) << c.what;
    }
    EXPECT_TRUE(BollingerBandPoints(closes({1, 2, 3, 4}), 4, 5).empty());
    // Four bars cannot fill a window of five, and six bars fill two windows.
    EXPECT_EQ(BollingerBandPoints(closes({1, 2, 3, 4, 5, 6}), 6, 5).size(), 2u);
}

TEST(PriceBands, BollingerPeriodOutOfRangeBecomes21InTheSetting)
{
    struct Case
    {
        QString period;
        qint16 bba, bbw;
        qint16 used, bbaAfter, bbwAfter;
    };
    const Case cases[] = {
        {"A", 20, 0, 20, 20, 0},   {"A", 0, 0, 21, 21, 0},     {"A", 150, 0, 21, 21, 0},
        {"W", 20, 101, 21, 20, 21}, {"M", 20, 10, 10, 20, 10},
    };
    for (const Case& c : cases) {
        qint16 bba = c.bba;
        qint16 bbw = c.bbw;
        EXPECT_EQ(BollingerPeriod(c.period, bba, bbw), c.used) << c.period.toStdString() << c.bba;
        EXPECT_EQ(bba, c.bbaAfter);
        EXPECT_EQ(bbw, c.bbwAfter);
    }
}

TEST(PriceBands, PercentBandsTakeTheSecuritysPercentages)
{
    struct Case
    {
        const char* what;
        qint16 above, below;
        float upper, lower;
    };
    // Ten closes of 10: mean 10.
    const Case cases[] = {
        {"10 above, 0 below counts as 5", 10, 0, 11.0f, 9.5f},
        {"100 below puts the lower band at 0", 5, 100, 10.5f, 0.0f},
        {"out of range above counts as 5", 101, 20, 10.5f, 8.0f},
    };
    for (const Case& c : cases) {
        std::vector<ChartBar> bars = closes({10, 10, 10, 10, 10, 10, 10, 10, 10, 10});
        const std::vector<BandPoint> points = PercentBandPoints(bars, 10, c.above, c.below);
        ASSERT_EQ(points.size(), 1u) << c.what;
        EXPECT_EQ(points[0].bar, 10) << c.what;
        EXPECT_FLOAT_EQ(points[0].upper, c.upper) << c.what;
        EXPECT_FLOAT_EQ(points[0].lower, c.lower) << c.what;
    }
}

TEST(PriceBands, PercentBandsFillZeroClosesInTheSeries)
{
    std::vector<ChartBar> bars = closes({0, 10, 10, 10, 10, 10, 0, 0, 10, 10, 10});
    // Zero closes after bar 1 are filled forward inside bars itself, so the caller's series
    // changes.
    const std::vector<BandPoint> points = PercentBandPoints(bars, 11, 5, 5);
    // Bar 1's zero stays; bars 7 and 8 take bar 6's close, in the series itself.
    EXPECT_EQ(bars[0].Close, 0);
    EXPECT_EQ(bars[6].Close, 10);
    EXPECT_EQ(bars[7].Close, 10);
    ASSERT_EQ(points.size(), 2u);
    // The first window, bars 1 to 10, has mean (0 + 9 × 10) / 10 = 9.
    EXPECT_FLOAT_EQ(points[0].upper, 1.05f * 9.0f); // the first window holds the 0
    EXPECT_FLOAT_EQ(points[1].upper, 1.05f * 10.0f);
}

} // namespace
