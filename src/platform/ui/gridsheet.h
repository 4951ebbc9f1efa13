// The data of one sheet of the grid: its cells with their texts and format numbers, its
// columns, and its selection and active cell; and the alignment a cell's text takes. Shared by the
// grid's files; not for its users.
#pragma once

#include "platform/ui/grid.h"
#include "platform/ui/gridcells.h"

#include <algorithm>
#include <array>
#include <span>
#include <type_traits>
#include <vector>

namespace platform {

using gridcells::defaultColTwips;

struct SheetGrid::Sheet
{
    // A cell's text and what the layout keeps of it; its format stands in `formats`. The
    // flags stand after the widths, so that a cell takes no room between them.
    struct Cell
    {
        QString text;
        // The pixels the text takes at the zoom, with its margins; -1 until known.
        mutable int pixels = -1;
        // The pixels its column must be shown at for it: 0 when it shows in its cell at the
        // width set, or runs over empty cells beside it.
        int need = 0;
        // The pixels it took in its cell when it fitted there as laid out (as its letters need
        // at most, or measured); 0 when it did not.
        int fitted = 0;
        // Whether the text is a number, which never runs over its neighbours: known from the
        // moment the text is set.
        bool number = false;
        // Whether `pixels` is the text's measured width, or only what its letters need at most.
        mutable bool measured = false;
        // Whether `need` is only what its letters need at most: taken so where that was no more
        // than a text of its column measured needs.
        bool needBound = false;

        void setText(const QString& value)
        {
            text = value;
            number = gridcells::isNumber(value);
            forgetWidth();
        }
        void forgetWidth() const
        {
            pixels = -1;
            measured = false;
        }
    };
    static_assert(sizeof(Cell) <= sizeof(QString) + 16);
    // What the grid keeps of a row's layout (its cells stand in `cells`).
    struct Row
    {
        // How far the widths of the columns in `reach` (bit c for column c from 0) may move from
        // those they had when the row was laid out (`reachWidths`, in pixels, added up over the
        // columns) before a text of the row lies otherwise: those are the columns its texts take
        // or may run over. -1 when only a column narrowed below a text of its own changes the
        // row. The row is laid out again once they have moved so far, or when a text of a column
        // that narrowed no longer fits it: a width dragged a pixel at a time lays out few rows.
        // More columns than kept, or columns beyond the mask: any move counts.
        static constexpr int reachKept = 8;
        int slack = -1;
        quint64 reach = 0;
        std::array<int, reachKept> reachWidths{};
        // To be laid out again once the grid draws again (its texts changed while redraw was off).
        bool pending = false;
    };
    struct Column
    {
        QString heading;
        int width = defaultColTwips;
        bool hidden = false;
        // Shown as the user dragged it, whatever its texts need.
        bool userWidth = false;
        // What its cells' texts need of it: the pixels each takes at the zoom, margins included,
        // of the texts wider than the column as set that cannot run over empty cells beside
        // them, as measured, and as their letters need at most. The widest is the width the
        // column shows at for its texts (once those of the second kind wider than the first
        // are measured: SheetGrid::measureWidest).
        gridcells::WidthTally needs;
        gridcells::WidthTally boundNeeds;
        // What its texts that fit their cells took: a column narrowed no further than the widest
        // of them leaves every one fitting.
        gridcells::WidthTally fitted;

        int textPixels() const { return std::max(needs.widest(), boundNeeds.widest()); }
        // Whether it shows (and prints) at least as wide as its heading and texts need: unless
        // the user dragged it or it was set to no width, when its width is as set.
        bool widensForTexts() const { return !userWidth && width != 0; }
        // Whether its texts show (and so take room): not when hidden or set to no width.
        bool showsTexts() const { return !hidden && width != 0; }
    };

    QString name;
    int rows = 1;
    int cols = 1;
    // The cells, row after row, `cols` to a row: one block, however many rows, so a sheet of
    // thousands of rows is made, walked and freed as one.
    std::vector<Cell> cells{1};
    // The format of each cell, in the order of `cells`: apart from them, as a change of format
    // walks a block of cells and touches nothing else of them.
    std::vector<int> formats = std::vector<int>(1, 0);
    std::vector<Row> table{1};
    std::vector<Column> columns{1};
    int headingFormat = 1;
    int headingHeight = -1; // -1: one line of the heading font
    int selR1 = 1;
    int selC1 = 1;
    int selR2 = 1;
    int selC2 = 1;
    int activeR = 1;
    int activeC = 1;
    // The grid's measuring generation the columns' text widths were taken in; -1 none yet.
    int measuredGeneration = -1;
    // The generation the cells' own text widths were taken in.
    int pixelsGeneration = -1;
    // The rows with texts to lay out again once the grid draws again lie in
    // pendingFirst..pendingLast (0: none).
    int pendingFirst = 0;
    int pendingLast = 0;

