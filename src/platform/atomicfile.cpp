#include "platform/atomicfile.h"

#include "platform/errors.h"
#include "platform/links.h"
#include "platform/paths.h"
#include "platform/process.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QSet>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace platform {

namespace {

// Scratch files are named ".lumo-new-<pid>-XXXXXX": the process that writes one can be asked
// whether it still runs. Earlier versions named them ".lumo-new-XXXXXX".
const QString ScratchPrefix = QStringLiteral(".lumo-new-");

timespec realtimeNow()
{
    timespec now = {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return now;
}

// When this process started (near enough: when the program was loaded). A scratch file
// modified since may belong to a save that is still running somewhere.
const timespec processStart = realtimeNow();

bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// The six letters and digits that mkstemp puts in a name.
bool isScratchTail(QStringView tail)
{
    return tail.size() == 6 && std::all_of(tail.begin(), tail.end(), [](QChar c) {
               return isAsciiDigit(c) || (c.unicode() < 0x80 && c.isLetter());
           });
}

// The process a scratch name belongs to: its pid, 0 for a name of the earlier form, nothing
// for a name that is none of ours (the pid is written as QString::number writes it).
std::optional<pid_t> scratchOwner(const QString& name)
{
    if (!name.startsWith(ScratchPrefix)) {
        return std::nullopt;
    }
    const QStringView rest = QStringView(name).sliced(ScratchPrefix.size());
    if (isScratchTail(rest)) {
        return 0;
    }
    const qsizetype dash = rest.indexOf(QLatin1Char('-'));
    if (dash <= 0 || dash > 9 || rest.front() == QLatin1Char('0') ||
        !std::all_of(rest.begin(), rest.begin() + dash, isAsciiDigit) ||
        !isScratchTail(rest.sliced(dash + 1))) {
        return std::nullopt;
    }
    return static_cast<pid_t>(rest.first(dash).toLong());
}

bool olderThanStart(const struct stat& st)
{
    return st.st_mtim.tv_sec < processStart.tv_sec ||
           (st.st_mtim.tv_sec == processStart.tv_sec && st.st_mtim.tv_nsec < processStart.tv_nsec);
}

// Removes the scratch files that saves interrupted by a crash, a kill or a power cut left in
// `folder`: only plain files of our own names and our own user whose writer has ended. The
// writer is known by the process id in the name, whatever the file's age: a process killed a
// moment ago has ended as surely as one killed last year. A name with this process's own id is
// another process's only when it is older than this one; names of the earlier form carry no
// writer and go only when older than this process.
void removeStaleScratchFiles(const QString& folder)
{
    const QStringList names = QDir(folder).entryList({ScratchPrefix + QLatin1Char('*')},
                                                     QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names) {
        const std::optional<pid_t> owner = scratchOwner(name);
        if (!owner) {
            continue;
        }
        const QByteArray path = QFile::encodeName(folder + QLatin1Char('/') + name);
        struct stat st
        {
        };
        if (::lstat(path.constData(), &st) != 0 || !S_ISREG(st.st_mode) ||
            st.st_uid != ::geteuid()) {
            continue;
        }
        const bool ended =
            (*owner == 0 || *owner == ::getpid()) ? olderThanStart(st) : processHasEnded(*owner);
        if (ended) {
            ::unlink(path.constData());
        }
    }
}

// Swaps the files that `a` and `b` name, in one step; false when `b` is not a plain file (missing,
// a folder or a link, which a rename handles or refuses as before) or the file system cannot
// swap names. A file renamed over another is written out to the disk at once on
// ext4, and the rename waits for that (a guard for programs that never sync); a swap is as
// atomic for readers (either name gives a whole file, old or new, at every moment) and leaves
// the writing to the kernel's own time. For a scratch file rewritten on every chart, that wait
// was most of the time taken to write it.
bool exchangeNames(const QByteArray& a, const QByteArray& b)
{
#if defined(RENAME_EXCHANGE)
    struct stat st
    {
    };
    if (::lstat(b.constData(), &st) != 0 || !S_ISREG(st.st_mode)) {
        return false;
    }
    return ::renameat2(AT_FDCWD, a.constData(), AT_FDCWD, b.constData(), RENAME_EXCHANGE) == 0;
#else
    Q_UNUSED(a);
    Q_UNUSED(b);
    return false;
#endif
}

// Sweeps a folder before this process first saves into it.
void sweepOnce(const QString& folder)
{
    static QMutex mutex;
    static QSet<QString> swept;
    {
        QMutexLocker lock(&mutex);
        if (swept.contains(folder)) {
            return;
        }
        swept.insert(folder);
    }
    removeStaleScratchFiles(folder);
}

// The file that writing `path` changes: `path` itself, or, when it is a symbolic link, the file
// its chain of links names in the end (a link's relative text taken from the link's own folder),
// whether that file exists or not. A file found through links is named by the real path of its
// folder, so that its folder is the one the kernel finds, whatever ".." or linked folders the
// links pass through. Nothing for a chain that never ends.
std::optional<QString> fileBehindLinks(const QString& path)
{
    QString file = QFileInfo(path).isAbsolute() ? path : QDir::currentPath() + '/' + path;
    // As many links as the kernel follows in one path.
    for (int links = 0; links <= 40; ++links) {
        const QByteArray name = QFile::encodeName(file);
        char text[PATH_MAX + 1];
        const ssize_t size = ::readlink(name.constData(), text, sizeof text);
        if (size > PATH_MAX) {
            return std::nullopt;
        }
        if (size < 0) {
            if (links == 0) {
                return path;
            }
            const qsizetype slash = file.lastIndexOf(QLatin1Char('/'));
            char* real = ::realpath(
                QFile::encodeName(file.first(qMax<qsizetype>(slash, 1))).constData(), nullptr);
            if (real == nullptr) {
                // A folder that is missing: the save fails there as the kernel finds it.
                return file;
            }
            const QString folder = QFile::decodeName(real);
            std::free(real);
            return joinPath(folder, file.sliced(slash + 1));
        }
        const QString next = QFile::decodeName(QByteArray(text, qsizetype(size)));
        file = next.startsWith(QLatin1Char('/'))
                   ? next
                   : file.first(file.lastIndexOf(QLatin1Char('/')) + 1) + next;
    }
    return std::nullopt;
}

} // namespace

QString linkedFile(const QString& path)
{
    const QString file = resolveCase(path);
    if (const std::optional<QString> behind = fileBehindLinks(file)) {
        return *behind;
    }
    raiseError(75, file + QStringLiteral(" is a link that never leads to a file"));
}

AtomicFile::AtomicFile(const QString& target) : target_(resolveCase(target))
{
    if (const std::optional<QString> file = fileBehindLinks(target_)) {
        target_ = *file;
    } else {
        linkLoop_ = true;
    }
}

AtomicFile::~AtomicFile()
{
    discard();
}

void AtomicFile::open()
{
    discard();
    if (linkLoop_) {
        raiseErrno(ELOOP, target_);
    }
    const QFileInfo info(target_);
    sweepOnce(info.absolutePath());
    // A name no scratch or backup file of the program uses, so it can never collide with one.
    QByteArray pattern = QFile::encodeName(info.absolutePath() + QLatin1Char('/') + ScratchPrefix +
                                           QString::number(::getpid()) + QStringLiteral("-XXXXXX"));
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) {
        raiseErrno(errno, info.absolutePath() + QStringLiteral("/x"));
    }
    fd_ = fd;
    tempPath_ = QFile::decodeName(pattern);
    // Keep the old file's permission bits; a new file gets the usual ones.
    struct stat st
    {
    };
    if (::stat(QFile::encodeName(target_).constData(), &st) == 0) {
        ::fchmod(fd_, st.st_mode & 07777);
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(fd_, 0666 & ~mask);
    }
}

