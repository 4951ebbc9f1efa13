// The adjustment list window's file jobs: the list read into the grid, the grid's items written
// back whole, and the rows marked "D" dropped from the file.
#include "adjust/adjlist.h"

#include "adjust/adjlistshared.h"
#include "adjust/adjustlist.h"
#include "frame/folders.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/runtime.h"

namespace adjust {

using platform::MsgButtons;
using namespace adjlistshared;

QString AdjList::listPath() const
{
    return platform::joinPath(frame::folders().ChtDataPath, AdjustListFileName);
}

// True only while the flag set by showPlaceholder holds and the grid is a single row whose Code
// cell still reads NoBulletinData. A second row or an edited code makes the grid a real list
// again.
bool AdjList::showsPlaceholder() const
{
    return placeholder_ && SS1->maxRow() == 1 &&
           SS1->text(1, CodeColumn) == QLatin1String(NoBulletinData);
}

// The placeholder is one row with its item cells cleared and the no-data text in the Code cell.
// gridItems then saves it as an empty list.
void AdjList::showPlaceholder()
{
    SS1->setMaxRow(1);
    SS1->clearRange(1, 1, 1, ItemCells);
    SS1->setText(1, CodeColumn, QLatin1String(NoBulletinData));
    placeholder_ = true;
}

bool AdjList::loadList()
{
    // The flag is cleared first, so a loaded list is never taken for the placeholder.
    placeholder_ = false;
    const QString path = listPath();
    // A missing file is not an error: the placeholder is shown and true is returned. A read
    // failure returns false and leaves the grid untouched.
    if (!platform::fileExists(path)) {
        showPlaceholder();
        return true;
    }
    QStringList lines;
    try {
        lines = readAdjustLines(path);
    } catch (const platform::RuntimeError& e) {
        platform::msgBox(QStringLiteral("The adjustment list cannot be read:\n") + e.description(),
                         MsgButtons::OK, ListTitle);
        return false;
    }
    // Every line is shown: a list is never cut, so a save can never lose items. The grid lays the
    // rows out once they are all in.
    const platform::GridFill fill(SS1);
    // The grid always gets at least one row. A file with no lines gives one blank row and leaves
    // ListEmpty as it was.
    SS1->setMaxRow(std::max<int>(1, int(lines.size())));
    int row = 0;
    for (const QString& line : lines) {
        const AdjustItem item = parseItemLine(line);
        ++row;
        for (int c = 1; c <= ItemCells; ++c) {
            // Empty cells are not written, so such a grid cell keeps what it held.
            // DeleteAdjustedItems clears the grid before it reloads.
            if (!item.cell(c).isEmpty()) {
                SS1->setText(row, c, item.cell(c));
            }
        }
        ListEmpty = false;
    }
    return true;
}

void AdjList::formatRows()
{
    const int rows = SS1->maxRow();
    const platform::GridFill fill(SS1);
    SS1->setSelection(1, 1, rows, ItemCells);
    SS1->setSelectionFont(platform::Trim(frame::chartDefaults().CFont), chartFontSize(), false,
                          false, false, false, 0);
    SS1->setSelectionAlignment(3, false, 1);
    SS1->fitColWidths(1, 1, rows, ItemCells);
}

std::vector<AdjustItem> AdjList::gridItems() const
{
    std::vector<AdjustItem> items;
    // The placeholder yields no items, so saving it writes an empty list, not the no-data text.
    if (showsPlaceholder()) {
        return items;
    }
    const int rows = SS1->maxRow();
    items.reserve(std::size_t(rows));
    for (int r = 1; r <= rows; ++r) {
        AdjustItem item;
        for (int c = 1; c <= ItemCells; ++c) {
            item.cell(c) = SS1->text(r, c);
        }
        items.push_back(item);
    }
    return items;
}

bool AdjList::writeList(const std::vector<AdjustItem>& items)
{
    try {
        writeAdjustList(listPath(), items);
        return true;
    } catch (const platform::RuntimeError& e) {
        const QString text =
            QStringLiteral("The adjustment list could not be saved; Adjust.Lst is as it was. ") +
            e.description();
        // During a run the error goes to Label1 rather than a message box, so no modal box waits
        // on the user mid-run. The caller still gets false.
        if (Running) {
            Label1->setText(text);
            Label1->refresh();
        } else {
            platform::msgBox(text, MsgButtons::OK, ListTitle);
        }
        return false;
    }
}

bool AdjList::SaveAdjustments()
{
    // With noList_ set, nothing is written and false is returned. ListChanged is cleared only
    // after a successful write.
    if (noList_) {
        return false;
    }
    if (!writeList(gridItems())) {
        return false;
    }
    ListChanged = false;
    return true;
}

void AdjList::DeleteAdjustedItems()
{
    if (noList_) {
        return;
    }
    platform::setScreenMousePointer(platform::PointerHourglass);
    std::vector<AdjustItem> kept;
    for (const AdjustItem& item : gridItems()) {
        if (item.indicator() != AdjIndicator::Delete) {
            kept.push_back(item);
        }
    }
    // On failure the grid keeps every row, "D" rows included, and ListChanged is left as it was.
    if (!writeList(kept)) {
        platform::setScreenMousePointer(platform::PointerDefault);
        return;
    }
    ListChanged = false;
    SS1->clearRange(1, 1, SS1->maxRow(), ItemCells);
    SS1->setMaxRow(1);
    // loadList only ever clears ListEmpty, so its old value is put back after the reload.
    const bool wasEmpty = ListEmpty;
    loadList();
    ListEmpty = wasEmpty;
    formatRows();
    SS1->setSelection(1, 1, 1, 1);
    platform::setScreenMousePointer(platform::PointerDefault);
}

} // namespace adjust
