// Where the two brokers are: each broker's home page, which the browser opens for the login,
// and the host of its price page. Both are settings of Quotelet's per-user store (section
// "Brokers": HomePage1, PageHost1, HomePage2, PageHost2), so no broker's address is built in;
// by default they name hosts that never resolve. Quotelet.Lst still overrides the price page.
#pragma once

#include <QString>

namespace quotelet {

// The per-user store's application name for Quotelet's settings.
QString settingsApp();

// The home page of broker 1 or 2; empty for another number.
QString homePageUrl(int brokerNo);

// The built-in price page of broker 1 (http, "/Private/WatchList/WatchList.aspx") or 2
// (https, "/Portfolios/Portfolios/Default.aspx") on the configured host; empty for another
// number.
QString builtInPageUrl(int brokerNo);

} // namespace quotelet
