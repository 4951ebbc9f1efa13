// The moving averages as numbers: simple and exponential averages of close positions, and the
// periods the multiple averages draw.
#include "painter/movingaverages.h"

#include <gtest/gtest.h>

#include <vector>

using painter::AveragePoint;
using painter::ExpAveragePoints;
using painter::MultipleAverage;
using painter::MultipleAveragePeriods;
using painter::SimpleAveragePoints;

namespace {

// Close positions from entry 1 (entry 0 unused, as the painter keeps them).
std::vector<qint16> positions(std::initializer_list<qint16> ys)
{
    std::vector<qint16> v{0};
    v.insert(v.end(), ys);
    return v;
}

TEST(MovingAverages, SimpleAverageTable)
{
    struct Case
    {
        const char* what;
        std::vector<qint16> values;
        qint16 period;
        std::vector<AveragePoint> expected;
    };
    const Case cases[] = {
        {"period 1 follows the closes", positions({200, 210, 190}), 1,
         {{1, 200}, {2, 210}, {3, 190}}},
        {"the first point belongs to bar `period`", positions({200, 210, 220, 230}), 3,
         {{3, 210}, {4, 220}}},
        {"as many bars as the period give one point", positions({10, 20}), 2, {{2, 15}}},
        {"fewer bars than the period give none", positions({10, 20}), 3, {}},
        {"a period of 0 gives none", positions({10, 20}), 0, {}},
        {"halves go to the even neighbour", positions({11, 12, 13, 14}), 2,
         {{2, 12}, {3, 12}, {4, 14}}},
    };
    for (const Case& c : cases) {
        const qint32 count = qint32(c.values.size()) - 1;
        EXPECT_EQ(SimpleAveragePoints(c.values, count, c.period), c.expected) << c.what;
    }
}

TEST(MovingAverages, ExponentialStartsFromTheSimpleSeed)
{
    // Period 9: alpha 0.2. The seed is the mean of the first nine (200), and the next value 190
    // gives round(38 + 160) = 198; then round(0.2 * 180 + 0.8 * 198) = round(194.4) = 194.
    std::vector<qint16> values = positions({200, 200, 200, 200, 200, 200, 200, 200, 200, 190, 180});
    EXPECT_EQ(ExpAveragePoints(values, 11, 9),
              (std::vector<AveragePoint>{{9, 200}, {10, 198}, {11, 194}}));
    EXPECT_TRUE(ExpAveragePoints(values, 8, 9).empty());
    EXPECT_TRUE(ExpAveragePoints(values, 11, 0).empty());
}

TEST(MovingAverages, ExponentialWorksFromTheRoundedPoint)
{
    // Period 3: alpha 0.5; every step works from the rounded point before.
    std::vector<qint16> values = positions({1, 2, 2, 4, 5});
    // Seed (1 + 2 + 2) / 3 = 1.67 -> 2; then round(2 + 1) = 3; round(2.5 + 1.5) = 4.
    EXPECT_EQ(ExpAveragePoints(values, 5, 3),
              (std::vector<AveragePoint>{{3, 2}, {4, 3}, {5, 4}}));
}

TEST(MovingAverages, MultipleAveragesSkipPeriodsOutOfRange)
{
    const std::vector<qint16> set = {10, 20, 0, 600, 30, 0, 0, 50, 501, 0, 0, 1};
    EXPECT_EQ(MultipleAveragePeriods(set),
              (std::vector<MultipleAverage>{{10, false}, {20, false}, {30, false}, {50, true},
                                            {1, true}}));
}

} // namespace
