/*
 * Reads the journal left beside the list and decides for each row whether it was carried out, from
 * the journal's end note or else from the list on file. Rows that were not carried out are taken
 * back, newest first, with undoStep. Only when every step went back are those rows noted undone in
 * the journal. Then the kept copies are dropped, the end steps of the carried-out rows are done,
 * the folders the journal names are swept of scratch files, and the journal is removed. A problem
 * met before the undone rows are noted returns at once; a later problem only keeps the journal.
 */
#include "adjust/runrecovery.h"

#include "adjust/listrun.h"
#include "adjust/runjournal.h"
#include "platform/atomicfile.h"
#include "platform/entrychanges.h"
#include "platform/errors.h"
#include "platform/paths.h"
#include "platform/process.h"

#include <QFile>
#include <QFileInfo>

#include <set>
#include <unistd.h>

namespace adjust {

namespace {

// Whether the list on file shows the row marked done: the run saves the list after every row
// it marks, before it notes the mark in the journal, so the list has the last word.
bool markedOnFile(const JournalRow& row, const std::vector<AdjustItem>& list)
{
    // Row 0 (an adjustment by hand) never counts as marked on file, and neither does a row past
    // the list's end, such as row 5 of a 4-row list.
    if (row.row < 1 || row.row > int(list.size())) {
        return false;
    }
    // The list is numbered from 1, so row 3 is list[2]. It counts only when that item is marked
    // for deletion and still has the action and code the journal saw.
    const AdjustItem& onFile = list[std::size_t(row.row - 1)];
    return onFile.indicator() == AdjIndicator::Delete && onFile.action() == row.item.action() &&
           onFile.code() == row.item.code();
}

QString folderOf(const QString& path)
{
    return QFileInfo(path).absolutePath() + QLatin1Char('/');
}

} // namespace

Recovery recoverInterruptedRun(const QString& listFolder)
{
    Recovery result;
    const QString folder = platform::resolveCase(listFolder);
    const QString journalPath = platform::joinPath(folder, JournalFileName);
    QFile file(journalPath);
    // A journal open in this process belongs to a run still going here and is not touched. With no
    // journal, found stays false.
    if (!file.exists() || journalOpenHere(journalPath)) {
        return result;
    }
    // An unreadable journal counts as found, so the caller learns of it, but nothing is changed.
    if (!file.open(QIODevice::ReadOnly)) {
        result.found = true;
        result.problems << journalPath + QStringLiteral(" cannot be read");
        return result;
    }
    const JournalContent journal = parseJournal(file.readAll());
    file.close();
    // A journal written by this very process is put right even though its writer is alive; one
    // whose writer is another running process is left alone.
    if (journal.writer != qint64(::getpid()) && !platform::processHasEnded(journal.writer)) {
        return result;
    }
    result.found = true;

    std::vector<AdjustItem> list;
    try {
        // The list is read before anything is undone, because markedOnFile decides from it which
        // rows were carried out.
        list = readAdjustList(platform::joinPath(folder, AdjustListFileName));
    } catch (const platform::RuntimeError& e) {
        result.problems << QStringLiteral("the list cannot be read (") + e.description() +
                               QLatin1Char(')');
        return result;
    }

    // Rows not marked done are taken back, the newest first.
    std::vector<bool> carriedOut(journal.rows.size(), false);
    // Counts i down from size-1 to 0: for 3 rows it visits 2, 1, 0.
    for (std::size_t i = journal.rows.size(); i-- > 0;) {
        const JournalRow& row = journal.rows[i];
        // A row noted Undone is already back and is skipped, like one carried out.
        carriedOut[i] = row.end == JournalRow::End::Marked ||
                        (row.end == JournalRow::End::Open && markedOnFile(row, list));
        if (row.end != JournalRow::End::Open || carriedOut[i]) {
            continue;
        }
        for (auto step = row.steps.rbegin(); step != row.steps.rend(); ++step) {
            // A step that fails is reported and the loop goes on, so the other steps are still
            // taken back.
            try {
                undoStep(*step);
            } catch (const platform::RuntimeError& e) {
                result.problems << row.item.code() + QStringLiteral(": ") +
                                       QFileInfo(step->path).fileName() +
                                       QStringLiteral(" not put back (") + e.description() +
                                       QLatin1Char(')');
            }
        }
    }
    if (!result.problems.isEmpty()) {
        // Every kept copy stays for another try.
        return result;
    }
    // Once the name files are written again below, a record's old bytes would land on another
    // entry: the rows taken back are never taken back again.
    std::vector<int> undone;
    for (std::size_t i = 0; i < journal.rows.size(); ++i) {
        if (journal.rows[i].end == JournalRow::End::Open && !carriedOut[i]) {
            undone.push_back(journal.rows[i].row);
        }
    }
    try {
        noteRowsUndone(journalPath, undone);
    } catch (const platform::RuntimeError& e) {
        result.problems << journalPath + QStringLiteral(" cannot be written (") + e.description() +
                               QLatin1Char(')');
        return result;
    }

    std::set<QString> folders = {folder};
    std::set<QString> nameFolders;
    QStringList setAside;
    for (std::size_t i = 0; i < journal.rows.size(); ++i) {
        for (const JournalStep& step : journal.rows[i].steps) {
            // Copies are dropped for every row, whether carried out or taken back, and the folders
            // of every step are swept below.
            dropKeptCopy(step);
            if (step.kind == JournalStep::NamesMarked) {
                folders.insert(platform::withTrailingSlash(step.path));
            } else {
                folders.insert(folderOf(step.path));
            }
            // The set-aside price files and marked name files of rows taken back stay, since those
            // rows run again.
            if (!carriedOut[i]) {
                continue;
            }
            if (step.kind == JournalStep::SetAside) {
                setAside << step.path;
            } else if (step.kind == JournalStep::NamesMarked) {
                nameFolders.insert(step.path);
            }
        }
    }
    // A name file that cannot be written is reported, but the end steps for the other folders
    // still go ahead.
    for (const QString& names : nameFolders) {
        try {
            dropMarkedNames(names);
        } catch (const platform::RuntimeError& e) {
            result.problems << namesFileOf(names) +
                                   QStringLiteral(" could not be written again (") +
                                   e.description() + QLatin1Char(')');
        }
    }
    relinkChartLists(nameFolders);
    deleteSetAside(setAside);
    for (const QString& worked : folders) {
        platform::sweepScratchFiles(worked);
    }
    // If any problem was met the journal stays, so a later call tries again.
    if (result.problems.isEmpty()) {
        platform::removeEntry(QFile::encodeName(journalPath));
    }
    return result;
}

} // namespace adjust
