// The Dorvin Holy Grail oscillator: the close less its three-bar mean, averaged over the period
// (the oscillator line), and the average of that line over the period again (the signal line),
// on a scale fitted to the oscillator's own range.
//
// All values are single precision, sums taken from the oldest bar. Bar 0 takes no part.
#pragma once

#include "oscillators/calculations.h"

#include <optional>
#include <span>
#include <vector>

namespace oscillators {

struct HolyGrail
{
    qint16 p = 0;
    // Per bar, 0 to LastIdx; 0 where not computed.
    std::vector<float> detrended;  // the close for bars 1 and 2, then the close less its
                                   // three-bar mean
    std::vector<float> oscillator; // the three-bar mean for bars 3 to p + 1, then from bar
                                   // p + 2 on the p-bar mean of the detrended closes
    std::vector<float> signal;     // from bar 2p + 4 on: the p-bar mean of the oscillator
    // Over the oscillator values from bar p + 2 on that are not 0; at their starting values when
    // there is none.
    float largest = 0;
    float smallest = 200000;
};

// The oscillator of `bars` with period p. Empty (no bars in the vectors) when p < 1 or the bars
// do not go beyond bar p (LastIdx <= p: the panel shows its frame and legend only).
HolyGrail holyGrail(std::span<const painter::ChartBar> bars, qint16 p);

// Where the panel places the values: a band 10% of the panel's height inside each edge.
struct HolyGrailScale
{
    float range = 0;   // largest - smallest when smallest < 0, else largest
    float margin = 0;  // m
    qint16 height = 0; // h: the band's height
    float perUnit = 0; // s: value units per pane unit; 0: no curve
    qint32 oscBottom = 0;
    float smallest = 0;
    qint16 zeroY = 0; // y of the value 0; 0 when perUnit is 0

    // (oscBottom - m) - (v - smallest) / s to the nearest whole number; no value when that
    // leaves the 16-bit range. Requires perUnit != 0.
    std::optional<qint16> y(float v) const;
};

// perUnit is 0 when the range is 0 or the band has no height.
HolyGrailScale holyGrailScale(const HolyGrail& grail, qint32 oscTop, qint32 oscBottom);

// One bar of the curves that draws: the oscillator segment, then the signal segment.
struct HolyGrailStep
{
    std::optional<Segment> oscillator;
    std::optional<Segment> signal;
};

struct HolyGrailPlot
{
    std::vector<HolyGrailStep> steps;
    qint32 xPos = 0; // the x of the last bar the loop reached
};

// The curves over bars 1 to LastIdx, bar i at oscLeft + i x barSpacing. The
// oscillator line starts with the segment ending at bar p + 6, the signal line with the one
// ending at bar 2p + 6; a bar whose detrended close is 0 gets no point, and the next segment
// joins across it. A position that does not fit 16 bits keeps the one before. No steps when
// scale.perUnit is 0.
HolyGrailPlot holyGrailPlot(const HolyGrail& grail, const HolyGrailScale& scale, qint32 oscLeft,
                            qint32 barSpacing);

} // namespace oscillators
