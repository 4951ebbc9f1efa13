// The windows of other subsystems that the chart window's commands open. Each does nothing
// until the window concerned installs it, so a command whose window is not there yet leaves
// everything as it was.
#pragma once

#include <cstddef>
#include <functional>

namespace chartwin {

enum class ChartDialog {
    ChtDef,   // chart defaults, modal
    ColNew,   // the colour table, modal
    ChtFonts, // chart fonts, modal
    ChtSp,    // chart spacing, modal
    GLSpaces, // grid line spacing, modal
    VHeight,  // volume height, modal
    PLW,      // printing line width, modal
    BlankSpc, // blank space at the end of the chart, modal
    MMASet,   // the multiple moving average periods, modal
    SwingSet, // the swing chart settings, modal
    MultiOsc, // the multi-oscillator selections, modal
    TxtData,  // the security's chart notes, modal
    Targets,  // the price targets, modal
    StockInf, // the security information window, without waiting
    Chart2,   // the second chart of a split screen or a superimposition, without waiting
};

// How many windows there are above: the last one's number plus one.
inline constexpr std::size_t ChartDialogCount = std::size_t(ChartDialog::Chart2) + 1;

// What opens `dialog`; empty until that window installs it.
std::function<void()>& chartDialog(ChartDialog dialog);

// Opens `dialog` when it is installed.
void openChartDialog(ChartDialog dialog);

// Shows the multi-oscillator window with set 1 or 2 (the "mo1" and "mo2" buttons); empty until
// that window installs it.
std::function<void(int set)>& multiOscillatorHook();

} // namespace chartwin
