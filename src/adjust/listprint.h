// The printed adjustment list: a title line with today's date, the page number and the column
// headings on every page, one line per item (columns 1 to 9 at fixed shares of the usable
// width; a long cell runs into the next column), and a closing line, within the text page
// margins and in the list print font (the chart font).
#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace platform {
class Printer;
}

namespace adjust {

// The printed columns.
inline constexpr int PrintedColumns = 9;

// Where the ten tab stops stand, as shares of the usable width; the tenth is not used.
inline constexpr std::array<double, 10> PrintTabShares = {0.001, 0.04, 0.12, 0.23, 0.25,
                                                          0.28,  0.73, 0.81, 0.89, 0.97};

// The page of a print job, in printer twips.
struct ListPrintPage
{
    double width = 0;  // usable width W
    double height = 0; // usable height H: a page is full once line * lineHeight reaches it
    double lineHeight = 0;
    std::array<double, 10> tabs{};
};

// Prints `rows` (each its cells from column 1) as one document on `printer`, in the
// orientation frame::pageLayout().Orient, with the chart font. The page is measured after the
// orientation is set. Raises the printer's errors (482 no printer, 380 a refused font size).
void printAdjustList(platform::Printer& printer, const std::vector<QStringList>& rows);

// The page printAdjustList works with on the printer as it stands (orientation and font set).
ListPrintPage adjustListPage(platform::Printer& printer);

} // namespace adjust
