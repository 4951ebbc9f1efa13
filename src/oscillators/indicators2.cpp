/*
 * Picks the daily or weekly period by chart period, and limits the stored bars to those up to
 * LastIdx.
 */
#include "oscillators/indicators2.h"

#include "platform/values.h"

#include <algorithm>

namespace oscillators {

qint16 chosenPeriod(const QString& chartPeriod, qint16 daily, qint16 weekly)
{
    const qint16 period = platform::Trim(chartPeriod) == QLatin1String("A") ? daily : weekly;
    return std::max<qint16>(period, 0);
}

std::span<const painter::ChartBar> loadedBars(const painter::PainterState& state)
{
    if (state.LastIdx < 0 || state.Bars.empty()) {
        return {};
    }
    // Clipped to the stored count should LastIdx run past it.
    const auto count = std::min<std::size_t>(std::size_t(state.LastIdx) + 1, state.Bars.size());
    return std::span<const painter::ChartBar>(state.Bars.data(), count);
}

} // namespace oscillators
