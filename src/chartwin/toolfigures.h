// The figures the chart window's mouse tools work out from the chart on show: the crosshair's
// bar read-out, the places of the Fibonacci time lines, the Fibonacci price targets and the day
// count. Plain calculations over the painter's bars and pane, so each can be checked alone.
#pragma once

#include "painter/bars.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace chartwin {

// The crosshair's read-out for bar `n` (lowered to LastIdx, raised to 0) of a security of
// `recordType`: the texts of status-bar panels 3 to 8, or none when the bar has no date or the
// record type has no layout (the panels then stay as they are).
struct GridReadout
{
    QStringList panels;
};
GridReadout gridReadoutOf(qint32 n, qint16 recordType, const painter::PainterState& s);

// One Fibonacci time line: its x and its offset (the label).
struct FibTimeLine
{
    double x = 0;
    int offset = 0;

    bool operator==(const FibTimeLine&) const = default;
};

// The time lines from a click at `x` over bar `n`, forward or backward, counted in bars or
// (daily charts) calendar days, as far as the pane reaches; none in calendar days on a
// point-and-figure chart or over a bar without a date.
std::vector<FibTimeLine> fibTimeLineList(double x, qint32 n, bool forward, bool calendarDays,
                                         bool pointAndFigure, qint16 spacing,
                                         const painter::PainterState& s);

// One Fibonacci price target and its label ("23.6", "100", ...).
struct FibTarget
{
    double price = 0;
    QString label;
};

// The nine targets of the range from `low` to `high`: upward from the low, or downward from the
// high; in fixed point with four decimals.
std::vector<FibTarget> fibTargetList(float low, float high, bool upward);

// The bars between the x of a first point and `x`, with the pane's left edge `left`; in trading
// days (times 5 on weekly and 21 on monthly charts) when `period` is "W" or "M". 0 without a
// spacing.
qint32 dayCount(double firstX, double x, qint16 spacing, const QString& period, double left);

} // namespace chartwin
