// The adjustment list window's Edit menu: the ADJ cells set in bulk, the list sorted and rows
// deleted.
#include "adjust/adjlist.h"

#include "adjust/adjlistshared.h"
#include "adjust/adjustlist.h"
#include "adjust/listsort.h"
#include "frame/taskbox.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/runtime.h"

namespace adjust {

using platform::MsgButtons;
using namespace adjlistshared;

// Each row from 1 to maxRow whose Action cell holds text after trimming gets the trimmed indicator
// in its ADJ cell, and rows with a blank Action keep their ADJ. The indicator is not upper-cased,
// so " y " is written as "y".
void AdjList::ChangeADJ(const QString& indicator)
{
    for (int r = 1; r <= SS1->maxRow(); ++r) {
        if (!platform::Trim(SS1->text(r, ActionColumn)).isEmpty()) {
            SS1->setText(r, AdjColumn, platform::Trim(indicator));
        }
    }
    // This is set even when no row matched, so a list with no actions still counts as changed.
    ListChanged = true;
}

// Sets ADJ to "D" on rows whose trimmed File cell is exactly "ASX.OPT" or "OPT". The match is
// case-sensitive, so "asx.opt" is left alone.
void AdjList::ChangeADJOPT(const QString& indicator)
{
    Q_UNUSED(indicator);
    for (int r = 1; r <= SS1->maxRow(); ++r) {
        const QString file = platform::Trim(SS1->text(r, FileColumn));
        if (file == QLatin1String("ASX.OPT") || file == QLatin1String("OPT")) {
            SS1->setText(r, AdjColumn, QStringLiteral("D"));
        }
    }
    ListChanged = true;
}

// This works as for options, with one more case: any row whose trimmed code is exactly six
// characters is also marked "D", whatever its file. For example, "ABCDEF" in file "ASX" is marked.
void AdjList::ChangeADJWNT(const QString& indicator)
{
    Q_UNUSED(indicator);
    for (int r = 1; r <= SS1->maxRow(); ++r) {
        const QString file = platform::Trim(SS1->text(r, FileColumn));
        if (file == QLatin1String("ASX.WNT") || file == QLatin1String("WNT") ||
            platform::Trim(SS1->text(r, CodeColumn)).size() == 6) {
            SS1->setText(r, AdjColumn, QStringLiteral("D"));
        }
    }
    ListChanged = true;
}

void AdjList::SortAdjust()
{
    frame::TaskBox& task = frame::TaskBox::instance();
    task.load();
    task.Label1->setText(QStringLiteral("SORTING Adjustments List   -  WAIT"));
    task.ProgressBar1->setVisible(false);
    // This is set before the size checks, so even a list too short or too long to sort counts as
    // changed.
    ListChanged = true;
    const int rows = SS1->maxRow();
    if (rows < 2) {
        task.unload();
        platform::setScreenMousePointer(platform::PointerDefault);
        return;
    }
    if (rows > MaxSortRows) {
        task.unload();
        platform::msgBox(QStringLiteral("The list holds more than %1 items and cannot be sorted.")
                             .arg(MaxSortRows),
                         MsgButtons::OK, ListTitle);
        return;
    }
    task.show();
    task.Label1->refresh();
    platform::setScreenMousePointer(platform::PointerHourglass);
    const int cols = SS1->maxCol();
    // Grid row r becomes working[r-1], and its cell c becomes entry c-1. The write-back below
    // reads them the same way.
    std::vector<QStringList> working;
    working.reserve(std::size_t(rows));
    for (int r = 1; r <= rows; ++r) {
        QStringList row;
        for (int c = 1; c <= cols; ++c) {
            row.append(SS1->text(r, c));
        }
        working.push_back(row);
    }
    const std::vector<QStringList> sorted = sortedAdjustRows(working);
    {
        const platform::GridFill fill(SS1);
        SS1->clearRange(1, 1, rows, cols);
        // The new row count comes from the sorted result. The old block was cleared first, so no
        // text from the old order survives below the sorted rows.
        SS1->setMaxRow(int(sorted.size()));
        for (int r = 1; r <= int(sorted.size()); ++r) {
            const QStringList& row = sorted[std::size_t(r - 1)];
            for (int c = 1; c <= cols; ++c) {
                SS1->setText(r, c, row[c - 1]);
            }
        }
    }
    formatRows();
    // The selection ends as one cell, column 1 of the last row.
    SS1->setSelection(int(sorted.size()), 1, int(sorted.size()), 1);
    task.unload();
    platform::setScreenMousePointer(platform::PointerDefault);
}

void AdjList::alDelRow_Click()
{
    // A selection start below 1 is lifted to 1, and an end before the start becomes the start. So
    // a selection of 0 to 0 asks "Delete row 1 ?".
    const int r1 = std::max(1, SS1->selStartRow());
    const int r2 = std::max(r1, SS1->selEndRow());
    QString question;
    if (r1 == r2) {
        SS1->setActiveCell(r1, 1);
        question = QStringLiteral("Delete row %1 ?").arg(r1);
    } else {
        question = QStringLiteral("Delete items %1 to %2 ?").arg(r1).arg(r2);
    }
    if (platform::msgBox(question, MsgButtons::OKCancel, QStringLiteral("Delete Rows")) !=
        platform::MsgAnswer::OK) {
        platform::setScreenMousePointer(platform::PointerDefault);
        return;
    }
    const int count = SS1->maxRow();
    if (r1 >= 1 && r1 <= count) {
        SS1->deleteRows(r1, r2);
        const int n = r2 - r1 + 1;
        // Deleting every row leaves the single placeholder row rather than an empty grid.
        // Otherwise the count drops by n: 10 rows less rows 4 to 6 gives 7.
        if (count - n <= 0) {
            showPlaceholder();
        } else {
            SS1->setMaxRow(count - n);
        }
    }
    ListChanged = true;
    platform::setScreenMousePointer(platform::PointerDefault);
    // When the deletion started below row 1, the Code cell of row r1 becomes active, or the Code
    // cell of the last row if fewer rows remain. With 7 rows left after deleting from row 8, row 7
    // is chosen.
    if (r1 > 1 && r1 - 1 <= SS1->maxRow()) {
        SS1->setActiveCell(std::min(r1, SS1->maxRow()), CodeColumn);
    }
}

} // namespace adjust
