// The item handlers of the adjustment run that rescale a price history: a bonus issue or a
// split ("BI", "SP"; a consolidation is a split with a negative first number) and a dividend
// ("DI"). The factor is kept to four decimals; it multiplies the prices of the last trading day
// before the ex-date and of every earlier day, and the chart notes up to that day; bonus issues
// and splits move the stored trendlines too. A factor that is not above 0 (or, for a dividend,
// not below 1) is never applied.
#pragma once

#include "adjust/runcontext.h"

#include "platform/values.h"

#include <optional>

namespace adjust {

// The factor of a bonus issue or split of `newShares` for every `heldShares`: H / (N + H) to
// four decimals; no value when N or H is 0 or the factor is not above 0.
std::optional<platform::Currency> itemBonusFactor(platform::Currency newShares,
                                                  platform::Currency heldShares);

// The factor of a dividend `dividend` (dollars) on a close `close`: 1 - D / C to four decimals;
// no value unless both are above 0 and the factor lies between 0 and 1.
std::optional<platform::Currency> itemDividendFactor(platform::Currency dividend, float close);

// "BI" and "SP": column 6 the ex-date, column 7 the new shares N, column 8 the shares held H.
ItemResult capitalAdjustment(const AdjustItem& item, const QString& folder, RunContext& context);

// "DI": column 6 the ex-date, column 9 the dividend in cents.
ItemResult dividendAdjustment(const AdjustItem& item, const QString& folder, RunContext& context);

} // namespace adjust
