/*
 * Pure colour rules on y positions, with no drawing. For reversals they return a colour entry and
 * a pivot flag; for outside days they update the stop state and the bar colour. Callers pass in
 * the positions and colours.
 */
#include "painter/barcolours.h"

namespace painter {

namespace {

// The middle of a bar: its low position less half the way up to its high, the half rounded
// towards zero.
int middleOf(qint16 high, qint16 low)
{
    // Example: high 40 and low 61 give 61 - 21/2 = 61 - 10 = 51.
    return int(low) - (int(low) - int(high)) / 2;
}

} // namespace

ReversalColouring ReversalColour(qint32 i, const BarPlaces& p)
{
    ReversalColouring c;
    if (i == 0) {
        return c;
    }
    // The tests run in order and each match overwrites the entry, so the last matching pattern
    // wins.
    if (p.high < p.prevHigh && p.low > p.prevLow &&
        (p.close < p.prevHigh || p.close > p.prevLow)) {
        c.entry = KeyReversalEntry;
    }
    if (p.high < p.prevHigh && p.close > p.prevClose && p.close < p.prevLow) {
        c.entry = ReversalEntry;
    }
    // Hook reversal: the previous close and the current close lie on opposite sides of their bars'
    // middles.
    if (p.high > p.prevHigh && p.low < p.prevLow) {
        const int prevMiddle = middleOf(p.prevHigh, p.prevLow);
        const int middle = middleOf(p.high, p.low);
        if ((p.prevClose > prevMiddle && p.close < middle) ||
            (p.prevClose < prevMiddle && p.close > middle)) {
            c.entry = HookReversalEntry;
        }
    }
    if ((p.low < p.prevHigh && p.open < p.close) || (p.high > p.prevLow && p.open > p.close)) {
        c.entry = OpenCloseReversalEntry;
    }
    // Peak is tested first. Trough is looked at only when the bar before is not a peak.
    const bool peak = p.prevHigh < p.prev2High && p.prevHigh < p.high;
    const bool trough = p.prevLow > p.prev2Low && p.prevLow > p.low;
    if (peak) {
        if (p.close > p.prevLow && p.close > p.prev2Low) {
            c.pivot = true;
        }
    } else if (trough) {
        if (p.close < p.prevHigh && p.close < p.prev2High) {
            c.pivot = true;
        }
    }
    // A pivot overrides any reversal colour, leaving this bar in colour 18.
    if (c.pivot) {
        c.entry = ChartLinesEntry;
    }
    return c;
}

void OutsideDayStep(StopLossState& stop, const BarPlaces& p, float close, float low, qint16 x,
                    bool stopLossOn, float slPercent, qint32 normalColour, qint32 outsideColour,
                    qint32 brokenColour, qint32& barColour)
{
    // Clearing StopPrice on a break means the next close cannot break the same stop again.
    if (stop.StopPrice > 0 && close < stop.StopPrice && !stop.StopBroken) {
        stop.StopBroken = true;
        stop.StopPrice = 0;
        barColour = brokenColour;
    } else {
        stop.StopBroken = false;
    }
    if (p.high < p.prevHigh && p.low > p.prevLow) {
        barColour = outsideColour;
        if (stopLossOn && slPercent >= 1 && slPercent <= 100) {
            // Example: a percentage of 5 and a low of 80 give 0.95 × 80 = 76. A later close of
            // 75.5 breaks that stop.
            stop.StopPrice = float((100.0 - double(slPercent)) / 100.0 * double(low));
            stop.StopX = x;
        }
    } else if (barColour != brokenColour) {
        barColour = normalColour;
    }
}

} // namespace painter
