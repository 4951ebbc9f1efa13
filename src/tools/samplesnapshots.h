// Sample files of the snapshot lists and the broker watchlist: two snapshot lists of the
// sample's invented securities in the program folder; in the hand-off folder the download
// program's OrSystem.Lst, which tells Quotelet where the hand-off files are, and a stand-in for
// the distribution program QbManager that Quotelet runs after each update; and the settings
// that point Quotelet at the local stand-in broker site (quotelet-fixtures).
#pragma once

#include <QString>

namespace tools {

// Snapshot.Dat and Snap2.Dat in `programFolder`, OrSystem.Lst and the stand-in QbManager in
// `handOffFolder`; a file already there is kept.
void writeSampleSnapshots(const QString& programFolder, const QString& handOffFolder);

// The stand-in distribution program QbManager in `handOffFolder` (kept when there): a shell
// script that tells on its output what Quotelet handed it (Dm.Stt and DistrPrices.Lst) and
// changes nothing.
void writeSampleDistributionProgram(const QString& handOffFolder);

// Points Quotelet at the broker site `siteUrl` ("http://127.0.0.1:port/"): both brokers' home
// pages in Quotelet's per-user settings, both price pages in the hand-off folder's
// Quotelet.Lst. Written anew each time, since the site's port changes from run to run.
void writeSampleBrokerSite(const QString& handOffFolder, const QString& siteUrl);

} // namespace tools
