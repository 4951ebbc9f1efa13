// The broker page readers on any page a web site may return, and the address parser on any
// address: a page is read or refused with one of the runtime's or Quotelet's errors, never
// anything undefined.
//
// Input: the page, then a page address.
#include "fuzzinput.h"

#include "platform/dates.h"
#include "quotelet/portfoliopage.h"
#include "quotelet/urlsubs.h"
#include "quotelet/watchlistpage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Within the trading day, so the readers go on past the time of the prices.
    platform::setClockForTests(platform::DateSerial(2007, 12, 5) + 14.0 / 24);
    const std::vector<QByteArray> parts = fuzzinput::split(data, size, 2);
    const QString page = fuzzinput::text(parts[0]);
    const QString address = fuzzinput::text(parts[1]);

    fuzzinput::mayRaise([&] { quotelet::parseWatchListPage(page); });
    fuzzinput::mayRaise([&] { quotelet::parsePortfolioPage(page); });
    fuzzinput::mayRaise([&] { quotelet::ParseURL(address); });
    quotelet::URLEncode(address);
    return 0;
}
