/*
 * Holds the point-and-figure arithmetic: the box value and reversal count from the settings, the
 * column walk over closes, and the placement and labelling of boxes. PFColumns::moves keeps its
 * level, direction, box count and column x between calls. PlanPFColumns runs it over the closes to
 * learn at which bar each new column starts.
 */
#include "painter/pointfigure.h"

#include "platform/errors.h"
#include "platform/values.h"

#include <cmath>

namespace painter {

float AutomaticBoxValue(float top, float base, qint32 rows)
{
    // For example, a top of 120, a base of 100 and 40 rows give 0.5 per row, and rounding to three
    // decimals turns 0.123456 into 0.123.
    const float perRow = (top - base) / float(rows);
    return float(platform::Round(double(perRow) * 1000) / 1000);
}

qint16 ReversalBoxes(qint16 barSpacing)
{
    // Bar spacing doubles as the reversal count: values from 2 to 6 are used as given, and
    // anything else falls back to 2.
    return barSpacing >= 2 && barSpacing <= 6 ? barSpacing : 2;
}

bool PFColumns::moves(float close, float box, qint16 reversal,
                      const std::function<bool(qint16 newX)>& newColumn,
                      std::vector<PFBox>& boxes)
{
    // A zero close is treated as missing and leaves the state untouched.
    if (close == 0) {
        return true;
    }
    if (started == 0) {
        started = 1;
        level = close;
        boxes.push_back({PFBoxKind::First, level, columnX});
        return true;
    }
    auto drawBox = [&](bool rising) {
        const float next = rising ? level + box : level - box;
        // A box that single precision cannot add to the level (a close at the end of the float
        // range, far beyond the box value) would be drawn again for ever: the overflow error.
        if (next == level || !std::isfinite(next)) {
            platform::raiseError(6);
        }
        level = next;
        boxes.push_back({rising ? PFBoxKind::Rising : PFBoxKind::Falling, level, columnX});
        direction = rising ? 'U' : 'D';
        boxCounter += 1;
        started = 2;
    };
    // One direction's move, box by box, until the close is less than a box away.
    auto move = [&](bool rising) {
        for (;;) {
            const float next = rising ? level + box : level - box;
            if (rising ? close < next : close > next) {
                return true;
            }
            // Before any move, or while still going the same way, each whole box is drawn. For
            // example, with a level of 100, a box of 1 and a rising close of 103.5, boxes are
            // drawn at 101, 102 and 103, then the walk stops because 104 is above the close.
            if (started == 1 || direction == (rising ? 'U' : 'D')) {
                drawBox(rising);
                continue;
            }
            // Against the trend the close must travel the reversal count of boxes: with a level of
            // 103, a box of 1 and a reversal of 3, a fall turns only at 100 or below.
            const float threshold =
                rising ? level + box * float(reversal) : level - box * float(reversal);
            const bool reached = rising ? close >= threshold : close <= threshold;
            if (!reached) {
                return true;
            }
            if (boxCounter != 2) {
                // The turn starts a new column; a column of one box turns in its own column.
                const qint16 newX = platform::Int16(platform::Int16(columnX) + PFBoxSize);
                // When the callback refuses the column, moves returns false with the level and
                // column unchanged.
                if (!newColumn(newX)) {
                    return false;
                }
                columnX = newX;
                boxCounter = 1;
            }
            drawBox(rising);
        }
    };
    // Only one move can run: a falling walk never takes the level below the close, and a close
    // equal to the level draws nothing.
    if (close < level && !move(false)) {
        return false;
    }
    if (close > level && !move(true)) {
        return false;
    }
    return true;
}

std::vector<qint32> PlanPFColumns(const std::vector<ChartBar>& bars, qint32 lastIdx, float box,
                                  qint16 reversal, qint16 firstX, PFColumns& state)
{
    // The walk begins at bar 1, and column 0 is listed as starting at bar 0. Only columnX is
    // reset, so the other fields carry over from the state passed in.
    std::vector<qint32> starts{0};
    state.columnX = firstX;
    std::vector<PFBox> boxes;
    for (qint32 b = 1; b <= lastIdx && std::size_t(b) < bars.size(); ++b) {
        boxes.clear();
        state.moves(bars[std::size_t(b)].Close, box, reversal,
                    [&](qint16) {
                        starts.push_back(b);
                        return true;
                    },
                    boxes);
    }
    return starts;
}

qint32 FirstPFColumnShown(qint32 columns, qint16 paneLeft, qint16 paneRight, double blank)
{
    // This counts the columns that fit after the blank margin, keeping 10 free. With fit 50 and
    // 100 columns the first column shown is 60. The result is clamped to the range 1 to columns.
    const qint32 fit = platform::CLng((double(paneRight) - paneLeft - blank) / PFBoxSize);
    qint32 first = columns - (fit - 10);
    if (first > columns) {
        first = columns;
    }
    return first < 1 ? 1 : first;
}

std::optional<qint16> PFBoxY(float level, float base, float box, qint16 bottom)
{
    // A row that cannot be converted, or a y beyond 16 bits, gives no position instead of raising
    // an error.
    const std::optional<platform::Int32> row = platform::tryCLng(double((level - base) / box));
    if (!row) {
        return std::nullopt;
    }
    const qint64 y = qint64(bottom) - qint64(PFBoxSize) * row->value();
    if (y < -32768 || y > 32767) {
        return std::nullopt;
    }
    return qint16(y);
}

QString PFLabelText(float price, qint16 recordType)
{
    // Prices between 0 and 0.1 take the fractional pattern whatever the record type. Otherwise
    // record type 4 uses "####.00" and other types use "######".
    if (price > 0 && price < 0.1f) {
        return platform::Format(price, QStringLiteral(".00#"));
    }
    return platform::Format(price, recordType == 4 ? QStringLiteral("####.00")
                                                   : QStringLiteral("######"));
}

QString BoxValueCaption(float box)
{
    return QStringLiteral("Box Value = ") + platform::Str(box);
}

} // namespace painter
