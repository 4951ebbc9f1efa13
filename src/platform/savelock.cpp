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

// How long a holder may keep the lock, its stamp unchanged, before a waiting save passes it over.
constexpr std::chrono::milliseconds StaleAfter = std::chrono::seconds(30);
std::atomic<std::chrono::milliseconds::rep> staleAfter{StaleAfter.count()};

bool sameTime(const timespec& a, const timespec& b)
{
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// Whether `st` is a plain file with no name but the lock's.
bool isPlainLockFile(const struct stat& st)
{
    return S_ISREG(st.st_mode) && st.st_nlink == 1;
}

} // namespace

void setSaveLockPassOverForTests(std::optional<std::chrono::milliseconds> after)
{
    staleAfter = after.value_or(StaleAfter).count();
}

SaveLock::SaveLock(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    // Something else in the lock's place is not even opened: opening a device may act on it.
    struct stat st
    {
    };
    if (::lstat(name.constData(), &st) == 0 && !isPlainLockFile(st)) {
        return;
    }
    // Read-only: a flock needs no more, and the file's owner may stamp it all the same. No link
    // is followed, and the open never waits (a FIFO made in its place since the look above).
    const int fd =
        ::open(name.constData(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0) {
        return;
    }
    if (::fstat(fd, &st) != 0 || !isPlainLockFile(st)) {
        ::close(fd);
        return;
    }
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
            fd_ = fd;
            return;
        }
        if (errno == EINTR) {
            continue;
        }
        if (errno != EWOULDBLOCK) {
            break;
        }
        const auto now = std::chrono::steady_clock::now();
        if (::fstat(fd, &st) == 0 && !sameTime(st.st_mtim, stamp)) {
            stamp = st.st_mtim;
            passOverAt = now + passOverAfter;
        } else if (now >= passOverAt) {
            break;
        }
        std::this_thread::sleep_for(pause);
        pause = std::min<std::chrono::microseconds>(pause * 2, std::chrono::milliseconds(20));
    }
    ::close(fd);
}

SaveLock::~SaveLock()
{
    if (fd_ >= 0) {
        // Closing the only descriptor of the open file lets the lock go.
        ::close(fd_);
    }
}

} // namespace platform
