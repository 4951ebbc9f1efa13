/*
 * Turns the stored and the typed automatic-display interval into the proposed answer and the
 * timer's seconds.
 */
#include "chartwin/autodisplay.h"

#include "platform/values.h"

#include <cmath>

namespace chartwin {

QString autoIntervalProposal(const QString& stored)
{
    const QString text = platform::Trim(stored);
    const double value = platform::Val(text);
    if (text.isEmpty() || text == QLatin1String("unknown") || value < 1 || value > 20) {
        return QStringLiteral("2.5");
    }
    return text;
}

qint32 autoIntervalSeconds(const QString& answer)
{
    const double value = platform::Val(answer);
    // Huge or infinite values never reach CLng; the second test catches values that round to
    // outside 0 to 60.
    if (!std::isfinite(value) || value < -0.5 || value > 60.5) {
        return 30;
    }
    const qint32 n = platform::CLng(value);
    return n < 0 || n > 60 ? 30 : n;
}

} // namespace chartwin
