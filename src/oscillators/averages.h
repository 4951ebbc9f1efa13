// The moving averages the oscillators are built from, in the exact arithmetic the panels have
// always used, so that our values match the ones users compare them with.
//
// All real arithmetic is single precision, each sum taken oldest value first. A series holds
// one value per bar and says where its values begin; a bad period gives an empty series, never
// a division by zero. Nothing here raises.
#pragma once

#include <QtGlobal>

#include <cstddef>
#include <span>
#include <vector>

namespace oscillators {

// One value per bar (index 0 the oldest loaded bar). Bars before `first` have no value and
// hold 0. An empty `values` means the calculation was refused (a bad period) or had no bars.
template <class T> struct BarSeries
{
    std::vector<T> values;
    int first = 0; // the first bar with a value; values.size() when no bar has one

    bool empty() const { return values.empty(); }
    bool hasValue(int bar) const
    {
        return bar >= first && bar >= 0 && static_cast<std::size_t>(bar) < values.size();
    }
};

using Series = BarSeries<float>;

// The smoothing constant of an exponential average: 2 / (period + 1) in single precision.
// Requires period >= 1.
float smoothingConstant(int period);

// The seeded exponential average of `source`: the value at bar `seed` is the mean of the
// `period` values ending there, (source(seed - period + 1) + ... + source(seed)) / period;
// each later bar i takes k x source(i) + (1 - k) x the value of bar i - 1, with
// k = smoothingConstant(period). One value per source value, first = seed (no value at all
// when the seed lies past the end). Empty when period < 1 or seed < period - 1.
Series exponentialAverage(std::span<const float> source, int period, int seed);

// The simple moving average of `source`: bar i (from period - 1 on) holds
// (source(i - period + 1) + ... + source(i)) / period. Empty when period < 1.
Series simpleAverage(std::span<const float> source, int period);

// The window sums of `source`: out[i] = 0 + source(i - length + 1) + ... + source(i), added
// oldest first in single precision (from index 0 while the window reaches before it; 0 when
// length < 1), bit for bit what a loop over each window gives. The windows are summed many at a
// time, side by side, so each costs a few additions instead of a loop of `length`. Requires
// out.size() == source.size().
void windowSums(std::span<const float> source, int length, std::span<float> out);

// A window over the last `period` values fed to it, for averages that skip some positions
// (only the values fed count). The mean is the sum of the values in the window, oldest first,
// divided by the period, in single precision.
class AverageWindow
{
public:
    // Requires period >= 1.
    explicit AverageWindow(int period);

    // Feeds one value; true once the window holds `period` values, from then on the oldest
    // value leaves as each new one comes in.
    bool add(float value);
    bool full() const { return filled_ == values_.size(); }
    // The mean of the window. Requires full().
    float mean() const;

private:
    std::vector<float> values_; // a ring: the oldest at next_ once full
    std::size_t filled_ = 0;
    std::size_t next_ = 0; // where the next value goes
};

// The average line of an oscillator: a window over the last `period` plotted y positions, whose
// mean is rounded to a whole number, halves to even. It follows the line as drawn, not the
// values behind it.
class PositionAverage
{
public:
    // Requires period >= 1.
    explicit PositionAverage(int period);

    // Feeds one position; true once the window holds `period` positions.
    bool add(qint32 y);
    bool full() const { return filled_ == ys_.size(); }
    // The rounded mean of the window. Requires full().
    qint32 mean() const;

private:
    std::vector<qint32> ys_; // a ring: the oldest at next_ once full
    std::size_t filled_ = 0;
    std::size_t next_ = 0; // where the next position goes
    qint64 sum_ = 0;       // of the positions in the window
};

} // namespace oscillators
