/*
 * Turns the painter state into the span of loaded bars, picks the period a painter uses, and
 * copies out the closes. The calculations read their bars through these functions.
 */
#include "oscillators/calculations.h"

#include "platform/values.h"

#include <algorithm>

namespace oscillators {

BarSpan loadedBars(const painter::PainterState& state)
{
    // LastIdx may run past the stored bars or lie below 0. The smaller count wins, so the span
    // never reaches past Bars, and a count below 1 gives an empty span.
    const qint64 count = std::min<qint64>(qint64(state.LastIdx) + 1, qint64(state.Bars.size()));
    if (count < 1) {
        return {};
    }
    return BarSpan(state.Bars).first(static_cast<std::size_t>(count));
}

qint16 chosenPeriod(const QString& chartPeriod, qint16 daily, qint16 weekly)
{
    const qint16 period = platform::Trim(chartPeriod) == QLatin1String("A") ? daily : weekly;
    return std::max<qint16>(period, 0);
}

std::vector<float> closes(BarSpan bars)
{
    std::vector<float> out;
    out.reserve(bars.size());
    for (const painter::ChartBar& bar : bars) {
        out.push_back(bar.Close);
    }
    return out;
}

} // namespace oscillators
