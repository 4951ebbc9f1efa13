// Relative movement of a security against the compare index: the numbers of the RMO and RMX
// panels.
//
// Both panels pair the security's closes with the compare index's closes by position, counted
// from the end of the compare file, never by date; weekly and monthly bars are paired with daily
// index records all the same. The compare ratio of a pair is the index's close over 100 times the
// security's close; the value of a position is the simple mean of the last p ratios (its own
// included) less its own ratio, and a value of exactly 0 counts as no value. RMO pairs the whole
// price file of the security (its last 30,000 records at most) and places each point with the
// extremes seen so far; RMX pairs the chart's bars and scales all points to the whole chart.
//
// Periods of 0 or below give empty results, so a panel with such a period draws nothing. Pane
// y positions are 16-bit (a y outside that range raises 6, for the painter's handler); x
// positions are 32-bit.
#pragma once

#include "oscillators/calculations.h"

#include <QString>

#include <optional>
#include <span>
#include <vector>

namespace oscillators {

// ---------------------------------------------------------------------------------------------
// The compare file and the ratio

// The closes of every record of the price file at `path`, oldest first; a missing file gives
// none (nothing is created). Raises data::TooManyRecords for a file of more than 32,767 records,
// and the platform's errors for a file that cannot be read.
std::vector<float> readCloses(const QString& path);

// compareClose / (securityClose x 100) in single precision; 0 when securityClose is 0.
float compareRatio(float compareClose, float securityClose);

// ---------------------------------------------------------------------------------------------
// RMO

// The most records of the security's price file that RMO takes, the last ones.
inline constexpr qint32 RmoMaxRecords = 30000;

// One RMO value per position of the security's price file (its last RmoMaxRecords records).
struct RmoSeries
{
    std::vector<float> ratio; // per position: its compare ratio, 0 for none
    std::vector<float> value; // per position: its RMO value, 0 for none
    qint32 first = 0;         // first position with a value (the count when none has one)
};

// The RMO values of the security's closes against the compare index's closes (both a whole
// price file, oldest first). The last security record is paired with the last compare record,
// the one before with the one before, and so on; a security close of 0 gives no ratio, and
// positions without a ratio stay out of the window. Position k holds security record
// N - n + 1 + k (N the record count, n = min(N, RmoMaxRecords)). Empty when p < 1.
RmoSeries rmoValues(const std::vector<float>& securityCloses,
                    const std::vector<float>& compareCloses, qint16 p);

// Where the RMO walk places its points.
struct RmoFrame
{
    qint32 firstRec = 1;      // the chart's first price record (FirstRec)
    qint32 oscLeft = 5;       // OscLeft
    qint32 oscTop = 0;        // OscTop
    qint32 oscBottom = 0;     // OscBottom
    qint32 barSpacing = 1;    // BarSpacing
    qint16 averagePeriod = 0; // a: the average line's period, 0 for none
};

// One point of the RMO line that draws: its average segment (when there is one) comes first.
struct RmoStep
{
    std::optional<Segment> average;
    Segment line;
};

struct RmoWalk
{
    std::vector<RmoStep> steps;
    qint32 xPos = 0; // the x of the last position that moved it
};

// The walk of the RMO panel over every position, from the file's first record on. Values are
// placed in the band from oscTop + 20 down to oscBottom - 20 with the extremes of all values up
// to and including the point; the record counter runs one step ahead for every value that
// equals all values before it, and x moves by barSpacing for each position from the chart's
// first record on. The first two points taken draw nothing; the average line is the mean of the
// last `averagePeriod` y positions and joins from its second point on. A band of height 0 or
// less gives no steps.
RmoWalk rmoWalk(const RmoSeries& series, const RmoFrame& frame);

// ---------------------------------------------------------------------------------------------
// RMX

// One RMX value per chart bar.
struct RmxSeries
{
    std::vector<float> value; // per bar: its RMX value, 0 for none
    std::vector<bool> paired; // per bar: paired with a compare record and a close other than 0
    qint32 lastPaired = -1;   // the last bar paired with a compare record, -1 when none
    qint32 first = 0;         // first bar with a value (the number of bars when none has one)
};

// The RMX values of `bars` against the compare index's closes. With more compare records than
// bars the last record goes with the last bar, the one before with the bar before, back to bar
// 0; with no more records than bars, record q goes with bar q - 1 and the later bars get none.
// A bar whose close is 0 is skipped; a compare close of 0 gives a ratio of 0, which enters the
// window. Empty when p < 1.
RmxSeries rmxValues(std::span<const painter::ChartBar> bars,
                    const std::vector<float>& compareCloses, qint16 p);

// The RMX pane: its scale height and edges, chosen by whether the multi-oscillator window is in
// use (OscDrawn).
struct RmxGeometry
{
    qint16 scaleHeight = 0;
    qint16 oscTop = 0;
    qint16 oscBottom = 0;
    qint16 bandBottom = 0; // y of the smallest value
    qint16 bandHeight = 0; // from the smallest value to the largest
    qint16 middle = 0;     // the centre the legend measures the zero level from
};
RmxGeometry rmxGeometry(bool oscDrawn);

// The scale of an RMX series: extremes over all paired bars (the largest starting at 0, the
// smallest at 100,000; a bar whose window was still filling counts with 0), and the y of the
// value 0 under the extremes as they stood after each bar.
struct RmxScale
{
    bool drawable = false; // some bar was paired and the extremes differ
    float minimum = 100000;
    float maximum = 0;
    float scale = 0; // value units per pane unit
    qint16 bandBottom = 0;
    std::vector<qint16> zeroLevel; // per bar; 0 where no range existed yet
    qint16 centre1 = 0;            // middle - y(0)
    qint16 centre2 = 0;            // middle - the zero level at the last paired bar but one

    // bandBottom - (v - minimum) / scale, nearest whole number. Requires drawable.
    qint16 y(float v) const;
};
RmxScale rmxScale(const RmxSeries& series, const RmxGeometry& geometry);

// One bar of the RMX plot pass that draws: the RMX segment, then the average segment and the
// zero-level segment when there are ones.
struct RmxStep
{
    Segment line;
    std::optional<Segment> average;
    std::optional<Segment> zeroPath;
};

struct RmxPlot
{
    std::vector<RmxStep> steps;
    qint32 xPos = 0;    // the x of the last bar
    qint32 lastY = 0;   // y of the last point with a value
    qint32 yBefore = 0; // y of the point before it (0 when none)
};

// The plot pass of the RMX panel: bar k at oscLeft + k x barSpacing; bars without a value are
// passed over and the next segment joins the last point before them. A bar before bar p only
// becomes the previous point. The average line (averagePeriod > 0) is the mean of the last
// `averagePeriod` y positions and starts once more positions than that have come in; the
// zero-level path joins, from bar 3 on, the zero level of the bar before (of the previous
// point's bar when the bar before has none) to this bar's. No steps when the scale is not
// drawable.
RmxPlot rmxPlot(const RmxSeries& series, const RmxScale& scale, qint32 oscLeft, qint32 barSpacing,
                qint16 p, qint16 averagePeriod);

} // namespace oscillators
