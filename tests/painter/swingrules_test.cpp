// The swing charts as rules: the lines the standard, X-day and X-point swings add bar by bar,
// the automatic X and the titles.
#include "painter/swingrules.h"

#include <gtest/gtest.h>

using painter::CalcSwingAutoPoint;
using painter::ChartBar;
using painter::SwingBar;
using painter::SwingKind;
using painter::SwingLine;
using painter::SwingStandard;
using painter::SwingTitle;
using painter::SwingXType;

namespace {

constexpr qint32 Up = 38;
constexpr qint32 Down = 40;
constexpr qint16 StartX = 300;

// Bars of y positions (high, low); the first three only set the starting point.
struct Y
{
    qint16 high, low;
    float highPrice = 0, lowPrice = 0;
};

std::vector<SwingLine> runStandard(const std::vector<Y>& bars, qint16 spacing = 3)
{
    SwingStandard swing;
    std::vector<SwingLine> lines;
    for (std::size_t i = 0; i < bars.size(); ++i) {
        SwingBar bar{qint32(i), StartX, i == 0, bars[i].high, bars[i].low};
        swing.step(bar, spacing, Up, Down, lines);
    }
    return lines;
}

std::vector<SwingLine> runXType(const std::vector<Y>& bars, SwingKind kind, double x,
                                qint16 recordType = 4)
{
    SwingXType swing;
    std::vector<SwingLine> lines;
    for (std::size_t i = 0; i < bars.size(); ++i) {
        SwingBar bar{qint32(i), StartX, i == 0, bars[i].high, bars[i].low, bars[i].highPrice,
                     bars[i].lowPrice};
        swing.step(bar, kind, x, recordType, Up + 100, Down + 100, lines);
    }
    return lines;
}

TEST(SwingRules, StandardSwingWaitsForAStrictlyHigherBarThenFollowsIt)
{
    const std::vector<Y> bars = {
        {100, 120}, {100, 120}, {100, 120},
        {105, 115}, // inside: no start, the reference stays
        {100, 118}, // equal high: no start
        {90, 110},  // higher at both ends: the up swing starts
        {85, 105},  // up bar: extended
    };
    EXPECT_EQ(runStandard(bars), (std::vector<SwingLine>{{StartX, 110, StartX, 90, Up},
                                                         {StartX, 90, StartX, 85, Up}}));
}

TEST(SwingRules, OutsideBarAfterAnUpSwingThenABarBelowIt)
{
    const std::vector<Y> bars = {
        {100, 120}, {100, 120}, {100, 120}, {90, 110}, {85, 105},
        {80, 110}, // outside the reference: held back
        {90, 115}, // below the outside bar: the up swing reaches its high, then turns down
    };
    EXPECT_EQ(runStandard(bars), (std::vector<SwingLine>{
                                     {StartX, 110, StartX, 90, Up},
                                     {StartX, 90, StartX, 85, Up},
                                     {StartX, 85, StartX, 80, Up},
                                     {StartX, 80, StartX + 3, 80, Up},
                                     {StartX + 3, 80, StartX + 3, 115, Down},
                                 }));
}

TEST(SwingRules, StandardStepsAreOneBarSpacingWide)
{
    const std::vector<Y> bars = {{100, 120}, {100, 120}, {100, 120}, {90, 110}, {95, 115}};
    const std::vector<SwingLine> lines = runStandard(bars, 7);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1], (SwingLine{StartX, 90, StartX + 7, 90, Up}));
    EXPECT_EQ(lines[2], (SwingLine{StartX + 7, 90, StartX + 7, 115, Down}));
}

// An X-day up swing: bar 4 sets the direction, bar 5 extends it; then bars whose low breaks
// the reference low count towards the turn.
std::vector<Y> xDayBars()
{
    return {{100, 120}, {100, 120}, {100, 120}, {100, 120}, // bar 3 is passed over
            {90, 110},                                      // direction up
            {85, 105},                                      // new high: extended
            {90, 108},  {95, 110}, {95, 112}, {96, 113}};
}

