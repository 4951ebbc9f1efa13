/*
 * Presses chart window buttons for the settings dialogs, either to redraw the chart on show or to
 * step to the next chart, and turns numbers or their leading text into 16-bit whole values.
 */
#include "chartsettings/chartredraw.h"

#include "chartwin/chts.h"
#include "platform/values.h"

#include <cmath>

namespace chartsettings {

void redrawChartOnShow()
{
    chartwin::Chts& chts = chartwin::Chts::instance();
    // Without a loaded chart window or its third redraw button, nothing happens.
    if (chts.isLoaded() && chts.Command3.at(2)) {
        chts.Command3[2]->press();
    }
}

void showNextChart()
{
    chartwin::Chts& chts = chartwin::Chts::instance();
    if (chts.isLoaded() && chts.Command2) {
        chts.Command2->press();
    }
}

std::optional<qint16> wholeInt16(double value)
{
    if (!std::isfinite(value)) {
        return std::nullopt;
    }
    const double rounded = std::nearbyint(value); // the default rounding mode: halves to even
    // A value outside the 16-bit range gives no value rather than wrapping.
    if (rounded < -32768 || rounded > 32767) {
        return std::nullopt;
    }
    return qint16(rounded);
}

std::optional<qint16> leadingInt16(const QString& text)
{
    return wholeInt16(platform::Val(text));
}

} // namespace chartsettings
