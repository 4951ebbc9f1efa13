// The second broker's portfolio page, in its "Trader" view, turned into the lines of
// DistrPrices.Lst.
//
// The page holds the view selector ("View Type:"), the time stamp of the prices after "as at",
// then one row per security (marker "tblDataRow"): the code in bold and ten cells, the tenth
// holding the security's details as quoted arguments ('...','...','EQ','ASX').
#pragma once

#include "quotelet/brokerpage.h"

#include <QString>

namespace quotelet {

// The text after the first character of the last (`bRevInstr`) or first occurrence of
// `sAttribute`, with every "," removed; empty when it does not occur. For the one-character
// marker ">" that is the text after the marker.
QString eTradeGetValue(const QString& sSource, const QString& sAttribute, bool bRevInstr);

// The text after the first `sDelimiter` (letter case ignored), empty when there is none.
QString eTradeGetSecDetails(const QString& sSource, const QString& sDelimiter);

// Reads the page. Raises 31000 for the login panel, 31001 to 31006 for a page whose markers
// are missing, 5 for a search after a missing marker, 13 for a time stamp or a volume that is
// none. Ends with End::NotTraderView for another view, End::OutsideHours outside the trading
// window (the time shown without seconds), else with the lines. A row's type comes from its
// own security type: "INDX" is an index ("I"), anything else a share ("S").
PageParse parsePortfolioPage(const QString& sPrices);

} // namespace quotelet
