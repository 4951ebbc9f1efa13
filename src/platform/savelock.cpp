#include "platform/savelock.h"

#include "platform/entrychanges.h"

#include <QFile>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <fcntl.h>
#include <mutex>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace platform {

namespace {

// The lock file in the stores' folder; it stays there for good.
constexpr char LockName[] = ".lumo-settings-lock";

// How long a holder may keep the lock, its stamp unchanged, before a waiting save passes it over.
constexpr std::chrono::milliseconds StaleAfter = std::chrono::seconds(30);
std::atomic<std::chrono::milliseconds::rep> staleAfter{StaleAfter.count()};
std::atomic<int> waitsPassedOver{0};
std::atomic<SaveLockWaitNotice> waitNotice{nullptr};

// A holder passed over: its lock file, by device and number, and the stamp the file had.
struct PassedOver
{
    dev_t device;
    ino_t number;
    timespec stamp;
};

std::mutex stateMutex;
// The holders this process has passed over and has not found gone since (stateMutex).
std::vector<PassedOver> passedOver;
// The folders standing for the home and /tmp in tests (stateMutex).
std::optional<OwnLockFolders> foldersForTests;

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
    const int fd = openMaking(path, O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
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

// Whether the lock file `st` is held by a holder passed over before, its stamp unchanged since.
bool stillPassedOver(const struct stat& st)
{
    const std::lock_guard<std::mutex> guard(stateMutex);
    return std::any_of(passedOver.cbegin(), passedOver.cend(), [&](const PassedOver& holder) {
        return holder.device == st.st_dev && holder.number == st.st_ino &&
               sameTime(holder.stamp, st.st_mtim);
    });
}

// Notes that the holder of the lock file `st` has been passed over, the file stamped `stamp`
// (its holder before, if any, has let go).
void notePassedOver(const struct stat& st, const timespec& stamp)
{
    const std::lock_guard<std::mutex> guard(stateMutex);
    std::erase_if(passedOver, [&](const PassedOver& holder) {
        return holder.device == st.st_dev && holder.number == st.st_ino;
    });
    passedOver.push_back({st.st_dev, st.st_ino, stamp});
}

// Forgets a holder of the lock file open as `fd` passed over before: the lock has been taken, so
// it has let go.
void forgetPassedOver(int fd)
{
    const std::lock_guard<std::mutex> guard(stateMutex);
    struct stat st
    {
    };
    if (!passedOver.empty() && ::fstat(fd, &st) == 0) {
        std::erase_if(passedOver, [&](const PassedOver& holder) {
            return holder.device == st.st_dev && holder.number == st.st_ino;
        });
    }
}

enum class Locking { Taken, PassedOver, Failed };

// Tells the notice that a save waits, from its first pause until the save has its locks or has
// passed their holders over (the object goes).
class WaitTold
{
public:
    WaitTold() = default;
    ~WaitTold()
    {
        if (told_) {
            told_(false);
        }
    }
    WaitTold(const WaitTold&) = delete;
    WaitTold& operator=(const WaitTold&) = delete;

    void waiting()
    {
        if (!told_) {
            told_ = waitNotice.load();
            if (told_) {
                told_(true);
            }
        }
    }

private:
    SaveLockWaitNotice told_ = nullptr;
};

// Takes the lock of `fd`, waiting for its holder as savelock.h says: Taken, PassedOver when the
// holder was passed over, Failed when the file cannot be locked.
Locking lockWaiting(int fd, WaitTold& told)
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
            forgetPassedOver(fd);
            ::futimens(fd, nullptr);
            return Locking::Taken;
        }
        if (errno == EINTR) {
            continue;
        }
        if (errno != EWOULDBLOCK) {
            return Locking::Failed;
        }
        const auto now = std::chrono::steady_clock::now();
        struct stat st
        {
        };
        const bool seen = ::fstat(fd, &st) == 0;
        if (seen && !sameTime(st.st_mtim, stamp)) {
            // A holder passed over before that still keeps the lock, and has given no sign of
            // going on since, is not waited for again.
            if (stillPassedOver(st)) {
                return Locking::PassedOver;
            }
            stamp = st.st_mtim;
            passOverAt = now + passOverAfter;
        } else if (now >= passOverAt) {
            if (seen) {
                notePassedOver(st, stamp);
            }
            ++waitsPassedOver;
            return Locking::PassedOver;
        }
        told.waiting();
        std::this_thread::sleep_for(pause);
        pause = std::min<std::chrono::microseconds>(pause * 2, std::chrono::milliseconds(20));
    }
}

