// The price-correction handler of the adjustment run ("PC"): one trading day's open, high, low,
// close and volume replaced by the values the item gives, in the units of the price files.
//
// The values stand in column 7 after their keys "O:", "H:", "L:", "C:" and "V:" ("C:123", or
// several keys in one cell: "O:120 C:123 V:5000"). Under data service 3 the bulletins give
// prices in cents (indices in tenths of a point) and volumes in the download program's units,
// which WMDef.Lst and, for overseas codes, WMMAIN.OVS in the download program's folder convert.
#pragma once

#include "adjust/pricehistory.h"
#include "adjust/runcontext.h"

#include <QLatin1String>

namespace adjust {

inline constexpr QLatin1String VolumeDefinitionsFileName("WMDef.Lst");
inline constexpr QLatin1String OverseasMainFileName("WMMAIN.OVS");

// The number after `key` in the cell (found without case): the text from just after the key up
// to the next key or the end, read as a leading number; 0 when the key is missing or no number
// follows it.
double correctionValue(const QString& cell, const QString& key);

// The volume factors of stocks and indices from the first two lines of WMDef.Lst in the
// download program's folder: 10 to the power of the line's third number when its first is 1,
// else 0 (then the corrected volumes of those markets count as not given). A digits value
// outside -4 to 4 gives 1. A missing or unreadable file leaves the factors as they are.
void GetDLVolFactors(RunContext& context);

// The price and volume multipliers of an overseas code from WMMAIN.OVS: 10 to the power of the
// record's price and volume digits (-4 to 4); 0.01 and 1 for a digits value outside that, a
// code that is not in the file, or a file without records.
struct OverseasUnits
{
    double price = 0.01;
    double volume = 1;
};
OverseasUnits overseasUnits(const QString& downloadSystemFolder, const QString& code);

// The correction an item asks for, in the price files' units; all 0 when it gives no value.
Correction itemCorrection(const AdjustItem& item, const RunContext& context);

// "PC": column 6 the date of the corrected day, column 7 the values.
ItemResult correctPrices(const AdjustItem& item, const QString& folder, RunContext& context);

} // namespace adjust
