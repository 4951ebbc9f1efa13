// Helpers of the calculation tests: a bar from its prices, bars whose high and low are the close,
// and fixed-point amounts.
#pragma once

#include "painter/bars.h"
#include "platform/values.h"

#include <vector>

namespace calctest {

inline painter::ChartBar bar(float high, float low, float close, qint32 volume = 0)
{
    painter::ChartBar b;
    b.BarDate = QStringLiteral("20240102");
    b.Open = close;
    b.High = high;
    b.Low = low;
    b.Close = close;
    b.Volume = volume;
    return b;
}

inline std::vector<painter::ChartBar> closeBars(const std::vector<float>& closes)
{
    std::vector<painter::ChartBar> out;
    for (const float c : closes) {
        out.push_back(bar(c, c, c));
    }
    return out;
}

inline platform::Currency money(double v)
{
    return platform::Currency(v);
}

} // namespace calctest
