#include "calctest.h"
#include "data/records.h"
#include "oscillators/relmove.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <optional>
#include <vector>

using namespace oscillators;
using calctest::bar;
using calctest::closeBars;
using painter::ChartBar;

namespace {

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
        const RmxSeries s = rmxValues(closeBars(kSecurity), c.compare, 2);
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
    const RmxSeries s = rmxValues(closeBars({1, 0, 4, 5}), {100, 100, 0, 100}, 2);
    EXPECT_EQ(s.paired, (std::vector<bool>{true, false, true, true}));
    EXPECT_FLOAT_EQ(s.value[2], 0.5f);  // (1 + 0) / 2 - 0
    EXPECT_FLOAT_EQ(s.value[3], -0.1f); // (0 + .2) / 2 - .2
}

TEST(Rmx, BadPeriodsAndNoBars)
{
    EXPECT_TRUE(rmxValues(closeBars(kSecurity), {100}, 0).value.empty());
    EXPECT_TRUE(rmxValues(closeBars(kSecurity), {100}, -5).value.empty());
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
    const RmxSeries s = rmxValues(closeBars({1, 2, 4, 5, 6, 7}), {100, 100}, 2);
    EXPECT_EQ(s.lastPaired, 1);
    const RmxScale scale = rmxScale(s, rmxGeometry(false));
    ASSERT_TRUE(scale.drawable);
    const RmxPlot plot = rmxPlot(s, scale, 1, 5, 2, 0);
    EXPECT_TRUE(plot.steps.empty()); // a single point draws nothing
    EXPECT_EQ(plot.xPos, 1 + 5 * 5);
}

} // namespace
