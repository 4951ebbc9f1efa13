// Whole-file rewrites that never leave a half-written file.
//
// The Windows edition emptied a file and wrote it again, or deleted it and renamed a scratch file
// in its place; a crash or a full disk in between lost the file. Here the new content goes to a
// uniquely named file in the same folder, is flushed to the disk, and is renamed over the old
// file under its existing on-disk name (found without case). Until commit() the old file is
// untouched; an AtomicFile destroyed without commit() removes its new file. A file that does not
// exist yet is written as a file without a name (where the file system has them), which takes
// the target's name in one step at commit(): nothing of it is seen before, and nothing is left
// of it when the process is killed.
//
// A target that is a symbolic link (or a chain of them, into any folder) stays one: the file
// the links name in the end is what is replaced, or created when it is missing, and its new
// file is made beside it, so that the rename stays within one file system. The replaced file
// keeps its permission bits.
//
// A process killed mid-save cannot remove its new file, so the new files carry a name of their
// own (".lumo-new-", then the writer's machine, boot, namespace of process ids and process id)
// and the first save of a process into a folder removes the ones that interrupted saves left
// there: never one that a save may still be writing, though its writer be out of this process's
// sight (in a sandbox with process ids of its own, or on another machine sharing the folder).
#pragma once

#include "platform/errors.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <optional>
#include <sys/stat.h>
#include <sys/types.h>

namespace platform {

class AtomicFile
{
public:
    // `target` is resolved without case, then through its links; a missing target is created
    // with the given spelling. The one look at the target that this takes (whether it stands,
    // and as what) is what the first open() goes by: a file of that name made, or the target
    // removed, in between is still met at commit(), as one made during the writing is.
    explicit AtomicFile(const QString& target);
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // Creates the new file beside the target. Raises the mapped error (76 missing folder,
    // 75 no access or links that never end, 61 disk full, ...).
    void open();
    // Appends bytes; raises on a failed write (61 for a full disk).
    void write(const QByteArray& bytes);
    void write(const char* data, qsizetype size);
    // Appends the rest of the file open as `source`, from its offset to its end. The kernel
    // copies the bytes from file to file where it can for the two (copy_file_range), so that they
    // need not pass through this process; where it cannot (another file system, an old kernel, a
    // file system without such a copy), they are read and written here. Raises as write() does,
    // and the mapped error of a failed read.
    void copyFrom(int source);
    // Flushes, syncs and renames over the target; raises on failure, leaving the old file.
    void commit();
    // Commits as commit() does, and gives what the target held at the moment it was replaced
    // (empty when it was missing): the new file swaps names with the target in one step, so
    // that no save of another process can come in between unseen; the old content is then read
    // and its file removed. Nothing when the file system cannot swap names (the target is then
    // renamed over) or the old content cannot be read. Raises as commit() does.
    std::optional<QByteArray> commitTakingOld();
    // Removes the new file; the old one stays. Safe to call more than once.
    void discard();

    // The file that commit() replaces: the target resolved, its links followed.
    const QString& targetPath() const { return target_; }
    // What the constructor's look found at targetPath() (stat(2)'s answer); nothing when the
    // target was missing there.
    const std::optional<struct stat>& targetFound() const { return found_; }

    // A file that need not survive a crash (a scratch file) skips the syncs of commit(), and
    // takes the old file's place by swapping names with it (then removing the old one), which
    // spares the wait for the disk that a rename over the old file costs; readers still find
    // the old file or the new one whole at every moment.
    void setDurable(bool durable) { durable_ = durable; }

private:
    friend void commitTogether(std::initializer_list<AtomicFile*> files);
    // Flushes (and syncs when durable) and closes the new file, a new file without a name given
    // a scratch name first unless `keepUnnamed` (it then stays open); raises, discarding it, on
    // failure.
    void finishWriting(bool keepUnnamed = false);
    // Gives the new file without a name a scratch name beside the target; raises, discarding it,
    // on failure.
    void nameNewFile();
    // Syncs the folder of the target, so that a rename into it survives a crash.
    void syncFolder() const;
    // Renames the finished new file over the target; raises, discarding it, on failure.
    void renameOverTarget();
    // After the new file has taken the target's name: it is no longer ours to remove, and the
    // rename is made durable when the file is.
    void inPlace();

