// The printed results of Chart Scan 1: on every page a heading block (page number, title with
// the results' date, the column headings), then one line per grid row with its eight shown
// columns at fixed shares of the page width, in the chart font.
#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace platform {
class Printer;
}

namespace scans {

// Where the lines of one copy go: per row its page (from 1) and y, in twips from the origin
// 500 twips in from the printable area's left edge and 720 below its top. Pure arithmetic of the page
// rules, so the page breaks can be checked without a printer.
struct Scan1PrintPlan
{
    struct Line
    {
        int page = 1;
        double y = 0;
    };
    std::vector<Line> rows;
    int pages = 1; // a page filled on the last row adds one with the heading block alone
};
// `lineHeight` is L; `fontLine` the print font's own line (for the last row kept on a full
// page); `paperHeight` the printable height in twips.
Scan1PrintPlan planScan1Print(int rowCount, double lineHeight, double fontLine, double paperHeight);

// The x of the eight columns on a printable area `paperWidth` twips wide: 1, then W x 0.1, 0.22, 0.34,
// 0.46, 0.58, 0.7 and 0.95, W = paperWidth - 1000, each to the nearest whole twip.
std::array<double, 8> scan1PrintColumns(double paperWidth);

// Prints one copy as one document: `rows` each the eight shown cells, `headings` the eight
// column headings, `dateText` the caption of the results' date. The printer's orientation
// and font are set by the caller. Raises the printer's errors.
void printScan1Results(platform::Printer& printer, const std::vector<QStringList>& rows,
                       const QStringList& headings, const QString& dateText);

} // namespace scans
