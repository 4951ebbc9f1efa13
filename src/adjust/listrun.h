// Processing the adjustment list: one run carries out, in list order, every item whose ADJ
// indicator is "Y" (new listings, code changes, delistings, capital adjustments, dividends,
// price corrections), marks each processed row "D", and at its end drops the marked name
// entries, removes the "D" rows, re-links the chart lists and deletes the price files it set
// aside.
//
// The run shows no message box; its only report is a status text. An item is never applied
// twice: the list is saved after every row the run marks, before the next row starts, so a
// refused save afterwards cannot leave a carried-out item marked "Y". An item that a file error
// stopped keeps its "Y", has every change it made taken back, and is named in the report at
// the end, to be tried again.
//
// A run keeps a journal beside the list (runjournal.h) of how to take back each change before
// it makes it. A run cut short by a crash or a kill is put right from it before the list is read
// again (runrecovery.h): its rows marked "D" on file count as carried out, every other row as
// never begun.
#pragma once

#include "adjust/adjustlist.h"
#include "adjust/runcontext.h"

#include <QString>

#include <functional>
#include <set>

namespace adjust {

// What became of a row.
enum class RowMark {
    Unchanged,    // not "Y"; a new listing still waiting for its price file; a failed item
    MarkedDone,   // carried out: its indicator becomes "D"
    MarkedUndone, // could not be carried out: it leaves the list all the same
};

// The rows a run works through: the list window's grid, or a plain list in tests.
class RunRows
{
public:
    virtual ~RunRows() = default;
    // Rows 1 to rowCount(); 0 for the placeholder of an empty list.
    virtual int rowCount() const = 0;
    virtual AdjustItem item(int row) const = 0;
    // The row is about to be worked on (the window brings it into view).
    virtual void showRow(int row) = 0;
    // Puts "D" into the row's indicator (and the window's look of a processed row).
    virtual void markRow(int row, RowMark mark) = 0;
    // After every row: `marked` when the row was marked, so the list must be saved now. False
    // stops the run before the next row (the list could not be saved).
    virtual bool rowFinished(int row, bool marked) = 0;
    // Removes the rows marked "D" and writes the list without them.
    virtual void removeMarkedRows() = 0;
};

class AdjustmentRun
{
public:
    explicit AdjustmentRun(std::function<void(const QString&)> status = {});

    // Fixes the run's settings from the program-wide ones: the data service, the folders, the
    // note colour, the volume factors (read from WMDef.Lst under data service 3) and the day a
    // waiting new listing gives up (today less 15 days). False when the data service runs no
    // adjustments (only 1 and 3 do).
    bool start();

    // Carries out one row when its indicator is "Y" and says how to mark it.
    RowMark processRow(const AdjustItem& item);

    // The end of a run: rewrites the name files in which entries were marked, without them
    // (keeping a byte copy as names.bak), re-links the chart lists of the data folder and of
    // every folder whose name file was rewritten, and deletes the files this run set aside.
    // The data folder (frame::folders().ChtDataPath) is as it was afterwards.
    void finishNames();
    void finishLists();

    // Starts the run's journal beside the list, in the data folder the run starts from. Raises
    // 58 when the journal of a run cut short is still there, the platform's errors otherwise.
    void openJournal();
    // The run has ended: its journal goes.
    void closeJournal();

    const RunContext& context() const { return context_; }
    RunContext& context() { return context_; }
    const QString& cutOffYmd() const { return cutOffYmd_; }

private:
    QString rowFolder(const AdjustItem& item, bool& asxStock) const;
    ItemResult carryOut(const AdjustItem& item, const QString& folder, bool asxStock);
    bool newListingGivesUp(const AdjustItem& item) const;

    RunContext context_;
    RunJournal journal_;
    QString dataFolder_;
    QString cutOffYmd_;
};

// MakeAdjustments on `rows`: nothing at all for an empty list (no rows, or one row without a
// code) or a data service that runs no adjustments; otherwise every row, then the end of the
// run. True when the run went through. The caller reads the rows after any run cut short was
// put right (recoverInterruptedRun); while its journal is there, no run begins.
bool runAdjustments(RunRows& rows, AdjustmentRun& run);

// Handler of a new listing ("NI", "NL") in `folder`: the name of a code already in the name
// file is refreshed; a code with a price file is added (an ASX stock item with a 6-character
// code, a warrant, is not); a code without one waits.
ItemResult addNewListing(const AdjustItem& item, const QString& folder, bool asxStock,
                         RunContext& context);

// Writes the name file of `folder` again without its marked entries (a byte copy kept as
// names.bak first). Raises the platform's errors, the old file kept.
void dropMarkedNames(const QString& folder);

// Re-links the chart lists of each of `folders` to its name file. The data folder is as it was
// afterwards.
void relinkChartLists(const std::set<QString>& folders);

// Deletes the price files a run set aside; one that cannot be deleted stays. Never raises.
void deleteSetAside(const QStringList& paths);

} // namespace adjust
