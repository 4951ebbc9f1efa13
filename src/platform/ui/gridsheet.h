// The data of one sheet of the grid: its cells with their texts and format numbers, its
// columns, and its selection and active cell; and the alignment a cell's text takes. Shared by the
// grid's files; not for its users.
#pragma once

#include "platform/ui/grid.h"
#include "platform/ui/gridcells.h"

#include <algorithm>
#include <vector>

namespace platform {

using gridcells::defaultColTwips;

struct SheetGrid::Sheet
{
    struct Cell
    {
        QString text;
        int format = 0;
        // The pixels the text takes at the zoom, with its margins; -1 until measured.
        mutable int pixels = -1;
        // The pixels its column must be shown at for it: 0 when it shows in its cell or runs
        // over empty cells beside it.
        int need = 0;
    };
    struct Column
    {
        QString heading;
        int width = defaultColTwips;
        bool hidden = false;
        // Shown as the user dragged it, whatever its texts need.
        bool userWidth = false;
        // Pixels the widest text of its cells takes at the zoom, margins included, of the texts
        // that cannot run over empty cells beside them.
        int textPixels = 0;

        // Whether it shows (and prints) at least as wide as its heading and texts need: unless
        // the user dragged it or it was set to no width, when its width is as set.
        bool widensForTexts() const { return !userWidth && width != 0; }
    };

    QString name;
    int rows = 1;
    int cols = 1;
    std::vector<std::vector<Cell>> cells{1, std::vector<Cell>(1)};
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

    Cell& at(int row, int col) { return cells[size_t(row - 1)][size_t(col - 1)]; }
    const Cell& at(int row, int col) const { return cells[size_t(row - 1)][size_t(col - 1)]; }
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
inline Qt::Alignment alignmentOf(const CellFormat& f, const QString& text)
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
    default: {
        double v = 0;
        a = gridcells::parseNumber(text, v) ? Qt::AlignRight : Qt::AlignLeft;
        break;
    }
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
