// The grid's changes to the cells of a sheet: formats of the selection, clearing a block,
// deleting rows and sorting.
#include "platform/ui/grid.h"

#include "platform/errors.h"
#include "platform/ui/gridcells.h"
#include "platform/ui/gridmodel.h"
#include "platform/ui/gridsheet.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <type_traits>

namespace platform {

using namespace gridcells;

// ---- formats of the selection -----------------------------------------------------------------

template <class Change> void SheetGrid::formatSelection(Change change)
{
    Sheet& s = sh();
    // A selection starting at row 0 changes only the heading format, then returns without touching
    // any cell.
    if (s.selR1 == 0) {
        CellFormat f = format(s.headingFormat);
        change(f);
        s.headingFormat = formatId(f);
        model_->headingsChanged();
        applyGeometry();
        return;
    }
    // Old format id -> the new one, and whether a text keeps its width in it (the same font, and
    // word wrap as before).
    struct NewFormat
    {
        int id;
        bool sameWidth;
    };
    // Maps each old format id to its result, so change runs once per distinct id however many
    // cells share it.
    std::map<int, NewFormat> changed;
    // Caches the previous cell's lookup, so a run of cells with the same id skips the map search;
    // -1 stands for no previous id.
    int lastId = -1;
    NewFormat last{};
    for (int r = s.selR1; r <= s.selR2; ++r) {
        for (int c = s.selC1; c <= s.selC2; ++c) {
            int& cellFormat = s.formatAt(r, c);
            if (cellFormat != lastId) {
                auto it = changed.find(cellFormat);
                if (it == changed.end()) {
                    CellFormat f = format(cellFormat);
                    change(f);
                    const int id = formatId(f);
                    // The same textWidths object for both ids means a cached width still fits,
                    // provided word wrap is unchanged.
                    const bool sameWidth = &textWidths(id) == &textWidths(cellFormat) &&
                                           f.wordWrap == format(cellFormat).wordWrap;
                    it = changed.emplace(cellFormat, NewFormat{id, sameWidth}).first;
                }
                lastId = cellFormat;
                last = it->second;
            }
            // A cell whose format maps to its own id keeps its id and cached width.
            if (cellFormat != last.id) {
                cellFormat = last.id;
                if (!last.sameWidth) {
                    s.at(r, c).forgetWidth();
                }
            }
        }
    }
    cellsChanged(s.selR1, s.selC1, s.selR2, s.selC2);
}

void SheetGrid::setSelectionFont(const QString& name, double size, bool bold, bool italic,
                                 bool underline, bool strikeout, int color)
{
    // Raises before any format changes, so a bad size leaves the selection as it was.
    if (size <= 0 || size > 2048) {
        raiseError(380);
    }
    formatSelection([&](CellFormat& f) {
        setCellFont(f, name, size, bold, italic, underline, strikeout, color);
    });
}

void SheetGrid::setSelectionTextColor(int color)
{
    // Only the low 24 bits are kept.
    formatSelection([&](CellFormat& f) { f.textColor = color & 0xFFFFFF; });
}

void SheetGrid::setSelectionAlignment(int horizontal, bool wordWrap, int vertical, int rotation)
{
    // The rotation is accepted but has no effect.
    Q_UNUSED(rotation);
    if (horizontal < 1 || horizontal > 4 || vertical < 1 || vertical > 3) {
        raiseError(380);
    }
    formatSelection([&](CellFormat& f) {
        f.horizontal = horizontal;
        f.vertical = vertical;
        f.wordWrap = wordWrap;
    });
}

void SheetGrid::setSelectionFill(int color)
{
    // Any negative fill becomes -1; other values keep their low 24 bits.
    formatSelection([&](CellFormat& f) { f.fill = color < 0 ? -1 : color & 0xFFFFFF; });
}

void SheetGrid::setSelectionBorders(bool on)
{
    formatSelection([&](CellFormat& f) { f.borders = on; });
}

void SheetGrid::setSelectionNumberFormat(const QString& numberFormat)
{
    // Not checked here; finishEdit leaves typed text as typed when formatNumber has no value for
    // this format.
    formatSelection([&](CellFormat& f) { f.numberFormat = numberFormat; });
}

// ---- editing the sheet ------------------------------------------------------------------------

void SheetGrid::clearRange(int firstRow, int firstCol, int lastRow, int lastCol, Clear what)
{
    Sheet& s = sh();
    // Corners may come in either order and are clamped to the sheet; a block wholly outside it
    // leaves r1 > r2 or c1 > c2, so the loops do nothing.
    const int r1 = std::max(std::min(firstRow, lastRow), 1);
    const int r2 = std::min(std::max(firstRow, lastRow), s.rows);
    const int c1 = std::max(std::min(firstCol, lastCol), 1);
    const int c2 = std::min(std::max(firstCol, lastCol), s.cols);
    for (int r = r1; r <= r2; ++r) {
        for (int c = c1; c <= c2; ++c) {
            Sheet::Cell& cell = s.at(r, c);
            // Clear::Formats keeps the text, Clear::Values keeps the formats, and any other value
            // clears both.
            if (what != Clear::Formats) {
                cell.setText(QString());
            }
            if (what != Clear::Values) {
                s.formatAt(r, c) = 0;
            }
            // Forgotten in every case, since either a new text or a new format can change the
            // width.
            cell.forgetWidth();
        }
    }
    if (r1 <= r2 && c1 <= c2) {
        cellsChanged(r1, c1, r2, c2); // a column is no wider for texts that have gone
    }
}

void SheetGrid::deleteRows(int firstRow, int lastRow)
{
    Sheet& s = sh();
    // -1 stands for the single row firstRow.
    if (lastRow == -1) {
        lastRow = firstRow;
    }
    const int r1 = std::max(std::min(firstRow, lastRow), 1);
    const int r2 = std::min(std::max(firstRow, lastRow), s.rows);
    if (r1 > r2) {
        return;
    }
    // The rows that stay keep their neighbours, and lie as they did; a column whose widest
    // texts go narrows.
    forgetRows(r1, r2);
    s.removeRows(r1, r2);
    // A pendingFirst of 0 means nothing is pending.
    if (s.pendingFirst != 0) {
        s.pendingFirst = std::min(s.pendingFirst, r1); // the rows below moved up
    }
    if (redraw_) {
        // Every row from r1 to the end has shifted, so all of them are reported.
        model_->cellsChanged(r1, 1, s.rows, s.cols);
    } else {
        heldBack_ = true;
    }
    showTextWidths();
}

void SheetGrid::sortRows(int firstRow, int firstCol, int lastRow, int lastCol, int key1, int key2,
                         int key3)
{
    Sheet& s = sh();
    const int r1 = std::max(std::min(firstRow, lastRow), 1);
    const int r2 = std::min(std::max(firstRow, lastRow), s.rows);
    const int c1 = std::max(std::min(firstCol, lastCol), 1);
    const int c2 = std::min(std::max(firstCol, lastCol), s.cols);
    std::vector<int> keys;
    // A key's sign gives the direction, negative for descending, and its magnitude the column;
    // zero keys are skipped. A key column outside the block raises before anything moves.
    for (int key : {key1, key2, key3}) {
        if (key == 0) {
            continue;
        }
        if (std::abs(key) < c1 || std::abs(key) > c2) {
            raiseError(380);
        }
        keys.push_back(key);
    }
    // With fewer than two rows there is nothing to sort.
    if (r2 - r1 < 1 || keys.empty()) {
        return;
    }
    // Keys worked out once per row: order[i] is a row of the block, table[i] its keys.
    std::vector<int> order;
    std::vector<std::vector<SortKey>> table;
    for (int r = r1; r <= r2; ++r) {
        // Holds offsets from r1, 0 to n-1, not row numbers.
        order.push_back(int(order.size()));
        std::vector<SortKey> row;
        for (int key : keys) {
            // Each key cell is parsed once here, not on every comparison.
            row.emplace_back(s.at(r, std::abs(key)).text);
        }
        table.push_back(std::move(row));
    }
    // Stable, so rows with equal keys keep their order.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        for (size_t k = 0; k < keys.size(); ++k) {
            const SortKey& x = table[size_t(a)][k];
            const SortKey& y = table[size_t(b)][k];
            const bool bx = x.kind == SortKey::Blank;
            const bool by = y.kind == SortKey::Blank;
            if (bx || by) {
                if (bx && by) {
                    continue;
                }
                // The row goes first only when the other row is blank; the negation below never
                // reaches blanks, so they sort last in both directions.
                return by; // blank cells last, whichever the direction
            }
            // With key -2, compareKeys is negated, so text comes before numbers.
            const int c = keys[k] < 0 ? -compareKeys(x, y) : compareKeys(x, y);
            if (c != 0) {
                return c < 0;
            }
        }
        return false;
    });
    // The block's cells and their formats in their new order, then back in place.
    const ptrdiff_t width = c2 - c1 + 1;
    // Copies the c1 to c2 part of each row in sorted order, then writes the copies back row by
    // row. Cells outside the block stay where they are. Moving width elements from indexOf(row,
    // c1) relies on a row's cells lying next to each other.
    auto reorder = [&](auto& block) {
        std::remove_reference_t<decltype(block)> moved;
        moved.reserve(order.size() * size_t(width));
        for (int i : order) {
            const auto from = block.begin() + ptrdiff_t(s.indexOf(r1 + i, c1));
            std::move(from, from + width, std::back_inserter(moved));
        }
        for (size_t i = 0; i < order.size(); ++i) {
            std::move(moved.begin() + ptrdiff_t(i) * width,
                      moved.begin() + ptrdiff_t(i + 1) * width,
                      block.begin() + ptrdiff_t(s.indexOf(r1 + int(i), c1)));
        }
    };
    reorder(s.cells);
    // Both vectors are reordered by the same order, so each cell keeps its format.
    reorder(s.formats);
    // Rows that moved have new neighbours beside the block.
    cellsChanged(r1, c1, r2, c2);
}

} // namespace platform
