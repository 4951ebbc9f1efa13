// The snapshot sheet: the snapshot grid printed as a text report inside the list margins, in
// the print font. A title line (the window's caption, two blanks, today's medium date, and the
// page number), two lines of column headings, one line per grid row, and the maker's line after
// the last row.
#pragma once

#include "platform/ui/printer.h"

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace snapshots {

inline constexpr int SnapColumns = 9;

// Where the sheet's texts go, in twips from the corner of the top and left margins.
struct SnapSheetLayout
{
    qint32 width = 0;      // between the left and right margins
    qint32 height = 0;     // between the top and bottom margins
    qint32 leftMargin = 0; // PPLft
    qint16 linePitch = 0;  // [[height of "R"] x 1.3]
    std::array<qint16, SnapColumns> stops{};
};

// The layout for a text area `width` x `height`, a left margin and the height of "R" in the
// print font. Raises 6 when a stop or the pitch does not fit 16 bits.
SnapSheetLayout snapSheetLayout(qint32 width, qint32 height, qint32 leftMargin, double rHeight);

// Where a text of `textWidth` starts in column `col` (1 to 9): at its stop in columns 1 and 2,
// ending at it in the others.
double snapTextX(const SnapSheetLayout& layout, int col, double textWidth);

// The title's x: W less the title's width, rounded, halved with the fraction dropped, less the
// left margin.
double snapTitleX(const SnapSheetLayout& layout, double titleWidth);

// The sheet's contents: the caption at the start of the run, the two heading lines, the rows
// (each the nine cell texts) and the date text of the title.
struct SnapSheet
{
    QString caption;
    std::array<std::array<QString, SnapColumns>, 2> headings;
    std::vector<QStringList> rows;
    QString date;
};

// The title text: caption, two blanks, date.
QString snapSheetTitle(const SnapSheet& sheet);

// Prints one copy as one document on `printer` in the print font, with the list page's margins
// and orientation. Raises the printer's errors (482 without a printer).
void printSnapSheet(platform::Printer& printer, const SnapSheet& sheet);

} // namespace snapshots
