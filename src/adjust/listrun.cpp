/*
 * Carries out the adjustment list row by row and then finishes the run. runAdjustments drives it.
 * AdjustmentRun::start fixes the settings in the shared RunContext, and openJournal points that
 * context at the journal. Each row is then begun in the journal, handed to processRow, marked and
 * saved, and finally kept or taken back in the journal. processRow picks the folder and dispatches
 * through carryOut to a handler that also takes the context. The context gathers the name folders
 * touched, the price files set aside and the problems reported, which the end steps (finishNames,
 * removeMarkedRows, finishLists, closeJournal, in that order) then use.
 */
#include "adjust/listrun.h"

#include "adjust/capitaladjust.h"
#include "adjust/chartnotes.h"
#include "adjust/codechanges.h"
#include "adjust/pricecorrection.h"
#include "data/records.h"
#include "data/sublists.h"
#include "frame/colours.h"
#include "frame/folders.h"
#include "frame/globals.h"
#include "platform/dates.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/values.h"

namespace adjust {

using data::NameRecord;

std::optional<QString> effectiveDate(const AdjustItem& item)
{
    return itemDateYmd(platform::Trim(item.cell(NameColumn)).toUpper());
}

// The price file of code in folder, or no value whenever data::priceFileName gives none for that
// code.
std::optional<QString> priceFileOf(const QString& folder, const QString& code)
{
    return data::priceFileName(folder, code);
}

QString namesFileOf(const QString& folder)
{
    return platform::joinPath(folder, data::NamesFileName);
}

// addNewListing builds a path from a code only when the code is non-empty and
// platform::isSafeFileStem accepts it.
bool usableCode(const QString& code)
{
    return !code.isEmpty() && platform::isSafeFileStem(code);
}

AdjustmentRun::AdjustmentRun(std::function<void(const QString&)> status)
{
    context_.status = std::move(status);
}

bool AdjustmentRun::start()
{
    const frame::Folders& f = frame::folders();
    context_.dataService = frame::downloadSettings().DataService;
    context_.miscFolder = f.ChtMiscPath;
    context_.downloadSystemFolder = f.DLSystemPath;
    context_.noteColour = frame::colourTable().Colours[AdjustedNoteColourEntry];
    // Clearing these lists means a reused AdjustmentRun starts each run with nothing left from the
    // one before.
    context_.problems.clear();
    context_.nameFolders.clear();
    context_.setAside.clear();
    // The cut-off is 15 days before today as an eight-digit yyyymmdd string, so a plain string
    // comparison with another such date orders the two by day.
    cutOffYmd_ = platform::Format(platform::DateAdd(QStringLiteral("d"), -15, platform::Date()),
                                  QStringLiteral("yyyymmdd"));
    context_.stockVolumeFactor = 1;
    context_.indexVolumeFactor = 1;
    // Both volume factors start at 1, and only service 3 reads other values through
    // GetDLVolFactors. Under service 3 the run's own folder, where the journal lives, is the ASX
    // stock folder, while rowFolder still gives each row its market's folder.
    if (context_.dataService == 3) {
        GetDLVolFactors(context_);
        dataFolder_ = f.dataTypePaths[frame::AsxStk];
        return true;
    }
    // Every other service works in ChtDataPath, and of those only service 1 lets the run go on.
    dataFolder_ = f.ChtDataPath;
    return context_.dataService == 1;
}

QString AdjustmentRun::rowFolder(const AdjustItem& item, bool& asxStock) const
{
    // asxStock ends up true only under service 3 for an item whose file cell names the ASX stock
    // market; under any other service the row always gets the run's data folder.
    asxStock = false;
    if (context_.dataService != 3) {
        return dataFolder_;
    }
    const Market market = marketOf(item.cell(FileColumn));
    asxStock = market == Market::AsxStocks;
    return frame::folders().dataTypePaths[dataTypeOf(market)];
}

ItemResult AdjustmentRun::carryOut(const AdjustItem& item, const QString& folder, bool asxStock)
{
    const QString action = item.action();
    if (action == Action::NewListing || action == Action::NewListingNamed) {
        return addNewListing(item, folder, asxStock, context_);
    }
    if (action == Action::CodeChange || action == Action::Delisting) {
        // Whatever the outcome, the name file may hold marked entries to drop at the end.
        context_.nameFolders.insert(folder);
        try {
            // The journal is told of the folder before the handler runs; if that raises, no
            // handler runs and the item fails, keeping its "Y".
            if (context_.journal) {
                context_.journal->namesMarked(folder);
            }
        } catch (const platform::RuntimeError& e) {
            context_.problem(item.code(),
                             QStringLiteral("not begun (") + e.description() + QLatin1Char(')'));
            return ItemResult::Failed;
        }
        return action == Action::CodeChange ? changeCode(item, folder, context_)
                                            : delist(item, folder, context_);
    }
    if (action == Action::BonusIssue || action == Action::Split) {
        return capitalAdjustment(item, folder, context_);
    }
    if (action == Action::Dividend) {
        return dividendAdjustment(item, folder, context_);
    }
    if (action == Action::PriceCorrection) {
        return correctPrices(item, folder, context_);
    }
    // "EN" and codes the run does not know need no work.
    return ItemResult::NotDone;
}

bool AdjustmentRun::newListingGivesUp(const AdjustItem& item) const
{
    // A market code in the cell, rather than the bulletin's date, waits for the price file.
    const std::optional<QString> date = itemDateYmd(platform::Trim(item.cell(FileColumn)));
    // A file cell holding a date on or before the cut-off gives up, while a later date or a
    // non-date cell keeps the row waiting. For example, a date 16 days before the run is not after
    // the cut-off, so the row leaves the list marked undone.
    return date && *date <= cutOffYmd_;
}

RowMark AdjustmentRun::processRow(const AdjustItem& item)
{
    if (item.indicator() != AdjIndicator::Process) {
        return RowMark::Unchanged;
    }
    bool asxStock = false;
    const QString folder = rowFolder(item, asxStock);
    ItemResult result = ItemResult::Done;
    // With a blank folder no handler runs, and the row still comes out marked done, as result
    // keeps its starting value Done.
    if (!platform::Trim(folder).isEmpty()) {
        result = carryOut(item, folder, asxStock);
    }
    switch (result) {
    case ItemResult::Done:
        return RowMark::MarkedDone;
    case ItemResult::Failed:
        return RowMark::Unchanged;
    case ItemResult::NotDone:
        break;
    }
    const QString action = item.action();
    // A new listing not carried out waits for its price file until its date passes the cut-off;
    // any other action not carried out leaves the list.
    if (action == Action::NewListing || action == Action::NewListingNamed) {
        return newListingGivesUp(item) ? RowMark::MarkedUndone : RowMark::Unchanged;
    }
    return RowMark::MarkedUndone;
}

void AdjustmentRun::finishNames()
{
    // nameFolders is a set, so each name file is rewritten once; a folder that fails is reported
    // and the rest still go ahead.
    for (const QString& folder : context_.nameFolders) {
        try {
            dropMarkedNames(folder);
        } catch (const platform::RuntimeError& e) {
            context_.problem(namesFileOf(folder),
                             QStringLiteral("the name file could not be rewritten (") +
                                 e.description() + QLatin1Char(')'));
        }
    }
}

void AdjustmentRun::finishLists()
{
    std::set<QString> folders = context_.nameFolders;
    // The data folder is always re-linked, even when no name file was touched, and the set keeps
    // it from being done twice.
    folders.insert(frame::folders().ChtDataPath);
    relinkChartLists(folders);
    // Only the files this run set aside: older ones wait for the user in the removal window.
    deleteSetAside(context_.setAside);
}

void AdjustmentRun::openJournal()
{
    // The context points at the journal only after open succeeds, so handlers see no journal when
    // open raises.
    journal_.open(dataFolder_);
    context_.journal = &journal_;
}

void AdjustmentRun::closeJournal()
{
    context_.journal = nullptr;
    journal_.close();
}

void relinkChartLists(const std::set<QString>& folders)
{
    frame::Folders& f = frame::folders();
    // CheckSubLists is given each folder through the program-wide ChtDataPath, which gets its
    // saved value back after the last folder.
    const QString saved = f.ChtDataPath;
    for (const QString& folder : folders) {
        f.ChtDataPath = folder;
        data::CheckSubLists();
    }
    f.ChtDataPath = saved;
}

void deleteSetAside(const QStringList& paths)
{
    for (const QString& path : paths) {
        try {
            if (platform::fileExists(path)) {
                platform::kill(path);
            }
        } catch (const platform::RuntimeError&) {
            // A set-aside copy that stays does no harm; the removal window can take it later.
        }
    }
}

bool runAdjustments(RunRows& rows, AdjustmentRun& run)
{
    const int count = rows.rowCount();
    // The emptiness check comes before start, so an empty list leaves the run's settings and
    // journal untouched.
    if (count < 1 || (count == 1 && rows.item(1).code().isEmpty())) {
        return false;
    }
    if (!run.start()) {
        return false;
    }
    RunContext& context = run.context();
    try {
        run.openJournal();
    } catch (const platform::RuntimeError& e) {
        // A journal already there belongs to a run cut short that was not put right yet: the
        // list as shown may not say what that run carried out.
        context.problem(AdjustListFileName,
                        e.number() == 58 ? QStringLiteral("an earlier run that was cut short "
                                                          "is not put right yet")
                                         : QStringLiteral("the run cannot begin (") +
                                               e.description() + QLatin1Char(')'));
        return false;
    }
    RunJournal& journal = *context.journal;
    for (int row = 1; row <= count; ++row) {
        const AdjustItem item = rows.item(row);
        context.show(QString());
        context.show(QStringLiteral("Checking ") + item.code());
        rows.showRow(row);
        // Only rows marked "Y" are begun in the journal and later kept or taken back; other rows
        // are still shown, passed to processRow and saved.
        const bool begun = item.indicator() == AdjIndicator::Process;
        const qsizetype setAsideBefore = context.setAside.size();
        RowMark mark = RowMark::Unchanged;
        try {
            if (begun) {
                // The journal learns of the row before processRow changes anything, so a run cut
                // short mid-row can be put right from it.
                journal.beginRow(row, item);
            }
            mark = run.processRow(item);
        } catch (const platform::RuntimeError& e) {
            context.problem(item.code(),
                            QStringLiteral("not begun (") + e.description() + QLatin1Char(')'));
            mark = RowMark::Unchanged;
        }
        if (mark != RowMark::Unchanged) {
            rows.markRow(row, mark);
        }
        // rowFinished is called for every row; a false return ends the loop only after this row's
        // journal step is settled.
        const bool saved = rows.rowFinished(row, mark != RowMark::Unchanged);
        if (begun) {
            try {
                if (mark != RowMark::Unchanged) {
                    journal.rowMarked();
                } else {
                    journal.undoRow();
                    // What the row had set aside is back under its own name; a file now under
                    // a set-aside name is an older one, not this run's to delete.
                    context.setAside.resize(setAsideBefore);
                }
            } catch (const platform::RuntimeError& e) {
                // The journal keeps what could not be taken back; the next run puts it back
                // before anything else, so nothing more is changed now.
                context.problem(item.code(), QStringLiteral("not all of its changes could be "
                                                            "taken back (") +
                                                 e.description() + QLatin1Char(')'));
                // Only the context's pointer is cleared, not the journal closed, so the end steps
                // are skipped and the journal stays for the next run.
                context.journal = nullptr;
                return true;
            }
        }
        if (!saved) {
            break;
        }
    }
    context.show(QString());
    // Marked name entries go before the "D" rows leave the list, the chart lists are re-linked
    // after both, and the journal closes last, so it is there throughout.
    run.finishNames();
    rows.removeMarkedRows();
    run.finishLists();
    run.closeJournal();
    return true;
}

ItemResult addNewListing(const AdjustItem& item, const QString& folder, bool asxStock,
                         RunContext& context)
{
    const QString code = item.code();
    const QString name = platform::Trim(item.cell(NameColumn)).toUpper();
    const QString industryClass = item.cell(Value1Column);
    if (!usableCode(code) || name.isEmpty()) {
        return ItemResult::NotDone;
    }
    const std::optional<QString> priceFile = priceFileOf(folder, code);
    // hasPrices is false both when the code gives no price file name and when that file does not
    // exist.
    const bool hasPrices = priceFile && platform::fileExists(*priceFile);
    const QString adding =
        QStringLiteral("Adding ") + code + QLatin1Char(' ') + name + QStringLiteral(" to Name File");
    try {
        const QString namesPath = namesFileOf(folder);
        std::vector<NameRecord> names = data::readAllRecords<NameRecord>(namesPath);
        for (std::size_t i = 0; i < names.size(); ++i) {
            // Stored codes are matched trimmed and upper-cased against the item's code as given;
            // the first match is refreshed in place, whether or not prices exist.
            if (platform::Trim(names[i].Code).toUpper() != code) {
                continue;
            }
            names[i].Name = name;
            names[i].IndustryClass = industryClass;
            // The record's old bytes are kept through the context before it is overwritten;
            // numbers count from 1, so the entry at index 2 is record 3.
            context.keepRecord(namesPath, qint32(i + 1), NameRecord::Size);
            data::NameFile::open(namesPath, platform::RecordFile::CreateIfMissing)
                .put(qint32(i + 1), names[i]);
            context.show(adding);
            return ItemResult::Done;
        }
        if (!hasPrices) {
            return ItemResult::NotDone;
        }
        if (asxStock && code.size() == 6) {
            // A warrant: its prices are kept, but it is not given a name entry.
            return ItemResult::Done;
        }
        NameRecord record;
        record.Code = code;
        record.Name = name;
        record.IndustryClass = industryClass;
        record.RecordType = 4;
        record.Reserved = 0.05f;
        record.GicsCode = QStringLiteral("0000");
        // The new record's number is one past the last (11 in a file of 10 entries) and is kept
        // before the append; record type 4 passes adjustableType in the manual window.
        context.keepRecord(namesPath, qint32(names.size() + 1), NameRecord::Size);
        data::NameFile::open(namesPath, platform::RecordFile::CreateIfMissing).append(record);
        context.show(adding);
        return ItemResult::Done;
    } catch (const platform::RuntimeError& e) {
        context.problem(code, QStringLiteral("not added to the name file (") + e.description() +
                                  QLatin1Char(')'));
        return ItemResult::Failed;
    }
}

void dropMarkedNames(const QString& folder)
{
    const QString namesPath = namesFileOf(folder);
    if (!platform::fileExists(namesPath)) {
        return;
    }
    const std::vector<NameRecord> names = data::readAllRecords<NameRecord>(namesPath);
    std::vector<NameRecord> kept;
    for (const NameRecord& name : names) {
        // Only entries whose Mark is 0 stay; any other value drops the entry.
        if (name.Mark == 0) {
            kept.push_back(name);
        }
    }
    // With nothing marked, the file is neither copied nor rewritten.
    if (kept.size() == names.size()) {
        return;
    }
    // The backup is taken before the rewrite, so the old contents survive in it if rewriteRecords
    // raises.
    platform::fileCopy(namesPath, platform::joinPath(folder, data::NamesBackupFileName));
    data::rewriteRecords(namesPath, kept);
}

} // namespace adjust
