/*
 * Turns the terms typed into a dialog into the kind code, the price factor and the stored
 * description. manualFactor takes the double-precision value from rawFactor and refuses it when it
 * is not finite or lies beyond float range. It rounds the rest to six decimals through text, then
 * refuses any result that is not above 0, and any dividend factor that is not below 1, so callers
 * only receive a usable multiplier. manualDescription builds its text from the terms alone,
 * without the factor.
 */
#include "adjust/manualterms.h"

#include <cmath>

namespace adjust {

using platform::Currency;
using platform::NumText;

QString kindCode(AdjustKind kind)
{
    switch (kind) {
    case AdjustKind::Bonus:
        return QStringLiteral("B");
    case AdjustKind::Cash:
        return QStringLiteral("C");
    case AdjustKind::Split:
        return QStringLiteral("SS");
    case AdjustKind::Call:
        return QStringLiteral("CC");
    case AdjustKind::Dividend:
        break;
    }
    // Dividend falls out of the switch to this return, so any value not matched by a case also
    // gives "D".
    return QStringLiteral("D");
}

namespace {

// The factor before rounding, in double precision from the float and currency terms.
double rawFactor(AdjustKind kind, const ManualTerms& t)
{
    const double n = t.newShares;
    const double h = t.heldShares;
    const double c = t.close;
    const double a = t.amount.toDouble();
    switch (kind) {
    case AdjustKind::Bonus:
        // Example: a 1:4 bonus (n 1, h 4) gives 4 / 5 = 0.8.
        return h / (n + h);
    case AdjustKind::Cash: {
        // The price after the issue, averaged over old and new shares, is held as a float.
        const float after = float((a * n + h * c) / (n + h));
        // Example: 1 new share for every 4 held at 0.5, close 1.0: after = (0.5 + 4) / 5 = 0.9, so
        // the factor is 1 - 0.1 / 1 = 0.9. A close of 0 gives an infinity or NaN, which
        // manualFactor refuses.
        return 1 - (c - double(after)) / c;
    }
    case AdjustKind::Split:
        return h / n;
    case AdjustKind::Call:
        return a / c + 1;
    case AdjustKind::Dividend:
        return 1 - a / c;
    }
    return 0;
}

} // namespace

std::optional<float> manualFactor(AdjustKind kind, const ManualTerms& terms)
{
    const double raw = rawFactor(kind, terms);
    // Keeps the narrowing to float below the float maximum.
    if (!std::isfinite(raw) || std::fabs(raw) > 3.0e38) {
        return std::nullopt;
    }
    // Six decimals, as the text "#####.######" of the float reads back.
    const float factor = platform::CSng(
        platform::Val(platform::Format(float(raw), QStringLiteral("#####.######"))));
    // The negated test also catches NaN. A tiny positive raw value such as 0.0000004 reads back as
    // 0 after rounding and is refused here.
    if (!(factor > 0) || !std::isfinite(factor)) {
        return std::nullopt;
    }
    // An amount of 0 or less makes 1 - a / c at least 1, so such a dividend is refused.
    if (kind == AdjustKind::Dividend && !(factor < 1)) {
        return std::nullopt;
    }
    return factor;
}

QString manualDescription(AdjustKind kind, const ManualTerms& terms)
{
    const QString ratio = NumText(terms.newShares) + QLatin1Char(':') + NumText(terms.heldShares);
    switch (kind) {
    case AdjustKind::Bonus:
        return QStringLiteral("bi") + ratio;
    case AdjustKind::Cash:
        return QStringLiteral("ci") + ratio + QStringLiteral(" @ ") + platform::CStr(terms.amount);
    case AdjustKind::Split:
        return QStringLiteral("ss") + ratio;
    case AdjustKind::Call:
        return QStringLiteral("cl") + NumText(terms.amount);
    case AdjustKind::Dividend:
        break;
    }
    return QStringLiteral("dv") + NumText(terms.amount);
}

} // namespace adjust