    QString target_;
    QString folder_; // the target's folder, absolute
    std::optional<struct stat> found_;
    bool lookTaken_ = true; // found_ is still for the next open()
    QString tempPath_;
    int fd_ = -1;
    bool unnamed_ = false; // the new file has no name yet (see open())
    bool durable_ = true;
    bool syncLater_ = false; // a SyncAtEnd syncs it, not its commit
    bool linkLoop_ = false;
};

// A job that saves many files (a backup of a whole folder, new securities from a download) makes
// them durable once, at its end, rather than at each save. While a SyncAtEnd lives, the durable
// saves of its thread (AtomicFile, and the file operations of files.h that sync) skip their
// syncs, two waits for the disk at every file, and note their folders instead; each save still
// goes through a new file renamed over the old one, so a process killed at any moment leaves
// every file old or new, whole (a power cut before the end may leave the job's newest files
// empty). At the end every file system the saves went to is synced in one step. A SyncAtEnd
// made while another lives in the thread leaves the syncing to the outer one.
class SyncAtEnd
{
public:
    SyncAtEnd();
    // Syncs as finish() does, unless finish() was called; never raises.
    ~SyncAtEnd();
    SyncAtEnd(const SyncAtEnd&) = delete;
    SyncAtEnd& operator=(const SyncAtEnd&) = delete;

    // Syncs now the file systems of the folders saved to so far. Raises the mapped error of a
    // sync that failed (a write the disk could not take in the end); saves made afterwards are
    // synced at the next finish() or by the destructor.
    void finish();

    // Whether a SyncAtEnd lives in this thread; when one does, notes `folder` to be synced at
    // its end.
    static bool defers(const QString& folder);

private:
    SyncAtEnd* outer_;
    QStringList folders_;
};

// Writes `bytes` as the whole content of `path` through an AtomicFile.
void writeFileAtomically(const QString& path, const QByteArray& bytes);

// A target of commitTogether() that could not be replaced.
class ReplaceFailed : public RuntimeError
{
public:
    ReplaceFailed(int number, const QString& target, const QStringList& keptNew);

    // The file that could not be replaced; it holds its old content (or is still missing).
    const QString& target() const { return target_; }
    // Targets replaced before it whose old content could not be put back: they hold their new
    // content. Empty when every target is as it was.
    const QStringList& keptNew() const { return keptNew_; }

private:
    QString target_;
    QStringList keptNew_;
};

// Replaces the targets of several files together, each opened and written: afterwards either
// every target holds its new content or every target is as it was. Until all are replaced each
// old file is kept aside beside it (a second link to it, or a copy where the file system has no
// links); when one target cannot be replaced, those replaced before it are put back. Every new
// file is gone afterwards, replaced or discarded.
// Raises the mapped error of a new file that could not be finished, and ReplaceFailed for a
// target whose old file could not be kept aside (a folder in its place gives 75) or that could
// not be replaced.
void commitTogether(std::initializer_list<AtomicFile*> files);

// Removes from `folder`, now, the new files that interrupted saves left there (the first save of
// a process into a folder does the same once). Only files that no save can be writing go: those
// whose writer ran on this machine, in this boot and with this process's process ids and has
// ended; those of an earlier boot of this machine, older than this boot; and any that nothing
// has touched for a day, wherever their writer ran (the writers this process cannot ask after).
// Never raises.
void sweepScratchFiles(const QString& folder);

// What the names of this process's new files say of their writer:
// "<machine>-<boot>-<namespace of process ids>-<process id>", the machine and its boot each by
// the first 16 hex digits of its id.
QString scratchFileOwner();

// For tests: this process names its new files as if `owner` wrote them (nothing: itself), as a
// writer in a sandbox or on another machine would.
void setScratchFileOwnerForTests(std::optional<QString> owner);

// How AtomicFile::copyFrom asks the kernel to copy bytes: at most `size` of them from the file
// open as `from` to the one open as `to`, at their offsets and moving them on, with the answer of
// copy_file_range(2) (the bytes copied, 0 at the end of `from`, -1 with errno). Tests put in its
// place one that refuses, as an old kernel or two file systems without such a copy do.
using KernelCopy = std::function<ssize_t(int from, int to, std::size_t size)>;
KernelCopy& kernelCopy();

} // namespace platform
