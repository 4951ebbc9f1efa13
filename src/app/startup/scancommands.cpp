// The Chart Scans menu: each item shows its scan window, a child of the frame.
#include "app/startup/main.h"

#include "oscillators/oscsettings.h"
#include "scans/averagecrossscanwindow.h"
#include "scans/parabolicscanwindow.h"
#include "scans/pricescanwindow.h"
#include "scans/volumescanwindow.h"

namespace frame {

void Main::mnuChartScan_Click()
{
    // The oscillator periods may have changed in the chart defaults since the start.
    oscillators::ReadOscDefaults();
    scans::chtScan1::instance().show();
}

void Main::mnuChartScan2_Click()
{
    scans::ChtScan2::instance().show();
}

void Main::mnuChtScan3_Click()
{
    scans::ChtScan3::instance().show();
}

void Main::mnuAvCO_Click()
{
    scans::ChtScan6::instance().show();
}

} // namespace frame
