#include "platform/atomicfile.h"

#include "platform/errors.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "platform/stoppoints.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QSet>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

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

bool isScratchTail(QStringView tail)
{
    if (tail.size() != 6) {
        return false;
    }
    for (const QChar c : tail) {
        if (!(c.isDigit() || (c.unicode() < 0x80 && c.isLetter()))) {
            return false;
        }
    }
    return true;
}

// The process a scratch name belongs to: its pid, 0 for a name of the earlier form, nothing
// for a name that is none of ours.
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
    bool number = false;
    const long pid = dash > 0 ? rest.first(dash).toLong(&number) : 0;
    if (!number || pid <= 0 || !isScratchTail(rest.sliced(dash + 1))) {
        return std::nullopt;
    }
    return static_cast<pid_t>(pid);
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

} // namespace

AtomicFile::AtomicFile(const QString& target) : target_(resolveCase(target)) {}

AtomicFile::~AtomicFile()
{
    discard();
}

void AtomicFile::open()
{
    discard();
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
    fileStep();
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

void AtomicFile::commit()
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
    fileStep();
    if (::rename(QFile::encodeName(tempPath_).constData(),
                 QFile::encodeName(target_).constData()) != 0) {
        const int err = errno;
        discard();
        raiseErrno(err, target_);
    }
    tempPath_.clear();
    if (!durable_) {
        return;
    }
    // Make the rename itself durable.
    const QByteArray folder = QFile::encodeName(QFileInfo(target_).absolutePath());
    const int dirFd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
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

void sweepScratchFiles(const QString& folder)
{
    removeStaleScratchFiles(QFileInfo(resolveCase(folder)).absoluteFilePath());
}

} // namespace platform
