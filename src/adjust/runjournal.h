// The journal of a run of the adjustment list. Before the run changes a file it notes, beside
// the list, how to take that change back: the file's former content kept under a second name,
// the bytes of a record about to be overwritten, or that the file did not exist. After each row
// it notes whether the row was marked done on file or put back as it was. The price files the
// run sets aside and the folders whose name files hold entries it marked are noted as well, for
// the end of the run.
//
// Each note reaches the disk before the change it describes. A run cut short (a crash, a kill,
// a power cut) therefore leaves a journal from which the next run puts everything right (see
// runrecovery.h); a run that ends leaves none. The journal and the kept copies are hidden files
// of this program's own, named after the writing process, which no list of data files shows;
// nothing the Windows edition reads changes because of them.
#pragma once

#include "adjust/adjustlist.h"

#include <QByteArray>
#include <QLatin1String>
#include <QString>

#include <vector>

namespace adjust {

inline constexpr QLatin1String JournalFileName(".lumo-adjust-journal");

// One change noted before it was made.
struct JournalStep
{
    enum Kind {
        Kept,        // `path` held what `backup` (a second name, or a copy) holds now
        Absent,      // `path` did not exist
        Bytes,       // `path` was `length` bytes long and held `bytes` at `offset`
        SetAside,    // `path` is a price file set aside, deleted at the end of the run
        NamesMarked, // the name file of the folder `path` holds entries marked for removal
    };
    Kind kind = Absent;
    QString path;
    QString backup;
    qint64 offset = 0;
    qint64 length = 0;
    QByteArray bytes;
};

// One row of the list as the journal saw it.
struct JournalRow
{
    enum class End {
        Open,   // cut short, or ended without its end being noted
        Marked, // marked done on file
        Undone, // its changes were taken back; it stays in the list as it was
    };
    int row = 0;     // the row of the list, from 1; 0 for an adjustment by hand (manualapply.h)
    AdjustItem item; // as it was when the row began
    End end = End::Open;
    std::vector<JournalStep> steps;
};

struct JournalContent
{
    qint64 writer = 0; // the process that wrote it
    std::vector<JournalRow> rows;
};

// Reads a journal's text. A last line without its line end (its writer stopped while writing
// it) is not taken: the change it would have described had not begun.
JournalContent parseJournal(const QByteArray& text);

// Takes back the change that `step` describes, as far as it was made. The steps of a row are
// undone newest first; undoing a step again does no harm. Raises the platform's errors.
void undoStep(const JournalStep& step);

// Removes the copy that a Kept step made, if it is still there. Never raises.
void dropKeptCopy(const JournalStep& step);

// Notes in the journal at `journalPath` that the changes of `rows` have been taken back, so
// that a later reading never takes them back again (a line left unfinished at its end goes).
// Raises the platform's errors.
void noteRowsUndone(const QString& journalPath, const std::vector<int>& rows);

// Whether a journal at `path` is open in this process (a run going on here).
bool journalOpenHere(const QString& path);

// The journal a run writes.
class RunJournal
{
public:
    RunJournal() = default;
    ~RunJournal();
    RunJournal(const RunJournal&) = delete;
    RunJournal& operator=(const RunJournal&) = delete;

    // Starts the journal beside the list in `listFolder`. Raises 58 when a journal is there
    // already (a run cut short that was not put right), the platform's errors otherwise; a
    // journal that could not be started is not left behind.
    void open(const QString& listFolder);
    bool isOpen() const { return fd_ >= 0; }
    const QString& path() const { return path_; }

    // Row `row`, holding `item`, is about to be carried out.
    void beginRow(int row, const AdjustItem& item);

    // `path` (found without case) is about to be replaced, renamed, deleted or created: what it
    // holds is kept under a second name (a whole copy where the file system has none), or its
    // absence noted. A symbolic link is kept as the link, and the file it leads to as well (that
    // file's absence noted when it is missing), each beside itself. Raises the platform's
    // errors, with nothing changed (75 for links that never lead to a file).
    void keep(const QString& path);
    // The `size` bytes at `offset` of `path` are about to be overwritten in place (or written
    // past its end): they are noted with the file's length. For a symbolic link, the bytes of
    // the file it leads to.
    void keepBytes(const QString& path, qint64 offset, qint64 size);
    // `path` is a price file the row set aside: the end of the run deletes it.
    void setAside(const QString& path);
    // The row marked entries of the name file of `folder` for removal.
    void namesMarked(const QString& folder);

    // The row was marked done on file: the copies kept for it go.
    void rowMarked();
    // The row is left as it was in the list: its changes are taken back. Raises when one
    // cannot be; the journal then keeps the row for the next run to take back.
    void undoRow();
    // Whether the row has changes that are not taken back (or marked done) yet: after undoRow
    // raised, whether it raised before its changes were all taken back or only while noting so.
    bool rowHasChanges() const { return !steps_.empty(); }

    // The run has done its end steps: the journal goes. A journal that cannot be removed
    // stays, and the next run finds nothing left to put right in it.
    void close();

private:
    void append(const QByteArray& line);
    void noteAbsent(JournalStep& step, int err);
    // keep() of one entry of a folder, a link as the link.
    void keepEntry(const QString& path);

    QString path_;
    int fd_ = -1;
    int row_ = 0;
    int copies_ = 0;
    std::vector<JournalStep> steps_;
};

} // namespace adjust
