// The table from an oscillator code to its panel painter.
#include "oscillators/panels.h"

namespace oscillators {

// Searches a fixed table of 17 entries by exact, case-sensitive match with no trimming, so "RSI "
// finds nothing and gives null. "R/F" shares the ROC painter, and "STO" and "FX" share the
// stochastic and FX painter.
OscPainter painterFor(const QString& oscCode)
{
    struct Entry
    {
        const char* code;
        OscPainter painter;
    };
    static const Entry table[] = {
        {"RSI", DrawRSIOsc},       {"MOM", DrawMomentumOsc}, {"ROC", DrawROCOsc},
        {"R/F", DrawROCOsc},       {"MACD", DrawMACDOsc},    {"WMS", DrawWilliamsOsc},
        {"ERY", DrawElderRayOsc},  {"ATR", DrawATROsc},      {"VTY", DrawVolatilityOsc},
        {"COP", DrawCoppockOsc},   {"DM", DrawDirMoveOsc},   {"OBV", DrawOBVOsc},
        {"DHG", DrawHolyGrailOsc}, {"STO", DrawStochFXOsc},  {"FX", DrawStochFXOsc},
        {"RMO", DrawRMOOsc},       {"RMX", DrawRMXOsc},
    };
    for (const Entry& entry : table) {
        if (oscCode == QLatin1String(entry.code)) {
            return entry.painter;
        }
    }
    return nullptr;
}

} // namespace oscillators