// Takes the lock of the file `path`, open as `fd`, and keeps it only while the name still leads
// to that file: a lock file removed and made again meanwhile is locked anew. The descriptor
// holding the lock, or -1 (every descriptor closed).
int lockNamed(int fd, const QByteArray& path, WaitTold& told)
{
    for (int tries = 0; tries < 4; ++tries) {
        if (lockWaiting(fd, told) != Locking::Taken) {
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

// Whether `st`, a folder or link on the way to a place of the user's locks, is root's or the
// user's.
bool trustedOwner(const struct stat& st)
{
    return st.st_uid == 0 || st.st_uid == ::geteuid();
}

// Whether `st` is a folder whose entries nobody but root and the user can move or replace: theirs,
// and closed to writing by others, or sticky as /tmp is (others may add entries of their own
// there, but not touch one of the user's).
bool closedFolder(const struct stat& st)
{
    return S_ISDIR(st.st_mode) && trustedOwner(st) &&
           ((st.st_mode & 022) == 0 || (st.st_mode & S_ISVTX) != 0);
}

// The folder that `path` leads to, without links, when nobody but root and the user can change
// where it leads: every folder and link on the way (links followed) is root's or the user's, and
// every folder closed as closedFolder says. Empty otherwise.
QByteArray controlledFolder(const QByteArray& path)
{
    struct stat st
    {
    };
    if (!path.startsWith('/') || ::lstat("/", &st) != 0 || !closedFolder(st)) {
        return {};
    }
    QByteArray at = "/";
    QList<QByteArray> rest = path.split('/');
    int links = 0;
    while (!rest.isEmpty()) {
        const QByteArray name = rest.takeFirst();
        if (name.isEmpty() || name == ".") {
            continue;
        }
        if (name == "..") {
            at.truncate(std::max<qsizetype>(at.lastIndexOf('/'), 1));
            continue;
        }
        const QByteArray next = at + (at.endsWith('/') ? "" : "/") + name;
        if (::lstat(next.constData(), &st) != 0 || !trustedOwner(st)) {
            return {};
        }
        if (S_ISLNK(st.st_mode)) {
            QByteArray target(PATH_MAX, '\0');
            const ssize_t size = ::readlink(next.constData(), target.data(), target.size());
            if (++links > 40 || size <= 0 || size >= target.size()) {
                return {};
            }
            target.truncate(size);
            if (target.startsWith('/')) {
                at = "/";
            }
            rest = target.split('/') + rest;
            continue;
        }
        if (!closedFolder(st)) {
            return {};
        }
        at = next;
    }
    return at;
}

// The folder `name` of the user's locks in the folder `parent`, made when missing; empty unless
// nobody but root and the user can change where `parent` leads and the folder is the user's own,
// closed to others.
QByteArray lockFolderIn(const QByteArray& parent, const QByteArray& name)
{
    const QByteArray at = controlledFolder(parent);
    if (at.isEmpty()) {
        return {};
    }
    const QByteArray folder = at + (at.endsWith('/') ? "" : "/") + name;
    makeFolder(folder, 0700);
    struct stat st
    {
    };
    if (::lstat(folder.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid() ||
        (st.st_mode & 077) != 0) {
        return {};
    }
    return folder;
}

// The user's home folder as the password database gives it ($HOME where it has no entry for the
// user): the environment may name another user's.
QByteArray homeFolder()
{
    std::vector<char> buffer(16384);
    for (;;) {
        passwd entry = {};
        passwd* found = nullptr;
        const int error = ::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found);
        if (error == ERANGE && buffer.size() < (1u << 20)) {
            buffer.resize(buffer.size() * 2);
            continue;
        }
        if (error == 0 && found != nullptr && found->pw_dir != nullptr && *found->pw_dir != 0) {
            return found->pw_dir;
        }
        return qgetenv("HOME");
    }
}

// The places of the user's own locks, in the order they are taken (empty for a place that cannot
// serve): the home folder's, the runtime folder's (only when that folder is the user's own and
// closed to others), /tmp's.
std::vector<QByteArray> ownLockFolders()
{
    std::optional<OwnLockFolders> forTests;
    {
        const std::lock_guard<std::mutex> guard(stateMutex);
        forTests = foldersForTests;
    }
    std::vector<QByteArray> folders;
    folders.push_back(
        lockFolderIn(forTests ? QFile::encodeName(forTests->home) : homeFolder(), ".lumo-locks"));
    const QByteArray runtime = controlledFolder(qgetenv("XDG_RUNTIME_DIR"));
    struct stat st
    {
    };
    const bool ownRuntime = !runtime.isEmpty() && ::lstat(runtime.constData(), &st) == 0 &&
                            st.st_uid == ::geteuid() && (st.st_mode & 077) == 0;
    folders.push_back(ownRuntime ? lockFolderIn(runtime, "lumo") : QByteArray());
    folders.push_back(lockFolderIn(forTests ? QFile::encodeName(forTests->temp) : "/tmp",
                                   "lumo-" + QByteArray::number(quint64(::geteuid()))));
    return folders;
}

// The user's own locks of the stores of `folder`, open, in the order they are taken: in each
// place that serves, one file for the folder wherever it is reached from, named by its device and
// number.
std::vector<int> openOwnLocks(const QByteArray& folder)
{
    struct stat st
    {
    };
    if (::stat(folder.constData(), &st) != 0) {
        return {};
    }
    const QByteArray name = "/settings-" + QByteArray::number(quint64(st.st_dev), 16) + '-' +
                            QByteArray::number(quint64(st.st_ino), 16);
    std::vector<int> fds;
    std::vector<std::pair<dev_t, ino_t>> files;
    for (const QByteArray& place : ownLockFolders()) {
        if (place.isEmpty()) {
            continue;
        }
        const LockFile file = examine(place + name);
        if (file.state != LockFile::Usable) {
            continue;
        }
        // Two places that are one folder (mounted twice) give one lock, which is not taken twice.
        const bool again = ::fstat(file.fd, &st) != 0 ||
                           std::find(files.cbegin(), files.cend(),
                                     std::pair(st.st_dev, st.st_ino)) != files.cend();
        if (again) {
            ::close(file.fd);
            continue;
        }
        files.emplace_back(st.st_dev, st.st_ino);
        fds.push_back(file.fd);
    }
    return fds;
}

} // namespace

void setSaveLockWaitNotice(SaveLockWaitNotice notice)
{
    waitNotice = notice;
}

void setSaveLockPassOverForTests(std::optional<std::chrono::milliseconds> after)
{
    staleAfter = after.value_or(StaleAfter).count();
}

int saveLockWaitsPassedOver()
{
    return waitsPassedOver.load();
}

void setOwnLockFoldersForTests(std::optional<OwnLockFolders> folders)
{
    const std::lock_guard<std::mutex> guard(stateMutex);
    foldersForTests = std::move(folders);
}

SaveLock::SaveLock(const QString& folder)
{
    const QByteArray dir = QFile::encodeName(folder);
    const QByteArray path = dir + (dir.endsWith('/') ? "" : "/") + LockName;
    WaitTold told;
    const LockFile lockFile = examine(path);
    if (lockFile.state == LockFile::Usable) {
        fd_ = lockNamed(lockFile.fd, path, told);
        return;
    }
    const std::vector<int> own = openOwnLocks(dir);
    for (std::size_t i = 0; i < own.size(); ++i) {
        const Locking locking = lockWaiting(own[i], told);
        if (locking == Locking::Taken) {
            ownFds_.push_back(own[i]);
            continue;
        }
        ::close(own[i]);
        if (locking == Locking::PassedOver) {
            // The others would not keep out the holder passed over.
            for (std::size_t j = i + 1; j < own.size(); ++j) {
                ::close(own[j]);
            }
            for (const int fd : ownFds_) {
                ::close(fd);
            }
            ownFds_.clear();
            return;
        }
        // A place whose file system cannot lock: the others serve.
    }
    if (ownFds_.empty()) {
        return;
    }
    // Every save of this user into the folder that finds no usable lock file waits for these
    // locks (for the home folder's, wherever the user has one), so while they are held, this save
    // alone puts the lock file right; the saves that find the file made anew lock it, and this
    // one takes it as well.
    LockFile again = examine(path);
    if (again.state == LockFile::Replaceable) {
        removeEntry(path);
        again = examine(path);
    }
    if (again.state == LockFile::Usable) {
        fd_ = lockNamed(again.fd, path, told);
    }
}

SaveLock::~SaveLock()
{
    // Closing the only descriptor of an open file lets its lock go.
    if (fd_ >= 0) {
        ::close(fd_);
    }
    for (const int fd : ownFds_) {
        ::close(fd);
    }
}

} // namespace platform
