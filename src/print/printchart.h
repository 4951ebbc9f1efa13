// Chart printing: the chart on show put on one printer page by replaying its display list
// (TCht.Tmp in the data folder, or the saved chart on show), scaled by EFact and placed by SW and
// SH of the chart page set-up, in the chart fonts, with the printer's colour rules.
//
// What it promises:
// - Nothing is recomputed from price data: the page is exactly the recorded drawing. The list is
//   only read.
// - One call is one printer document of one page, ended on success and on every error alike;
//   copies are made by calling again.
// - The window's title reads "PRINTING - WAIT" while the page is drawn and is restored on every
//   way out, and the screen pointer goes back to the default.
// - No printer, a list that cannot be read, a refused font or a bad line are reported in a
//   message box and end only this page; nothing is raised to the caller.
#pragma once

#include <QLatin1String>
#include <QString>

namespace platform {
class Form;
}

namespace print {

inline constexpr QLatin1String PrintingTitle("PRINTING - WAIT");
inline constexpr QLatin1String NoPrinterMessage("There is no default printer.");
inline constexpr QLatin1String NoPrinterTitle("Printer Page");
inline constexpr QLatin1String PrinterFontTitle("Printer Font");
inline constexpr QLatin1String
    PrinterFontMessage("Your printer will not accept font selected for ");
inline constexpr QLatin1String ChartPrintingTitle("Chart Printing");
inline constexpr QLatin1String ChartPrintingMessage("There is an unexpected error No. ");

// The chart window's tool while a chart prints.
inline constexpr int PrintingAction = 15;

// Prints the chart on show on one page of the chart printer (painter::chartTarget().printer, or
// the program's printer). Prints `savedChartFile` while painter::chartState().ShowingSaved is set
// and it names a file, else TCht.Tmp of the data folder. Centres the chart (from the size of
// chartTarget().Picture1) and stores SW and SH when either is 0; puts an out-of-range LineWidth
// back to 2. Only `window`'s title is used.
void PrintChartPage(platform::Form& window, const QString& savedChartFile = QString());

// The chart window's Print Chart command: a page orientation not chosen yet becomes portrait,
// recording of the display list stops (NoPlotFile) and the tool becomes printing; the print
// dialog shows, and unless it was cancelled the chart prints once per copy asked for, as one
// print job (pages printed to PDF files are named to the user in one message). With no printer
// the no-printer message shows once and nothing else happens.
void PrintChart(platform::Form& window, const QString& savedChartFile = QString());

} // namespace print
