// The first broker's watch-list page, as its form post returns it, turned into the lines of
// DistrPrices.Lst.
//
// The page holds a header table (marker "CslGridview_Header") with the time and the date of the
// prices in two spans, then one row per security (marker "CslGridView_Content"), each cut into
// cells at "<td". A page that does not show that layout is a failed update, never an empty
// success: it raises 31009, so nothing is handed on.
#pragma once

#include "quotelet/brokerpage.h"

#include <QString>

namespace quotelet {

// The text from `nOffSet` characters after the end of `StartStr` up to, not including, the
// next `EndStr`, with every "," removed. Empty when `StartStr` does not occur (a missing marker
// never yields page markup as a value) and when the end marker does not follow.
QString GetValue(const QString& sSource, const QString& StartStr, const QString& EndStr,
                 int nOffSet);

// "Jan" to "Dec" for 1 to 12, else empty.
QString GetMMM(int nMonth);

// Reads the page. Raises 31000 when the broker reports the session over, 31007 or 31008 for a
// date it cannot read, 13 for a time or a number that is none, 31009 for a page without the
// price table's layout. Outside trading hours it ends with End::OutsideHours and no lines.
// Each row starts empty: a row without a code or a last price gives no line, any other value
// it lacks is written "0".
PageParse parseWatchListPage(const QString& sPrices);

} // namespace quotelet
