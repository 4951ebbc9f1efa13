// The printed listing of a price file: the rows of the data file window's grid on text pages,
// in the chart font, within the margins of the text page set-up.
#pragma once

#include "data/pricerows.h"

#include <QString>

#include <vector>

namespace platform {
class Printer;
}

namespace data {

// Prints one copy as one document: on every page a title line (`title` and the page number),
// the column headings ("Item" and the grid's own for columns 2 to 9) and as many rows as fit,
// each cell at its column's place; after the last row the line "MERU Investor Software". Uses
// the chart font (frame::chartDefaults()) and the list margins (print::listPageLayout); sets
// the printer's orientation from frame::pageLayout().Orient (portrait unless it is 2). Raises
// the printer's errors.
void printPriceListing(platform::Printer& printer, const QString& title,
                       const std::vector<PriceCells>& rows);

} // namespace data
