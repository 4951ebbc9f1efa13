// Whole-file rewrites that never leave a half-written file.
//
// The Windows edition emptied a file and wrote it again, or deleted it and renamed a scratch file
// in its place; a crash or a full disk in between lost the file. Here the new content goes to a
// uniquely named file in the same folder, is flushed to the disk, and is renamed over the old
// file under its existing on-disk name (found without case). Until commit() the old file is
// untouched; an AtomicFile destroyed without commit() removes its new file.
//
// A process killed mid-save cannot remove its new file, so the new files carry a name of their
// own (".lumo-new-" and the writer's process id) and the first save of a process into a folder
// removes the ones that interrupted saves of ended processes left there.
#pragma once

#include <QByteArray>
#include <QString>

namespace platform {

class AtomicFile
{
public:
    // `target` is resolved without case; a missing target is created with the given spelling.
    explicit AtomicFile(const QString& target);
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // Creates the new file beside the target. Raises the mapped error (76 missing folder,
    // 75 no access, 61 disk full, ...).
    void open();
    // Appends bytes; raises on a failed write (61 for a full disk).
    void write(const QByteArray& bytes);
    void write(const char* data, qsizetype size);
    // Flushes, syncs and renames over the target; raises on failure, leaving the old file.
    void commit();
    // Removes the new file; the old one stays. Safe to call more than once.
    void discard();

    const QString& targetPath() const { return target_; }

    // A file that need not survive a crash (a scratch file) skips the syncs of commit(); the
    // rename still replaces the old file in one step.
    void setDurable(bool durable) { durable_ = durable; }

private:
    QString target_;
    QString tempPath_;
    int fd_ = -1;
    bool durable_ = true;
};

// Writes `bytes` as the whole content of `path` through an AtomicFile.
void writeFileAtomically(const QString& path, const QByteArray& bytes);

// Removes from `folder`, now, the new files that interrupted saves of ended processes left
// there (the first save of a process into a folder does the same once). Never raises.
void sweepScratchFiles(const QString& folder);

} // namespace platform
