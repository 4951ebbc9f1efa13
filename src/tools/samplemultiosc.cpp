/*
 * Stores two named multi-oscillator sets, each a comma-separated list of indicator names, in the
 * per-user settings under one application and section.
 */
#include "tools/samplemultiosc.h"

#include "platform/usersettings.h"

namespace tools {

void writeSampleMultiOscSets()
{
    const QString app = QStringLiteral("MERU Investor Software");
    const QString section = QStringLiteral("MERU Charting System");
    const struct
    {
        const char* name;
        const char* value;
    } sets[] = {
        {"Multi-Osc 1", "RSI,MACD,Stochastic (Slow),Williams %R,None"},
        {"Multi-Osc 2", "ROC and FX,Momentum,RMX,Average True Range,Volatility"},
    };
    for (const auto& set : sets) {
        const QString name = QString::fromLatin1(set.name);
        // An empty stored value counts as absent, so a set already holding a value keeps it.
        if (platform::getSetting(app, section, name, QString()).isEmpty()) {
            platform::saveSetting(app, section, name, QString::fromLatin1(set.value));
        }
    }
}

} // namespace tools
