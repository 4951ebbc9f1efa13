// The broker watchlist's logic: the broker and its launch token, the hand-off folder Lumo shares
// with Quotelet, the prices file Quotelet leaves there (DistrPrices.Lst) as rows of the grid,
// and the saved column widths.
#pragma once

#include <QString>
#include <QStringList>

#include <array>

namespace snapshots {

inline constexpr const char* FirstBrokerToken = "PD_FP6";
inline constexpr const char* SecondBrokerToken = "YX_LO8";
inline constexpr const char* PricesFileName = "DistrPrices.Lst";
inline constexpr const char* TokenFileName = "Dm.stt";
inline constexpr int WatchColumns = 6;

// The second broker when the [Download] Broker setting is "1", or a number equal to 1 (" 1",
// "01"); the first for anything else, a missing key included.
bool secondBrokerChosen(const QString& setting);

// The hand-off folder: the download folder setting without its last folder (the "Out" folder
// and its separator, five characters), blanks trimmed. A setting that does not end in that
// folder names no hand-off folder: empty.
QString handOffFolder(const QString& downloadFolder);

// A price as the grid shows it ("#####.00#": .50, 12.346, 7.00); text that is no number as it
// stands, and empty as empty.
QString watchPriceText(const QString& field);

// One line of the prices file as the six cells of a grid row: code, open, high, low, last
// price, volume (in hundreds in the file, so a number is multiplied by 100). Fields beyond the
// fifteenth are ignored.
std::array<QString, WatchColumns> watchRow(const QString& line);

// The six column widths: a saved field that is a number above 0, rounded; else `defaultWidth`.
// `saved` "0" (none saved) gives the default for all.
std::array<int, WatchColumns> watchColumnWidths(const QString& saved, int defaultWidth);

// The widths as saved: whole numbers joined by "," (five commas).
QString watchColumnWidthsText(const std::array<int, WatchColumns>& widths);

} // namespace snapshots
