// MACD behind its histogram panel and the classic MACD lines on the price chart.
#pragma once

#include "oscillators/calculations.h"

namespace oscillators {

// MACD with fast, slow and signal periods p1, p2, p3. Every average is the seeded exponential
// average (averages.h):
//  - fast: of the closes from bar p1 - 1;
//  - slow: of the closes from bar p1 + p2 - 1 (seeded with the closes of bars p1 to
//    p1 + p2 - 1), so that it begins with the MACD;
//  - macd = fast - slow, from bar p1 + p2 - 1;
//  - signal: of the MACD from bar p1 + p2 + p3 - 1;
//  - histogram = macd - signal, from the signal's first bar (the panel draws it from the bar
//    after), its extent made symmetric: histogramMax = -histogramMin = the largest size (0
//    when there is no histogram value);
//  - the classic lines on the price chart: classicFast = slow + macd and classicSignal =
//    slow + signal; a bar whose macd (signal) is 0, or whose line value is not above 0, has no
//    point and holds 0.
// Bars before a row's first bar hold 0. Empty (every row) when a period is below 1.
struct MacdSeries
{
    Series fast, slow, macd, signal, histogram;
    float histogramMax = 0;
    float histogramMin = 0;
    Series classicFast, classicSignal;

    bool empty() const { return fast.empty(); }
};
MacdSeries macd(BarSpan bars, int p1, int p2, int p3);

} // namespace oscillators