    size_t indexOf(int row, int col) const
    {
        return size_t(row - 1) * size_t(cols) + size_t(col - 1);
    }
    Cell& at(int row, int col) { return cells[indexOf(row, col)]; }
    const Cell& at(int row, int col) const { return cells[indexOf(row, col)]; }
    int& formatAt(int row, int col) { return formats[indexOf(row, col)]; }
    int formatAt(int row, int col) const { return formats[indexOf(row, col)]; }
    // The cells of a row, from its first column.
    std::span<Cell> rowCells(int row) { return {&at(row, 1), size_t(cols)}; }
    std::span<const Cell> rowCells(int row) const { return {&at(row, 1), size_t(cols)}; }
    // Rows firstRow..lastRow go, those below move up and empty rows fill the bottom, so the row
    // count stays as it was.
    void removeRows(int firstRow, int lastRow)
    {
        auto remove = [&](auto& block) {
            const auto from = block.begin() + ptrdiff_t(firstRow - 1) * cols;
            block.erase(from, from + ptrdiff_t(lastRow - firstRow + 1) * cols);
            block.resize(size_t(rows) * size_t(cols));
        };
        remove(cells);
        remove(formats);
        table.erase(table.begin() + (firstRow - 1), table.begin() + lastRow);
        table.resize(size_t(rows));
    }
    // The row count becomes `count`: rows beyond it go, new rows are empty.
    void setRowCount(int count)
    {
        cells.resize(size_t(count) * size_t(cols));
        formats.resize(size_t(count) * size_t(cols));
        table.resize(size_t(count));
        rows = count;
    }
    // The column count becomes `count`: each row keeps its first cells, and new ones are empty.
    void setColumnCount(int count)
    {
        const int kept = std::min(cols, count);
        auto relay = [&](auto& block) {
            std::remove_reference_t<decltype(block)> laid(size_t(rows) * size_t(count));
            for (int r = 1; r <= rows; ++r) {
                const auto from = block.begin() + ptrdiff_t(indexOf(r, 1));
                std::move(from, from + kept, laid.begin() + ptrdiff_t(r - 1) * count);
            }
            block.swap(laid);
        };
        relay(cells);
        relay(formats);
        columns.resize(size_t(count));
        cols = count;
    }
    void markPending(int firstRow, int lastRow)
    {
        for (int r = firstRow; r <= lastRow; ++r) {
            table[size_t(r - 1)].pending = true;
        }
        pendingFirst = pendingFirst == 0 ? firstRow : std::min(pendingFirst, firstRow);
        pendingLast = std::max(pendingLast, lastRow);
    }
    void clampSelection()
    {
        auto clampRow = [this](int& r) { r = std::clamp(r, selR1 == 0 ? 0 : 1, rows); };
        auto clampCol = [this](int& c) { c = std::clamp(c, 1, cols); };
        clampRow(selR1);
        clampRow(selR2);
        clampCol(selC1);
        clampCol(selC2);
        activeR = std::clamp(activeR, 1, rows);
        activeC = std::clamp(activeC, 1, cols);
    }
};

// The part of a cell's text that shows, and that needs room across its column: the blanks
// after a text show nothing (the view aligns a text without them).
inline QString shownText(const QString& text)
{
    qsizetype end = text.size();
    while (end > 0 && text[end - 1] == QLatin1Char(' ')) {
        --end;
    }
    return text.left(end);
}

// The alignment a cell shows with: its format's, or for "general" numbers right and text left.
inline Qt::Alignment alignmentOf(const CellFormat& f, bool number)
{
    Qt::Alignment a;
    switch (f.horizontal) {
    case 2:
        a = Qt::AlignLeft;
        break;
    case 3:
        a = Qt::AlignHCenter;
        break;
    case 4:
        a = Qt::AlignRight;
        break;
    default:
        a = number ? Qt::AlignRight : Qt::AlignLeft;
        break;
    }
    switch (f.vertical) {
    case 1:
        a |= Qt::AlignTop;
        break;
    case 2:
        a |= Qt::AlignVCenter;
        break;
    default:
        a |= Qt::AlignBottom;
        break;
    }
    return a;
}

inline Qt::Alignment alignmentOf(const CellFormat& f, const QString& text)
{
    return alignmentOf(f, (f.horizontal < 2 || f.horizontal > 4) && gridcells::isNumber(text));
}

// A font and text colour set on a format, as the heading row and the selection take them.
inline void setCellFont(CellFormat& f, const QString& name, double size, bool bold, bool italic,
                        bool underline, bool strikeout, int color)
{
    f.fontName = name;
    f.fontSize = size;
    f.bold = bold;
    f.italic = italic;
    f.underline = underline;
    f.strikeout = strikeout;
    f.textColor = color & 0xFFFFFF;
}

} // namespace platform