void AtomicFile::write(const QByteArray& bytes)
{
    write(bytes.constData(), bytes.size());
}

void AtomicFile::write(const char* data, qsizetype size)
{
    if (fd_ < 0) {
        raiseError(52);
    }
    while (size > 0) {
        const ssize_t n = ::write(fd_, data, static_cast<size_t>(size));
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            const int err = errno;
            discard();
            raiseErrno(err);
        }
        data += n;
        size -= n;
    }
}

void AtomicFile::finishWriting()
{
    if (fd_ < 0) {
        raiseError(52);
    }
    if (durable_ && ::fsync(fd_) != 0) {
        const int err = errno;
        discard();
        raiseErrno(err);
    }
    ::close(fd_);
    fd_ = -1;
}

void AtomicFile::syncFolder() const
{
    const QByteArray folder = QFile::encodeName(QFileInfo(target_).absolutePath());
    const int dirFd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
}

void AtomicFile::commit()
{
    finishWriting();
    const QByteArray from = QFile::encodeName(tempPath_);
    const QByteArray to = QFile::encodeName(target_);
    if (!durable_ && exchangeNames(from, to)) {
        // The old content now has the new file's name.
        ::unlink(from.constData());
        tempPath_.clear();
        return;
    }
    if (::rename(from.constData(), to.constData()) != 0) {
        const int err = errno;
        discard();
        raiseErrno(err, target_);
    }
    tempPath_.clear();
    if (durable_) {
        // Make the rename itself durable.
        syncFolder();
    }
}

