// The stochastic and FX oscillators: where the close stands in the range of the last P1 + 1
// bars (raw %K), its smoothing over P2 bars (%D, or the slow %K), and in slow mode the mean of
// the smoothed values; their positions on the panel's fixed 0 to 100 scale; and the zones and
// buy and sell signals that the "RM" start switch marks on the price chart.
//
// The FX oscillator is the fast stochastic with its own two periods, turned upside down when
// the FX scale is reversed. Values are whole numbers (32-bit); ranges are single precision, and
// a window without a range takes (close - lowest) x 100 instead of dividing by 0.
#pragma once

#include "oscillators/calculations.h"

#include <span>
#include <vector>

namespace oscillators {

struct StochasticSeries
{
    qint16 p1 = 0;
    qint16 p2 = 0;
    bool slow = false;
    qint32 first = 0; // first computed bar: P1 + 1 (the number of bars when they end before)
    // Per bar, 0 to LastIdx; 0 before the first computed bar.
    std::vector<qint32> raw;     // R: raw %K (or F)
    std::vector<qint32> smooth;  // S: 100 x the closes' distances above the lowest over the
                                 // ranges, summed over the last P2 bars (all 0 when P2 is 0)
    std::vector<qint32> average; // A: slow mode, P2-bar mean of S (all 0 otherwise)
};

// The values of bars P1 + 1 to LastIdx, each over bars i - P1 to i. Record types above 3 take
// each bar's high and low where they are not 0, others the close; a price of 0 takes no part
// (the highest starts at 0 and the lowest at 100,000). The smoothing windows start filled with
// zeros, so the first P2 - 1 computed bars average over fewer real values. `reversed` turns R
// and S into 100 - R and 100 - S (the reversed FX scale). Empty (no bars in the vectors) when
// P1 < 1 or P2 < 0. Raises 6 when a value leaves the 32-bit range.
StochasticSeries stochasticValues(std::span<const painter::ChartBar> bars, qint16 recordType,
                                  qint16 p1, qint16 p2, bool slow, bool reversed);

// The panel's scale: value 0 at Base = OscBottom - 20, value 100 at OscTop + 20.
struct StochasticScale
{
    qint16 oscTop = 0;
    qint16 oscBottom = 0;
    qint16 base = 0;  // y of the value 0
    qint16 range = 0; // pane units from 0 to 100; not above 0: no scale
    float kf = 0;     // value units per pane unit

    bool valid() const { return range > 0; }
    // The y of a level or zone limit (25, 75, 10, 20, 90), nearest whole number. Requires
    // valid().
    qint16 levelY(int value) const;
    // The y of a curve point, nearest whole number. Requires valid().
    qint32 pointY(qint32 value) const;
};

// The scale of a pane whose scale height is `scaleHeight`: OscTop = (2 x height, rounded) \ 100
// and OscBottom = (98 x height, rounded) \ 100 (a height of 144 gives 2 and 141, 175 gives 3 and
// 171).
StochasticScale stochasticScale(double scaleHeight);

// The positions of the curves, per bar: a point not computed keeps the one of the bar before,
// 0 until the first computed bar.
struct StochasticPoints
{
    std::vector<qint32> y1; // R
    std::vector<qint32> y2; // S (P2 > 0)
    std::vector<qint32> y3; // A (slow mode, P2 > 0)
};
StochasticPoints stochasticPoints(const StochasticSeries& series, const StochasticScale& scale);

// The zones of the "RM" switch: 1 above the 90 level, 3 more than 3 pane units below the 20
// level, 2 between.
enum class RmSignalKind { Buy, Sell };

struct RmSignal
{
    qint32 bar = 0; // the bar that gave it; the mark stands at the x of bar - 1
    RmSignalKind kind = RmSignalKind::Buy;

    bool operator==(const RmSignal&) const = default;
};

struct RmZones
{
    std::vector<qint16> zone;    // per bar, 0 to LastIdx; 0 where no zone was set
    std::vector<RmSignal> marks; // in bar order
};

// The zone of each bar's y2 point and the signals: a sell when the zone falls back to 2 from 1,
// a buy when it comes back to 2 from 3. Fast mode sets a zone at every computed bar that has a
// second-curve point before it; slow mode at every bar after P1 + P2. No zones when P2 is 0 or
// the scale is not valid.
RmZones rmZones(const StochasticSeries& series, const StochasticPoints& points,
                const StochasticScale& scale);

// The zones of the last stochastic painting with the "RM" switch, per bar (index 0 unused);
// emptied to zeros at the start of every painting with the switch, whatever the code.
std::vector<qint16>& RMZones();

} // namespace oscillators
