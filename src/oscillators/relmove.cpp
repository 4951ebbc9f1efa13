/*
 * Computes relative-movement series of a security against a compare index and turns them into
 * segments for the panels to draw. For RMO, readCloses loads each file's closes, rmoValues pairs
 * the two files from their last records backwards into ratios and per-position values, and rmoWalk
 * scales each value as it arrives onto the pane's band and emits line and average segments. For
 * RMX, rmxValues pairs the chart's bars with the compare closes aligned at the last bar,
 * rmxGeometry gives the pane's fixed scale, rmxScale fixes the range and each bar's zero level,
 * and rmxPlot builds the line, average and zero-path segments. Nothing is kept between calls.
 */
#include "oscillators/relmove.h"

#include "oscillators/averages.h"

#include "data/pricedays.h"
#include "platform/errors.h"
#include "platform/values.h"

#include <algorithm>

namespace oscillators {

using platform::CInt;

// ---------------------------------------------------------------------------------------------
// The pairing and the ratio window

std::vector<float> readCloses(const QString& path)
{
    std::vector<data::PriceDay> records;
    try {
        // An error 76 leaves records empty and so gives no closes; every other error goes on to
        // the caller.
        records = data::readAllPriceDays(path);
    } catch (const platform::RuntimeError& e) {
        if (e.number() != 76) { // a missing folder is a missing file
            throw;
        }
    }
    std::vector<float> closes;
    closes.reserve(records.size());
    for (const auto& record : records) {
        closes.push_back(record.Close);
    }
    return closes;
}

float compareRatio(float compareClose, float securityClose)
{
    // A zero ratio is what the callers read as an unpaired position. Otherwise, compare 5000 and
    // security 25 give 5000 / 2500 = 2.
    if (securityClose == 0) {
        return 0;
    }
    return compareClose / (securityClose * 100.0f);
}

namespace {

// Takes the next ratio into the window of the last p; from the p-th ratio on gives the mean of
// the window less that ratio.
std::optional<float> nextValue(AverageWindow& window, float ratio)
{
    if (!window.add(ratio)) {
        return std::nullopt;
    }
    return window.mean() - ratio;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// RMO

RmoSeries rmoValues(const std::vector<float>& securityCloses,
                    const std::vector<float>& compareCloses, qint16 p)
{
    RmoSeries series;
    // A period below 1 gives empty vectors.
    if (p < 1) {
        return series;
    }
    const auto securityCount = qint64(securityCloses.size());
    const auto compareCount = qint64(compareCloses.size());
    // Only the last n security records are used, placed oldest first at positions 0 to n-1.
    const qint64 n = std::min<qint64>(securityCount, RmoMaxRecords);
    series.ratio.assign(std::size_t(n), 0.0f);
    series.value.assign(std::size_t(n), 0.0f);

    // Paired from the last records backwards, as far as both files (and the positions) go.
    const qint64 pairs = std::min(n, compareCount);
    // With 500 security and 300 compare records (under RmoMaxRecords), positions 200 to 499 get
    // ratios and 0 to 199 stay 0.
    for (qint64 j = 0; j < pairs; ++j) {
        const float security = securityCloses[std::size_t(securityCount - 1 - j)];
        const float compare = compareCloses[std::size_t(compareCount - 1 - j)];
        series.ratio[std::size_t(n - 1 - j)] = compareRatio(compare, security);
    }

    AverageWindow window(p);
    // first stays n until a nonzero value is found, and then holds that value's position.
    series.first = qint32(n);
    for (qint64 k = 0; k < n; ++k) {
        const float ratio = series.ratio[std::size_t(k)];
        // A zero ratio never enters the window, so each value is taken over the last p nonzero
        // ratios.
        if (ratio == 0) {
            continue;
        }
        if (const auto value = nextValue(window, ratio)) {
            series.value[std::size_t(k)] = *value;
            if (*value != 0 && series.first == qint32(n)) {
                series.first = qint32(k);
            }
        }
    }
    return series;
}

RmoWalk rmoWalk(const RmoSeries& series, const RmoFrame& frame)
{
    RmoWalk walk;
    // x starts two spacings left of the pane. Gaps and placed points move it on.
    walk.xPos = frame.oscLeft - 2 * frame.barSpacing;
    // The band lies 20 units inside the pane's top and bottom. A band of 0 or less gives no steps.
    const qint32 bandBottom = frame.oscBottom - 20;
    const qint32 bandHeight = bandBottom - (frame.oscTop + 20);
    if (bandHeight <= 0) {
        return walk;
    }
    const bool averaged = frame.averagePeriod > 0;
    PositionAverage average(averaged ? frame.averagePeriod : 1);
    // The range grows with each value, so every point is placed on the running range so far, not
    // on the final one.
    float maximum = -100000;
    float minimum = 100000;
    qint32 counter = 0;
    qint32 points = 0;
    qint32 previousX = 0;
    qint32 previousY = 0;
    bool averageShown = false;
    qint32 previousAverageY = 0;

    // Once counter reaches firstRec, a gap still moves x on, so gaps keep their width.
    const auto moveOn = [&] {
        if (counter >= frame.firstRec) {
            walk.xPos += frame.barSpacing;
        }
    };
    for (std::size_t k = 0; k < series.value.size(); ++k) {
        ++counter;
        const float value = series.value[k];
        if (series.ratio[k] == 0 || value == 0) {
            moveOn();
            continue;
        }
        if (value < minimum) {
            minimum = value;
        }
        if (value > maximum) {
            maximum = value;
        }
        const float scale = (maximum - minimum) / float(bandHeight);
        if (maximum == 0 || minimum == 0 || scale == 0) {
            // Every value so far is the same: no place for it yet, and the counter runs ahead.
            ++counter;
            continue;
        }
        // Values before firstRec widen the range but are not placed, and x stays put.
        if (counter < frame.firstRec) {
            continue;
        }
        walk.xPos += frame.barSpacing;
        // The minimum lies at the band's bottom and the maximum at its top. Band 20 to 200 (height
        // 180) with range -1 to 2 gives scale 1/60, so 0.5 goes to 200 - 1.5 × 60 = 110.
        const qint32 y = CInt(float(bandBottom) - (value - minimum) / scale).value();
        // Every placed y feeds the average, even one dropped by the next test.
        const bool averageReady = averaged && average.add(y);
        if (y == 0) {
            continue;
        }
        // The first two placed points only set the start point, the second replacing the first, so
        // the first line ends on the third.
        if (points < 2) {
            ++points;
            previousX = walk.xPos;
            previousY = y;
            continue;
        }
        RmoStep step;
        if (averageReady) {
            const qint32 averageY = average.mean();
            // The first ready mean only sets the average's start point. Its segment begins with
            // the next one.
            if (averageShown) {
                step.average = Segment{previousX, previousAverageY, walk.xPos, averageY};
            }
            averageShown = true;
            previousAverageY = averageY;
        }
        step.line = Segment{previousX, previousY, walk.xPos, y};
        walk.steps.push_back(step);
        ++points;
        previousX = walk.xPos;
        previousY = y;
    }
    return walk;
}

// ---------------------------------------------------------------------------------------------
// RMX

RmxSeries rmxValues(std::span<const painter::ChartBar> bars,
                    const std::vector<float>& compareCloses, qint16 p)
{
    RmxSeries series;
    if (p < 1) {
        return series;
    }
    const auto barCount = qint64(bars.size());
    series.value.assign(bars.size(), 0.0f);
    series.paired.assign(bars.size(), false);
    if (barCount == 0) {
        return series;
    }
    const auto compareCount = qint64(compareCloses.size());
    const qint64 lastIdx = barCount - 1;
    // Aligns the last bar with the last compare close, bar k taking close k + offset - 1. With 100
    // bars and 250 closes, offset is 151, so bar 0 takes close 150 and bar 99 takes close 249.
    // With fewer closes than bars, offset is 1 and bars from compareCount on stay unpaired.
    qint64 offset = compareCount - lastIdx;
    if (offset <= 0) {
        offset = 1;
    }
    AverageWindow window(p);
    series.first = qint32(barCount);
    for (qint64 q = offset; q <= compareCount; ++q) {
        const qint64 k = q - offset;
        // Set for every bar reached, even one then skipped for a zero close.
        series.lastPaired = qint32(k);
        const float close = bars[std::size_t(k)].Close;
        if (close == 0) {
            continue;
        }
        series.paired[std::size_t(k)] = true;
        const float ratio = compareCloses[std::size_t(q - 1)] / (close * 100.0f);
        if (const auto value = nextValue(window, ratio)) {
            series.value[std::size_t(k)] = *value;
            if (*value != 0 && series.first == qint32(barCount)) {
                series.first = qint32(k);
            }
        }
    }
    return series;
}

// Two fixed layouts. With oscDrawn the scale is 240, the band runs 20 to 220 and the middle is
// 120. Otherwise the scale is 144, the edges are 3 and 141, the band runs 23 to 121 (height 98)
// and the middle is 72.
RmxGeometry rmxGeometry(bool oscDrawn)
{
    RmxGeometry g;
    if (oscDrawn) {
        g.scaleHeight = 240;
        g.oscTop = 20;
        g.oscBottom = 220;
        g.bandBottom = g.oscBottom;
        g.bandHeight = qint16(g.oscBottom - g.oscTop);
        g.middle = 120;
    } else {
        g.scaleHeight = 144;
        g.oscTop = CInt(0.02 * g.scaleHeight).value();
        g.oscBottom = CInt(0.98 * g.scaleHeight).value();
        g.bandBottom = qint16(g.oscBottom - 20);
        g.bandHeight = qint16((g.oscBottom - 20) - (g.oscTop + 20));
        g.middle = qint16(g.scaleHeight / 2);
    }
    return g;
}

qint16 RmxScale::y(float v) const
{
    // Needs a nonzero scale; rmxScale marks a zero scale as not drawable.
    return CInt(float(bandBottom) - (v - minimum) / scale).value();
}

RmxScale rmxScale(const RmxSeries& series, const RmxGeometry& geometry)
{
    RmxScale result;
    result.bandBottom = geometry.bandBottom;
    result.zeroLevel.assign(series.value.size(), 0);
    if (geometry.bandHeight <= 0) {
        return result;
    }
    const float height = float(geometry.bandHeight);
    bool anyPaired = false;
    // Each zero level is where 0 falls on the range seen up to that bar, so the zero line moves as
    // the range widens. It stays 0 where the bar is unpaired or the range is still flat.
    for (std::size_t k = 0; k < series.value.size(); ++k) {
        if (!series.paired[k]) {
            continue;
        }
        anyPaired = true;
        const float value = series.value[k];
        if (value < result.minimum) {
            result.minimum = value;
        }
        if (value > result.maximum) {
            result.maximum = value;
        }
        result.scale = (result.maximum - result.minimum) / height;
        if (result.scale != 0) {
            result.zeroLevel[k] = result.y(0);
        }
    }
    // The final scale, over all paired values, is the one rmxPlot uses.
    result.scale = (result.maximum - result.minimum) / height;
    result.drawable = anyPaired && result.scale != 0;
    if (!result.drawable) {
        return result;
    }
    // centre1 is the pane middle less the final zero line's y. centre2 uses the zero level of the
    // bar before the last paired one, and takes 0 there when no such bar exists.
    result.centre1 = qint16(geometry.middle - result.y(0));
    const qint32 beforeLast = series.lastPaired - 1;
    const qint16 zeroBeforeLast = beforeLast >= 0 ? result.zeroLevel[std::size_t(beforeLast)] : 0;
    result.centre2 = qint16(geometry.middle - zeroBeforeLast);
    return result;
}

RmxPlot rmxPlot(const RmxSeries& series, const RmxScale& scale, qint32 oscLeft, qint32 barSpacing,
                qint16 p, qint16 averagePeriod)
{
    RmxPlot plot;
    // Starts one spacing left, so bar 0 lands on oscLeft.
    plot.xPos = oscLeft - barSpacing;
    if (!scale.drawable) {
        return plot;
    }
    const bool averaged = averagePeriod > 0;
    PositionAverage average(averaged ? averagePeriod : 1);
    qint32 averageY = 0; // the mean of the last full window; 0 until the window fills
    qint32 averageFed = 0;
    bool havePrevious = false;
    qint32 previousX = 0;
    qint32 previousY = 0;
    std::size_t previousBar = 0;
    for (std::size_t k = 0; k < series.value.size(); ++k) {
        plot.xPos += barSpacing;
        const float value = series.value[k];
        if (value == 0) {
            continue;
        }
        const qint32 y = scale.y(value);
        // Taken before the window takes y, so an average segment joins the last mean to the new
        // one.
        const qint32 previousAverageY = averageY;
        if (averaged) {
            ++averageFed;
            if (average.add(y)) {
                averageY = average.mean();
            }
        }
        // Points before position p draw nothing but still set the start, so the first segment at p
        // starts from the last earlier point.
        if (qint64(k) >= p) {
            if (y == 0) {
                continue;
            }
            if (havePrevious) {
                RmxStep step;
                step.line = Segment{previousX, previousY, plot.xPos, y};
                // Requires more than averagePeriod values fed, so the first full mean only sets
                // the start.
                if (averaged && average.full() && averageFed > averagePeriod) {
                    step.average = Segment{previousX, previousAverageY, plot.xPos, averageY};
                }
                if (k > 2) {
                    // After a bar without a close (no zero level of its own) the path starts
                    // at the previous point's zero level rather than at the top of the pane.
                    const qint16 from = scale.zeroLevel[k - 1] != 0 ? scale.zeroLevel[k - 1]
                                                                    : scale.zeroLevel[previousBar];
                    step.zeroPath = Segment{previousX, from, plot.xPos, scale.zeroLevel[k]};
                }
                plot.steps.push_back(step);
            }
        }
        plot.yBefore = previousY;
        havePrevious = true;
        previousX = plot.xPos;
        previousY = y;
        previousBar = k;
        plot.lastY = y;
    }
    return plot;
}

} // namespace oscillators