void AtomicFile::discard()
{
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (!tempPath_.isEmpty()) {
        ::unlink(QFile::encodeName(tempPath_).constData());
        tempPath_.clear();
    }
}

void writeFileAtomically(const QString& path, const QByteArray& bytes)
{
    AtomicFile file(path);
    file.open();
    file.write(bytes);
    file.commit();
}

ReplaceFailed::ReplaceFailed(int number, const QString& target, const QStringList& keptNew)
    : RuntimeError(number), target_(target), keptNew_(keptNew)
{
}

namespace {

// A second name beside `target` for its old file, to put it back by: a link to it, or a copy
// where the file system has no links. Empty when there is no old file. Raises when the old file
// cannot be kept aside; a folder cannot be replaced by a file at all (75).
QString keepAside(const QString& target)
{
    const QByteArray targetName = QFile::encodeName(target);
    struct stat st
    {
    };
    if (::lstat(targetName.constData(), &st) != 0) {
        if (errno == ENOENT) {
            return {};
        }
        raiseErrno(errno, target);
    }
    if (S_ISDIR(st.st_mode)) {
        raiseErrno(EISDIR, target);
    }
    // A scratch name of this process: what a crash leaves of it goes with the next sweep.
    const QString folder = QFileInfo(target).absolutePath();
    QByteArray aside = QFile::encodeName(folder + QLatin1Char('/') + ScratchPrefix +
                                         QString::number(::getpid()) + QStringLiteral("-XXXXXX"));
    const int fd = ::mkstemp(aside.data());
    if (fd < 0) {
        raiseErrno(errno, folder + QStringLiteral("/x"));
    }
    ::close(fd);
    ::unlink(aside.constData());
    if (::link(targetName.constData(), aside.constData()) == 0) {
        return QFile::decodeName(aside);
    }
    const int err = errno;
    if (QFile::copy(target, QFile::decodeName(aside))) {
        return QFile::decodeName(aside);
    }
    ::unlink(aside.constData());
    raiseErrno(err, target);
}

} // namespace

void commitTogether(std::initializer_list<AtomicFile*> files)
{
    const std::vector<AtomicFile*> all(files);
    std::vector<QString> aside;
    const auto dropAside = [&aside] {
        for (const QString& path : aside) {
            if (!path.isEmpty()) {
                ::unlink(QFile::encodeName(path).constData());
            }
        }
    };
    const auto discardAll = [&all] {
        for (AtomicFile* file : all) {
            file->discard();
        }
    };
    try {
        for (AtomicFile* file : all) {
            file->finishWriting();
        }
        for (AtomicFile* file : all) {
            try {
                aside.push_back(keepAside(file->target_));
            } catch (const RuntimeError& e) {
                throw ReplaceFailed(e.number(), file->target_, {});
            }
        }
    } catch (...) {
        dropAside();
        discardAll();
        throw;
    }
    for (std::size_t i = 0; i < all.size(); ++i) {
        AtomicFile& file = *all[i];
        if (::rename(QFile::encodeName(file.tempPath_).constData(),
                     QFile::encodeName(file.target_).constData()) == 0) {
            file.tempPath_.clear();
            continue;
        }
        const int err = errno;
        QStringList keptNew;
        for (std::size_t j = 0; j < i; ++j) {
            const QByteArray target = QFile::encodeName(all[j]->target_);
            const bool putBack =
                aside[j].isEmpty()
                    ? ::unlink(target.constData()) == 0 || errno == ENOENT
                    : ::rename(QFile::encodeName(aside[j]).constData(), target.constData()) == 0;
            if (putBack) {
                aside[j].clear();
            } else {
                keptNew << all[j]->target_;
            }
        }
        dropAside();
        discardAll();
        throw ReplaceFailed(errorFromErrno(err, file.target_), file.target_, keptNew);
    }
    for (AtomicFile* file : all) {
        if (file->durable_) {
            file->syncFolder();
        }
    }
    dropAside();
}

void sweepScratchFiles(const QString& folder)
{
    removeStaleScratchFiles(QFileInfo(resolveCase(folder)).absoluteFilePath());
}

} // namespace platform
