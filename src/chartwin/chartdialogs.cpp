/*
 * Keeps the open actions of other windows, one slot per ChartDialog, for the chart window's
 * commands to call.
 */
#include "chartwin/chartdialogs.h"

#include <array>

namespace chartwin {

std::function<void()>& chartDialog(ChartDialog dialog)
{
    // The array is indexed by the enum's value and sized by ChartDialogCount.
    static std::array<std::function<void()>, ChartDialogCount> hooks;
    return hooks[std::size_t(dialog)];
}

void openChartDialog(ChartDialog dialog)
{
    if (const std::function<void()>& open = chartDialog(dialog)) {
        open();
    }
}

std::function<void(int set)>& multiOscillatorHook()
{
    static std::function<void(int set)> hook;
    return hook;
}

} // namespace chartwin
