// The point-and-figure chart, as rules: the box value, the columns of boxes the closes make,
// and which columns a chart of a given width shows.
//
// A column is a run of boxes, one for each box value the close has moved in one direction; a
// new column starts only when the close turns against the run by the reversal amount. Only
// closes count; a close of 0 is passed over. Prices, levels and thresholds are single
// precision, as the charts have always worked them.
#pragma once

#include "painter/bars.h"

#include <QString>

#include <functional>
#include <vector>

namespace painter {

// Drawing units of one box row and of one column.
inline constexpr qint16 PFBoxSize = 6;
// The smallest box value a chart uses.
inline constexpr float PFMinimumBox = 0.003f;

// The box value that fits `rows` box rows between the scale's base and top, to three decimals.
// Requires rows above 0.
float AutomaticBoxValue(float top, float base, qint32 rows);

// The reversal in boxes a bar spacing stands for: 2 to 6 as they are, anything else 2.
qint16 ReversalBoxes(qint16 barSpacing);

enum class PFBoxKind { First, Rising, Falling };

struct PFBox
{
    PFBoxKind kind = PFBoxKind::First;
    float level = 0;    // the price the box stands for
    qint16 columnX = 0; // the x of its column's centre

    bool operator==(const PFBox&) const = default;
};

// The columns as the closes build them.
struct PFColumns
{
    int started = 0;       // 0 nothing yet; 1 the first point only; 2 boxes drawn
    float level = 0;       // the price of the last box
    char direction = 0;    // 'U' or 'D' of the current column; 0 at first
    float boxCounter = 0;  // 1 when a reversal starts a column, up by one per box
    qint16 columnX = 0;    // x of the current column's centre

    // The moves of one close, boxes appended to `boxes`. Before a reversal moves the column
    // (PFBoxSize to the right), `newColumn` is asked with the new x: when it answers false the
    // column stays, the rest of the move is dropped and the result is false. A close of 0 does
    // nothing. A box that would leave the level as it is, or make it infinite, raises the
    // overflow error (6).
    bool moves(float close, float box, qint16 reversal,
               const std::function<bool(qint16 newX)>& newColumn, std::vector<PFBox>& boxes);
};

// The planning pass over bars 1 .. LastIdx (bar 0 is not part of it): the bar index at which
// each column begins, the first column beginning at bar 0. `state` starts at the column x
// `firstX` and is left as the pass leaves it.
std::vector<qint32> PlanPFColumns(const std::vector<ChartBar>& bars, qint32 lastIdx, float box,
                                  qint16 reversal, qint16 firstX, PFColumns& state);

// The first column shown (1 upwards) of `columns`, so that about ten more columns would still
// fit a pane from `paneLeft` to `paneRight` less `blank` at the right: always within 1 to the
// number of columns.
qint32 FirstPFColumnShown(qint32 columns, qint16 paneLeft, qint16 paneRight, double blank);

// The y of the box of `level`: its row above `base` (the nearest whole number) times the box
// size, up from `bottom`. No value when it does not fit 16 bits.
std::optional<qint16> PFBoxY(float level, float base, float box, qint16 bottom);

// The text of a price label: ".00#" for a price above 0 and below 0.1, else "####.00" for
// record type 4 and "######" for the others.
QString PFLabelText(float price, qint16 recordType);

// "Box Value = " and the box value as plain decimal text with its leading blank.
QString BoxValueCaption(float box);

} // namespace painter
