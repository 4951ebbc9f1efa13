// The frame's menu commands that open chart settings dialogs.
#include "app/startup/main.h"
#include "chartsettings/chtdef.h"
#include "chartsettings/chtfonts.h"
#include "frame/framestate.h"
#include "painter/chartselection.h"

namespace frame {

void Main::mnuChartDefaults_Click()
{
    painter::chartModes().ActionCode = chartsettings::ChtDef::FromFrame;
    chartsettings::ChtDef::instance().show();
}

void Main::mnFnts_Click()
{
    frameState().FontsFromChart = true;
    chartsettings::ChtFonts::instance().showModal();
    frameState().FontsFromChart = false;
}

} // namespace frame
