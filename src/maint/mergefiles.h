// Bringing one security's price file from one data folder into another: a plain copy when the
// destination has no file of that name, else the two histories combined by date, the
// destination's previous file kept as an ".Old" file; either way the destination's name file
// gains an entry for the security when it has none. The source folder is never changed.
//
// The destination's price file is replaced in one step and only once its ".Old" copy is in
// place, so a failure or a crash at any moment leaves it as it was or as combined.
#pragma once

#include "data/records.h"
#include "platform/errors.h"

#include <QString>

#include <vector>

namespace maint {

// How an incoming history (I) and an existing one (E) are combined, by their first and last
// dates (read as numbers).
enum class MergeRow {
    IncomingReplaces = 1,         // I starts before E and reaches at least E's end
    IncomingLeadThenExisting = 2, // I's records before E's first, then all of E
    ExistingLeadThenIncoming = 3, // E's records before I's first, then all of I
    NoChange = 4,                 // I lies within E
};

// An empty existing file is replaced by the incoming one; an empty incoming file changes
// nothing.
MergeRow mergeDecision(const std::vector<data::PriceRecord>& incoming,
                       const std::vector<data::PriceRecord>& existing);

// The combined records of rows 2 and 3 (the leading records are taken from the first record on
// while their date is below the other file's first date).
std::vector<data::PriceRecord> mergedRecords(MergeRow row,
                                             const std::vector<data::PriceRecord>& incoming,
                                             const std::vector<data::PriceRecord>& existing);

// A failed copy of the source file, the first step of a transfer: nothing else was done.
class CopyStepError : public platform::RuntimeError
{
public:
    explicit CopyStepError(const platform::RuntimeError& error)
        : RuntimeError(error.number(), error.description())
    {
    }
};

// The message for a failed copy, by its error number.
QString copyErrorText(const platform::RuntimeError& error);

// Adds to the name file of `destFolder` (created when missing) an entry for `code` when it has
// none with that trimmed code: the first entry of the source folder's name file with that
// code, else a new live entry of record type 4 and category 1. Raises maint::FileJobError.
void addNameEntryIfMissing(const QString& sourceFolder, const QString& destFolder,
                           const QString& code);

// What a transfer did.
struct TransferResult
{
    bool merged = false;                     // a file of that name was in the destination
    MergeRow row = MergeRow::IncomingReplaces; // how, when merged
};

// Brings the price file `fileName` (as listed in `sourceFolder`) into `destFolder`, deciding
// between the plain copy and the merge by what the destination holds now (any letter case).
// The merge works through the incoming copy (the file's base name + ".TMP") and the result file
// Temp.TMP in the destination (none when the destination's file is a link) and removes both at
// its end. Raises CopyStepError when the first
// copy fails (nothing changed) and maint::FileJobError for a later step (the destination's price
// file as it was; a file of more than 32,767 records is refused so).
TransferResult transferPriceFile(const QString& sourceFolder, const QString& destFolder,
                                 const QString& fileName);

} // namespace maint
