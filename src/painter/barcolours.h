// The colours a bar chart gives its bars by their relation to the bars before them: the
// reversal patterns, outside days, and the trailing stop an outside day can start.
//
// The rules compare y positions on the picture, not prices: "above" is a smaller y, and two
// prices on the same position are equal. So on an upside-down chart the same tests pick the
// mirrored patterns. The colours are entries of the colour table.
#pragma once

#include <QtGlobal>

namespace painter {

// The y positions the rules look at: the current bar, the bar before it and the one before
// that (0 for a bar that had no price).
struct BarPlaces
{
    qint16 high = 0, open = 0, low = 0, close = 0; // the current bar
    qint16 prevHigh = 0, prevLow = 0, prevClose = 0;
    qint16 prev2High = 0, prev2Low = 0;
};

// Colour-table entries of the bar colours.
inline constexpr int ChartLinesEntry = 18;
inline constexpr int ReversalEntry = 29;
inline constexpr int KeyReversalEntry = 30;
inline constexpr int HookReversalEntry = 31;
inline constexpr int OpenCloseReversalEntry = 32;
inline constexpr int PivotPointEntry = 33;
inline constexpr int OutsideDayEntry = 28;
inline constexpr int StopBrokenEntry = 11;
inline constexpr int StopLossEntry = 10;
inline constexpr int StopBrokenTextEntry = 13;

struct ReversalColouring
{
    int entry = ChartLinesEntry; // the colour of the current bar
    bool pivot = false;          // a pivot is confirmed: the bar before is drawn again in 33
};

// The reversal colour of bar `i`: the first bar is plain; each later bar takes the last of
// key reversal, reversal, hook reversal and open-close reversal it matches; a confirmed pivot
// (the bar before a peak or trough, confirmed by this bar's close) marks the bar before and
// leaves this bar plain.
ReversalColouring ReversalColour(qint32 i, const BarPlaces& p);

// The trailing stop of the chart being drawn: set below the low of an outside day, broken by
// the first close under it.
struct StopLossState
{
    float StopPrice = 0;     // 0: no stop
    qint16 StopX = 0;        // x of the outside day that set it
    bool StopBroken = false; // only for the bar whose close has just broken it
};

// The outside-day step of a bar (not the first of the chart) while outside days are shown:
// first the stop test (a close under the stop breaks it: `barColour` becomes `brokenColour`),
// then the outside-day test (a higher high and a lower low: `barColour` becomes
// `outsideColour`, and with the stop loss on and a percentage of 1 to 100 a new stop at
// (100 - percent) % of the low, at x); any other bar takes `normalColour` unless it holds the
// broken colour, which stays until the next outside day.
void OutsideDayStep(StopLossState& stop, const BarPlaces& p, float close, float low, qint16 x,
                    bool stopLossOn, float slPercent, qint32 normalColour, qint32 outsideColour,
                    qint32 brokenColour, qint32& barColour);

} // namespace painter
