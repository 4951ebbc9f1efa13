#include "oscillators/averages.h"

#include "platform/values.h"

#include <algorithm>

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
    for (int i = out.first; i < count; ++i) {
        float sum = 0;
        for (int j = i - period + 1; j <= i; ++j) {
            sum = sum + source[j];
        }
        out.values[i] = sum / static_cast<float>(period);
    }
    return out;
}

AverageWindow::AverageWindow(int period) : values_(static_cast<std::size_t>(std::max(period, 1))) {}

bool AverageWindow::add(float value)
{
    if (full()) {
        values_.erase(values_.begin());
        values_.push_back(value);
    } else {
        values_[filled_++] = value;
    }
    return full();
}

float AverageWindow::mean() const
{
    float sum = 0;
    for (const float v : values_) {
        sum = sum + v;
    }
    return sum / static_cast<float>(values_.size());
}

PositionAverage::PositionAverage(int period) : ys_(static_cast<std::size_t>(std::max(period, 1))) {}

bool PositionAverage::add(qint32 y)
{
    if (full()) {
        ys_.erase(ys_.begin());
        ys_.push_back(y);
    } else {
        ys_[filled_++] = y;
    }
    return full();
}

qint32 PositionAverage::mean() const
{
    qint64 sum = 0;
    for (const qint32 y : ys_) {
        sum += y;
    }
    // The mean of 32-bit numbers always fits 32 bits.
    return platform::CLng(static_cast<double>(sum) / static_cast<double>(ys_.size())).value();
}

} // namespace oscillators
