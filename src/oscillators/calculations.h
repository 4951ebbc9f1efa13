// What every oscillator calculation shares: the loaded bars it reads, the choice between the
// daily and the weekly period, the pane segment that the plot steps hand to a painter, and the
// small series helpers of the calculations.
//
// The calculations (rsi.h, momentum.h, macd.h, elderray.h, atr.h, volatility.h, coppock.h,
// relmove.h, dmi.h, obv.h, holygrail.h, williams.h, stochastic.h) are plain functions of the
// bars and the periods; they draw nothing and read no program-wide state. Each takes the loaded
// bars (index 0 the oldest, see loadedBars) and the period in use (the caller picks the daily
// or the weekly setting). The arithmetic is the one these panels have always used, single
// precision step by step (fixed point with four decimals for the average true range), so that
// values match the ones users know. They never divide by zero and never index outside the
// bars: a period that cannot be used (below 1) gives an empty result, and a range of 0 gives no
// scale. Too few bars is no error: per-bar results hold one entry per bar and name their first
// bar with a value (the number of bars when none has one). A value beyond its 32-bit or
// fixed-point range raises RuntimeError 6, for the caller's error handler to report.
#pragma once

#include "oscillators/averages.h"
#include "painter/bars.h"
#include "platform/values.h"

#include <QString>

#include <algorithm>
#include <functional>
#include <span>
#include <vector>

namespace oscillators {

using BarSpan = std::span<const painter::ChartBar>;

// The loaded series of the chart on show: bars 0 to LastIdx (none when nothing is loaded).
BarSpan loadedBars(const painter::PainterState& state = painter::painterState());

// The period a painter works with: `daily` when the chart period, trimmed of blanks, is "A",
// else `weekly` (monthly charts take the weekly setting). A setting below 0 counts as 0, "not
// set".
qint16 chosenPeriod(const QString& chartPeriod, qint16 daily, qint16 weekly);

// One line segment in pane units, ready to draw and record.
struct Segment
{
    qint32 x1 = 0;
    qint32 y1 = 0;
    qint32 x2 = 0;
    qint32 y2 = 0;

    bool operator==(const Segment&) const = default;
};

// ---------------------------------------------------------------------------------------------
// Helpers of the calculations

inline int barCount(BarSpan bars)
{
    return static_cast<int>(bars.size());
}

// The closes of the bars, oldest first.
std::vector<float> closes(BarSpan bars);

// A series of `count` zeros whose values begin at `first` (at most `count`).
template <class T> BarSeries<T> zeros(int count, int first)
{
    BarSeries<T> out;
    out.values.assign(static_cast<std::size_t>(count), T{});
    out.first = std::clamp(first, 0, count);
    return out;
}

// The highest (or lowest) of the last `length` values pushed, for values that hold no NaN (so
// the order they are looked at in does not matter). A queue keeps only the values that can
// still be the extreme, so each push costs a few steps whatever the length, and the memory is
// one window.
template <class Beats> class WindowExtreme
{
public:
    // Requires length >= 1.
    explicit WindowExtreme(int length) : ring_(static_cast<std::size_t>(length)) {}

    // Takes the next value; gives the extreme of the last `length` values, this one included.
    float push(float value)
    {
        const std::size_t length = ring_.size();
        if (size_ > 0 && ring_[head_].index + length <= pushed_) {
            head_ = next(head_);
            --size_;
        }
        while (size_ > 0 && !Beats()(ring_[back()].value, value)) {
            --size_;
        }
        ring_[at(size_)] = {pushed_, value};
        ++size_;
        ++pushed_;
        return ring_[head_].value;
    }

private:
    struct Entry
    {
        std::size_t index;
        float value;
    };
    std::size_t next(std::size_t at) const { return at + 1 == ring_.size() ? 0 : at + 1; }
    // The place `offset` entries after the head (offset < ring size), without a division.
    std::size_t at(std::size_t offset) const
    {
        const std::size_t place = head_ + offset;
        return place >= ring_.size() ? place - ring_.size() : place;
    }
    std::size_t back() const { return at(size_ - 1); }

    std::vector<Entry> ring_; // the candidates from head_ on, oldest first
    std::size_t head_ = 0;
    std::size_t size_ = 0;
    std::size_t pushed_ = 0;
};

using WindowHigh = WindowExtreme<std::greater<float>>;
using WindowLow = WindowExtreme<std::less<float>>;

// Widens the smaller side of an extent to mirror the larger one, so that 0 lies in its middle.
template <class T> void makeSymmetric(T& max, T& min)
{
    if (-max > min) {
        max = -min;
    } else {
        min = -max;
    }
}

} // namespace oscillators
