/*
 * Holds the swing chart rules, worked in pane y units where a smaller y means a higher price.
 * SwingStandard and SwingXType are state machines fed one bar at a time through step. Each keeps a
 * reference bar, the current column x, and the tip and colour of the current vertical leg, and
 * appends SwingLine segments: extend draws the vertical in the current column from the tip to a
 * new y, and stepAcross draws a horizontal at the tip to the next column. Both live in the one
 * SwingState from swingState(), so bars must be fed in order, starting with firstCall.
 * CalcSwingAutoPoint averages the swing sizes over prices, and SwingTitle builds the heading.
 */
#include "painter/swingrules.h"

#include "platform/values.h"

#include <cmath>

namespace painter {

// A function-local static: one swing state for the whole program, made on first use.
SwingState& swingState()
{
    static SwingState state;
    return state;
}

// ---------------------------------------------------------------------------------------------
// The standard swing

void SwingStandard::extend(qint16 to, qint32 colour, const SwingBar& bar,
                           std::vector<SwingLine>& lines)
{
    // Only a bar that extends a leg becomes the new reference for later comparisons.
    lines.push_back({columnX_, tip_, columnX_, to, colour});
    refHigh_ = bar.yHigh;
    refLow_ = bar.yLow;
    tip_ = to;
    colour_ = colour;
}

void SwingStandard::stepAcross(qint16 spacing, std::vector<SwingLine>& lines)
{
    // The horizontal keeps the colour of the leg it leaves, so the turn reads as the end of that
    // leg.
    const qint16 next = platform::Int16(platform::Int16(columnX_) + spacing);
    lines.push_back({columnX_, tip_, next, tip_, colour_});
    columnX_ = next;
}

void SwingStandard::step(const SwingBar& bar, qint16 spacing, qint32 up, qint32 down,
                         std::vector<SwingLine>& lines)
{
    // Resets only the references, the started flag and the start column; state_ and the pending
    // bar keep their old values until the first swing starts.
    if (bar.firstCall) {
        refHigh_ = 0;
        refLow_ = 0;
        started_ = false;
        startX_ = bar.startX;
    }
    const qint16 yH = bar.yHigh;
    const qint16 yL = bar.yLow;
    // Bars 0 to 2 only set the reference and return the column to the start, so lines begin at bar
    // 3 at the earliest.
    if (bar.i < 3) {
        refHigh_ = yH;
        refLow_ = yL;
        columnX_ = startX_;
        return;
    }
    // After a reset the first later bar becomes the reference and is not compared with anything.
    if (refHigh_ == 0 || refLow_ == 0) {
        refHigh_ = yH;
        refLow_ = yL;
        return;
    }
    const qint16 pH = refHigh_;
    const qint16 pL = refLow_;
    const qint16 oH = pendingHigh_;
    const qint16 oL = pendingLow_;
    // Keeps an outside or inside bar as the pending bar and draws nothing; the reference stays at
    // the last bar that extended a leg.
    auto hold = [&](State next) {
        pendingHigh_ = yH;
        pendingLow_ = yL;
        state_ = next;
    };

    if (!started_) {
        // The first swing starts at the first bar strictly higher (or lower) at both ends.
        if (yH < pH && yL < pL) {
            // A bar higher at both ends starts an up leg from its low to its high, with the tip at
            // the high; the mirror case below starts a down leg with the tip at the low.
            lines.push_back({columnX_, yL, columnX_, yH, up});
            tip_ = yH;
            colour_ = up;
            state_ = State::Up;
        } else if (yH > pH && yL > pL) {
            lines.push_back({columnX_, yL, columnX_, yH, down});
            tip_ = yL;
            colour_ = down;
            state_ = State::Down;
        } else {
            return;
        }
        refHigh_ = yH;
        refLow_ = yL;
        started_ = true;
        return;
    }

    // In y terms an up bar has a higher high and a low not lower, and an outside bar has a higher
    // high and a lower low. The four cases never overlap, and a bar that matches none, such as one
    // with an equal high and a higher low, changes nothing.
    const bool upBar = yH < pH && yL <= pL;
    const bool downBar = yH >= pH && yL > pL;
    const bool outsideBar = yH < pH && yL > pL;
    const bool insideBar = yH > pH && yL < pL;

    switch (state_) {
    case State::Up:
        if (upBar) {
            extend(yH, up, bar, lines);
        } else if (downBar) {
            // Turning draws the horizontal first, so the new down leg starts in the next column at
            // the old tip.
            stepAcross(spacing, lines);
            state_ = State::Down;
            extend(yL, down, bar, lines);
        } else if (outsideBar) {
            hold(State::OutsideAfterUp);
        } else if (insideBar) {
            hold(State::InsideAfterUp);
        }
        break;
    case State::Down:
        if (downBar) {
            extend(yL, down, bar, lines);
        } else if (upBar) {
            stepAcross(spacing, lines);
            state_ = State::Up;
            extend(yH, up, bar, lines);
        } else if (outsideBar) {
            hold(State::OutsideAfterDown);
        } else if (insideBar) {
            hold(State::InsideAfterDown);
        }
        break;
    case State::OutsideAfterUp:
        // Example: the tip is at 100, the pending outside bar spans 95 to 130, and this bar spans
        // 90 to 120. The code steps across and goes down to 130, then steps across and goes up to
        // 90.
        if (yH < oH && yL < oL) {
            stepAcross(spacing, lines);
            extend(oL, down, bar, lines);
            stepAcross(spacing, lines);
            state_ = State::Up;
            extend(yH, up, bar, lines);
        } else if (yH > oH && yL > oL) {
            // The outside bar's high first: the up swing reached it.
            lines.push_back({columnX_, tip_, columnX_, oH, up});
            tip_ = oH;
            colour_ = up;
            stepAcross(spacing, lines);
            state_ = State::Down;
            extend(yL, down, bar, lines);
        } else if (yH > oH && yL < oL) {
            stepAcross(spacing, lines);
            extend(oL, down, bar, lines);
            stepAcross(spacing, lines);
            extend(oH, up, bar, lines);
            hold(State::InsideAfterUp);
        } else if (yH < pH && yL > pL) {
            hold(State::OutsideAfterUp);
        }
        break;
    case State::OutsideAfterDown:
        if (yL > oL && yH > oH) {
            stepAcross(spacing, lines);
            extend(oH, up, bar, lines);
            stepAcross(spacing, lines);
            state_ = State::Down;
            extend(yL, down, bar, lines);
        } else if (yL < oL && yH < oH) {
            lines.push_back({columnX_, tip_, columnX_, oL, down});
            tip_ = oL;
            colour_ = down;
            stepAcross(spacing, lines);
            state_ = State::Up;
            extend(yH, up, bar, lines);
        } else if (yH > oH && yL < oL) {
            extend(oL, down, bar, lines);
            stepAcross(spacing, lines);
            extend(oH, up, bar, lines);
            hold(State::InsideAfterUp);
        }
        break;
    case State::InsideAfterUp:
        if (yH < oH && yL < oL) {
            stepAcross(spacing, lines);
            extend(oL, down, bar, lines);
            stepAcross(spacing, lines);
            state_ = State::Up;
            extend(yH, up, bar, lines);
        } else if (yH > oH && yL >= oL) {
            stepAcross(spacing, lines);
            state_ = State::Down;
            extend(yL, down, bar, lines);
        } else if (yH < oH && yL > oL) {
            stepAcross(spacing, lines);
            extend(oL, down, bar, lines);
            hold(State::OutsideAfterDown);
        } else if (yH > pH && yL < pL) {
            stepAcross(spacing, lines);
            extend(oL, down, bar, lines);
            hold(State::InsideAfterDown);
        }
        break;
    case State::InsideAfterDown:
        if (yL > oL && yH > oH) {
            stepAcross(spacing, lines);
            extend(oH, up, bar, lines);
            stepAcross(spacing, lines);
            state_ = State::Down;
            extend(yL, down, bar, lines);
        } else if (yL < oL && yH < oH) {
            stepAcross(spacing, lines);
            state_ = State::Up;
            extend(yH, up, bar, lines);
        } else if (yH < oH && yL > oL) {
            stepAcross(spacing, lines);
            extend(oH, up, bar, lines);
            hold(State::OutsideAfterUp);
        } else if (yH > pH && yL < pL) {
            stepAcross(spacing, lines);
            extend(oH, up, bar, lines);
            hold(State::InsideAfterUp);
        }
        break;
    }
}

// ---------------------------------------------------------------------------------------------
// The X-day and X-point swings

void SwingXType::extend(qint16 to, qint32 colour, const SwingBar& bar,
                        std::vector<SwingLine>& lines)
{
    lines.push_back({columnX_, tip_, columnX_, to, colour});
    refHigh_ = bar.yHigh;
    refLow_ = bar.yLow;
    tip_ = to;
    colour_ = colour;
}

void SwingXType::stepAcross(std::vector<SwingLine>& lines)
{
    // X-type columns are a fixed SwingXStep apart, whatever the bar spacing.
    const qint16 next = platform::Int16(platform::Int16(columnX_) + SwingXStep);
    lines.push_back({columnX_, tip_, next, tip_, colour_});
    columnX_ = next;
    // A new column starts its day count at 1, so the turning bar counts as the first.
    counter_ = 1;
}

void SwingXType::step(const SwingBar& bar, SwingKind kind, double x, qint16 recordType,
                      qint32 up, qint32 down, std::vector<SwingLine>& lines)
{
    if (bar.firstCall) {
        refHigh_ = 0;
        refLow_ = 0;
        started_ = false;
        startX_ = bar.startX;
    }
    const qint16 yH = bar.yHigh;
    const qint16 yL = bar.yLow;
    // As in the standard swing, the day counter also starts again during the first three bars.
    if (bar.i < 3) {
        refHigh_ = yH;
        refLow_ = yL;
        columnX_ = startX_;
        counter_ = 0;
        return;
    }
    if (refHigh_ == 0 || refLow_ == 0) {
        refHigh_ = yH;
        refLow_ = yL;
        return;
    }
    if (!started_) {
        // The first bar after the starting point is neither compared nor kept.
        started_ = true;
        direction_ = Direction::None;
        return;
    }
    const qint16 pH = refHigh_;
    const qint16 pL = refLow_;
    // The first direction is Up only for a bar higher at both ends; every other bar starts Down.
    // The tip is put at the reference bar's far end, and no line is drawn yet.
    if (direction_ == Direction::None) {
        if (yH < pH && yL < pL) {
            direction_ = Direction::Up;
            tip_ = pL;
            colour_ = up;
            extreme_ = bar.low;
        } else {
            direction_ = Direction::Down;
            tip_ = pH;
            colour_ = down;
            extreme_ = bar.high;
        }
        if (kind == SwingKind::XDay) {
            counter_ = platform::Int16(platform::Int16(counter_) + 1);
        }
        return;
    }

    if (kind == SwingKind::XDay) {
        // A one-day or a fractional X turns too: X is a whole number of days, at least 1.
        const double rounded = std::nearbyint(x);
        // X of 2.6 gives 3 days, 0.4 gives 1, and values over 32767 are capped. nearbyint follows
        // the current rounding mode, which by default rounds halves to even.
        const qint32 days = rounded >= 1 ? qint32(std::min(rounded, 32767.0)) : 1;
        auto count = [&](Direction turnTo, qint16 to, qint32 colour) {
            // With 3 days the counter goes from 0 to 1 and then to 2, and the third bar against
            // the leg turns it. With 1 day the first such bar turns it.
            if (counter_ >= days - 1) {
                stepAcross(lines);
                direction_ = turnTo;
                extend(to, colour, bar, lines);
            } else if (counter_ == 0) {
                counter_ = 1;
            } else {
                counter_ = platform::Int16(platform::Int16(counter_) + 1);
            }
        };
        if (direction_ == Direction::Up) {
            // A new extreme in the leg's direction extends it and starts the count of opposing
            // bars again.
            if (yH < pH) {
                counter_ = 0;
                extend(yH, up, bar, lines);
            } else if (yL > pL) {
                count(Direction::Down, yL, down);
            }
        } else {
            if (yL > pL) {
                counter_ = 0;
                extend(yL, down, bar, lines);
            } else if (yH < pH) {
                count(Direction::Up, yH, up);
            }
        }
        return;
    }

    // Record type 5 takes X in price units, and any other type in hundredths: an X of 50 on type 4
    // is a move of 0.5.
    const float unit = recordType == 5 ? 1.0f : 100.0f;
    const float distance = float(x) / unit;
    if (direction_ == Direction::Up) {
        if (yH < pH) {
            extend(yH, up, bar, lines);
            extreme_ = bar.high;
        } else if (extreme_ - bar.low >= distance && yL > pL) {
            stepAcross(lines);
            direction_ = Direction::Down;
            extend(yL, down, bar, lines);
            extreme_ = bar.low;
        }
    } else {
        if (yL > pL) {
            extend(yL, down, bar, lines);
            extreme_ = bar.low;
        } else if (bar.high - extreme_ >= distance && yH < pH) {
            stepAcross(lines);
            direction_ = Direction::Up;
            extend(yH, up, bar, lines);
            extreme_ = bar.high;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// The automatic X

float CalcSwingAutoPoint(std::span<const ChartBar> bars, qint16 recordType)
{
    enum class State { NotStarted, Up, Down, OutsideDown };
    State state = State::NotStarted;
    char direction = 0;
    float refHigh = 0;
    float refLow = 0;
    float current = 0;
    float recorded = 0;
    float pendingHigh = 0;
    float pendingLow = 0;
    float total = 0;
    qint32 count = 0;

    // Adds the size of the finished leg, from the last recorded turning price to the current
    // extreme. A zero-length leg is not counted and does not move the recorded price.
    auto closeSwing = [&] {
        const float d = std::fabs(current - recorded);
        if (d != 0) {
            total += d;
            ++count;
            recorded = current;
        }
    };

    for (const ChartBar& bar : bars) {
        // Bars with a zero high, low or open are skipped and never become the reference.
        if (bar.High == 0 || bar.Low == 0 || bar.Open == 0) {
            continue;
        }
        const float h = bar.High;
        const float l = bar.Low;
        auto takeReference = [&] {
            refHigh = h;
            refLow = l;
        };
        switch (state) {
        case State::NotStarted:
            // The references start at 0, so the first bar with a positive high and low always
            // starts an up swing.
            if (h > refHigh && l > refLow) {
                state = State::Up;
                direction = 'U';
                current = recorded = h;
                takeReference();
            } else if (h < refHigh && l < refLow) {
                state = State::Down;
                direction = 'D';
                current = recorded = l;
                takeReference();
            }
            break;
        case State::Up:
        case State::Down:
            if (h > refHigh && l > refLow) {
                if (direction == 'D') {
                    closeSwing();
                }
                direction = 'U';
                state = State::Up;
                current = h;
                takeReference();
            } else if (h > refHigh && l <= refLow && direction == 'U') {
                current = h;
                takeReference();
            } else if (h > refHigh && l < refLow) {
                pendingLow = l;
                pendingHigh = h;
                state = State::OutsideDown;
                current = l;
                takeReference();
            } else if (h < refHigh && l < refLow) {
                if (direction == 'U') {
                    closeSwing();
                }
                direction = 'D';
                state = State::Down;
                current = l;
                takeReference();
            } else if (h == refHigh && l < refLow && direction == 'D') {
                current = l;
                takeReference();
            }
            break;
        case State::OutsideDown:
            // A bar lower than the outside bar continues the fall; a bar higher than it closes the
            // fall at the outside bar's low and starts a rise.
            if (l < pendingLow && h < pendingHigh) {
                direction = 'D';
                state = State::Down;
                current = l;
                takeReference();
            } else if (l > pendingLow && h > pendingHigh) {
                current = pendingLow;
                closeSwing();
                direction = 'U';
                state = State::Up;
                current = h;
                takeReference();
            }
            break;
        }
    }
    // The last leg is never closed, so a series with no completed turn gives the default of 5.
    if (count == 0) {
        return 5;
    }
    // Example: completed legs of 2.0 and 1.0 average 1.5, which is returned as 1.5 for type 5 and
    // as 150 for type 4.
    if (recordType == 5) {
        return total / float(count);
    }
    if (recordType == 4) {
        return total / float(count) * 100;
    }
    return 5;
}

QString SwingTitle(const QString& period, const QString& swingType, float swingPoint)
{
    // Any period other than "W" or "M" gives the daily title.
    const QString p = platform::UCase(period);
    QString title = p == u"W"   ? QStringLiteral("Weekly Swing ")
                    : p == u"M" ? QStringLiteral("Monthly Swing ")
                                : QStringLiteral("Daily Swing ");
    const QString x = platform::Trim(platform::Str(swingPoint));
    if (swingType == u"XDay") {
        title += x + QStringLiteral(" - DAY");
    } else if (swingType == u"XPoint") {
        title += x + QStringLiteral(" - POINT");
    } else if (swingType == u"XPointAuto") {
        title += x + QStringLiteral(" - Point(Auto)");
    } else {
        // Any other swing type, "NORM" included, gets the standard suffix without the point.
        title += QStringLiteral(" -  Standard");
    }
    return title;
}

} // namespace painter
