#include "calctest.h"
#include "oscillators/macd.h"

#include <gtest/gtest.h>

using namespace oscillators;
using calctest::bar;
using calctest::closeBars;
using painter::ChartBar;

TEST(Macd, SeededAveragesOfTheCloses)
{
    // p1 1 (k 1), p2 3 and p3 3 (k 0.5): every step exact.
    const MacdSeries m = macd(closeBars({4, 2, 6, 4, 8, 2, 10, 12, 6}), 1, 3, 3);
    EXPECT_EQ(m.fast.first, 0);
    EXPECT_EQ(m.fast.values, (std::vector<float>{4, 2, 6, 4, 8, 2, 10, 12, 6}));
    EXPECT_EQ(m.slow.first, 3); // seeded with bars 1 to 3, not 0 to 2
    EXPECT_EQ(m.slow.values, (std::vector<float>{0, 0, 0, 4, 6, 4, 7, 9.5f, 7.75f}));
    EXPECT_EQ(m.macd.first, 3);
    EXPECT_EQ(m.macd.values, (std::vector<float>{0, 0, 0, 0, 2, -2, 3, 2.5f, -1.75f}));
    EXPECT_EQ(m.signal.first, 6); // seeded with the MACD of bars 4 to 6
    EXPECT_EQ(m.signal.values, (std::vector<float>{0, 0, 0, 0, 0, 0, 1, 1.75f, 0}));
    EXPECT_EQ(m.histogram.first, 6);
    EXPECT_EQ(m.histogram.values, (std::vector<float>{0, 0, 0, 0, 0, 0, 2, 0.75f, -1.75f}));
    EXPECT_EQ(m.histogramMax, 2); // the smaller side mirrors the larger
    EXPECT_EQ(m.histogramMin, -2);

    // Classic lines: no point where the MACD (bar 3) or the signal (bar 8) is 0.
    EXPECT_EQ(m.classicFast.first, 3);
    EXPECT_EQ(m.classicFast.values, (std::vector<float>{0, 0, 0, 0, 8, 2, 10, 12, 6}));
    EXPECT_EQ(m.classicSignal.first, 6);
    EXPECT_EQ(m.classicSignal.values, (std::vector<float>{0, 0, 0, 0, 0, 0, 8, 11.25f, 0}));
}

TEST(Macd, UsualSettingsStartWhereThePanelsDo)
{
    std::vector<ChartBar> bars;
    for (int i = 0; i < 60; ++i) {
        bars.push_back(bar(0, 0, 10.0f + float(i % 7) * 0.25f));
    }
    const MacdSeries m = macd(bars, 12, 26, 9);
    EXPECT_EQ(m.fast.first, 11);
    EXPECT_EQ(m.macd.first, 37);
    EXPECT_EQ(m.signal.first, 46);
    float sum = 0;
    for (int i = 38; i <= 46; ++i) {
        sum = sum + m.macd.values[i];
    }
    EXPECT_EQ(m.signal.values[46], sum / 9);
    EXPECT_GT(m.histogramMax, 0);
    EXPECT_EQ(m.histogramMin, -m.histogramMax);

    // Fewer than p1 + p2 + p3 bars: a MACD but no histogram.
    const MacdSeries few = macd(std::span(bars).first(46), 12, 26, 9);
    EXPECT_EQ(few.macd.first, 37);
    EXPECT_EQ(few.histogram.first, 46);
    EXPECT_EQ(few.histogramMax, 0.0f);
    EXPECT_EQ(few.histogramMin, 0.0f);
}
