// The calls the download subsystem makes into subsystems that install themselves later: the
// import of downloaded security details and the price-target check (reference data, market
// statistics), the adjustment list window, and the shared folder picker.
//
// Each hook does nothing (or chooses nothing) until its subsystem sets it; the update calls
// them at the points where they belong, so installing one is all a later subsystem needs.
#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace download {

// Imports SecurityDetails.Asx.Stk from the download input folder, when it is there.
std::function<void()>& importSecurityDetailsHook();
// Imports SecurityProperties.Lsx.Stk from the download input folder, when it is there.
std::function<void()>& importUKSecurityDetailsHook();
// Reports the price targets the latest prices have reached.
std::function<void()>& checkPriceTargetsHook();
// Shows the adjustment list window.
std::function<void()>& showAdjListHook();
// Shows the folder picker for the download set-up's folder row `row` and gives the folder
// chosen, or no value when the user chose none.
std::function<std::optional<QString>(int row)>& chooseFolderHook();

} // namespace download
