// The rows of Chart Scan 1's result grid as data: the percentage sort and chart list Z.
#pragma once

#include "data/records.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace scans {

// The order of the percentage sort: for the column-3 texts of rows 1 to n, the former row
// numbers in their new order, largest percentage first. A text counts by the number it begins
// with (its first 12 characters; none gives 0). Equal percentages are exchanged as well, as the
// Windows edition's gap sort did (five equal rows come out 2, 1, 3, 5, 4).
std::vector<int> percentageSortOrder(const QStringList& percentTexts);

// Chart list Z from the grid's rows (each its ten cells): the Names.dat record number from
// column 10 for a run over a chart list, else from column 9; the code of column 1 trimmed, in
// capitals. A record number beyond 16 bits raises error 6.
std::vector<data::ChartListRecord> scan1ListZ(const std::vector<QStringList>& rows, bool fromList);

} // namespace scans
