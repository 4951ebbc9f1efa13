// The frame's adjustment commands: the adjustment list window and the manual adjustment window,
// and the update window's way to the adjustment list after an update added items to it.
#include "app/startup/main.h"

#include "adjust/adjlist.h"
#include "adjust/manualadjust.h"
#include "download/updatehooks.h"

namespace frame {

void installAdjustmentHooks()
{
    download::showAdjListHook() = [] { adjust::AdjList::instance().show(); };
}

void Main::mnuAdjExBtn_Click()
{
    adjust::AdjList::instance().show();
}

void Main::mnuManAdjust_Click()
{
    adjust::Adjust::instance().show();
}

} // namespace frame
