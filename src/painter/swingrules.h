// The swing charts, as rules: which lines each bar adds to the staircase of swings.
//
// A swing chart summarises a bar chart in columns: each column is one swing, a vertical line
// from where the last swing ended to the highest high (up) or lowest low (down) reached so far,
// and a short step leads to the next column when the swing turns. The standard swing turns by
// the pattern of highs and lows (outside and inside bars held back until the next bar shows
// their way); the X-day swing turns on the X-th bar that breaks the last extension bar's range
// the other way; the X-point swing when the price has come back X points from the swing's
// extreme. All y are picture positions (a smaller y is a higher price).
//
// Each routine keeps its state between calls, for the run of the program: the first call of a
// chart starts it afresh, and bars 1 and 2 of the chart (index below 3) only set the starting
// point.
#pragma once

#include "painter/bars.h"

#include <QString>

#include <span>
#include <vector>

namespace painter {

// One line of a swing chart, recorded as an "H" line.
struct SwingLine
{
    qint16 x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    qint32 colour = 0;

    bool operator==(const SwingLine&) const = default;
};

// One bar as the swing routines take it.
struct SwingBar
{
    qint32 i = 0;          // its index in the bar series
    qint16 startX = 0;     // where the swing chart's own area starts
    bool firstCall = false; // the first call of this chart
    qint16 yHigh = 0;
    qint16 yLow = 0;
    float high = 0; // its prices (the X-point swing only)
    float low = 0;
};

// The standard swing. Up swings in `up`, down swings in `down`; steps are `spacing` wide.
class SwingStandard
{
public:
    void step(const SwingBar& bar, qint16 spacing, qint32 up, qint32 down,
              std::vector<SwingLine>& lines);

private:
    enum class State { Up, Down, OutsideAfterUp, OutsideAfterDown, InsideAfterUp, InsideAfterDown };

    void extend(qint16 to, qint32 colour, const SwingBar& bar, std::vector<SwingLine>& lines);
    void stepAcross(qint16 spacing, std::vector<SwingLine>& lines);

    bool started_ = false; // past "START"
    qint16 refHigh_ = 0, refLow_ = 0;
    qint16 columnX_ = 0;
    qint16 tip_ = 0;
    qint16 startX_ = 0;
    State state_ = State::Up;
    qint32 colour_ = 0;
    qint16 pendingHigh_ = 0, pendingLow_ = 0;
};

enum class SwingKind { XDay, XPoint };

// The X-day and X-point swings. Up swings in `up`, down swings in `down`; steps are 4 units
// wide. For the X-day swing `x` is taken to the nearest whole number, at least 1 (so a one-day
// swing turns on the first bar that breaks the range); for the X-point swing the turning
// distance is x points of a hundredth of the price, or of a whole price unit for record
// type 5.
class SwingXType
{
public:
    void step(const SwingBar& bar, SwingKind kind, double x, qint16 recordType, qint32 up,
              qint32 down, std::vector<SwingLine>& lines);

private:
    enum class Direction { None, Up, Down };

    void extend(qint16 to, qint32 colour, const SwingBar& bar, std::vector<SwingLine>& lines);
    void stepAcross(std::vector<SwingLine>& lines);

    bool started_ = false;
    qint16 refHigh_ = 0, refLow_ = 0;
    qint16 columnX_ = 0;
    qint16 tip_ = 0;
    qint16 startX_ = 0;
    Direction direction_ = Direction::None;
    qint32 colour_ = 0;
    qint16 counter_ = 0;
    float extreme_ = 0;
};

inline constexpr qint16 SwingXStep = 4;

// The X of the automatic X-point swing, from the chart's own swings in prices: the mean size of
// its completed swings, times 100 for record type 4; 5 when there is none, or for a record type
// other than 4 and 5.
float CalcSwingAutoPoint(std::span<const ChartBar> bars, qint16 recordType);

// The swing chart's title: "Daily Swing ", "Weekly Swing " or "Monthly Swing " by `period`,
// then the type's ending: X and " - DAY", X and " - POINT", X and " - Point(Auto)", or
// " -  Standard" for any other type.
QString SwingTitle(const QString& period, const QString& swingType, float swingPoint);

// The state of both routines, kept for the run of the program.
struct SwingState
{
    SwingStandard standard;
    SwingXType xType;
};
SwingState& swingState();

} // namespace painter
