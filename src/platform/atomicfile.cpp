#include "platform/atomicfile.h"

#include "platform/errors.h"
#include "platform/paths.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

AtomicFile::AtomicFile(const QString& target) : target_(resolveCase(target)) {}

AtomicFile::~AtomicFile()
{
    discard();
}

void AtomicFile::open()
{
    discard();
    const QFileInfo info(target_);
    // A name no scratch or backup file of the program uses, so it can never collide with one.
    QByteArray pattern =
        QFile::encodeName(info.absolutePath() + QStringLiteral("/.lumo-new-XXXXXX"));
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

} // namespace platform
