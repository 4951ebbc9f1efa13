// The Edit menu of the name file window: sorts, the duplicate check, adding and deleting rows,
// the changes to many rows at once, the removals, and the classification updates.
#include "data/classupdates.h"
#include "data/namesort.h"
#include "data/records.h"
#include "dataeditors/exmaster.h"
#include "dataeditors/gridwindows.h"
#include "dataeditors/nameform.h"
#include "frame/folders.h"
#include "frame/globals.h"
#include "frame/helpers.h"
#include "frame/settings.h"
#include "frame/taskbox.h"
#include "platform/paths.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/repaintpacer.h"
#include "platform/ui/runtime.h"
#include "platform/values.h"

#include <QAction>
#include <QScopedValueRollback>

#include <algorithm>

namespace data {

using namespace platform;

namespace {

const QString WindowTitle = QStringLiteral("Name File");

// Builds a scratch file's full path by joining it directly onto the chart data folder, the same
// way DeleteWarrants builds the name file's path.
QString scratchPath(QLatin1String name)
{
    return frame::folders().ChtDataPath + name;
}

} // namespace

// ---- sorts ---------------------------------------------------------------------------------

void NameForm::WriteNameGridToTemp()
{
    // Runs only from sortBy in this file. The progress bar runs as a percentage across the whole
    // sort: 10 once the rows are encoded, 20 once the scratch file is written, then SortNameFile's
    // callback takes it further and sets 95 before the rows are shown.
    setScreenMousePointer(PointerHourglass);
    ProgressBar1->setMin(1);
    ProgressBar1->setMax(100);
    ProgressBar1->setVisible(true);
    // Paints the hourglass and the bar before the loop, since the sort holds events back until it
    // ends.
    if (pacer_) {
        pacer_->paintNow();
    }
    // Row after row straight into the file's bytes.
    const int count = rowCount();
    // The buffer is left uninitialized because the loop overwrites every slot. Row r goes at (r -
    // 1) * Size; with 3 rows, the buffer is 3 * Size bytes and row 2 starts at Size.
    QByteArray records(qsizetype(count) * NameRecord::Size, Qt::Uninitialized);
    for (int r = 1; r <= count; ++r) {
        const NameRow row = gridRow(r);
        // The carried record supplies the fields that have no column, so the sort does not lose
        // them.
        nameRecordFromCells(row.cells, row.carried, ClassCells::Trimmed)
            .encodeTo(records.data() + qsizetype(r - 1) * NameRecord::Size);
    }
    ProgressBar1->setValue(10);
    rewriteRecordBytes<NameRecord>(scratchPath(ScratchFileName2), records);
    ProgressBar1->setValue(20);
}

void NameForm::SortNameFile()
{
    // Marked as changed before sorting, so closing the window asks even if the sort ends up
    // showing nothing.
    NameFileChanged = true;
    frame::TaskBox& box = frame::TaskBox::instance();
    // The task box only shows the message; its own bar is hidden, and the window's bar carries the
    // progress.
    box.load();
    box.Label1->setText(QStringLiteral("SORTING NAME FILE  -  WAIT"));
    box.ProgressBar1->setVisible(false);
    box.show();
    if (pacer_) {
        pacer_->paintShown(box.window());
    }
    // Sorts the scratch file in place by NameSortKey. It returns a record count, and each progress
    // report also gives the pacer a chance to paint.
    const qint32 count =
        sortNameScratchFile(frame::folders().ChtDataPath, NameSortKey, [this](int value) {
            ProgressBar1->setValue(value);
            if (pacer_) {
                pacer_->step();
            }
        });
    // With fewer than two records the grid is left as it was. Otherwise the window's file becomes
    // the scratch file, and ShowNames reads the sorted rows from it.
    if (count >= 2) {
        ProgressBar1->setValue(95);
        NameFileName = ScratchFileName2;
        NameFilePath = scratchPath(ScratchFileName2);
        ShowNames();
    }
    hideProgress();
    box.unload();
    setScreenMousePointer(PointerDefault);
}

void NameForm::sortBy(qint16 key)
{
    // A sort holds the program's events back until it has ended: the windows are painted as it
    // starts (what the menu just closed covered, too), when the progress window shows, and as
    // the sorted rows come in, at a screen's pace.
    RepaintPacer pacer;
    // Points pacer_ at the local pacer only while this call runs and restores the old value on
    // return, so pacer_ never outlives the pacer it points to.
    const QScopedValueRollback<RepaintPacer*> paced(pacer_, &pacer);
    // The key must be set first because SortNameFile reads NameSortKey.
    NameSortKey = key;
    WriteNameGridToTemp();
    SortNameFile();
}

void NameForm::mnSrtCde_Click()
{
    sortBy(SortByCode);
}

void NameForm::mnSrtCat_Click()
{
    sortBy(SortByCategory);
}

void NameForm::mnSrtClass_Click()
{
    sortBy(SortByIndustryClass);
}

void NameForm::mnSrtGics_Click()
{
    sortBy(SortByGics);
}

// ---- duplicates ----------------------------------------------------------------------------

void NameForm::nmDupE_Click()
{
    Dupnames();
}

void NameForm::Dupnames()
{
    // The hourglass goes up before the question, so it has to be put back when the answer is No.
    setScreenMousePointer(PointerHourglass);
    if (msgBox(QStringLiteral("Name file needs to be sorted by code to proceed. OK to sort list ?"),
               MsgButtons::YesNo, QStringLiteral("Duplicate codes")) != MsgAnswer::Yes) {
        setScreenMousePointer(PointerDefault);
        return;
    }
    // Runs the duplicate check on rows sorted by code, as the prompt says; the sort also reloads
    // the grid from the scratch file.
    sortBy(SortByCode);
    showProgress(rowCount());
    qint32 duplicates = 0;
    // Writes the kept records back to the scratch file so that the file and the grid hold the same
    // rows.
    const std::vector<NameRecord> kept = withoutDuplicateCodes(gridRows(), duplicates);
    rewriteRecords(scratchPath(ScratchFileName2), kept);
    {
        const GridFill fill(SS1);
        // Row r is built from kept[r - 1]: its cells come from nameCells, and the record travels
        // with the row as its carried fields.
        fillRows(int(kept.size()), [&kept](int r) {
            const NameRecord& record = kept[std::size_t(r - 1)];
            return NameRow{nameCells(record, r), record};
        });
        RenumberNameRows();
        formatRows(1, rowCount());
    }
    SS1->setActiveCell(1, NameColCode);
    // The count is reported even when it is zero.
    msgBox(QString::number(duplicates) + QStringLiteral(" duplicate entries removed"),
           MsgButtons::OK, WindowTitle);
    NameFileChanged = true;
    hideProgress();
    setScreenMousePointer(PointerDefault);
}

// Writes 1 to the row count into the record column, reading rowCount on each pass.
void NameForm::RenumberNameRows()
{
    const GridFill fill(SS1);
    for (int r = 1; r <= rowCount(); ++r) {
        SS1->setText(r, NameColRec, QString::number(r));
    }
}

// ---- adding and deleting rows --------------------------------------------------------------

void NameForm::nmAdd_Click()
{
    const int row = rowCount() + 1;
    SS1->setMaxRow(row);
    // Grows carried_ along with the grid, so it keeps exactly one entry per row (row r at r - 1).
    // The new row carries a fresh record.
    carried_.resize(std::size_t(row), CarriedFields(newRowRecord()));
    formatRows(row, row);
    SS1->setText(row, NameColRec, QString::number(row));
    // Selecting the code cell scrolls the new row into view.
    SS1->setSelection(row, NameColCode, row, NameColCode);
    SS1->setActiveCell(row, NameColCode);
    NameFileChanged = true;
}

void NameForm::nmDelete_Click()
{
    const int count = rowCount();
    int r1 = 0;
    int r2 = 0;
    // On refusal nothing changes. Otherwise the confirmation gives the 1-based range r1 to r2.
    if (!confirmRowDeletion(*SS1, true, r1, r2)) {
        return;
    }
    SS1->deleteRows(r1, r2);
    // Removes the same range from carried_; for rows 3 to 5, that erases elements 2 to 4.
    carried_.erase(carried_.begin() + (r1 - 1), carried_.begin() + r2);
    const int left = count - (r2 - r1 + 1);
    // The grid keeps at least one row. If every row went (for example 4 rows with 1 to 4 deleted),
    // one empty row remains, and carried_ is reset to one fresh record to match it.
    SS1->setMaxRow(std::max(1, left));
    if (left < 1) {
        carried_.assign(1, CarriedFields(newRowRecord()));
    }
    NameFileChanged = true;
    setScreenMousePointer(PointerDefault);
    RenumberNameRows();
    // Selects the row now in the first deleted row's place, capped at the last row. Deleting rows
    // 5 and 6 of 6 selects row 4. A deletion starting at row 1 leaves the selection alone.
    if (r1 - 1 >= 1 && r1 - 1 <= rowCount()) {
        SS1->setSelection(std::min(r1, rowCount()), NameColCode, std::min(r1, rowCount()),
                          NameColCode);
    }
}

// ---- changes to many rows ------------------------------------------------------------------

void NameForm::changeColumnOfSelection(int col, const QString& title, const QString& prompt,
                                       bool (*accepts)(const QString&))
{
    const int count = rowCount();
    const int r1 = std::clamp(SS1->selStartRow(), 1, count);
    // A selection end of -1 means a single row. Both ends are clamped into 1 to the row count.
    const int r2 = std::clamp(SS1->selEndRow() == -1 ? r1 : SS1->selEndRow(), r1, count);
    const QString currentValue = SS1->text(r1, col);
    // The prompt and the default answer both show the current value of the range's first row.
    const QString answer = inputBox(prompt.arg(currentValue), title, currentValue);
    // Nothing changes when the check refuses the answer.
    if (!accepts(answer)) {
        return;
    }
    for (int r = r1; r <= r2; ++r) {
        // Within a range, only rows whose record number cell is not blank get the value. For rows
        // 2 to 4 where row 3 has no number, rows 2 and 4 change.
        if (r1 == r2 || !Trim(SS1->text(r, NameColRec)).isEmpty()) {
            SS1->setText(r, col, answer);
        }
    }
    NameFileChanged = true;
}

void NameForm::mnuCngCat_Click()
{
    changeColumnOfSelection(
        NameColCategory, QStringLiteral("Change Category"),
        QStringLiteral("Current category is %1      Enter the category number required"),
        acceptsCategoryAnswer);
}

void NameForm::mnuCngRT_Click()
{
    changeColumnOfSelection(
        NameColType, QStringLiteral("Change Record Type"),
        QStringLiteral(
            "Current record type is %1      Enter the record type required (either 4 or 5)"),
        acceptsRecordTypeAnswer);
}

void NameForm::nmClean_Click()
{
    if (msgBox(QStringLiteral("Select OK to remove all settings from optional Base, Top and "
                              "PFIncrement columns"),
               MsgButtons::OKCancel, WindowTitle) != MsgAnswer::OK) {
        return;
    }
    // Clears only the values, across columns NameColBase to NameColPFInc, for every row.
    SS1->clearRange(1, NameColBase, rowCount(), NameColPFInc, SheetGrid::Clear::Values);
    NameFileChanged = true;
}

void NameForm::nmCngCase_Click()
{
    {
        const GridFill fill(SS1);
        for (int r = 1; r <= rowCount(); ++r) {
            const QString name = SS1->text(r, NameColName);
            // Blank names are skipped and left as they were.
            if (!Trim(name).isEmpty()) {
                SS1->setText(r, NameColName, titleCase(name));
            }
        }
    }
    refreshGrid();
    NameFileChanged = true;
}

// ---- removals ------------------------------------------------------------------------------

void NameForm::nmRemExOpt_Click()
{
    setScreenMousePointer(PointerHourglass);
    const int count = rowCount();
    showProgress(count);
    for (int r = 1; r <= count; ++r) {
        // Keeps the row number within the range showProgress gave the bar.
        ProgressBar1->setValue(std::clamp(r, ProgressBar1->min(), ProgressBar1->max()));
        if (isExpiredOptionRow(rowCells(r))) {
            // Blanks the whole row instead of deleting it, so the row count and carried_ stay
            // aligned. With no code, the row is not written on the next save.
            SS1->clearRange(r, 1, r, SS1->maxCol(), SheetGrid::Clear::Values);
        }
    }
    NameFileChanged = true;
    hideProgress();
    setScreenMousePointer(PointerDefault);
    refreshGrid();
}

void NameForm::mnRmvWar_Click()
{
    DeleteWarrants();
}

void NameForm::DeleteWarrants()
{
    if (msgBox(QStringLiteral("Warrants will be deleted from the Name File.\r\nDo you want to "
                              "continue ?"),
               MsgButtons::YesNo, QStringLiteral("Warrants")) != MsgAnswer::Yes) {
        return;
    }
    // With fewer than two rows, nothing is blanked or saved.
    if (rowCount() < 2) {
        return;
    }
    bool blanked = false;
    for (int r = 1; r <= rowCount(); ++r) {
        if (isWarrantRow(rowCells(r))) {
            // An empty code keeps the row out of the file that SaveNames writes.
            SS1->setText(r, NameColCode, QString());
            blanked = true;
        }
    }
    if (blanked) {
        // Only this save passes the rows unchecked: the warrants' rows now have no code.
        WarrantsRemoved = 1;
        const bool saved = SaveNames();
        WarrantsRemoved = 0;
        // If the write fails, the grid keeps the blanked codes. On success, Names.dat is shown
        // again, without the warrant rows.
        if (saved) {
            doEvents();
            NameFileName = NamesFileName;
            NameFilePath = frame::folders().ChtDataPath + NameFileName;
            ShowNames();
            hideProgress();
            msgBox(QStringLiteral(" Warrants removed"), MsgButtons::OK, WindowTitle);
            NameFileChanged = true;
            // Records the change both in the running settings and in the Download section of the
            // settings file.
            frame::DownloadSettings& download = frame::downloadSettings();
            download.UpdateAll = true;
            download.NoWarrants = true;
            qint16 written = 0;
            frame::WriteIni(QStringLiteral("Download"), QStringLiteral("UpdateAll "),
                            QStringLiteral("True"), written);
            frame::WriteIni(QStringLiteral("Download"), QStringLiteral("NoWarrants"),
                            QStringLiteral("True"), written);
        }
    }
    setScreenMousePointer(PointerDefault);
}

// ---- classifications -----------------------------------------------------------------------

void NameForm::nmMList_Click()
{
    // Marks the file as changed even if the master list is closed without edits.
    ExMaster::instance().show();
    NameFileChanged = true;
}

void NameForm::mnGICS_Click()
{
    UpdateGICS();
}

void NameForm::UpdateGICS()
{
    const QString title = QStringLiteral("GICS Sectors");
    const qint16 service = frame::downloadSettings().DataService;
    // Only data services 1 and 3 may continue.
    if (service != 1 && service != 3) {
        msgBox(QStringLiteral("This procedure only available if downloading through MERU"),
               MsgButtons::OK, title);
        return;
    }
    const QString path = frame::folders().DLInPath + ClassificationFileName;
    if (!frame::FileExists(path)) {
        msgBox(QStringLiteral("File unavailable"), MsgButtons::OK, title);
        return;
    }
    setScreenMousePointer(PointerHourglass);
    doEvents();
    const int count = rowCount();
    showProgress(count);
    // Reads the classification file once. Each row is then matched against it, and only rows the
    // update reports as changed are written back.
    const std::vector<ClassificationLine> lines = readClassificationFile(path);
    bool changed = false;
    for (int r = 1; r <= count; ++r) {
        ProgressBar1->setValue(std::clamp(r, ProgressBar1->min(), ProgressBar1->max()));
        NameCells cells = rowCells(r);
        if (updateGicsFromClassification(cells, lines)) {
            setRowCells(r, cells);
            changed = true;
        }
    }
    // Closing the window must ask before an update is lost.
    NameFileChanged = NameFileChanged || changed;
    hideProgress();
    setScreenMousePointer(PointerDefault);
}

void NameForm::nmIndUp_Click()
{
    UpdateIC_from_Stock();
}

void NameForm::UpdateIC_from_Stock()
{
    const int count = rowCount();
    // With fewer than three rows, it returns with nothing done.
    if (count < 3) {
        return;
    }
    setScreenMousePointer(PointerHourglass);
    showProgress(count);
    std::vector<NameCells> rows;
    // Collects every row first, so the update can look across all of them. Rows are written back
    // only when it reports a change.
    for (int r = 1; r <= count; ++r) {
        rows.push_back(rowCells(r));
    }
    if (updateClassesFromUnderlying(rows)) {
        for (int r = 1; r <= count; ++r) {
            setRowCells(r, rows[std::size_t(r - 1)]);
        }
        NameFileChanged = true;
    }
    // There is no per-row progress, so the bar jumps to full.
    ProgressBar1->setValue(ProgressBar1->max());
    hideProgress();
    refreshGrid();
    setScreenMousePointer(PointerDefault);
}

void NameForm::mngd_Click()
{
    setScreenMousePointer(PointerHourglass);
    const int count = rowCount();
    showProgress(count);
    for (int r = 1; r <= count; ++r) {
        ProgressBar1->setValue(std::clamp(r, ProgressBar1->min(), ProgressBar1->max()));
        NameCells cells = rowCells(r);
        if (refreshOptionDetails(cells)) {
            setRowCells(r, cells);
        }
    }
    // Marked as changed whether or not any row's details changed.
    NameFileChanged = true;
    hideProgress();
    setScreenMousePointer(PointerDefault);
}

} // namespace data
