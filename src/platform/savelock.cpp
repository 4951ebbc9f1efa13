#include "platform/savelock.h"

#include <QFile>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace platform {

namespace {

// The lock file in the stores' folder; it stays there for good.
constexpr char LockName[] = ".lumo-settings-lock";

// How long a holder may keep the lock, its stamp unchanged, before a waiting save passes it over.
constexpr std::chrono::milliseconds StaleAfter = std::chrono::seconds(30);
std::atomic<std::chrono::milliseconds::rep> staleAfter{StaleAfter.count()};

bool sameTime(const timespec& a, const timespec& b)
{
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// Whether `st` is a plain file of this user with no name but the lock's.
bool isOwnSingleFile(const struct stat& st)
{
    return S_ISREG(st.st_mode) && st.st_nlink == 1 && st.st_uid == ::geteuid();
}

// What a lock's name holds: a file that can serve as the lock (open as `fd`); a file of the
// user's own that cannot, because others could open it or the user cannot; or anything else,
// which is left alone.
struct LockFile
{
    enum State { Usable, Replaceable, Foreign } state = Foreign;
    int fd = -1;
};

LockFile examine(const QByteArray& path)
{
    struct stat st
    {
    };
    const bool exists = ::lstat(path.constData(), &st) == 0;
    // Something else in the lock's place is not even opened: opening a device may act on it.
    if (exists && !isOwnSingleFile(st)) {
        return {};
    }
    // Read-only: a flock needs no more, and the file's owner may stamp it all the same. No link
    // is followed, and the open never waits (a FIFO made in its place since the look above).
    const int fd =
        ::open(path.constData(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0) {
        return {exists && errno == EACCES ? LockFile::Replaceable : LockFile::Foreign};
    }
    if (::fstat(fd, &st) != 0 || !isOwnSingleFile(st)) {
        ::close(fd);
        return {};
    }
    if ((st.st_mode & 077) != 0) {
        // Another user may hold it open, and its lock with it, whatever its mode is made now.
        ::close(fd);
        return {LockFile::Replaceable};
    }
    return {LockFile::Usable, fd};
}

// Takes the lock of `fd`, waiting for its holder as savelock.h says; false when the holder was
// passed over or the file cannot be locked.
bool lockWaiting(int fd)
{
    const std::chrono::milliseconds passOverAfter(staleAfter.load());
    // Each holder stamps the file's modification time as it takes the lock: a stamp that changes
    // while a save waits shows that the lock passes from save to save, one that stays shows a
    // holder that keeps it.
    timespec stamp = {};
    auto passOverAt = std::chrono::steady_clock::now() + passOverAfter;
    std::chrono::microseconds pause(200);
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            ::futimens(fd, nullptr);
            return true;
        }
        if (errno == EINTR) {
            continue;
        }
        if (errno != EWOULDBLOCK) {
            return false;
        }
        const auto now = std::chrono::steady_clock::now();
        struct stat st
        {
        };
        if (::fstat(fd, &st) == 0 && !sameTime(st.st_mtim, stamp)) {
            stamp = st.st_mtim;
            passOverAt = now + passOverAfter;
        } else if (now >= passOverAt) {
            return false;
        }
        std::this_thread::sleep_for(pause);
        pause = std::min<std::chrono::microseconds>(pause * 2, std::chrono::milliseconds(20));
    }
}

// Takes the lock of the file `path`, open as `fd`, and keeps it only while the name still leads
// to that file: a lock file removed and made again meanwhile is locked anew. The descriptor
// holding the lock, or -1 (every descriptor closed).
int lockNamed(int fd, const QByteArray& path)
{
    for (int tries = 0; tries < 4; ++tries) {
        if (!lockWaiting(fd)) {
            break;
        }
        struct stat open
        {
        };
        struct stat named
        {
        };
        if (::fstat(fd, &open) == 0 && ::lstat(path.constData(), &named) == 0 &&
            open.st_dev == named.st_dev && open.st_ino == named.st_ino) {
            return fd;
        }
        ::close(fd);
        const LockFile again = examine(path);
        if (again.state != LockFile::Usable) {
            return -1;
        }
        fd = again.fd;
    }
    ::close(fd);
    return -1;
}

// The folder of the user's own locks, which nobody else may enter; empty when it cannot be had
// (a name that is not the user's own folder closed to others).
QByteArray ownLockFolder()
{
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    const QByteArray folder = runtime.startsWith('/')
                                  ? runtime + "/lumo"
                                  : "/tmp/lumo-" + QByteArray::number(quint64(::geteuid()));
    ::mkdir(folder.constData(), 0700);
    struct stat st
    {
    };
    if (::lstat(folder.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid() ||
        (st.st_mode & 077) != 0) {
        return {};
    }
    return folder;
}

// The user's own lock of the stores of `folder`, open, or -1: one file for the folder wherever
// it is reached from, named by its device and number.
int openOwnLock(const QByteArray& folder)
{
    struct stat st
    {
    };
    if (::stat(folder.constData(), &st) != 0) {
        return -1;
    }
    const QByteArray own = ownLockFolder();
    if (own.isEmpty()) {
        return -1;
    }
    const LockFile file = examine(own + "/settings-" + QByteArray::number(quint64(st.st_dev), 16) +
                                  '-' + QByteArray::number(quint64(st.st_ino), 16));
    return file.state == LockFile::Usable ? file.fd : -1;
}

} // namespace

void setSaveLockPassOverForTests(std::optional<std::chrono::milliseconds> after)
{
    staleAfter = after.value_or(StaleAfter).count();
}

SaveLock::SaveLock(const QString& folder)
{
    const QByteArray dir = QFile::encodeName(folder);
    const QByteArray path = dir + (dir.endsWith('/') ? "" : "/") + LockName;
    const LockFile lockFile = examine(path);
    if (lockFile.state == LockFile::Usable) {
        fd_ = lockNamed(lockFile.fd, path);
        return;
    }
    const int own = openOwnLock(dir);
    if (own < 0) {
        return;
    }
    if (!lockWaiting(own)) {
        ::close(own);
        return;
    }
    ownFd_ = own;
    // Every save of this user into the folder that finds no usable lock file waits for this
    // lock, so while it is held, this save alone puts the lock file right; the saves that find
    // the file made anew lock it, and this one takes it as well.
    LockFile again = examine(path);
    if (again.state == LockFile::Replaceable) {
        ::unlink(path.constData());
        again = examine(path);
    }
    if (again.state == LockFile::Usable) {
        fd_ = lockNamed(again.fd, path);
    }
}

SaveLock::~SaveLock()
{
    // Closing the only descriptor of an open file lets its lock go.
    if (fd_ >= 0) {
        ::close(fd_);
    }
    if (ownFd_ >= 0) {
        ::close(ownFd_);
    }
}

} // namespace platform
