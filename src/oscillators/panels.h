// The oscillator panels: one painter per oscillator, each in the file of its family
// (rsipanel.cpp, momentumpanels.cpp, macdpanel.cpp, ...), drawing its panel in the frame of
// panelframe.h from the calculations of this folder, and the table from an oscillator code to
// its painter (paneltable.cpp).
//
// Every painter takes its periods from the oscillator parameters (frame::oscParams()), the
// daily ones on daily charts and the weekly ones otherwise; a period of 0 draws nothing. A
// calculation that has no value (too few bars, flat prices, a pane too low) leaves the frame
// and the legend, never a division by zero. Painters keep nothing between calls.
#pragma once

#include "oscillators/panelframe.h"

#include <QString>

namespace oscillators {

void DrawRSIOsc(const OscPane& pane);
void DrawMomentumOsc(const OscPane& pane);
void DrawROCOsc(const OscPane& pane);
// The MACD histogram; unless frame::oscParams().NoClassicMACD, also the classic MACD on the
// price pane: the fast average and the slow average plus the signal as price lines, the gap
// hatched bar by bar (colour 38 while the MACD is at or above its signal, 40 below).
void DrawMACDOsc(const OscPane& pane);
void DrawWilliamsOsc(const OscPane& pane);
void DrawElderRayOsc(const OscPane& pane);
void DrawATROsc(const OscPane& pane);
void DrawVolatilityOsc(const OscPane& pane);
void DrawCoppockOsc(const OscPane& pane);
void DrawDirMoveOsc(const OscPane& pane);
void DrawOBVOsc(const OscPane& pane);
void DrawHolyGrailOsc(const OscPane& pane);

// The stochastic ("STO", slow when painter::chartModes().OscPaneOn) and FX ("FX", and the FX pass
// of "R/F" with callerCode -1) panel on its own fixed 0 to 100 scale. With the "RM" switch
// (frame::runState().CmdRM) the pane gets the zone guides at 10 and 90, and the stochastic is
// sorted into zones (RMZones()) with its buy and sell arrows drawn on the price pane, unrecorded;
// a signal on the last bar beeps.
void DrawStochFXOsc(const OscPane& pane);
// RMO against the compare index: checks the compare file first, and when that shows its
// message draws nothing.
void DrawRMOOsc(const OscPane& pane);
// RMX against the compare index on the chart's bars, in a pane scaled for it.
void DrawRMXOsc(const OscPane& pane);

// The painter of an oscillator code ("RSI", "MOM", ...; "R/F" gives the rate-of-change half),
// or null for a code that has none here.
using OscPainter = void (*)(const OscPane&);
OscPainter painterFor(const QString& oscCode);

} // namespace oscillators
