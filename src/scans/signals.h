// The oscillator signals of Chart Scan 1: for one security's daily bars, where the last value
// of the stochastic, Williams %R, rate of change, momentum and RSI stands against an upper and a
// lower level, and whether it has just crossed one.
//
// The levels are applied on the rows of a fixed oscillator panel, as the chart shows them:
// values and levels are taken to whole rows first, so the effective levels lie slightly off
// the nominal ones (the RSI's about 69.33 and 30.67). Each measure works only on the bars of
// the security given and gives no signal when those bars do not give both its last and its
// previous row. A row beyond 32 bits, or none at all (the RSI of infinite gains and losses
// alike), raises the overflow error (6); the Williams %R gives no signal instead.
#pragma once

#include "painter/bars.h"

#include <QString>

#include <span>

namespace scans {

// Which signal texts count.
struct SignalWants
{
    bool WantOB = false;
    bool WantCutOB = false;
    bool WantOS = false;
    bool WantCutOS = false;

    bool any() const { return WantOB || WantCutOB || WantOS || WantCutOS; }
};

// The text of a last row t and previous row p against the level rows U < D ("OB", "Cut OB UP",
// "Cut OB DN", "OS", "Cut OS DN", "Cut OS UP" or empty), kept only when `wants` counts it.
QString classifySignal(int t, int p, int U, int D, const SignalWants& wants);

// The bars are 0 to L, L the latest; bar 0 is never read. A period of 0 gives no signal (the
// RSI takes 21 for 0).
// The stochastic takes the highest high and the lowest low of each window as the bars hold
// them, a low of 0 included; a security without highs and lows on file (`closesOnly`, record
// types below 4) takes its closes for both. Raises 6 when %K leaves the 32-bit range.
QString stochasticSignal(std::span<const painter::ChartBar> bars, int K, const SignalWants& wants,
                         bool closesOnly = false);
QString williamsSignal(std::span<const painter::ChartBar> bars, int N, const SignalWants& wants);
enum class SwingMeasure { RateOfChange, Momentum };
QString swingSignal(std::span<const painter::ChartBar> bars, int P, SwingMeasure measure,
                    const SignalWants& wants);
QString rsiSignal(std::span<const painter::ChartBar> bars, int P, const SignalWants& wants);

} // namespace scans
