/*
 * Tests the averaging helpers: exponentialAverage seeded with the mean of a window, simpleAverage
 * over the trailing values, and the running AverageWindow and PositionAverage that keep only the
 * latest inputs. Each Series keeps one slot per input, with zeros before `first`, and a refused
 * period or seed gives an empty series.
 */
#include "oscillators/averages.h"

#include <gtest/gtest.h>

using namespace oscillators;

TEST(Averages, ExponentialStartsWithTheMeanAtItsSeed)
{
    const std::vector<float> source = {1, 2, 3, 5, 9, 1};
    const Series s = exponentialAverage(source, 3, 2); // k = 0.5
    EXPECT_EQ(s.first, 2);
    // Seed 2 is the mean of 1, 2 and 3; each later value moves half way to the input: 2 + (5 - 2)
    // / 2 = 3.5, 3.5 + (9 - 3.5) / 2 = 6.25, 6.25 + (1 - 6.25) / 2 = 3.625.
    EXPECT_EQ(s.values, (std::vector<float>{0, 0, 2, 3.5f, 6.25f, 3.625f}));

    // A seed further on takes the mean of the values ending there.
    const Series later = exponentialAverage(source, 3, 4);
    EXPECT_EQ(later.first, 4);
    // The mean of 3, 5 and 9, the window ending at the seed.
    EXPECT_FLOAT_EQ(later.values[4], 17.0f / 3.0f);
    EXPECT_EQ(later.values[3], 0.0f);
}

TEST(Averages, BadPeriodsAndSeedsAreRefused)
{
    const std::vector<float> source = {1, 2, 3};
    EXPECT_TRUE(exponentialAverage(source, 0, 2).empty());
    EXPECT_TRUE(exponentialAverage(source, -1, 2).empty());
    EXPECT_TRUE(exponentialAverage(source, 3, 1).empty()); // seed before a full window
    EXPECT_TRUE(simpleAverage(source, 0).empty());

    const Series pastEnd = exponentialAverage(source, 2, 5);
    // A seed past the end leaves `first` at the source size, so no slot has a value.
    EXPECT_EQ(pastEnd.first, 3);
    EXPECT_EQ(pastEnd.values, (std::vector<float>{0, 0, 0}));
    const Series tooLong = simpleAverage(source, 4);
    EXPECT_EQ(tooLong.first, 3);
    EXPECT_FALSE(tooLong.hasValue(2));
}

TEST(Averages, SimpleAverageOfTheLastValues)
{
    const std::vector<float> source = {1, 2, 4, 8};
    const Series s = simpleAverage(source, 2);
    EXPECT_EQ(s.first, 1);
    // Each value is the mean of itself and the one before: (1 + 2) / 2, (2 + 4) / 2, (4 + 8) / 2.
    EXPECT_EQ(s.values, (std::vector<float>{0, 1.5f, 3, 6}));
    EXPECT_TRUE(s.hasValue(1));
    EXPECT_FALSE(s.hasValue(0));
}

TEST(Averages, WindowsAverageWhatWasFed)
{
    AverageWindow values(3);
    EXPECT_FALSE(values.add(1));
    EXPECT_FALSE(values.add(2));
    EXPECT_TRUE(values.add(6));
    EXPECT_FLOAT_EQ(values.mean(), 3);
    EXPECT_TRUE(values.add(10)); // 1 leaves
    EXPECT_FLOAT_EQ(values.mean(), 6);

    // Plotted positions: the mean is rounded halves to even.
    struct Case
    {
        std::vector<qint32> ys;
        qint32 mean;
    };
    // Only the last two positions count, so {7, 100, 1, 2} averages 1 and 2; the halves 1.5, 2.5
    // and -1.5 round to 2, 2 and -2.
    const Case cases[] = {
        {{1, 2}, 2}, {{2, 3}, 2}, {{-1, -2}, -2}, {{10, 11, 13}, 12}, {{7, 100, 1, 2}, 2}};
    for (const Case& c : cases) {
        PositionAverage window(2);
        for (const qint32 y : c.ys) {
            window.add(y);
        }
        ASSERT_TRUE(window.full());
        EXPECT_EQ(window.mean(), c.mean) << c.ys.front() << "," << c.ys.back();
    }
}
