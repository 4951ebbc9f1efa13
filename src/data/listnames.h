// The display names of the ten user chart lists A to H, J and K (there is no list I), kept as
// per-user values; the list files keep their fixed names. Position 0 to 9 is a list's place in
// every list picker and its row in the renaming window. The list of scan results (Z) has a
// fixed name that the user cannot change.
#pragma once

#include <QString>
#include <QStringList>

namespace data {

inline constexpr int ChartListCount = 10;

// The fixed name of list Z.
inline constexpr QLatin1String ScanResultsListName("Chart Scan Results");

// The per-user value that holds the name of the list at `position` (0 to 9): "SubListA" ...
// "SubListK".
QString subListValueName(int position);

// The name of the list at `position` when none is stored: "Chart List A" ... "Chart List K".
QString defaultSubListName(int position);

// The ten names in picker order, each exactly as stored (no trimming, no length limit), or
// its default when none is stored.
QStringList readSubListNames();

// Stores the ten names of `names` (in picker order; missing entries count as empty): each
// trimmed of blanks, an empty one replaced by the default of its position, so no list is
// ever stored without a name.
void saveSubListNames(const QStringList& names);

} // namespace data
