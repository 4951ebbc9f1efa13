#include "oscillators/calculations.h"

#include "platform/values.h"

#include <algorithm>

namespace oscillators {

qint16 chosenPeriod(const QString& chartPeriod, qint16 daily, qint16 weekly)
{
    const qint16 period = platform::Trim(chartPeriod) == QLatin1String("A") ? daily : weekly;
    return std::max<qint16>(period, 0);
}

} // namespace oscillators
