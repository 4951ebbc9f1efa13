// What the name file window and the data file window share: their place in the frame, the
// question before rows are deleted, the column widths kept in the per-user store, the progress
// window of their jobs, and commands that end with a message rather than the program.
#pragma once

#include <QString>

#include <functional>

namespace platform {
class Form;
class SheetGrid;
} // namespace platform

namespace data {

// Sizes `window` to the frame's inner area (frame::frameState()), at its top-left corner; a
// frame not measured yet leaves the size as it is.
void fitToFrameInner(platform::Form& window);

// The rows that Delete Rows removes, once the user has agreed: the selection's first and last
// rows, within the grid. A single row without a number in column 1 is no transaction ("Only
// transactions can be deleted"); otherwise the question "Delete row " + its number + " ?", or
// for several rows "Delete items " + the first + " to " + the last number of the selection
// (`trimNumbers`: trimmed), is asked with OK and Cancel. False when nothing is to be deleted.
bool confirmRowDeletion(platform::SheetGrid& grid, bool trimNumbers, int& firstRow, int& lastRow);

// Stores the widths of columns 1 to `count` as the per-user value `name` ("900,900,..."), and
// puts back those of a stored value whose field holds a number that `usable` accepts.
void saveColumnWidths(const platform::SheetGrid& grid, const QString& name, int count);
void restoreColumnWidths(platform::SheetGrid& grid, const QString& name, int count,
                         const std::function<bool(double)>& usable);
// The stored value `name`, trimmed.
QString storedColumnWidths(const QString& name);

// The size in points of the chart font, which the grids and listings use: 8 while none that a
// font can take is set.
double chartFontSize();

// Closes the progress window of long jobs when it is open.
void closeTaskBox();

// Runs a menu command; a run-time error that escapes it (a scratch file that cannot be
// written, ...) closes the progress window, restores the pointer and is shown as "There is an
// unexpected error - " and its description, titled `title`.
void runCommand(const QString& title, const std::function<void()>& command);

} // namespace data
