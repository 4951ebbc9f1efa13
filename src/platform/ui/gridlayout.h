// How the grid lays its texts out across their columns, apart from any view: the room each text
// of a row takes, where a text wider than its cell runs over the empty cells beside it, and how
// many texts of a column need each width. SheetGrid's own part of the layout (what each row's
// texts need of their columns, how far the widths may move before a row lies otherwise, the
// widths put on the view) is in gridlayout.cpp beside these.
#pragma once

#include <optional>
#include <vector>

namespace platform::gridcells {

// A cell of one row as its text is laid out: how many pixels the text takes with its margins (0:
// nothing to show, or a column not shown), whether the cell holds no text at all, whether its
// text may run over empty cells beside it (text that is no number and is not word-wrapped) and
// which way it is aligned.
struct RowText
{
    enum Align { Left, Centre, Right };
    int pixels = 0;
    bool empty = true;
    bool spills = false;
    Align align = Left;
};

// Where a text wider than its cell is drawn: from column `first` to column `last` (from 0), its
// left edge `left` pixels from the start of the row.
struct TextSpan
{
    int first = 0;
    int last = 0;
    int left = 0;
};

// Lays out the texts of one row whose columns are `widths` pixels wide (0 for a column not shown),
// as a spreadsheet does: a text wider than its cell runs over the empty cells beside it, to the
// right when aligned left, to the left when aligned right, to either side when centred (kept in
// its row, and as near its cell's centre as the room allows). It stops at a cell that holds text
// and never takes an empty cell a text further left already runs over. Gives, cell by cell, the
// span of each text that runs over its neighbours; none for a text that shows in its own cell or
// cannot run over enough empty cells to show whole, whose column must widen for it.
std::vector<std::optional<TextSpan>> layRowTexts(const std::vector<RowText>& cells,
                                                 const std::vector<int>& widths);
// A row laid out as above: the spans, and for each text that may run over empty cells, the
// cells it would take were it wider than its cell (first to last, from 0) and the room they give
// it, in pixels (-1 for the others); `edges` is the left edge of each column from the row's
// start. The grid lays out row after row into one.
struct TextRoom
{
    int first = -1;
    int last = -1;
    int pixels = -1;
};
struct RowLayout
{
    std::vector<std::optional<TextSpan>> spans;
    std::vector<TextRoom> rooms;
    std::vector<int> edges;
};
void layRowTexts(const std::vector<RowText>& cells, const std::vector<int>& widths,
                 RowLayout& layout);

// How many cells of a column need each width in pixels, and the widest of them: a column
// narrows when the last text of its widest width goes, without looking at its other cells.
class WidthTally
{
public:
    // Widths of 0 (no need) are not counted.
    void add(int pixels);
    void remove(int pixels);
    int widest() const { return widest_; }

private:
    std::vector<int> counts_; // by width
    int widest_ = 0;
};

} // namespace platform::gridcells
