// The two multi-oscillator sets: five oscillator names each, kept in the per-user values
// "Multi-Osc 1" and "Multi-Osc 2" as the names joined by commas ("None" or an empty field for an
// empty place). The set editor writes them; the multi-oscillator window reads them.
#pragma once

#include <QString>
#include <QStringList>

#include <array>

namespace chartsettings {

// An oscillator a set may name: the name as stored and the code its panel is drawn by.
struct SetOscillator
{
    const char* name;
    const char* code; // empty for "None"
};
// In the order the set editor lists them; "None" first.
extern const std::array<SetOscillator, 18> SetOscillators;

inline constexpr int SetSize = 5;
// More fields than this in a stored value are not read.
inline constexpr int MostSetFields = 20;

// The per-user value of set 1 or 2.
QString setValueName(int set);

// The fields of a stored value, each without outer blanks: none for a blank value, else the
// text cut at every comma, at most MostSetFields fields.
QStringList setFields(const QString& value);

// The oscillator names of a stored value in display order: fields 1 to 5 that are neither
// empty nor "None".
QStringList setNames(const QString& value);

// The stored value of five box texts: each trimmed, commas taken out (a comma would split the
// name into two places), joined by commas.
QString setValueOf(const QStringList& boxTexts);

// Reads and writes the per-user value of set 1 or 2.
QString readSet(int set);
void writeSet(int set, const QString& value);

} // namespace chartsettings
