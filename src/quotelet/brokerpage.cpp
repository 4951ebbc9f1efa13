/*
 * Helpers shared by the broker page parsers: marker search and splitting that ignore letter case,
 * a trading-window test on a time value, volume scaling, and the fixed texts of the status and
 * security lines.
 */
#include "quotelet/brokerpage.h"

#include "platform/errors.h"
#include "platform/values.h"

#include <cmath>

namespace quotelet {

int findMarker(int start, const QString& text, const QString& marker)
{
    if (start < 1) {
        platform::raiseError(5);
    }
    // Past the end there is nothing to find. indexOf gives -1 for an absent marker, so adding 1
    // yields 0, and a hit at index 0 yields position 1.
    if (start > text.size()) {
        return 0;
    }
    // The markers are plain ASCII, so Qt's case folding finds what an upper-casing search
    // would, without upper-casing the whole page for each of the hundreds of searches.
    return static_cast<int>(text.indexOf(marker, start - 1, Qt::CaseInsensitive) + 1);
}

QStringList cutAt(const QString& text, const QString& marker)
{
    if (text.isEmpty()) {
        return {};
    }
    return text.split(marker, Qt::KeepEmptyParts, Qt::CaseInsensitive);
}

bool inTradingHours(double time)
{
    // Only the day fraction counts, rounded to the nearest second: 10:00 is 36000 and 16:30 is
    // 59400, both included.
    const double fraction = time - std::floor(time);
    const long long second = std::llround(fraction * 86400.0);
    return second >= 10 * 3600 && second <= 16 * 3600 + 30 * 60;
}

QString volumeInHundreds(const QString& volume)
{
    if (volume.isEmpty()) {
        return QStringLiteral("0");
    }
    // "12350" gives 123.5, truncated to 123; "149.5" first rounds to 150 (the even neighbour),
    // then gives 1.
    const double hundreds =
        std::trunc(platform::detail::roundHalfEven(platform::CDbl(volume)) / 100.0);
    // Written as a negated comparison so that NaN, for which the comparison is false, also raises
    // 6.
    if (!(std::fabs(hundreds) < 9.0e18)) {
        platform::raiseError(6);
    }
    return QString::number(static_cast<long long>(hundreds));
}

QString outsideHoursText(const QString& timeText)
{
    return QStringLiteral("Outside trading hours at ") + timeText +
           QStringLiteral(". Data not updated.");
}

QString pricesUpdatedText(const QString& timeText, const QString& dateText)
{
    return QStringLiteral("Snapshot prices updated at ") + timeText + QStringLiteral(" on ") +
           dateText;
}

QString securityLine(const QString& code, const QString& type, const QString& open,
                     const QString& high, const QString& low, const QString& last,
                     const QString& volume)
{
    return QStringList{code, type, open, high, low, last, volume, QStringLiteral("0")}.join(
        QLatin1Char(','));
}

} // namespace quotelet
