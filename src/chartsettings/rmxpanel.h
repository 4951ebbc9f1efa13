// The multi-oscillator window's own RMX panel: the RMX line of the chart's bars against the
// compare index, its average, the path of the zero level, the "o/b" and "o/s" lines at 80% of
// the largest and smallest value, a frame and a legend. Unlike the chart window's RMX pane it
// always takes the daily periods, keeps the panel's own scale, and draws no dotted lines and no
// text beyond the legend and the two level labels.
#pragma once

#include "oscillators/panelframe.h"

namespace chartsettings {

void DrawRMXPanel(const oscillators::OscPane& pane);

} // namespace chartsettings
