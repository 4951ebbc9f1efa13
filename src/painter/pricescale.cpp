#include "painter/pricescale.h"

#include "frame/globals.h"
#include "painter/positions.h"
#include "platform/values.h"

namespace painter {

namespace {

using platform::CLng;
using platform::Int;

// The product rounded through its text, as the scale has always been rounded: to one decimal
// for tops and bases from 1 to 100, to three below.
float roundedThroughText(float value, const char* pattern)
{
    return static_cast<float>(platform::Val(platform::Format(value, QString::fromLatin1(pattern))));
}

float oneDecimal(float value)
{
    return roundedThroughText(value, "#######.#");
}

float threeDecimals(float value)
{
    return roundedThroughText(value, "#######.###");
}

// Rounds PriceHigh and PriceLow outwards.
void automaticScale(PainterState& s)
{
    float high = s.PriceHigh;
    float low = s.PriceLow;

    // The top. A narrow range just under 100 keeps its own top.
    float f;
    if (85.0f < high && high < 100.0f && high - low < 4.0f) {
        f = 1;
    } else {
        if (high - low < 0.15f) {
            if (high < 0.01f) {
                high = 0.05f;
            }
            high = static_cast<float>(double(high) * 1.05);
            low = static_cast<float>(double(low) * 0.95);
        }
        f = high > 0.19f ? 1.02f : high > 0 ? 1.2f : high < 0 ? 0.99f : 0.0f;
    }
    const float p = high * f;
    if (p > 100.0f) {
        qint32 n = CLng(p / 10.0f);
        if (double(high) >= double(n) * 10) {
            ++n;
        }
        high = static_cast<float>(n * 10);
    } else if (p >= 1.0f) {
        qint32 n = CLng(double(p) / 0.1);
        if (double(n) * 0.1 <= double(high)) {
            ++n;
        }
        high = static_cast<float>(double(n) * 0.1);
        high = oneDecimal(high * f);
    } else if (p > 0.99f) {
        // 0.99 < p < 1: the top stays.
    } else {
        high = threeDecimals(high * f);
    }

    // The base, against the new top.
    if (85.0f < low && low < 100.0f && high - low < 4.0f) {
        f = 1;
    } else if (low > 0.19f) {
        f = 0.99f;
    } else if (low > 0) {
        f = 0.9f;
    } else if (low < 0) {
        f = 1.01f;
    }
    const float q = low * f;
    if (q > 100.0f) {
        qint32 m = CLng(q / 10.0f);
        if (double(low) <= double(m) * 10) {
            --m;
        }
        low = static_cast<float>(m * 10);
    } else if (q > 1.0f) {
        qint32 m = CLng(double(q) / 0.1);
        if (double(m) * 0.1 >= double(low)) {
            --m;
        }
        low = static_cast<float>(double(m) * 0.1);
        low = oneDecimal(low * f);
    } else {
        low = threeDecimals(low * f);
    }
    if (low == 0) {
        low = 0.005f;
    }

    // Bases below 0 or above 600 go to round tens and hundreds, and the top with them.
    if (low < 0 || low > 600.0f) {
        if (-100.0f < low && low < 0) {
            if (low < -10.0f) {
                low = Int(low / 10.0f) * 10.0f;
            }
        } else {
            low = Int(low / 100.0f) * 100.0f;
        }
        if (-100.0f < high && high < 0) {
            high = Int(high / 10.0f) * 10.0f;
        } else if (0 < high && high < 100.0f) {
            if (high > 0.5f) {
                high = Int(high / 10.0f) * 10.0f;
            }
        } else {
            high = (Int(high / 100.0f) + 1) * 100.0f;
        }
    }

    // A small base sits on a multiple of 0.005, never on 0.
    if (low < 2.0f) {
        low = static_cast<float>(CLng(double(low) / 0.005).value() * 0.005);
        if (low == 0) {
            low = 0.001f;
        }
    }

    s.PriceHigh = high;
    s.PriceLow = low;
    s.ScaleBase = low;
    s.ScaleTop = high;
}

// The grid step for the scale's range, and how many steps fit.
void gridStep(PainterState& s)
{
    float r = roundedThroughText(s.ScaleTop - s.ScaleBase, "#####0.00");
    float step;
    if (0 < r && r < 0.11f) {
        step = 0.005f;
    } else if (0.1001f <= r && r <= 0.5f) {
        step = 0.02f;
    } else if (0.5001f <= r && r <= 1.0f) {
        step = 0.05f;
    } else if (1.0001f <= r && r <= 2.0f) {
        step = 0.1f;
    } else if (2.0001f <= r && r <= 3.0f) {
        step = 0.2f;
    } else if (3.0001f <= r && r <= 4.0f) {
        step = 0.3f;
    } else if (4.0001f <= r && r <= 5.0f) {
        step = 0.4f;
    } else if (5.0001f <= r && r <= 10.0f) {
        step = 0.5f;
    } else if (10.0001f <= r && r <= 20.0f) {
        step = 1;
    } else if (20.0001f <= r && r <= 50.0f) {
        step = 5;
    } else if (50.0001f <= r && r <= 80.0f) {
        step = 10;
    } else if (80.0001f <= r && r <= 100.0f) {
        step = 15;
    } else {
        if (r >= 1000.0f) {
            r = Int(r / 100.0f) * 100.0f;
        } else if (100.0f < r && r < 1000.0f) {
            r = Int(r / 10.0f) * 10.0f;
        }
        step = static_cast<float>(platform::IntDiv(CLng(r), 10).value());
    }
    s.GridStep = step;
    if (step != 0) {
        s.GridCount = platform::Int16(Int(r / step));
    }
}

} // namespace

bool SetPriceScale(float chartBase, float chartTop, PainterState& s)
{
    if (frame::oscParams().ScMethod) {
        automaticScale(s);
    } else {
        // A pair that does not rise cannot be drawn: it counts as no scale at all.
        if (chartBase == 0 || chartTop == 0 || !(chartBase < chartTop)) {
            s.ScaleBase = 0;
            s.ScaleTop = 0;
            return false;
        }
        s.ScaleBase = chartBase;
        s.ScaleTop = chartTop;
    }
    gridStep(s);
    return true;
}

PriceScaleSetUp SetUpPriceScale(bool logarithmic, bool lineChart, PainterState& s)
{
    PriceScaleSetUp result;
    if (s.ScaleBase != 0 && s.ScaleTop != 0 && logarithmic) {
        if (!(s.ScaleBase > 0)) {
            result.outcome = ScaleSetUp::Refused;
            return result;
        }
        s.YScaleLog = static_cast<float>(naturalLog(s.ScaleBase));
    } else if (s.ScaleBase == 0 && s.ScaleTop == 0) {
        result.outcome = ScaleSetUp::NoScale;
        return result;
    }
    result.range = s.ScaleTop - s.ScaleBase;
    if (logarithmic) {
        // A line chart has no sound mapping without a top above 0; it is refused like a base.
        if (lineChart && !(s.ScaleTop > 0)) {
            result.outcome = ScaleSetUp::Refused;
            return result;
        }
        s.YScale = static_cast<float>(
            divide(double(s.PaneTop) - s.PaneBottom, naturalLog(s.ScaleTop) - s.YScaleLog));
    } else {
        s.ScaleTop = divide(result.range, float(s.PaneBottom - s.PaneTop));
    }
    return result;
}

} // namespace painter
