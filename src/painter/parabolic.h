// The parabolic stop-and-reverse, as numbers.
//
// A first pass finds the first trend: four new highs in the sense below before four new lows
// make an up-trend, and the other way round. From the bar where that trend's extreme was made
// the stop then trails the prices, accelerating by 0.02 a bar (in single precision, so the
// factor tops out at 0.20), and reverses when the prices cross it. The stop worked out from a
// bar belongs to the bar after it. Extremes start from the first value seen, so no price is too
// large or too small for them.
#pragma once

#include <QString>

#include <span>
#include <vector>

namespace painter {

// The stop after one bar of the series.
struct ParabolicStep
{
    bool dot = false;     // the stop is shown for this bar (it did not reverse without a dot)
    float stop = 0;       // the stop-and-reverse value
    char direction = 'U'; // 'U' up-trend, 'D' down-trend, as the stop now stands
};

// The stops of bars 0 .. highs.size() - 1 with their highs and lows (both spans of one length).
// `stopFromTurnBar`: the first stop is the value at the bar where the first trend was found
// (the parabolic on an average) instead of the low of the up-trend's low bar or the high of
// the down-trend's high bar. A series that never finds a trend gives no dot and stops of 0.
std::vector<ParabolicStep> ParabolicSteps(std::span<const float> highs,
                                          std::span<const float> lows,
                                          bool stopFromTurnBar = false);

// The text of the parabolic's legend for its last stop: "Parabolic last stop : " and the stop
// with three decimals below 0.2, else two.
QString ParabolicLegend(float stop);

} // namespace painter
