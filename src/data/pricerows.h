// The rows of the data file window: how a price record is shown in the nine cells of a row and
// written back, and the sort of the rows by date.
//
// Prices are shown with at most seven significant digits, so a price that needs more (an
// adjusted price) would change at every save if it were read back from its cell. Each row
// therefore keeps the record it was loaded from and the texts it was shown with: a cell whose
// text is still the one shown writes back the loaded value; only a cell that was changed (by
// typing or by the data modification window) is read from its text.
#pragma once

#include "data/records.h"

#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace data {

// The columns of the data file grid.
enum PriceColumn {
    PriceColRec = 1,
    PriceColDate,
    PriceColOpen,
    PriceColHigh,
    PriceColLow,
    PriceColClose,
    PriceColVolume,
    PriceColAdjFactor,
    PriceColAdjDesc,
};
inline constexpr int PriceColumnCount = 9;

// The texts of one row, by column number (1 to 9).
struct PriceCells
{
    std::array<QString, PriceColumnCount> text;

    QString& operator[](int col) { return text[std::size_t(col - 1)]; }
    const QString& operator[](int col) const { return text[std::size_t(col - 1)]; }
    bool operator==(const PriceCells&) const = default;
};

// A row of the grid, and the record and texts it was loaded with (none for a row that came
// from no record, such as the one empty row of an empty file).
struct PriceRow
{
    PriceCells cells;
    std::optional<PriceRecord> loaded;
    PriceCells shown;
};

// The column headings, by column number (index 0 is column 1).
const std::array<QString, PriceColumnCount>& priceColumnHeadings();

// The cells of row `rowNumber` for `record`: the numbers as the standard conversion writes them
// (a blank before a number that is not negative, at most seven significant digits for the
// prices), the trimmed date, all 14 characters of the description.
PriceCells priceCells(const PriceRecord& record, qint32 rowNumber);

// The record a row is written as: the date and the description fitted to their widths; each
// price, the volume and the factor from the loaded record while its cell still shows the loaded
// text, else from the cell's numeric value (the volume rounded to a whole number, halves to
// even); the update flag and spare bytes of the loaded record (blank for a row without one).
// Raises 6 for a volume beyond 32 bits.
PriceRecord priceRecordFromRow(const PriceRow& row);

// A row none of whose data cells (columns 2 to 9) holds any text.
bool isEmptyPriceRow(const PriceCells& cells);

// The records of every row that is not empty, in row order.
std::vector<PriceRecord> priceRecordsFromRows(const std::vector<PriceRow>& rows);

// The records in date order: shellSort on the numeric value of each record's date text (equal
// dates change places as the sort leaves them).
std::vector<PriceRecord> sortedByDate(std::vector<PriceRecord> records);

} // namespace data
