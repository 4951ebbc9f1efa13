#include "oscillators/averages.h"

#include "platform/values.h"

#include <algorithm>
#include <iterator>

namespace oscillators {

float smoothingConstant(int period)
{
    return 2.0f / static_cast<float>(period + 1);
}

Series exponentialAverage(std::span<const float> source, int period, int seed)
{
    Series out;
    if (period < 1 || seed < period - 1) {
        return out;
    }
    const int count = static_cast<int>(source.size());
    out.values.assign(source.size(), 0.0f);
    if (seed >= count) {
        out.first = count;
        return out;
    }
    out.first = seed;

    float sum = 0;
    for (int i = seed - period + 1; i <= seed; ++i) {
        sum = sum + source[i];
    }
    float value = sum / static_cast<float>(period);
    out.values[seed] = value;

    const float k = smoothingConstant(period);
    const float rest = 1.0f - k;
    for (int i = seed + 1; i < count; ++i) {
        value = k * source[i] + rest * value;
        out.values[i] = value;
    }
    return out;
}

Series simpleAverage(std::span<const float> source, int period)
{
    Series out;
    if (period < 1) {
        return out;
    }
    const int count = static_cast<int>(source.size());
    out.values.assign(source.size(), 0.0f);
    out.first = std::min(period - 1, count);
    windowSums(source, period, out.values);
    std::fill(out.values.begin(), out.values.begin() + out.first, 0.0f);
    for (int i = out.first; i < count; ++i) {
        out.values[i] = out.values[i] / static_cast<float>(period);
    }
    return out;
}

void windowSums(std::span<const float> source, int length, std::span<float> out)
{
    const std::ptrdiff_t count = std::ssize(source);
    if (length < 1) {
        std::fill(out.begin(), out.end(), 0.0f);
        return;
    }
    // One window per lane: lane j sums the window ending at i + j, its values taken in the same
    // order as one window at a time, so every sum keeps its rounding. The compiler turns the
    // inner loop into vector additions.
    constexpr std::ptrdiff_t Lanes = 16;
    const float* s = source.data();
    std::ptrdiff_t i = length - 1;
    for (; i + Lanes <= count; i += Lanes) {
        float sum[Lanes] = {};
        const float* oldest = s + (i - length + 1);
        for (int t = 0; t < length; ++t) {
            for (std::ptrdiff_t j = 0; j < Lanes; ++j) {
                sum[j] = sum[j] + oldest[t + j];
            }
        }
        std::copy(sum, sum + Lanes, out.begin() + i);
    }
    // The windows that reach before index 0, and those after the last full set of lanes.
    const auto single = [&](std::ptrdiff_t at) {
        float sum = 0;
        for (std::ptrdiff_t k = std::max<std::ptrdiff_t>(0, at - length + 1); k <= at; ++k) {
            sum = sum + s[k];
        }
        out[std::size_t(at)] = sum;
    };
    for (std::ptrdiff_t k = 0; k < std::min<std::ptrdiff_t>(length - 1, count); ++k) {
        single(k);
    }
    for (; i < count; ++i) {
        single(i);
    }
}

AverageWindow::AverageWindow(int period) : values_(static_cast<std::size_t>(std::max(period, 1))) {}

bool AverageWindow::add(float value)
{
    values_[next_] = value;
    next_ = next_ + 1 == values_.size() ? 0 : next_ + 1;
    if (!full()) {
        ++filled_;
    }
    return full();
}

float AverageWindow::mean() const
{
    // Oldest first: from the next slot to the end, then from the start.
    float sum = 0;
    for (std::size_t k = next_; k < values_.size(); ++k) {
        sum = sum + values_[k];
    }
    for (std::size_t k = 0; k < next_; ++k) {
        sum = sum + values_[k];
    }
    return sum / static_cast<float>(values_.size());
}

PositionAverage::PositionAverage(int period) : ys_(static_cast<std::size_t>(std::max(period, 1))) {}

bool PositionAverage::add(qint32 y)
{
    // Whole numbers add exactly, so a running sum gives the sum of the window.
    sum_ += qint64(y) - qint64(ys_[next_]);
    ys_[next_] = y;
    next_ = next_ + 1 == ys_.size() ? 0 : next_ + 1;
    if (!full()) {
        ++filled_;
    }
    return full();
}

qint32 PositionAverage::mean() const
{
    // The mean of 32-bit numbers always fits 32 bits.
    return platform::CLng(static_cast<double>(sum_) / static_cast<double>(ys_.size())).value();
}

} // namespace oscillators
