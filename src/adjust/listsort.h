// The order of the adjustment list: new listings first, then code changes, delistings, splits
// and consolidations, bonus issues, price corrections, dividends and every other row, each
// kind in code order, with a row that repeats the row before it dropped.
//
// The order of rows with the same kind and code, and so which of two repeated rows end up side
// by side, is that of the list's own diminishing-gap sort (it is no stable sort): users know
// their lists in that order.
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace adjust {

// The most rows the sort takes.
inline constexpr int MaxSortRows = 32767;

// The rank digit of an action code, compared exactly after trimming: "1" NI, "2" NC, "3" DC,
// "4" SP, "5" BI, "6" PC, "7" DI, "8" anything else.
QChar actionRank(const QString& action);

// The rows (each the row's cells from column 1) in the list's order, repeats that land next
// to their twin dropped (cells compared trimmed). Codes (column 2) come back trimmed; the other
// cells as they were. Fewer than two rows come back unchanged.
std::vector<QStringList> sortedAdjustRows(const std::vector<QStringList>& rows);

} // namespace adjust
