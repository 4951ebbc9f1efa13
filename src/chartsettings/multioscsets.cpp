/*
 * Holds the table of oscillators a set may name and the text conversions for the two stored sets.
 * readSet and writeSet go through the per-user settings under the names setValueName gives.
 * setFields splits a stored value, setNames picks out its oscillator names, and setValueOf builds
 * a value from the box texts. A value written by setValueOf reads back through setFields as the
 * same cleaned texts.
 */
#include "chartsettings/multioscsets.h"

#include "frame/settings.h"

namespace chartsettings {

// Eighteen entries; the fast and slow stochastics share the code "STO".
const std::array<SetOscillator, 18> SetOscillators = {{
    {"None", ""},
    {"Average True Range", "ATR"},
    {"Directional Movement", "DM"},
    {"Coppock", "COP"},
    {"Elder Ray", "ERY"},
    {"FX", "FX"},
    {"Dorvin Holy Grail", "DHG"},
    {"OBV", "OBV"},
    {"MACD", "MACD"},
    {"Momentum", "MOM"},
    {"ROC", "ROC"},
    {"ROC and FX", "R/F"},
    {"RMX", "RMX"},
    {"RSI", "RSI"},
    {"Stochastic (Fast)", "STO"},
    {"Stochastic (Slow)", "STO"},
    {"Volatility", "VTY"},
    {"Williams %R", "WMS"},
}};

QString setValueName(int set)
{
    // Set 1 gives "Multi-Osc 1".
    return QStringLiteral("Multi-Osc %1").arg(set);
}

QStringList setFields(const QString& value)
{
    QStringList fields;
    // "" and "   " both give no fields rather than one empty field.
    if (value.trimmed().isEmpty()) {
        return fields;
    }
    for (const QString& field : value.split(QLatin1Char(','))) {
        // A value with 25 comma-separated parts keeps only the first 20.
        if (fields.size() == MostSetFields) {
            break;
        }
        fields.append(field.trimmed());
    }
    return fields;
}

QStringList setNames(const QString& value)
{
    QStringList names;
    const QStringList fields = setFields(value);
    // Only the first SetSize fields count: "ATR,None,,DM,RSI,MOM" gives ATR, DM and RSI, and the
    // sixth field, MOM, is ignored.
    for (int i = 0; i < SetSize && i < fields.size(); ++i) {
        if (!fields[i].isEmpty() && fields[i] != QLatin1String("None")) {
            names.append(fields[i]);
        }
    }
    return names;
}

QString setValueOf(const QStringList& boxTexts)
{
    QStringList fields;
    for (const QString& text : boxTexts) {
        // The text is copied first because remove changes the string it is called on.
        fields.append(QString(text).remove(QLatin1Char(',')).trimmed());
    }
    return fields.join(QLatin1Char(',')).trimmed();
}

QString readSet(int set)
{
    return frame::GetSetting(setValueName(set), QString());
}

void writeSet(int set, const QString& value)
{
    frame::SaveSetting(setValueName(set), value);
}

} // namespace chartsettings
