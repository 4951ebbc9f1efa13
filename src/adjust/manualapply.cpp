#include "adjust/manualapply.h"

#include "adjust/adjustlist.h"
#include "adjust/chartnotes.h"
#include "adjust/pricehistory.h"
#include "adjust/runjournal.h"
#include "adjust/runrecovery.h"
#include "data/records.h"
#include "platform/paths.h"

#include <QFileInfo>

namespace adjust {

namespace {

// Takes back what the adjustment changed and ends its journal. When something cannot be taken
// back the journal stays, and the next start of Lumo takes it back.
void takeBack(RunJournal& journal)
{
    try {
        journal.undoRow();
    } catch (const platform::RuntimeError&) {
        if (journal.rowHasChanges()) {
            return;
        }
        // Everything is back; only the note saying so could not be written (a full disk).
    }
    journal.close();
}

} // namespace

std::optional<platform::RuntimeError> applyManualAdjustment(const ManualAdjustment& adjustment)
{
    QString limit;
    {
        data::PriceFile file =
            data::PriceFile::open(adjustment.pricePath, platform::RecordFile::ReadOnly);
        if (adjustment.recNo < 1 || adjustment.recNo > file.count()) {
            platform::raiseError(63);
        }
        limit = file.get(adjustment.recNo).TradeDate;
    }

    // The journal lies beside the list, in the folder of the price file; what an earlier run or
    // adjustment cut short left there is put right first, as the list window does when it opens.
    const QString folder =
        platform::withTrailingSlash(QFileInfo(platform::resolveCase(adjustment.pricePath)).path());
    recoverInterruptedRun(folder);
    RunJournal journal;
    try {
        journal.open(folder);
    } catch (const platform::RuntimeError& e) {
        if (e.number() == 58) {
            platform::raiseError(58, QStringLiteral("An earlier run that was cut short is not "
                                                    "put right yet"));
        }
        throw;
    }
    // Not a row of the list: row 0, which the putting right of a run takes back unless the
    // adjustment was noted made.
    AdjustItem item;
    item.cell(CodeColumn) = adjustment.code;
    item.cell(NameColumn) = limit;
    item.cell(Value1Column) = adjustment.description;
    try {
        journal.beginRow(0, item);
        journal.keep(adjustment.pricePath);
        applyAdjustment(adjustment.pricePath, adjustment.recNo, adjustment.factor,
                        adjustment.description);
    } catch (const platform::RuntimeError&) {
        takeBack(journal);
        throw;
    }

    std::optional<platform::RuntimeError> notesError;
    if (adjustment.notesPath) {
        try {
            journal.keep(*adjustment.notesPath);
            rescaleNotes(*adjustment.notesPath, limit, adjustment.factor, adjustment.noteColour);
        } catch (const platform::RuntimeError& e) {
            notesError = e;
        }
    }

    try {
        journal.rowMarked();
    } catch (const platform::RuntimeError&) {
        // Not noted as made, so it would be taken back at the next start: it is taken back now.
        takeBack(journal);
        throw;
    }
    journal.close();
    return notesError;
}

} // namespace adjust