TEST(SwingRules, XDaySwingTurnsOnTheXthBreakingBar)
{
    // The third breaking bar (index 8) turns it, four units to the right; the next bar's lower
    // low extends the down swing.
    EXPECT_EQ(runXType(xDayBars(), SwingKind::XDay, 3),
              (std::vector<SwingLine>{{StartX, 120, StartX, 85, Up + 100},
                                      {StartX, 85, StartX + 4, 85, Up + 100},
                                      {StartX + 4, 85, StartX + 4, 112, Down + 100},
                                      {StartX + 4, 112, StartX + 4, 113, Down + 100}}));
}

TEST(SwingRules, OneDayAndFractionalDaySwingsTurn)
{
    struct Case
    {
        double x;
        qint16 turnedTo; // the down swing's low
    };
    // X = 1 turns on the first breaking bar; 1.4 is taken as 1 and 2.6 as 3.
    const Case cases[] = {{1, 108}, {1.4, 108}, {2.6, 112}, {0, 108}};
    for (const Case& c : cases) {
        const std::vector<SwingLine> lines = runXType(xDayBars(), SwingKind::XDay, c.x);
        ASSERT_GE(lines.size(), 3u) << c.x;
        EXPECT_EQ(lines[2].y2, c.turnedTo) << c.x;
    }
}

TEST(SwingRules, XPointDistanceIsHundredthsUnlessRecordTypeFive)
{
    auto bars = [](float lowAfter) {
        return std::vector<Y>{{100, 120, 1.00f, 0.80f}, {100, 120, 1.00f, 0.80f},
                              {100, 120, 1.00f, 0.80f}, {100, 120, 1.00f, 0.80f},
                              {90, 110, 1.10f, 0.90f},  {85, 105, 1.20f, 1.00f},
                              {95, 110, 1.15f, lowAfter}};
    };
    // Up swing at 1.20: a low of 1.10 is 0.10 back and breaks the reference low: it turns.
    EXPECT_EQ(runXType(bars(1.10f), SwingKind::XPoint, 10, 4).size(), 3u);
    EXPECT_EQ(runXType(bars(1.15f), SwingKind::XPoint, 10, 4).size(), 1u);
    // Record type 5: ten whole points.
    EXPECT_EQ(runXType(bars(1.10f), SwingKind::XPoint, 10, 5).size(), 1u);
}

TEST(SwingRules, AutomaticXFromCompletedSwings)
{
    auto bar = [](float h, float l) {
        ChartBar b;
        b.High = h;
        b.Low = l;
        b.Open = l;
        return b;
    };
    // Up to 12, down to 9, up again: swings of 2 (10 to 12) and 3 (12 to 9).
    const std::vector<ChartBar> bars = {bar(10, 9),  bar(11, 10), bar(12, 11),
                                        bar(11, 10), bar(10, 9),  bar(11, 10)};
    EXPECT_FLOAT_EQ(CalcSwingAutoPoint(bars, 5), 2.5f);
    EXPECT_FLOAT_EQ(CalcSwingAutoPoint(bars, 4), 250.0f);
    EXPECT_FLOAT_EQ(CalcSwingAutoPoint(bars, 3), 5.0f);
    EXPECT_FLOAT_EQ(CalcSwingAutoPoint({bars.data(), 3}, 4), 5.0f); // no completed swing
}

TEST(SwingRules, Titles)
{
    EXPECT_EQ(SwingTitle("A", "XDay", 3), QStringLiteral("Daily Swing 3 - DAY"));
    EXPECT_EQ(SwingTitle("A", "XPoint", 9), QStringLiteral("Daily Swing 9 - POINT"));
    EXPECT_EQ(SwingTitle("M", "XPointAuto", 3), QStringLiteral("Monthly Swing 3 - Point(Auto)"));
    EXPECT_EQ(SwingTitle("W", "NORM", 0), QStringLiteral("Weekly Swing  -  Standard"));
    EXPECT_EQ(SwingTitle("A", "", 0), QStringLiteral("Daily Swing  -  Standard"));
}

} // namespace
