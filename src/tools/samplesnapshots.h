// Sample files of the snapshot lists and the broker watchlist: two snapshot lists of the
// sample's invented securities in the program folder, and the download program's OrSystem.Lst
// in the hand-off folder, which tells Quotelet where the hand-off files are.
#pragma once

#include <QString>

namespace tools {

// Snapshot.Dat and Snap2.Dat in `programFolder` and OrSystem.Lst in `handOffFolder`; a file
// already there is kept.
void writeSampleSnapshots(const QString& programFolder, const QString& handOffFolder);

} // namespace tools
