// The adjustment list Adjust.Lst: maintenance items that wait to be applied to the name file
// and the price files (new listings, code changes, delistings, bonus issues, splits,
// dividends, price corrections), one item a line.
//
// A line is a row of cells separated by commas, with no quoting and no escape: every comma
// separates, so no cell may hold one. Cells are trimmed when read; a line holds at most
// MaxCells cells of which the first ItemCells are used, and a missing cell reads as empty. An
// item written back is ItemCells cells, each trimmed and followed by a comma. Lines that the
// bulletin import appends keep the cells of the bulletin line they came from. A missing file is
// an empty list. Every rewrite of the file replaces it in one step, so a failure leaves the old
// list.
#pragma once

#include "frame/folders.h"

#include <QChar>
#include <QLatin1String>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

namespace adjust {

inline constexpr QLatin1String AdjustListFileName("Adjust.Lst");

// The cells of an item that mean something, and the most a line is read with.
inline constexpr int ItemCells = 15;
inline constexpr int MaxCells = 20;

// The bulletin import keeps the list short: a list of TrimThreshold lines or more is cut to
// its last TrimKeep lines before anything is appended.
inline constexpr int TrimThreshold = 16000;
inline constexpr int TrimKeep = 10001;

// Columns of an item, from 1, as the list window shows them.
enum Column {
    ActionColumn = 1, // action code, upper case
    CodeColumn = 2,   // the security the item is about
    FileColumn = 3,   // market code, or the bulletin date of an ASX stock item
    AdjColumn = 5,    // ADJ indicator
    NameColumn = 6,   // the name of a new listing; the effective date of every other item
    Value1Column = 7,
    Value2Column = 8,
    Value3Column = 9,
};

// Action codes.
namespace Action {
inline constexpr QLatin1String NewListing("NI");
inline constexpr QLatin1String NewListingNamed("NL"); // processed as NI; imported differently
inline constexpr QLatin1String CodeChange("NC");
inline constexpr QLatin1String Delisting("DC");
inline constexpr QLatin1String BonusIssue("BI");
inline constexpr QLatin1String Split("SP"); // processed as BI
inline constexpr QLatin1String Dividend("DI");
inline constexpr QLatin1String PriceCorrection("PC");
inline constexpr QLatin1String NoAction("EN");
} // namespace Action

// The ADJ indicator of column 5.
enum class AdjIndicator {
    Process, // "Y": carry the item out at the next run
    Keep,    // "N": leave it in the list
    Delete,  // "D": drop it at the next removal of marked rows
    Other,   // anything else, which the list window explains to the user
};

// The markets of column 3. Under data service 3 each has a data folder of its own; every other
// text (the bulletin date, "WNT", blank) is an ASX stock item.
enum class Market { AsxIndices, SydneyFutures, AsxOptions, Overseas, LondonStocks,
                    LondonIndices, LondonFutures, AsxStocks };

// One item: its ItemCells cells.
struct AdjustItem
{
    std::array<QString, ItemCells> cells;

    // Cell `column` (1 to ItemCells) as held.
    const QString& cell(int column) const { return cells[std::size_t(column - 1)]; }
    QString& cell(int column) { return cells[std::size_t(column - 1)]; }

    // Column 1, trimmed and upper-cased.
    QString action() const;
    // Column 2, trimmed and upper-cased.
    QString code() const;
    AdjIndicator indicator() const;

    bool operator==(const AdjustItem&) const = default;
};

// Reads one line as an item: split at every comma, each cell trimmed, the first ItemCells of
// at most MaxCells cells kept (a longer line is read the same way and never fails).
AdjustItem parseItemLine(const QString& line);

// The line an item is written as: ItemCells cells, each trimmed and followed by a comma.
QString itemLine(const AdjustItem& item);

// The indicator a cell holds, compared trimmed and upper-cased ("y" is Process, "YES" Other).
AdjIndicator indicatorOf(const QString& cell);

// The market a column-3 cell names.
Market marketOf(const QString& fileCell);

// The data type whose folder holds an item of the market under data service 3.
frame::DataType dataTypeOf(Market market);

// A cell date "ddMMMyy" (exactly 7 characters: two-digit day, English month abbreviation in any
// case, two-digit year meaning 20yy) as "yyyymmdd"; no value for anything else, a day the month
// does not have included.
std::optional<QString> itemDateYmd(const QString& cell);

// The leading decimal number of a cell: blanks ignored, it ends at the first character that
// cannot continue it, 0 when the cell starts with no number.
double itemNumber(const QString& cell);

// The price factor of a bonus issue or split of N new shares for every H held, H / (N + H);
// no value unless it is a finite number above 0 (a consolidation has N negative, above -H).
std::optional<double> bonusFactor(double newShares, double heldShares);

// The lines of the list at `path`, in file order; a missing file gives none. Raises the
// platform's errors of reading.
QStringList readAdjustLines(const QString& path);

// The items of the list at `path`, one a line.
std::vector<AdjustItem> readAdjustList(const QString& path);

// Replaces the whole list with `lines`, in one step (an empty list is an empty file). Raises
// the platform's errors, the old file kept.
void writeAdjustLines(const QString& path, const QStringList& lines);

// Replaces the whole list with `items`, each written as itemLine() gives it.
void writeAdjustList(const QString& path, const std::vector<AdjustItem>& items);

// The lines left after the cut the bulletin import makes before it appends: the last TrimKeep
// when there are TrimThreshold or more, else all of them.
QStringList trimmedForAppend(const QStringList& lines);

} // namespace adjust
