// The chart window's oscillator pane: checking the current oscillator's periods, opening the
// pane and drawing the oscillator chosen from the Oscillators menu or the oscillator toolbar.
//
// What it promises: nothing is drawn for periods out of range (one message naming the
// oscillator), for a missing compare file of "RMX" or "RMO" (the compare message), or while the
// chart selection window is up; the price chart is drawn at most once more per choice, also
// for "MACD", whose classic lines go on the price chart.
#pragma once

#include <QLatin1String>
#include <QString>

namespace chartwin {

class ChartWindowSide;

inline constexpr QLatin1String OscValuesNotValid(" Oscillator values not valid");
inline constexpr QLatin1String OscValuesTitle("Oscillator Values");
inline constexpr QLatin1String
    CompareMissingMessage(" is not available. Use your code for the All Ordinaries Index");
inline constexpr QLatin1String CompareTitle("RMX Compare ");

// Whether every period the oscillator `code` uses on a chart of `period` ("A" daily; "W" and
// "M" use the weekly set) lies in its range. Codes without periods are always valid.
bool OscillatorValuesValid(const QString& code, const QString& period);

// Draws the oscillator of OscCode after the checks above. Lays the panes out with the
// oscillator pane (and draws the price chart again) when the pane is hidden.
void DrawOscillatorPane(ChartWindowSide& window);

// The drawing half of DrawOscillatorPane, without the checks: what the oscillator parameters
// dialog's OK does as well.
void DrawOscillatorNow(ChartWindowSide& window, const QString& code);

// After an oscillator has been chosen: recording back on, the drawn-lines file emptied, then
// (not on a point-and-figure chart) the parameters dialog when the settings ask for it,
// otherwise DrawOscillatorPane.
void SelectOscillator(ChartWindowSide& window);

// The RMO menu item and toolbar key: RMO is offered on daily charts only. Returns whether
// OscCode became "RMO"; otherwise the message is shown and OscCode is unchanged.
bool ChooseRmo();

} // namespace chartwin
