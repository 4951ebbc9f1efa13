// The terms of a capital event typed into one of the five adjustment dialogs (bonus issue,
// cash issue, share split, call on contributing shares, dividend), and what they give: the
// price factor and the short description kept with it in the adjustment record.
//
// A factor multiplies every price up to the day before the event. It is worked out in double
// precision, kept as a 32-bit float and rounded to six decimals. Terms that give no usable
// factor (not a finite number above 0, or for a dividend not below 1: a close of 0, a dividend
// at or above the close, a ratio whose shares add up to nothing) give none, so nothing is ever
// multiplied by zero, a negative number or an infinity.
#pragma once

#include "platform/values.h"

#include <QLatin1String>
#include <QString>

#include <optional>

namespace adjust {

enum class AdjustKind { Bonus, Cash, Split, Call, Dividend };

// The kind code a dialog hands to the date confirmation: "B", "C", "SS", "CC" or "D".
QString kindCode(AdjustKind kind);

// What a dialog holds when "Adjust Data" is pressed. Bonus and cash issues: `newShares` for
// every `heldShares`; a split: `newShares` new for every `heldShares` old; cash issue: `amount`
// per new share; call and dividend: `amount` per share. `close` is the close of the adjustment
// record.
struct ManualTerms
{
    float newShares = 0;
    float heldShares = 0;
    platform::Currency amount;
    float close = 0;
};

// The factor of the terms, rounded to six decimals as the dialogs store it (2/3 gives 0.666667);
// no value when it is not usable (see above).
std::optional<float> manualFactor(AdjustKind kind, const ManualTerms& terms);

// The description kept with the factor: "bi1:4", "ci1:4 @ 0.5", "ss2:1", "cl.25", "dv.15".
QString manualDescription(AdjustKind kind, const ManualTerms& terms);

// The widest description a price record keeps; longer ones are cut when stored.
inline constexpr int DescriptionWidth = 14;

// The message a dialog shows when its terms give no usable factor.
inline constexpr QLatin1String
    UnusableFactorMessage("These figures do not give a usable adjustment factor.\nNothing has "
                          "been adjusted.");

} // namespace adjust
