/*
 * Computes the parabolic stop-and-reverse bar by bar from a high and a low series. findFirstTrend
 * looks for the first run of new highs or new lows and records where the trend was decided and
 * where the opposing extreme stood. ParabolicSteps starts the stop from that extreme and trails it
 * with an accelerating factor the lambdas share. It flips direction, extremes and factor together
 * whenever a bar crosses or overshoots the stop. ParabolicLegend formats the last stop for
 * display.
 */
#include "painter/parabolic.h"

#include "platform/errors.h"
#include "platform/values.h"

#include <algorithm>
#include <limits>

namespace painter {

namespace {

// Every finite price beats these start values, so bar 0 always sets both the high and the low.
constexpr float NoHigh = -std::numeric_limits<float>::infinity();
constexpr float NoLow = std::numeric_limits<float>::infinity();

struct FirstTrend
{
    char direction = 0; // 0 when none was found
    qint32 turnBar = 0; // the bar that decided it
    qint32 highBar = 0; // where the last new high and the last new low were made
    qint32 lowBar = 0;
};

// Four new highs (with the new lows counted off) make an up-trend; four new lows a down-trend.
FirstTrend findFirstTrend(std::span<const float> highs, std::span<const float> lows)
{
    FirstTrend t;
    float hi = NoHigh;
    float lo = NoLow;
    int newHighs = 0;
    int newLows = 0;
    char kind = 0;
    for (std::size_t b = 0; b < highs.size(); ++b) {
        if (highs[b] > hi) {
            hi = highs[b];
            ++newHighs;
            kind = 'U';
            t.highBar = qint32(b);
        }
        if (lows[b] < lo) {
            lo = lows[b];
            ++newLows;
            // When one bar makes both a new high and a new low, the low is checked last, so the
            // bar counts as a down bar.
            kind = 'D';
            t.lowBar = qint32(b);
        }
        // Bar 0 counts as one new high and one new low, so three more of either decide a trend.
        // kind is reset here, so bar 0 never decides one.
        if (b == 0) {
            kind = 'N';
            continue;
        }
        if (kind == 'U') {
            // Once a second new high is made, the new lows counted so far are dropped, and a
            // down-trend then needs four fresh new lows.
            if (newHighs > 1) {
                newLows = 0;
            }
            // For example, highs of 10, 11, 12 and 13 with no lower low reach four new highs at
            // bar 3, giving turnBar 3, highBar 3 and lowBar 0.
            if (newHighs > 3) {
                t.direction = 'U';
                t.turnBar = qint32(b);
                return t;
            }
        } else if (kind == 'D') {
            if (newLows > 1) {
                newHighs = 0;
            }
            if (newLows > 3) {
                t.direction = 'D';
                t.turnBar = qint32(b);
                return t;
            }
        }
    }
    return t;
}

} // namespace

std::vector<ParabolicStep> ParabolicSteps(std::span<const float> highs,
                                          std::span<const float> lows, bool stopFromTurnBar)
{
    if (highs.size() != lows.size()) {
        platform::raiseError(5);
    }
    std::vector<ParabolicStep> steps(highs.size());
    const FirstTrend trend = findFirstTrend(highs, lows);
    if (trend.direction == 0) {
        return steps;
    }
    char direction = trend.direction;
    // Dots start after the bar of the extreme opposite the trend. Bars up to and including it keep
    // the starting stop and have no dot.
    const qint32 startBar = direction == 'U' ? trend.lowBar : trend.highBar;
    float stop;
    if (stopFromTurnBar) {
        stop = direction == 'U' ? lows[std::size_t(trend.turnBar)]
                                : highs[std::size_t(trend.turnBar)];
    } else {
        stop = direction == 'U' ? lows[std::size_t(trend.lowBar)]
                                : highs[std::size_t(trend.highBar)];
    }
    float hi = stop;
    float lo = stop;
    float factor = 0;
    // This value is always overwritten on bar 0, which is never past startBar, so the reversal
    // test below never sees it.
    float previousStop = 0;

    auto accelerate = [&factor] {
        // Each bar that extends the trend adds 0.02 until the float sum reaches 0.18. A reversal
        // resets the factor to 0, so the bar after a turn moves the stop by 0.02 of the distance.
        if (factor < 0.18f) {
            factor += 0.02f;
        }
    };
    auto reverseToDown = [&] {
        direction = 'D';
        stop = hi;
        lo = hi;
        factor = 0;
    };
    auto reverseToUp = [&] {
        direction = 'U';
        stop = lo;
        hi = lo;
        factor = 0;
    };

    for (std::size_t b = 0; b < highs.size(); ++b) {
        ParabolicStep& step = steps[b];
        if (qint32(b) > startBar) {
            const float high = highs[b];
            const float low = lows[b];
            bool dot = true;
            if (direction == 'U') {
                // A high below the stop reverses at once: the stop jumps to the highest high of
                // the trend, and the dot is kept.
                if (high < stop) {
                    reverseToDown();
                } else {
                    hi = std::max(hi, high);
                    accelerate();
                    // For example, a stop of 10, a high of 12 and a factor of 0.02 give 10 + 0.02
                    // × 2 = 10.04.
                    stop = stop + factor * (high - stop);
                    if (stop > high) {
                        reverseToDown();
                        hi = NoHigh;
                        dot = false;
                    } else if (stop > low) {
                        // b is past startBar, so b - 1 is a valid bar. With a low of 10.02 and a
                        // previous low of 10.5, the stop of 10.04 becomes 10.0396, which is not
                        // below the previous stop of 10, so no reversal happens.
                        const float m = std::min(low, lows[b - 1]);
                        stop = stop + factor * (m - stop);
                        if (stop < previousStop) {
                            reverseToDown();
                            hi = NoHigh;
                            dot = false;
                        }
                    }
                }
            } else {
                if (low > stop) {
                    reverseToUp();
                } else {
                    lo = std::min(lo, low);
                    accelerate();
                    stop = stop + factor * (low - stop);
                    if (stop < low) {
                        reverseToUp();
                        lo = NoLow;
                        dot = false;
                    } else if (stop < high) {
                        const float m = std::max(high, highs[b - 1]);
                        stop = stop + factor * (m - stop);
                        if (stop > previousStop) {
                            reverseToUp();
                            lo = NoLow;
                            dot = false;
                        }
                    }
                }
            }
            // A stop at or below zero stays in the series but is never shown.
            step.dot = dot && stop > 0;
        }
        // Every bar records the stop and direction as they stand after it, including the bars
        // before the dots start.
        step.stop = stop;
        step.direction = direction;
        previousStop = stop;
    }
    return steps;
}

QString ParabolicLegend(float stop)
{
    // For example, a stop of 0.15 takes the "0.000" pattern and 1.5 takes the "0.00" pattern.
    return QStringLiteral("Parabolic last stop : ") +
           platform::Format(stop, stop < 0.2f ? QStringLiteral("0.000") : QStringLiteral("0.00"));
}

} // namespace painter
