// The bar colours by position: the reversal patterns, pivots, outside days and the trailing stop.
#include "painter/barcolours.h"

#include <gtest/gtest.h>

using painter::BarPlaces;
using painter::OutsideDayStep;
using painter::ReversalColour;
using painter::StopLossState;

namespace {

// Positions as (high, open, low, close) of the bar, (high, low, close) of the bar before and
// (high, low) of the one before that; a smaller y is a higher price.
BarPlaces places(qint16 h, qint16 o, qint16 l, qint16 c, qint16 ph, qint16 pl, qint16 pc,
                 qint16 pph = 100, qint16 ppl = 100)
{
    BarPlaces p;
    p.high = h;
    p.open = o;
    p.low = l;
    p.close = c;
    p.prevHigh = ph;
    p.prevLow = pl;
    p.prevClose = pc;
    p.prev2High = pph;
    p.prev2Low = ppl;
    return p;
}

TEST(BarColours, ReversalPatterns)
{
    struct Case
    {
        const char* what;
        BarPlaces p;
        int entry;
        bool pivot;
    };
    const Case cases[] = {
        {"no pattern", places(55, 58, 62, 60, 50, 60, 55, 40, 70), 18, false},
        {"key reversal: outside, closing above the bar before", places(45, 60, 65, 48, 50, 60, 55,
                                                                        40, 70),
         30, false},
        {"reversal: higher high, close below the close before but above its low",
         places(45, 50, 59, 57, 50, 60, 55, 40, 70), 29, false},
        {"hook: inside, the close changes halves", places(52, 54, 58, 53, 50, 60, 58, 40, 70), 31,
         false},
        {"a close on the middle is no hook", places(52, 54, 58, 55, 50, 60, 58, 40, 70), 18, false},
        {"open-close: a gap up closing down", places(30, 35, 40, 38, 50, 60, 55, 40, 70), 32,
         false},
        {"a confirmed peak marks the bar before and leaves this one plain",
         places(45, 70, 80, 75, 40, 60, 50, 50, 65), 18, true},
        {"a confirmed trough the same", places(50, 45, 65, 45, 55, 70, 60, 50, 66), 18, true},
    };
    for (const Case& c : cases) {
        const painter::ReversalColouring r = ReversalColour(1, c.p);
        EXPECT_EQ(r.entry, c.entry) << c.what;
        EXPECT_EQ(r.pivot, c.pivot) << c.what;
    }
    // The first bar of a chart has no bar before it.
    EXPECT_EQ(ReversalColour(0, places(45, 60, 65, 48, 50, 60, 55)).entry, 18);
}

TEST(BarColours, OutsideDaysSetAndBreakTheStop)
{
    constexpr qint32 Normal = 1, Outside = 2, Broken = 3;
    const BarPlaces outside = places(40, 50, 70, 60, 45, 65, 55);
    const BarPlaces ordinary = places(50, 52, 60, 55, 45, 65, 55);
    StopLossState stop;
    qint32 colour = Normal;

    // An outside day with the stop loss on: 10 % under its low of 20.
    OutsideDayStep(stop, outside, 21, 20, 100, true, 10, Normal, Outside, Broken, colour);
    EXPECT_EQ(colour, Outside);
    EXPECT_FLOAT_EQ(stop.StopPrice, 18);
    EXPECT_EQ(stop.StopX, 100);

    OutsideDayStep(stop, ordinary, 19, 19, 103, true, 10, Normal, Outside, Broken, colour);
    EXPECT_EQ(colour, Normal);
    EXPECT_FALSE(stop.StopBroken);

    // A close under the stop breaks it; the bars after keep the broken colour.
    OutsideDayStep(stop, ordinary, 17, 17, 106, true, 10, Normal, Outside, Broken, colour);
    EXPECT_EQ(colour, Broken);
    EXPECT_TRUE(stop.StopBroken);
    EXPECT_EQ(stop.StopPrice, 0);
    OutsideDayStep(stop, ordinary, 16, 16, 109, true, 10, Normal, Outside, Broken, colour);
    EXPECT_EQ(colour, Broken);
    EXPECT_FALSE(stop.StopBroken);

    // An outside day ends the broken colour and sets a new stop from its own low.
    OutsideDayStep(stop, outside, 15, 14, 112, true, 50, Normal, Outside, Broken, colour);
    EXPECT_EQ(colour, Outside);
    EXPECT_FLOAT_EQ(stop.StopPrice, 7);
}

TEST(BarColours, AnOutsideDayUnderTheOldStopBreaksItAndSetsANewOne)
{
    constexpr qint32 Normal = 1, Outside = 2, Broken = 3;
    StopLossState stop;
    stop.StopPrice = 20;
    qint32 colour = Normal;
    OutsideDayStep(stop, places(40, 50, 70, 60, 45, 65, 55), 19, 18, 50, true, 10, Normal,
                   Outside, Broken, colour);
    EXPECT_TRUE(stop.StopBroken);
    EXPECT_EQ(colour, Outside);
    EXPECT_FLOAT_EQ(stop.StopPrice, 18 * 0.9f);
}

TEST(BarColours, StopPercentagesOutOfRangeSetNoStop)
{
    for (const float percent : {0.0f, 0.5f, 101.0f, 100.0f}) {
        StopLossState stop;
        qint32 colour = 1;
        OutsideDayStep(stop, places(40, 50, 70, 60, 45, 65, 55), 21, 20, 100, true, percent, 1,
                       2, 3, colour);
        EXPECT_EQ(stop.StopPrice, 0) << percent; // 100 % gives a stop of 0: no stop
    }
    StopLossState off;
    qint32 colour = 1;
    OutsideDayStep(off, places(40, 50, 70, 60, 45, 65, 55), 21, 20, 100, false, 10, 1, 2, 3,
                   colour);
    EXPECT_EQ(off.StopPrice, 0);
}

} // namespace
