// What the item handlers of one run of the adjustment list share: the settings fixed when the
// run starts, the report of what went wrong, and what the run must finish at its end (the name
// files whose entries it marked, the price files it set aside).
#pragma once

#include "adjust/adjustlist.h"
#include "adjust/runjournal.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <set>

namespace adjust {

// How a handler left its item.
enum class ItemResult {
    Done,    // carried out, or nothing needed doing
    NotDone, // the item cannot be carried out (no file, no date, an unusable factor, ...)
    Failed,  // a file error stopped it before anything changed: the item can be tried again
};

struct RunContext
{
    int dataService = 1;
    QString miscFolder;           // notes and trendlines
    QString downloadSystemFolder; // WMDef.Lst and WMMAIN.OVS
    float stockVolumeFactor = 1;
    float indexVolumeFactor = 1;
    qint32 noteColour = 0; // colour written into the notes of adjusted charts

    // The run's only report: the list window's status label.
    std::function<void(const QString&)> status;
    // Items stopped by a file error, one text each, shown when the run ends.
    QStringList problems;
    // Folders in which a code change or delisting marked name entries.
    std::set<QString> nameFolders;
    // Price files this run set aside as code + ".Old".
    QStringList setAside;
    // Where the run notes how to take back each change before it makes it; none outside a run.
    RunJournal* journal = nullptr;

    void show(const QString& text) const
    {
        if (status) {
            status(text);
        }
    }
    void problem(const QString& code, const QString& what) { problems.append(code + ": " + what); }

    // Before `path` is replaced, renamed, deleted or created. Raises the platform's errors.
    void keep(const QString& path) const
    {
        if (journal) {
            journal->keep(path);
        }
    }
    // Before record `recNo` of `path`, `size` bytes long, is written in place or appended.
    void keepRecord(const QString& path, qint32 recNo, int size) const
    {
        if (journal) {
            journal->keepBytes(path, qint64(recNo - 1) * size, size);
        }
    }
    // `path` was set aside, to be deleted at the end of the run.
    void setAsideFile(const QString& path)
    {
        setAside << path;
        if (journal) {
            journal->setAside(path);
        }
    }
};

// The row's date cell as "yyyymmdd": column 6, trimmed and upper-cased, as a list date.
std::optional<QString> effectiveDate(const AdjustItem& item);

// The price file of `code` in `folder`, found without case; no value for a code that could
// name a file outside the folder.
std::optional<QString> priceFileOf(const QString& folder, const QString& code);

// The name file of `folder`.
QString namesFileOf(const QString& folder);

// A code from an item that may become part of a file name.
bool usableCode(const QString& code);

} // namespace adjust
