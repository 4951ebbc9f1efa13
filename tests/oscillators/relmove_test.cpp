#include "data/records.h"
#include "oscillators/dmi.h"
#include "oscillators/holygrail.h"
#include "oscillators/calculations.h"
#include "oscillators/obv.h"
#include "oscillators/relmove.h"
#include "oscillators/stochastic.h"
#include "oscillators/williams.h"
#include "platform/errors.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using namespace oscillators;
using painter::ChartBar;

namespace {

ChartBar bar(float high, float low, float close, qint32 volume = 0)
{
    ChartBar b;
    b.High = high;
    b.Low = low;
    b.Close = close;
    b.Open = close;
    b.Volume = volume;
    return b;
}

std::vector<ChartBar> closes(const std::vector<float>& values)
{
    std::vector<ChartBar> bars;
    for (const float v : values) {
        bars.push_back(bar(v, v, v));
    }
    return bars;
}

// ---------------------------------------------------------------------------------------------
// Shared helpers

TEST(OscPeriod, DailySettingOnDailyChartsOnlyAndNegativeCountsAsUnset)
{
    struct Case
    {
        const char* period;
        qint16 daily, weekly, expected;
    };
    const Case cases[] = {
        {"A", 14, 20, 14}, {" A ", 14, 20, 14}, {"W", 14, 20, 20},
        {"M", 14, 20, 20}, {"A", -3, 20, 0},    {"W", 14, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(chosenPeriod(QString::fromLatin1(c.period), c.daily, c.weekly), c.expected)
            << c.period << " " << c.daily << " " << c.weekly;
    }
}

// ---------------------------------------------------------------------------------------------
// Relative movement: pairing and values

TEST(RelativeMovement, CompareRatioIsIndexOverHundredTimesSecurity)
{
    EXPECT_FLOAT_EQ(compareRatio(150, 3), 0.5f);
    EXPECT_FLOAT_EQ(compareRatio(0, 3), 0.0f);
    EXPECT_EQ(compareRatio(150, 0), 0.0f);
}

TEST(RelativeMovement, ReadClosesTakesEveryRecordAndAMissingFileIsEmpty)
{
    QTemporaryDir dir;
    const QString path = dir.path() + "/XAO.WDT";
    std::vector<data::PriceRecord> records(3);
    records[0].Close = 10;
    records[1].Close = 0;
    records[2].Close = 12.5f;
    data::rewriteRecords(path, records);

    EXPECT_EQ(readCloses(path), (std::vector<float>{10, 0, 12.5f}));
    EXPECT_TRUE(readCloses(dir.path() + "/NONE.WDT").empty());
    EXPECT_TRUE(readCloses(dir.path() + "/nofolder/NONE.WDT").empty());
    EXPECT_FALSE(QFile::exists(dir.path() + "/NONE.WDT"));
}

// Security closes 1, 2, 4, 5 against a flat index of 100: ratios 1, .5, .25, .2.
const std::vector<float> kSecurity{1, 2, 4, 5};

TEST(Rmo, ValuesAreTheMeanOfTheLastPRatiosLessTheRatio)
{
    const RmoSeries s = rmoValues(kSecurity, {100, 100, 100, 100}, 2);
    ASSERT_EQ(s.value.size(), 4u);
    EXPECT_EQ(s.ratio, (std::vector<float>{1, 0.5f, 0.25f, 0.2f}));
    EXPECT_EQ(s.value[0], 0.0f);          // the window is not full yet
    EXPECT_FLOAT_EQ(s.value[1], 0.25f);   // (1 + .5) / 2 - .5
    EXPECT_FLOAT_EQ(s.value[2], 0.125f);  // (.5 + .25) / 2 - .25
    EXPECT_EQ(s.value[3], 0.225f - 0.2f); // (.25 + .2) / 2 - .2, in single precision
    EXPECT_EQ(s.first, 1);
}

TEST(Rmo, PairsFromTheLastRecordsWhateverTheLengths)
{
    struct Case
    {
        const char* what;
        std::vector<float> security, compare, ratio;
    };
    const Case cases[] = {
        {"equal lengths", kSecurity, {100, 100, 100, 100}, {1, 0.5f, 0.25f, 0.2f}},
        {"index longer by five: its first five take no part",
         kSecurity,
         {7, 7, 7, 7, 7, 100, 100, 100, 100},
         {1, 0.5f, 0.25f, 0.2f}},
        {"index shorter: the earliest security records get no ratio",
         kSecurity,
         {100, 100},
         {0, 0, 0.25f, 0.2f}},
        {"empty index", kSecurity, {}, {0, 0, 0, 0}},
        {"security close of 0", {1, 0, 4, 5}, {100, 100, 100, 100}, {1, 0, 0.25f, 0.2f}},
    };
    for (const auto& c : cases) {
        const RmoSeries s = rmoValues(c.security, c.compare, 2);
        EXPECT_EQ(s.ratio, c.ratio) << c.what;
    }
}

TEST(Rmo, PositionsWithoutARatioStayOutOfTheWindow)
{
    // The 0 close is skipped: the value at 4 is the mean of the ratios of 1 and 4 less 4's.
    const RmoSeries s = rmoValues({1, 0, 4, 5}, {100, 100, 100, 100}, 2);
    EXPECT_EQ(s.value[1], 0.0f);
    EXPECT_FLOAT_EQ(s.value[2], 0.375f); // (1 + .25) / 2 - .25
    EXPECT_EQ(s.value[3], 0.225f - 0.2f);
    EXPECT_EQ(s.first, 2);
}

TEST(Rmo, BadPeriodsAndPeriodOne)
{
    EXPECT_TRUE(rmoValues(kSecurity, {100, 100, 100, 100}, 0).value.empty());
    EXPECT_TRUE(rmoValues(kSecurity, {100, 100, 100, 100}, -1).value.empty());
    // The mean of one ratio is the ratio: every value is 0, which counts as none.
    const RmoSeries one = rmoValues(kSecurity, {100, 100, 100, 100}, 1);
    EXPECT_EQ(one.value, (std::vector<float>(4, 0.0f)));
    EXPECT_EQ(one.first, 4);
    EXPECT_TRUE(rmoValues({}, {100}, 2).value.empty());
}

TEST(Rmo, OnlyTheLast30000RecordsTakePart)
{
    std::vector<float> security(30002, 100.0f);
    security[0] = 1; // records 1 and 2 take no part
    security[1] = 1;
    security[2] = 50;
    const RmoSeries s = rmoValues(security, std::vector<float>(30002, 100.0f), 2);
    ASSERT_EQ(s.ratio.size(), std::size_t(RmoMaxRecords));
    EXPECT_FLOAT_EQ(s.ratio[0], 0.02f); // record 3
    EXPECT_FLOAT_EQ(s.ratio[1], 0.01f);
}

// ---------------------------------------------------------------------------------------------
// RMO walk

// Values chosen for round positions: the band runs from y 120 (smallest) to 20 (largest).
RmoSeries walkSeries()
{
    RmoSeries s;
    s.value = {0, 2, 2, 4, 1, 3, 0, 5};
    s.ratio = {1, 1, 1, 1, 1, 1, 0, 1};
    s.first = 1;
    return s;
}

RmoFrame walkFrame(qint32 firstRec, qint16 average)
{
    RmoFrame f;
    f.firstRec = firstRec;
    f.oscLeft = 5;
    f.oscTop = 0;
    f.oscBottom = 140;
    f.barSpacing = 10;
    f.averagePeriod = average;
    return f;
}

std::vector<Segment> lines(const RmoWalk& walk)
{
    std::vector<Segment> out;
    for (const auto& step : walk.steps) {
        out.push_back(step.line);
    }
    return out;
}

TEST(Rmo, WalkPlacesEachPointWithTheExtremesSoFar)
{
    // Positions 1 and 2 equal every value before them: no point, and the counter runs ahead.
    // Position 3 (4: the largest so far) is the first point, position 4 (1) the second; from
    // then on each point is drawn, position 5 with the extremes 1 and 4, position 7 with 1 and 5.
    const RmoWalk walk = rmoWalk(walkSeries(), walkFrame(1, 0));
    EXPECT_EQ(lines(walk), (std::vector<Segment>{{15, 120, 25, 53}, {25, 53, 45, 20}}));
    EXPECT_EQ(walk.xPos, 45); // position 6 (no ratio) moved x too
    for (const auto& step : walk.steps) {
        EXPECT_FALSE(step.average);
    }
}

TEST(Rmo, WalkMovesXOnlyFromTheChartsFirstRecord)
{
    // The counter reaches 6 at position 3 because of the two extra steps.
    const RmoWalk walk = rmoWalk(walkSeries(), walkFrame(6, 0));
    EXPECT_EQ(lines(walk), (std::vector<Segment>{{5, 120, 15, 53}, {15, 53, 35, 20}}));
    EXPECT_EQ(walk.xPos, 35);
}

TEST(Rmo, AverageLineJoinsFromItsSecondPointBeforeEachRmoSegment)
{
    // y positions 20, 120, 53, 20: the 2-point means are 70, 86 (86.5, halves to even), 36.
    const RmoWalk walk = rmoWalk(walkSeries(), walkFrame(1, 2));
    ASSERT_EQ(walk.steps.size(), 2u);
    EXPECT_FALSE(walk.steps[0].average);
    ASSERT_TRUE(walk.steps[1].average);
    EXPECT_EQ(*walk.steps[1].average, (Segment{25, 86, 45, 36}));
    EXPECT_EQ(walk.steps[1].line, (Segment{25, 53, 45, 20}));
}

TEST(Rmo, NoBandHeightNoPoints)
{
    RmoFrame f = walkFrame(1, 0);
    f.oscBottom = 40; // band from 20 to 20
    EXPECT_TRUE(rmoWalk(walkSeries(), f).steps.empty());
}

// ---------------------------------------------------------------------------------------------
// RMX

TEST(Rmx, PairsTheLastCompareRecordsWithTheBars)
{
    struct Case
    {
        const char* what;
        std::vector<float> compare;
        std::vector<float> value;
        std::vector<bool> paired;
        qint32 lastPaired;
    };
    const Case cases[] = {
        {"as many records as bars",
         {100, 100, 100, 100},
         {0, 0.25f, 0.125f, 0.225f - 0.2f},
         {true, true, true, true},
         3},
        {"more records: the first ones take no part",
         {7, 7, 100, 100, 100, 100},
         {0, 0.25f, 0.125f, 0.225f - 0.2f},
         {true, true, true, true},
         3},
        {"LastIdx records: the last bar has no pair",
         {100, 100, 100},
         {0, 0.25f, 0.125f, 0},
         {true, true, true, false},
         2},
        {"a shorter index is paired from the chart's start",
         {100, 100},
         {0, 0.25f, 0, 0},
         {true, true, false, false},
         1},
        {"an empty index", {}, {0, 0, 0, 0}, {false, false, false, false}, -1},
    };
    for (const auto& c : cases) {
        const RmxSeries s = rmxValues(closes(kSecurity), c.compare, 2);
        ASSERT_EQ(s.value.size(), 4u) << c.what;
        for (std::size_t k = 0; k < 4; ++k) {
            EXPECT_FLOAT_EQ(s.value[k], c.value[k]) << c.what << " bar " << k;
        }
        EXPECT_EQ(s.paired, c.paired) << c.what;
        EXPECT_EQ(s.lastPaired, c.lastPaired) << c.what;
    }
}

TEST(Rmx, ZeroClosesAndZeroIndexCloses)
{
    // A bar close of 0 is skipped; a compare close of 0 is a ratio of 0 that enters the window.
    const RmxSeries s = rmxValues(closes({1, 0, 4, 5}), {100, 100, 0, 100}, 2);
    EXPECT_EQ(s.paired, (std::vector<bool>{true, false, true, true}));
    EXPECT_FLOAT_EQ(s.value[2], 0.5f);  // (1 + 0) / 2 - 0
    EXPECT_FLOAT_EQ(s.value[3], -0.1f); // (0 + .2) / 2 - .2
}

TEST(Rmx, BadPeriodsAndNoBars)
{
    EXPECT_TRUE(rmxValues(closes(kSecurity), {100}, 0).value.empty());
    EXPECT_TRUE(rmxValues(closes(kSecurity), {100}, -5).value.empty());
    const RmxSeries none = rmxValues({}, {100, 100}, 2);
    EXPECT_TRUE(none.value.empty());
    EXPECT_EQ(none.lastPaired, -1);
}

TEST(Rmx, GeometryOfTheTwoPanes)
{
    const RmxGeometry chart = rmxGeometry(false);
    EXPECT_EQ(chart.scaleHeight, 144);
    EXPECT_EQ(chart.oscTop, 3);
    EXPECT_EQ(chart.oscBottom, 141);
    EXPECT_EQ(chart.bandBottom, 121);
    EXPECT_EQ(chart.bandHeight, 98);
    EXPECT_EQ(chart.middle, 72);
    const RmxGeometry multi = rmxGeometry(true);
    EXPECT_EQ(multi.scaleHeight, 240);
    EXPECT_EQ(multi.oscTop, 20);
    EXPECT_EQ(multi.oscBottom, 220);
    EXPECT_EQ(multi.bandBottom, 220);
    EXPECT_EQ(multi.bandHeight, 200);
    EXPECT_EQ(multi.middle, 120);
}

// Values -1, 2, (a bar without a close), 1, 3 after the first bar's empty window: on the
// 200-unit band, y(v) = 220 - 50 (v + 1) under the final extremes -1 and 3.
RmxSeries plotSeries()
{
    RmxSeries s;
    s.value = {0, -1, 2, 0, 1, 3};
    s.paired = {true, true, true, false, true, true};
    s.lastPaired = 5;
    s.first = 1;
    return s;
}

TEST(Rmx, ScaleKeepsTheZeroLevelAsTheRangeGrew)
{
    const RmxScale scale = rmxScale(plotSeries(), rmxGeometry(true));
    ASSERT_TRUE(scale.drawable);
    EXPECT_EQ(scale.minimum, -1.0f);
    EXPECT_EQ(scale.maximum, 3.0f);
    // Bar 0: no range yet; bar 1: range -1..0; bars 2 and 4: -1..2; bar 5: -1..3.
    EXPECT_EQ(scale.zeroLevel, (std::vector<qint16>{0, 20, 153, 0, 153, 170}));
    EXPECT_EQ(scale.y(-1), 220);
    EXPECT_EQ(scale.y(3), 20);
    EXPECT_EQ(scale.centre1, 120 - 170);
    EXPECT_EQ(scale.centre2, 120 - 153); // the zero level at bar 4
}

TEST(Rmx, NothingToScale)
{
    RmxSeries allZero = plotSeries();
    allZero.value.assign(6, 0.0f);
    EXPECT_FALSE(rmxScale(allZero, rmxGeometry(false)).drawable);
    RmxSeries unpaired = plotSeries();
    unpaired.paired.assign(6, false);
    EXPECT_FALSE(rmxScale(unpaired, rmxGeometry(false)).drawable);
}

TEST(Rmx, PlotJoinsAcrossBarsWithoutAValue)
{
    const RmxSeries series = plotSeries();
    const RmxScale scale = rmxScale(series, rmxGeometry(true));
    const RmxPlot plot = rmxPlot(series, scale, 1, 10, 2, 2);
    ASSERT_EQ(plot.steps.size(), 3u);
    // Bar 1 (before bar p) only becomes the previous point.
    EXPECT_EQ(plot.steps[0].line, (Segment{11, 220, 21, 70}));
    EXPECT_FALSE(plot.steps[0].average);  // no more positions than the period yet
    EXPECT_FALSE(plot.steps[0].zeroPath); // bar 2
    // Bar 4 joins bar 2 across bar 3; its zero path starts at bar 2's level, not at y 0.
    EXPECT_EQ(plot.steps[1].line, (Segment{21, 70, 41, 120}));
    EXPECT_EQ(plot.steps[1].average, (Segment{21, 145, 41, 95}));
    EXPECT_EQ(plot.steps[1].zeroPath, (Segment{21, 153, 41, 153}));
    EXPECT_EQ(plot.steps[2].line, (Segment{41, 120, 51, 20}));
    EXPECT_EQ(plot.steps[2].average, (Segment{41, 95, 51, 70}));
    EXPECT_EQ(plot.steps[2].zeroPath, (Segment{41, 153, 51, 170}));
    EXPECT_EQ(plot.xPos, 51);
    EXPECT_EQ(plot.lastY, 20);
    EXPECT_EQ(plot.yBefore, 120);
}

TEST(Rmx, PlotWithoutAverage)
{
    const RmxSeries series = plotSeries();
    const RmxPlot plot = rmxPlot(series, rmxScale(series, rmxGeometry(true)), 1, 10, 2, 0);
    ASSERT_EQ(plot.steps.size(), 3u);
    for (const auto& step : plot.steps) {
        EXPECT_FALSE(step.average);
    }
}

TEST(Rmx, CompareIndexShorterThanTheChartFromBarsToPlot)
{
    // Two index records for six bars: only bars 0 and 1 are paired, and one value is no range.
    const RmxSeries s = rmxValues(closes({1, 2, 4, 5, 6, 7}), {100, 100}, 2);
    EXPECT_EQ(s.lastPaired, 1);
    const RmxScale scale = rmxScale(s, rmxGeometry(false));
    ASSERT_TRUE(scale.drawable);
    const RmxPlot plot = rmxPlot(s, scale, 1, 5, 2, 0);
    EXPECT_TRUE(plot.steps.empty()); // a single point draws nothing
    EXPECT_EQ(plot.xPos, 1 + 5 * 5);
}

// ---------------------------------------------------------------------------------------------
// Directional movement

// Bars 1 to 6 move up twice, down twice, up, then sideways.
std::vector<ChartBar> dmBars()
{
    return {bar(10, 8, 9), bar(12, 9, 11),  bar(13, 10, 12), bar(12, 8, 9),
            bar(11, 7, 8), bar(14, 10, 13), bar(14, 11, 12)};
}

TEST(DirectionalMovement, IndicatorsDxAndAdxByHand)
{
    const DirectionalMovement dm = directionalMovement(dmBars(), 2, 2);
    EXPECT_EQ(dm.n, 2);
    EXPECT_EQ(dm.m, 2);
    // Ratios (+, -): 2/3,0  1/3,0  0,1/2  0,1/4  1/2,0  0,0.
    EXPECT_EQ(dm.plusDI, (std::vector<qint32>{0, 0, 50, 16, 0, 25, 25}));
    EXPECT_EQ(dm.minusDI, (std::vector<qint32>{0, 0, 0, 25, 37, 12, 0}));
    // -9/41 x 100 = -21.95 rounds down to -22 before the sign goes.
    EXPECT_EQ(dm.dx, (std::vector<qint32>{0, 0, 100, 22, 100, 35, 100}));
    // The ADX starts at bar 4 from (22 + 100) / 2 = 61, stored from bar 5:
    // 2/3 x 35 + 1/3 x 61 = 43.67, then 2/3 x 100 + 1/3 x 43.67 = 81.2.
    EXPECT_EQ(dm.adx, (std::vector<qint32>{0, 0, 0, 0, 0, 44, 81}));
    EXPECT_EQ(dm.largestDI, 37.0f);
    EXPECT_EQ(dm.largestADX, 81.0f);
    EXPECT_EQ(dm.smallestADX, 44.0f);

    const DirectionalScale scale = directionalScale(dm, 100, 74);
    EXPECT_FLOAT_EQ(scale.perUnitDI, 0.5f);
    EXPECT_FLOAT_EQ(scale.diY(37), 26.0f);
    EXPECT_FLOAT_EQ(scale.diY(0), 100.0f);
    EXPECT_FLOAT_EQ(scale.adxY(44), 100.0f);
    EXPECT_FLOAT_EQ(scale.adxY(81), 26.0f);
}

TEST(DirectionalMovement, OneBarMovesWithPeriodOne)
{
    struct Case
    {
        const char* what;
        ChartBar before, now;
        qint32 plus, minus;
    };
    const Case cases[] = {
        {"up move", bar(10, 8, 9), bar(12, 9, 11), 66, 0},
        {"down move", bar(10, 8, 9), bar(10, 6, 7), 0, 50},
        {"equal moves", bar(10, 8, 9), bar(11, 7, 9), 0, 0},
        {"inside bar", bar(10, 8, 9), bar(9.5f, 8.6f, 9), 0, 0},
        {"no true range", bar(9, 9, 9), bar(9, 9, 9), 0, 0},
        // Down move 8 (the previous low) over a true range of 9 (the previous close).
        {"zero prices", bar(10, 8, 9), bar(0, 0, 0), 0, 88},
    };
    for (const auto& c : cases) {
        const DirectionalMovement dm = directionalMovement(std::vector{c.before, c.now}, 1, 1);
        ASSERT_EQ(dm.plusDI.size(), 2u) << c.what;
        EXPECT_EQ(dm.plusDI[1], c.plus) << c.what;
        EXPECT_EQ(dm.minusDI[1], c.minus) << c.what;
    }
}

TEST(DirectionalMovement, PeriodsAndShortSeries)
{
    const DirectionalMovement tens = directionalMovement(dmBars(), 0, 0);
    EXPECT_EQ(tens.n, 10);
    EXPECT_EQ(tens.m, 10);
    EXPECT_EQ(tens.largestDI, -100.0f); // fewer than n + 1 bars: no indicator
    EXPECT_TRUE(directionalMovement(dmBars(), -1, 2).plusDI.empty());
    EXPECT_TRUE(directionalMovement(dmBars(), 2, -1).plusDI.empty());
    EXPECT_TRUE(directionalMovement(std::vector{bar(1, 1, 1)}, 2, 2).plusDI.empty());

    // Indicators but no ADX: n + m + 1 bars are not enough.
    const auto bars = dmBars();
    const DirectionalMovement noAdx = directionalMovement(std::span(bars).first(5), 2, 2);
    EXPECT_EQ(noAdx.adx, (std::vector<qint32>(5, 0)));
    EXPECT_EQ(noAdx.largestADX, -100.0f);
    EXPECT_EQ(noAdx.smallestADX, 10000.0f);
}

TEST(DirectionalMovement, FlatPricesHaveNothingToDraw)
{
    const DirectionalMovement dm =
        directionalMovement(std::vector<ChartBar>(15, bar(5, 5, 5)), 2, 2);
    EXPECT_EQ(dm.largestDI, 0.0f);
    EXPECT_EQ(directionalScale(dm, 100, 74).perUnitDI, 0.0f);
    // A band without height has no scale either.
    EXPECT_EQ(directionalScale(directionalMovement(dmBars(), 2, 2), 100, 0).perUnitDI, 0.0f);
}

TEST(DirectionalMovement, SteadyRiseHasAnAdxWithoutRange)
{
    // Each bar one higher with a range of 2: +DI 50, -DI 0, DX and ADX 100 throughout.
    std::vector<ChartBar> bars;
    for (int i = 0; i < 10; ++i) {
        bars.push_back(bar(10.0f + i, 8.0f + i, 9.0f + i));
    }
    const DirectionalMovement dm = directionalMovement(bars, 2, 2);
    EXPECT_EQ(dm.plusDI[9], 50);
    EXPECT_EQ(dm.adx[9], 100);
    const DirectionalScale scale = directionalScale(dm, 100, 50);
    EXPECT_FLOAT_EQ(scale.perUnitDI, 1.0f);
    EXPECT_EQ(scale.perUnitADX, 1.0f); // no ADX range: one unit per pane unit
}

// ---------------------------------------------------------------------------------------------
// On-balance volume

TEST(OnBalanceVolume, TotalsAddOnRisesSubtractOnFallsAndSkipZeroCloses)
{
    const std::vector<ChartBar> bars{
        bar(10, 10, 10, 999), bar(11, 11, 11, 100), bar(11, 11, 11, 50), bar(10, 10, 10, 300),
        bar(0, 0, 0, 500),    bar(12, 12, 12, 70),  bar(13, 13, 13, 20),
    };
    const OnBalanceVolume obv = onBalanceVolume(bars);
    EXPECT_EQ(obv.total, (std::vector<qint32>{0, 100100, 100100, 99800, 99800, 99800, 99820}));
    EXPECT_EQ(obv.highest, 100100);
    EXPECT_EQ(obv.lowest, 99800);
    EXPECT_FALSE(obv.noVolume());

    const ObvScale scale = obvScale(obv, 0, 100);
    EXPECT_FLOAT_EQ(scale.margin, 10.0f);
    EXPECT_EQ(scale.height, 80);
    EXPECT_DOUBLE_EQ(scale.perUnit, 300.0 / 80);
    EXPECT_EQ(scale.y(99800), 90);
    EXPECT_EQ(scale.y(100100), 10);
    EXPECT_EQ(scale.y(99820), 85); // 90 - 20 / 3.75 = 84.67
    EXPECT_FLOAT_EQ(scale.levelY(0), 10.0f);
    EXPECT_FLOAT_EQ(scale.levelY(25), 30.0f);
    EXPECT_FLOAT_EQ(scale.levelY(100), 90.0f);
}

TEST(OnBalanceVolume, NoVolumeFewBarsAndNoRange)
{
    EXPECT_TRUE(onBalanceVolume(closes({10, 11, 12, 11})).noVolume());
    EXPECT_TRUE(onBalanceVolume(closes({10, 11})).total.empty());

    // Every close 0: nothing compared, the extremes keep their starting values.
    const OnBalanceVolume zero = onBalanceVolume(closes({0, 0, 0}));
    EXPECT_FALSE(zero.noVolume());
    EXPECT_EQ(obvScale(zero, 0, 100).perUnit, 0.0);

    // One move, then flat: highest equals lowest, so no scale.
    std::vector<ChartBar> once{bar(1, 1, 1), bar(2, 2, 2, 10), bar(2, 2, 2, 10)};
    const OnBalanceVolume moved = onBalanceVolume(once);
    EXPECT_EQ(moved.highest, moved.lowest);
    EXPECT_EQ(obvScale(moved, 0, 100).perUnit, 0.0);
}

TEST(OnBalanceVolume, TotalBeyond32BitsIsAnOverflow)
{
    std::vector<ChartBar> bars{bar(1, 1, 1), bar(2, 2, 2, 2147000000), bar(3, 3, 3, 2147000000)};
    try {
        onBalanceVolume(bars);
        FAIL() << "no overflow";
    } catch (const platform::RuntimeError& e) {
        EXPECT_EQ(e.number(), 6);
    }
}

TEST(OnBalanceVolume, LevelLabelsInTenthsOfThousands)
{
    OnBalanceVolume obv;
    obv.highest = 105000;
    obv.lowest = 95000;
    EXPECT_EQ(obvLevelLabel(obv, 0), "10.5k");
    EXPECT_EQ(obvLevelLabel(obv, 50), "10.k");
    EXPECT_EQ(obvLevelLabel(obv, 100), "9.5k");
}

// ---------------------------------------------------------------------------------------------
// Dorvin Holy Grail

// Closes of bars 1 to 10 (bar 0 takes no part). The detrended closes (close less its three-bar
// mean) of bars 3 to 10 are 5/3, 0, -1/3, 2, 1/3, 1, 0, 1.
std::vector<ChartBar> grailBars()
{
    return closes({99, 10, 11, 13, 12, 12, 15, 14, 16, 15, 17});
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

    const HolyGrail flat = holyGrail(closes(std::vector<float>(12, 5)), 2);
    EXPECT_EQ(holyGrailScale(flat, 0, 100).perUnit, 0.0f);

    // A pane too low for a band.
    EXPECT_EQ(holyGrailScale(holyGrail(grailBars(), 2), 0, 0).perUnit, 0.0f);
}

TEST(HolyGrail, AllValuesPositiveUseTheLargestAsRange)
{
    const HolyGrail g = holyGrail(closes({1, 1, 2, 3, 4, 5, 6, 7, 8, 9}), 2);
    EXPECT_GT(g.smallest, 0.0f);
    EXPECT_EQ(holyGrailScale(g, 0, 100).range, g.largest);
}

// ---------------------------------------------------------------------------------------------
// Williams %R

std::vector<ChartBar> williamsBars()
{
    return {bar(10, 8, 9),   bar(11, 9, 10),  bar(12, 10, 11),       bar(12, 9, 9),
            bar(13, 11, 13), bar(13, 11, 12), bar(12.5f, 11.5f, 12), bar(12.5f, 11.5f, 12)};
}

TEST(Williams, ValuesByHand)
{
    const WilliamsSeries s = williamsValues(williamsBars(), 4, 3);
    EXPECT_EQ(s.first, 3);
    EXPECT_EQ(s.has, (std::vector<bool>{false, false, false, true, true, true, true, true}));
    // Bar 3: 12..9, close 9; bar 4: 13..9, close 13; bar 5: 13..9, close 12; bars 6 and 7:
    // 13..11, close 12.
    EXPECT_EQ(s.value, (std::vector<float>{0, 0, 0, 100, 0, 25, 50, 50}));
}

TEST(Williams, WindowCases)
{
    struct Case
    {
        const char* what;
        std::vector<ChartBar> bars;
        qint16 recordType;
        bool has;
        float value;
    };
    const Case cases[] = {
        {"closes only for record types 1 to 3",
         {bar(20, 1, 10), bar(20, 1, 12), bar(20, 1, 11)},
         2,
         true,
         50},
        {"highs and lows of 0 are ignored",
         {bar(0, 0, 10), bar(12, 10, 11), bar(14, 12, 13)},
         4,
         true,
         25},
        {"a window of zeros keeps the starting extremes", closes({0, 0, 0}), 4, true, 50},
        {"a flat window has no value", closes({7, 7, 7}), 2, false, 0},
        {"a close of 0 among prices lies beyond 100",
         {bar(12, 10, 11), bar(12, 10, 0)},
         4,
         true,
         600},
    };
    for (const auto& c : cases) {
        // The window is the case's bars, after a bar 0 that takes no part.
        std::vector<ChartBar> bars{bar(99, 1, 50)};
        bars.insert(bars.end(), c.bars.begin(), c.bars.end());
        const WilliamsSeries s = williamsValues(bars, c.recordType, qint16(c.bars.size()));
        EXPECT_EQ(s.has.back(), c.has) << c.what;
        EXPECT_FLOAT_EQ(s.value.back(), c.value) << c.what;
    }
}

TEST(Williams, ScalePlotAndSmoothing)
{
    const WilliamsScale scale = williamsScale(0, 120);
    EXPECT_EQ(scale.height, 100);
    EXPECT_EQ(scale.top, 10);
    EXPECT_FLOAT_EQ(scale.unit, 1.0f);
    EXPECT_EQ(scale.overbought, 20);
    EXPECT_EQ(scale.oversold, 100);

    // Positions 110, 10, 35, 60, 60; the three-point means from the third on: 52, 35, 52.
    const WilliamsPlot plot = williamsPlot(williamsValues(williamsBars(), 4, 3), scale, 5, 10);
    EXPECT_EQ(plot.segments, (std::vector<Segment>{{55, 52, 65, 35}, {65, 35, 75, 52}}));
    EXPECT_EQ(plot.xPos, 75);
}

TEST(Williams, GapsPeriodsAndLowPanes)
{
    // Bar 5 has no value: the mean goes on with bar 6, and bar 4's point joins bar 6.
    WilliamsSeries s;
    s.value = {0, 0, 10, 20, 30, 0, 40, 50};
    s.has = {false, false, true, true, true, false, true, true};
    const WilliamsPlot plot = williamsPlot(s, williamsScale(0, 120), 0, 10);
    // Positions 20, 30, 40, 50, 60: means 30 (bar 4), 40 (bar 6), 50 (bar 7).
    EXPECT_EQ(plot.segments, (std::vector<Segment>{{40, 30, 60, 40}, {60, 40, 70, 50}}));

    EXPECT_TRUE(williamsValues(williamsBars(), 4, 0).value.empty());
    const WilliamsSeries tooLong = williamsValues(williamsBars(), 4, 9);
    EXPECT_EQ(tooLong.first, 8);
    EXPECT_EQ(williamsScale(0, 20).unit, 0.0f);
    EXPECT_TRUE(williamsPlot(s, williamsScale(0, 20), 0, 10).segments.empty());
}

// ---------------------------------------------------------------------------------------------
// Stochastic and FX

std::vector<ChartBar> stochBars()
{
    return {bar(10, 8, 9), bar(11, 9, 10),  bar(12, 10, 11),
            bar(12, 9, 9), bar(13, 11, 13), bar(13, 11, 12)};
}

TEST(Stochastic, ValuesByHand)
{
    // K = 3, D = 2. Bar 4: 13..9, close 13; bar 5: 13..9, close 12. The pair windows:
    // (4, 4) after a zero pair, then (4, 4) and (3, 4): 87.5 rounds to 88.
    const StochasticSeries fast = stochasticValues(stochBars(), 4, 3, 2, false, false);
    EXPECT_EQ(fast.first, 4);
    EXPECT_EQ(fast.raw, (std::vector<qint32>{0, 0, 0, 0, 100, 75}));
    EXPECT_EQ(fast.smooth, (std::vector<qint32>{0, 0, 0, 0, 100, 88}));
    EXPECT_EQ(fast.average, (std::vector<qint32>(6, 0)));

    const StochasticSeries slow = stochasticValues(stochBars(), 4, 3, 2, true, false);
    EXPECT_EQ(slow.average, (std::vector<qint32>{0, 0, 0, 0, 50, 94}));

    const StochasticSeries reversed = stochasticValues(stochBars(), 4, 3, 2, false, true);
    EXPECT_EQ(reversed.raw, (std::vector<qint32>{0, 0, 0, 0, 0, 25}));
    EXPECT_EQ(reversed.smooth, (std::vector<qint32>{0, 0, 0, 0, 0, 12}));
}

TEST(Stochastic, WindowCases)
{
    struct Case
    {
        const char* what;
        std::vector<ChartBar> bars;
        qint16 recordType;
        qint32 raw;
    };
    const Case cases[] = {
        {"closes only for record types 1 to 3",
         {bar(20, 1, 10), bar(20, 1, 12), bar(20, 1, 11)},
         3,
         50},
        {"highs and lows of 0 fall back to the close",
         {bar(0, 0, 10), bar(12, 10, 11), bar(14, 12, 13)},
         4,
         75},
        {"a window of zeros gives 100 for a close of 0", closes({0, 0, 0}), 4, 100},
        {"no range: (close - lowest) x 100", closes({7, 7, 7}), 2, 0},
    };
    for (const auto& c : cases) {
        // The window is the case's three bars, after a bar 0 that takes no part.
        std::vector<ChartBar> bars{bar(99, 1, 50)};
        bars.insert(bars.end(), c.bars.begin(), c.bars.end());
        const StochasticSeries s = stochasticValues(bars, c.recordType, 2, 0, false, false);
        EXPECT_EQ(s.raw.back(), c.raw) << c.what;
        EXPECT_EQ(s.smooth.back(), 0) << c.what; // no second period
    }
}

TEST(Stochastic, PeriodsAndShortSeries)
{
    EXPECT_TRUE(stochasticValues(stochBars(), 4, 0, 2, false, false).raw.empty());
    EXPECT_TRUE(stochasticValues(stochBars(), 4, -1, 2, false, false).raw.empty());
    EXPECT_TRUE(stochasticValues(stochBars(), 4, 3, -1, false, false).raw.empty());
    const StochasticSeries shortSeries = stochasticValues(stochBars(), 4, 5, 2, false, false);
    EXPECT_EQ(shortSeries.first, 6); // LastIdx not above K: nothing computed
    EXPECT_EQ(shortSeries.raw, (std::vector<qint32>(6, 0)));
}

TEST(Stochastic, ScaleOfThePane)
{
    const StochasticScale fresh = stochasticScale(144);
    EXPECT_EQ(fresh.oscTop, 2);
    EXPECT_EQ(fresh.oscBottom, 141);
    EXPECT_EQ(fresh.base, 121);
    EXPECT_EQ(fresh.range, 99);
    struct Level
    {
        int value;
        qint16 y;
    };
    for (const Level l : {Level{0, 121}, Level{100, 22}, Level{25, 96}, Level{75, 47},
                          Level{10, 111}, Level{20, 101}, Level{90, 32}}) {
        EXPECT_EQ(fresh.levelY(l.value), l.y) << l.value;
    }
    // 50 units lie 49.500002 pane units up with the single-precision factor: y 71, not 72.
    EXPECT_EQ(fresh.pointY(50), 71);
    EXPECT_EQ(fresh.pointY(100), 22);

    const StochasticScale tall = stochasticScale(175);
    EXPECT_EQ(tall.oscTop, 3);
    EXPECT_EQ(tall.oscBottom, 171);
    EXPECT_FALSE(stochasticScale(30).valid()); // too low for a band
}

TEST(Stochastic, PointsKeepTheirValueUntilComputed)
{
    const StochasticSeries slow = stochasticValues(stochBars(), 4, 3, 2, true, false);
    const StochasticPoints p = stochasticPoints(slow, stochasticScale(144));
    EXPECT_EQ(p.y1, (std::vector<qint32>{0, 0, 0, 0, 22, 47}));
    EXPECT_EQ(p.y2, (std::vector<qint32>{0, 0, 0, 0, 22, 34}));
    EXPECT_EQ(p.y3, (std::vector<qint32>{0, 0, 0, 0, 71, 28}));
}

// A smoothed line rising above the 90 level, falling back, dropping below 20 and coming back.
StochasticSeries zoneSeries(qint16 p2, bool slow)
{
    StochasticSeries s;
    s.p1 = 1;
    s.p2 = p2;
    s.slow = slow;
    s.first = 2;
    s.smooth = {0, 0, 50, 95, 92, 80, 10, 15, 50, 50};
    s.raw.assign(s.smooth.size(), 0);
    s.average.assign(s.smooth.size(), 0);
    return s;
}

TEST(Stochastic, RmZonesAndSignals)
{
    const StochasticScale scale = stochasticScale(144);
    const StochasticSeries fast = zoneSeries(1, false);
    const RmZones zones = rmZones(fast, stochasticPoints(fast, scale), scale);
    // Bar 2 has no point before it; 95 and 92 lie above the 90 level (y below 32), 10 and 15
    // more than 3 units below the 20 level (y above 104).
    EXPECT_EQ(zones.zone, (std::vector<qint16>{0, 0, 0, 1, 1, 2, 3, 3, 2, 2}));
    EXPECT_EQ(zones.marks,
              (std::vector<RmSignal>{{5, RmSignalKind::Sell}, {8, RmSignalKind::Buy}}));

    // The slow line takes zones only after bar P1 + P2.
    const StochasticSeries slow = zoneSeries(2, true);
    const RmZones slowZones = rmZones(slow, stochasticPoints(slow, scale), scale);
    EXPECT_EQ(slowZones.zone, (std::vector<qint16>{0, 0, 0, 0, 1, 2, 3, 3, 2, 2}));

    const StochasticSeries noD = zoneSeries(0, false);
    EXPECT_TRUE(rmZones(noD, stochasticPoints(noD, scale), scale).marks.empty());
}

TEST(Stochastic, LowerZoneStartsMoreThanThreeUnitsBelowTheTwentyLevel)
{
    const StochasticScale scale = stochasticScale(144);
    StochasticSeries s = zoneSeries(1, false);
    s.smooth = {0, 0, 50, 17, 16};
    s.raw.assign(5, 0);
    s.average.assign(5, 0);
    // 17 lies at y 104 (20 level 101 + 3): still zone 2; 16 at y 105: zone 3.
    EXPECT_EQ(rmZones(s, stochasticPoints(s, scale), scale).zone,
              (std::vector<qint16>{0, 0, 0, 2, 3}));
}

} // namespace
