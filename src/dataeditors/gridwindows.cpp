/*
 * Implements the helpers that the two grid windows share. Each is a free function with no state of
 * its own: it works only through the grid, the frame state, the per-user setting store and the
 * shared progress window. Column widths are kept as one comma-joined string per setting name.
 * saveColumnWidths writes that string and restoreColumnWidths reads it back field by field.
 * runCommand wraps a handler so that a RuntimeError from it ends in a closed progress window, a
 * default pointer and a message, rather than reaching the caller.
 */
#include "dataeditors/gridwindows.h"

#include "frame/framestate.h"
#include "frame/globals.h"
#include "frame/settings.h"
#include "frame/taskbox.h"
#include "platform/errors.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/forms.h"
#include "platform/ui/grid.h"
#include "platform/ui/runtime.h"
#include "platform/values.h"

#include <QStringList>

#include <algorithm>

namespace data {

using namespace platform;

void fitToFrameInner(Form& window)
{
    const frame::FrameState& frame = frame::frameState();
    // A measurement of zero or less means the frame has not been sized yet, so the window keeps
    // its current position and size.
    if (frame.MainInnerWidth > 0 && frame.MainInnerHeight > 0) {
        window.move(0, 0, int(frame.MainInnerWidth), int(frame.MainInnerHeight));
    }
}

bool confirmRowDeletion(SheetGrid& grid, bool trimNumbers, int& firstRow, int& lastRow)
{
    const int count = grid.maxRow();
    // The selection is pulled into 1..maxRow. For example, with 40 rows a selection starting at
    // row 0 becomes 1, and one starting at row 55 becomes 40.
    firstRow = std::clamp(grid.selStartRow(), 1, count);
    // A selEndRow of -1 means the selection has no range end, so the block is the first row alone.
    // The clamp also keeps lastRow from falling before firstRow.
    lastRow = std::clamp(grid.selEndRow() == -1 ? firstRow : grid.selEndRow(), firstRow, count);
    // trimNumbers only affects the numbers quoted in the several-row question. The single-row
    // question quotes the cell as it is.
    auto number = [&grid, trimNumbers](int row) {
        const QString text = grid.text(row, 1);
        return trimNumbers ? Trim(text) : text;
    };
    QString question;
    if (firstRow == lastRow) {
        // The test uses the trimmed cell, so a number cell holding only spaces also counts as no
        // transaction.
        if (Trim(grid.text(firstRow, 1)).isEmpty()) {
            msgBox(QStringLiteral("Only transactions can be deleted"), MsgButtons::OK,
                   QStringLiteral("Delete Transaction"));
            setScreenMousePointer(PointerDefault);
            return false;
        }
        question = QStringLiteral("Delete row ") + grid.text(firstRow, 1) + QStringLiteral(" ?");
    } else {
        QString first;
        QString last;
        // Rows whose number cell is blank are passed over, so first and last are the first and
        // last numbered rows inside the block.
        for (int r = firstRow; r <= lastRow; ++r) {
            if (!Trim(grid.text(r, 1)).isEmpty()) {
                if (first.isEmpty()) {
                    first = number(r);
                }
                last = number(r);
            }
        }
        question = QStringLiteral("Delete items ") + first + QStringLiteral(" to ") + last +
                   QStringLiteral(" ?");
    }
    // Any answer other than OK, Cancel included, keeps the rows. The pointer is reset because no
    // work follows.
    if (msgBox(question, MsgButtons::OKCancel, QStringLiteral("Delete Rows")) != MsgAnswer::OK) {
        setScreenMousePointer(PointerDefault);
        return false;
    }
    return true;
}

void saveColumnWidths(const SheetGrid& grid, const QString& name, int count)
{
    QStringList widths;
    // Columns are counted from 1. For example, count 3 with widths 900, 1200 and 900 stores
    // "900,1200,900".
    for (int col = 1; col <= count; ++col) {
        widths << QString::number(grid.colWidth(col));
    }
    frame::SaveSetting(name, widths.join(QLatin1Char(',')));
}

QString storedColumnWidths(const QString& name)
{
    return Trim(frame::GetSetting(name, QString()));
}

void restoreColumnWidths(SheetGrid& grid, const QString& name, int count,
                         const std::function<bool(double)>& usable)
{
    // A value holding more fields than columns uses only the first ones.
    const QStringList fields = storedColumnWidths(name).split(QLatin1Char(','));
    // A value with fewer fields than columns leaves the remaining columns as they are.
    for (int col = 1; col <= count && col <= fields.size(); ++col) {
        // Each field is read as a number, and usable decides whether it is applied. For example, a
        // rule of width > 0 skips fields read as 0.
        const double width = Val(fields[col - 1]);
        if (usable(width)) {
            // The width is clamped to 0..1,000,000 before it is converted to an integer.
            grid.setColWidth(col, CLng(std::clamp(width, 0.0, 1.0e6)).value());
        }
    }
}

double chartFontSize()
{
    const double size = Val(frame::chartDefaults().CFontSize);
    // A setting read as 0 or less, or as more than 2048, falls back to 8.
    return size > 0 && size <= 2048 ? size : 8;
}

void closeTaskBox()
{
    // unload is called only on a loaded window, so this can be called whether or not a job opened
    // the progress window.
    if (frame::TaskBox::instance().isLoaded()) {
        frame::TaskBox::instance().unload();
    }
}

void runCommand(const QString& title, const std::function<void()>& command)
{
    // Only RuntimeError is caught here; any other exception passes on to the caller.
    try {
        command();
    } catch (const RuntimeError& e) {
        // The progress window is closed and the busy pointer reset before the message box, so the
        // message appears with the job's busy state gone.
        closeTaskBox();
        setScreenMousePointer(PointerDefault);
        msgBox(QStringLiteral("There is an unexpected error - ") + e.description(), MsgButtons::OK,
               title);
    }
}

} // namespace data
