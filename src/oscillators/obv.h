// On-balance volume: a running total of volume that gains a bar's volume when its close rises
// and loses it when the close falls, from a base of 100,000, for the on-balance volume panel.
//
// The total is 32-bit: a total that leaves that range raises 6 (Overflow), which the panel
// reports as a problem with the volume data. Bars whose close, or whose previous close, is 0
// carry the total over and leave the extremes alone.
#pragma once

#include "oscillators/calculations.h"

#include <QString>

#include <span>
#include <vector>

namespace oscillators {

inline constexpr qint32 ObvBase = 100000;

struct OnBalanceVolume
{
    std::vector<qint32> total; // per bar, 0 to LastIdx; bar 0 holds no total (0)
    qint32 highest = 0;        // over the bars compared, at its starting value when none
    qint32 lowest = 200000;

    // The total never moved from the base: the panel shows "No Volume Data".
    bool noVolume() const
    {
        return !total.empty() && total.back() == ObvBase && highest == ObvBase && lowest == ObvBase;
    }
};

// The totals of bars 1 to LastIdx (bar 0 only serves as the previous bar of bar 1). Empty when
// there are fewer than three bars (LastIdx of 1 or less: the panel draws no line).
OnBalanceVolume onBalanceVolume(std::span<const painter::ChartBar> bars);

// The panel's band, 10% of the panel's height inside each edge, its five level lines and the
// position of a total.
struct ObvScale
{
    float margin = 0;    // m
    float levelStep = 0; // s: pane units per per cent of the band
    qint32 top = 0;      // OscTop
    qint32 bottom = 0;   // OscBottom
    qint16 height = 0;   // h
    double perUnit = 0;  // q: total per pane unit; 0 when the totals have no range
    qint32 lowest = 0;

    // The y of level k (0, 25, 50, 75 or 100 per cent of the band, from the top); not rounded.
    float levelY(int k) const { return float(top) + margin + float(k) * levelStep; }
    // The y of a total, nearest whole number. Requires perUnit != 0.
    qint16 y(qint32 total) const;
};

// perUnit is 0 when the highest total is not above the lowest (no range, or no bar compared) or
// the band has no height; the panel then draws no line.
ObvScale obvScale(const OnBalanceVolume& obv, qint32 oscTop, qint32 oscBottom);

// The label of level k: the total at that height, lowest + (highest - lowest) x (100 - k) / 100,
// shown as a tenth of the total in thousands with up to one decimal and "k" (105,000 gives
// "10.5k", 100,000 "10.k").
QString obvLevelLabel(const OnBalanceVolume& obv, int k);

} // namespace oscillators
