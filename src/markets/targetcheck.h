// The price-target check the update window runs each time it closes: the alerts of
// targetalerts.h for the program's own list and data folder, told in one message box.
#pragma once

namespace markets {

// Shows the alerts of Targets.txt in the program folder against the latest prices, in one box
// titled "Varnel Alerts" with an OK button; shows nothing when no target was reached, or when
// the check stopped on a line or a file it could not read. Never raises.
void CheckPriceTargets();

} // namespace markets
