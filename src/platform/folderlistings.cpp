#include "platform/folderlistings.h"

#include "platform/foldertimes.h"
#include "platform/paths.h"

#include <QFile>
#include <QHash>
#include <QMutex>

#include <cerrno>
#include <climits>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/fanotify.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

namespace platform {

namespace {

// What a folder held when it was last read, kept up to date between readings.
//
// A job that makes thousands of files in one folder asks after each new name whether the folder
// holds it in another letter case. The folder's times alone cannot tell the job's own new files
// from another process's, so each would cost a reading of the whole folder again: the square of
// the files. So the kernel is asked to tell of every name made, removed or renamed in a listed
// folder, by this process or any other on this machine, and the listing follows those notices;
// only a change that comes without one (another machine's, on a shared network folder) reads the
// folder again. The notices are inotify's where it can be had; where the user's inotify
// instances or watches are used up by other programs, fanotify's, which an unprivileged process
// may have since Linux 5.13 for the names in a folder and which has limits of its own. Where
// neither can be had, the folder is read again whenever its times have moved since it was read,
// and a listing is kept and trusted while they stand only when the rule of foldertimes.h allows:
// a job that makes many files there then reads the folder at almost every look-up, as nothing
// else can tell its own changes from another writer's.
struct FolderListing
{
    // The folder's change and modification times the listing accounts for, as seen
    // (folderTimeSeen).
    qint64 changeTime = 0;
    qint64 modificationTime = 0;
    dev_t device = 0;
    ino_t inode = 0;
    int watch = -1;                       // the folder's inotify watch; -1 without
    QByteArray mark;                      // the folder's fanotify mark (markKey); empty without
    bool noticed = false;                 // a notice came since the times were taken
    bool stale = false;                   // to be read again
    bool whole = false;                   // byFolded holds every entry the folder had
    QHash<QString, QStringList> byFolded; // case-folded name -> actual names

    bool hasNotices() const { return watch >= 0 || !mark.isEmpty(); }
};

QMutex cacheMutex;
QHash<QString, FolderListing> cache;
// One folder may be cached under several spellings.
QMultiHash<int, QString> keysByWatch;
QMultiHash<QByteArray, QString> keysByMark;
int listings = 0;

// The kernel's notices of changes to the listed folders, for this process (a child made by fork
// shares its parent's queues until it opens its own).
int inotifyFd = -1;
int fanotifyFd = -1;
pid_t noticeOwner = 0;
bool inotifyRefused = false;
bool fanotifyRefused = false;
FolderNotices noticesTaken = FolderNotices::InotifyOrFanotify;

constexpr uint32_t WatchedChanges = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO |
                                    IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;
constexpr uint64_t MarkedChanges = FAN_CREATE | FAN_DELETE | FAN_MOVED_FROM | FAN_MOVED_TO |
                                   FAN_DELETE_SELF | FAN_MOVE_SELF | FAN_ONDIR;

bool exists(const QString& path)
{
    struct stat st
    {
    };
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0;
}

void forgetAll()
{
    if (inotifyFd >= 0) {
        for (auto it = keysByWatch.keyBegin(); it != keysByWatch.keyEnd(); ++it) {
            ::inotify_rm_watch(inotifyFd, *it);
        }
    }
    if (fanotifyFd >= 0) {
        ::fanotify_mark(fanotifyFd, FAN_MARK_FLUSH, 0, AT_FDCWD, nullptr);
    }
    keysByWatch.clear();
    keysByMark.clear();
    cache.clear();
}

void closeQueues()
{
    for (int* fd : {&inotifyFd, &fanotifyFd}) {
        if (*fd >= 0) {
            ::close(*fd);
            *fd = -1;
        }
    }
}

// Makes sure the queues of notices are this process's own.
void takeOwnQueues()
{
    const pid_t self = ::getpid();
    if (noticeOwner == self) {
        return;
    }
    if (noticeOwner != 0) {
        // A child of fork: its parent's queues are not its own to read. Its listings were its
        // parent's, kept up to date by notices it will no longer see.
        closeQueues();
        keysByWatch.clear();
        keysByMark.clear();
        cache.clear();
    }
    noticeOwner = self;
}

int inotifyQueue()
{
    if (inotifyFd < 0 && !inotifyRefused && noticesTaken == FolderNotices::InotifyOrFanotify) {
        inotifyFd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        inotifyRefused = inotifyFd < 0;
    }
    return inotifyFd;
}

int fanotifyQueue()
{
    if (fanotifyFd < 0 && !fanotifyRefused && noticesTaken != FolderNotices::None) {
        // Notices of the names in marked folders, each with the folder's file handle and the
        // name, as an unprivileged process may have them.
        fanotifyFd = ::fanotify_init(
            FAN_CLASS_NOTIF | FAN_REPORT_DFID_NAME | FAN_NONBLOCK | FAN_CLOEXEC, O_RDONLY);
        fanotifyRefused = fanotifyFd < 0;
    }
    return fanotifyFd;
}

// What tells a folder in fanotify's notices: its file system's id (8 bytes), its file handle's
// type and the handle's bytes.
QByteArray markKey(const char* fsid, int handleType, const char* handle, std::size_t size)
{
    QByteArray key(fsid, sizeof(fsid_t));
    key.append(reinterpret_cast<const char*>(&handleType), sizeof handleType);
    key.append(handle, qsizetype(size));
    return key;
}

// Asks for the notices of the folder `dirPath`, open as `fd`, for its listing: inotify's where
// it can be had, else fanotify's.
void watchFolder(FolderListing& listing, const QString& dirPath, int fd)
{
    if (inotifyQueue() >= 0) {
        listing.watch =
            ::inotify_add_watch(inotifyFd, QFile::encodeName(dirPath).constData(), WatchedChanges);
        if (listing.watch >= 0) {
            keysByWatch.insert(listing.watch, dirPath);
            return;
        }
        // The user's watches may be used up while fanotify's marks are not.
    }
    if (fanotifyQueue() < 0) {
        return;
    }
    struct statfs fs
    {
    };
    alignas(struct file_handle) char handleBytes[sizeof(struct file_handle) + MAX_HANDLE_SZ];
    auto* handle = reinterpret_cast<struct file_handle*>(handleBytes);
    handle->handle_bytes = MAX_HANDLE_SZ;
    int mountId = 0;
    // A file system without file handles (some user-space ones) gives no such notices.
    if (::fstatfs(fd, &fs) != 0 ||
        ::name_to_handle_at(fd, "", handle, &mountId, AT_EMPTY_PATH) != 0 ||
        ::fanotify_mark(fanotifyFd, FAN_MARK_ADD | FAN_MARK_ONLYDIR, MarkedChanges, fd, nullptr) !=
            0) {
        return;
    }
    listing.mark = markKey(reinterpret_cast<const char*>(&fs.f_fsid), handle->handle_type,
                           reinterpret_cast<const char*>(handle->f_handle), handle->handle_bytes);
    keysByMark.insert(listing.mark, dirPath);
}

// Gives up the notices of a listing (the notices of its folder no longer serve it).
void unwatchFolder(FolderListing& listing, const QString& dirPath)
{
    if (listing.watch >= 0) {
        keysByWatch.remove(listing.watch, dirPath);
        listing.watch = -1;
    }
    if (!listing.mark.isEmpty()) {
        keysByMark.remove(listing.mark, dirPath);
        listing.mark.clear();
    }
}

void addName(QHash<QString, QStringList>& byFolded, const QString& name)
{
    QStringList& names = byFolded[name.toCaseFolded()];
    if (!names.contains(name)) {
        names.append(name);
    }
}

void removeName(QHash<QString, QStringList>& byFolded, const QString& name)
{
    const auto it = byFolded.find(name.toCaseFolded());
    if (it != byFolded.end()) {
        it->removeAll(name);
        if (it->isEmpty()) {
            byFolded.erase(it);
        }
    }
}

void allStale()
{
    for (FolderListing& listing : cache) {
        listing.stale = true;
    }
}

// A notice of the name `name` in the folder cached under `keys`. The name is taken as it stands
// now rather than as the notice says: the notices of a swap of two names (one for each way) read
// as the removal of the one that stays, fanotify merges the notices of one name, and later
// notices of the name are still to come.
void nameNoticed(const QList<QString>& keys, const QString& name)
{
    for (const QString& key : keys) {
        const auto it = cache.find(key);
        if (it == cache.end()) {
            continue;
        }
        it->noticed = true;
        if (exists(joinPath(key, name))) {
            addName(it->byFolded, name);
        } else {
            removeName(it->byFolded, name);
        }
    }
}

// The folder cached under `keys` went away or moved: its path names something else now, or
// nothing.
void folderGone(const QList<QString>& keys)
{
    for (const QString& key : keys) {
        const auto it = cache.find(key);
        if (it != cache.end()) {
            it->stale = true;
            unwatchFolder(*it, key);
        }
    }
}

void readInotifyNotices()
{
    alignas(struct inotify_event) char buffer[16384];
    for (bool drained = false; !drained;) {
        const ssize_t got = ::read(inotifyFd, buffer, sizeof buffer);
        if (got <= 0) {
            if (got < 0 && errno == EINTR) {
                continue;
            }
            return;
        }
        // A read gives every notice that fits: with room left for the longest, none was left.
        drained = std::size_t(got) + sizeof(struct inotify_event) + NAME_MAX + 1 <= sizeof buffer;
        for (ssize_t at = 0; at < got;) {
            const auto* event = reinterpret_cast<const struct inotify_event*>(buffer + at);
            at += ssize_t(sizeof(struct inotify_event) + event->len);
            if (event->mask & IN_Q_OVERFLOW) {
                // Notices were lost: every listing is read again.
                allStale();
                continue;
            }
            const QList<QString> keys = keysByWatch.values(event->wd);
            if (event->mask & (IN_IGNORED | IN_DELETE_SELF | IN_MOVE_SELF)) {
                folderGone(keys);
                if (!(event->mask & IN_IGNORED)) {
                    ::inotify_rm_watch(inotifyFd, event->wd);
                }
                keysByWatch.remove(event->wd);
                continue;
            }
            if (event->len != 0) {
                nameNoticed(keys, QFile::decodeName(QByteArray(event->name)));
            }
        }
    }
}

void readFanotifyNotices()
{
    // A notice: its metadata, then a record of the folder's file system id and file handle,
    // then the name. The kernel aligns notices to 4 bytes only: each part is copied out.
    constexpr std::size_t HandleAt = sizeof(struct fanotify_event_info_header) + sizeof(fsid_t);
    constexpr std::size_t NameAt = HandleAt + sizeof(struct file_handle);
    // The longest notice.
    constexpr std::size_t Longest =
        sizeof(struct fanotify_event_metadata) + NameAt + MAX_HANDLE_SZ + NAME_MAX + 1 + 8;
    alignas(struct fanotify_event_metadata) char buffer[16384];
    for (bool drained = false; !drained;) {
        const ssize_t got = ::read(fanotifyFd, buffer, sizeof buffer);
        if (got <= 0) {
            if (got < 0 && errno == EINTR) {
                continue;
            }
            return;
        }
        // A read gives every notice that fits: with room left for the longest, none was left.
        drained = std::size_t(got) + Longest <= sizeof buffer;
        struct fanotify_event_metadata event
        {
        };
        for (std::size_t at = 0; at + sizeof event <= std::size_t(got); at += event.event_len) {
            std::memcpy(&event, buffer + at, sizeof event);
            if (event.event_len < sizeof event || at + event.event_len > std::size_t(got)) {
                allStale();
                break;
            }
            if (event.vers != FANOTIFY_METADATA_VERSION || (event.mask & FAN_Q_OVERFLOW)) {
                // Notices were lost: every listing is read again.
                allStale();
                continue;
            }
            const char* const info = buffer + at + event.metadata_len;
            const char* const end = buffer + at + event.event_len;
            struct fanotify_event_info_header header
            {
            };
            struct file_handle handle
            {
            };
            if (info + NameAt > end) {
                continue;
            }
            std::memcpy(&header, info, sizeof header);
            std::memcpy(&handle, info + HandleAt, sizeof handle);
            if ((header.info_type != FAN_EVENT_INFO_TYPE_DFID_NAME &&
                 header.info_type != FAN_EVENT_INFO_TYPE_DFID) ||
                info + NameAt + handle.handle_bytes > end) {
                continue;
            }
            const QByteArray key = markKey(info + sizeof header, handle.handle_type, info + NameAt,
                                           handle.handle_bytes);
            const QList<QString> keys = keysByMark.values(key);
            if (keys.isEmpty()) {
                continue;
            }
            if (event.mask & (FAN_DELETE_SELF | FAN_MOVE_SELF)) {
                // Its mark goes with a folder removed; one moved keeps it, unread.
                folderGone(keys);
                keysByMark.remove(key);
                continue;
            }
            if (header.info_type == FAN_EVENT_INFO_TYPE_DFID_NAME) {
                const char* name = info + NameAt + handle.handle_bytes;
                const QByteArray bytes(name, qsizetype(::strnlen(name, std::size_t(end - name))));
                if (!bytes.isEmpty() && bytes != ".") {
                    nameNoticed(keys, QFile::decodeName(bytes));
                }
            }
        }
    }
}

// Brings the listings up to date with the notices the kernel has queued. A change is queued
// before the call that made it returns, so whatever any process on this machine changed
// before now is seen.
void readNotices()
{
    if (inotifyFd >= 0) {
        readInotifyNotices();
    }
    if (fanotifyFd >= 0) {
        readFanotifyNotices();
    }
}

bool isAscii(const char* bytes, std::size_t size)
{
    for (std::size_t i = 0; i < size; ++i) {
        if (static_cast<unsigned char>(bytes[i]) >= 0x80) {
            return false;
        }
    }
    return true;
}

char asciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

// Calls `take` with the bytes of each entry's name of the folder open as `fd`, but "." and "..",
// as the kernel gives them.
template <typename Take> void forEachEntry(int fd, const Take& take)
{
    // Used under cacheMutex only.
    alignas(struct dirent64) static char buffer[65536];
    for (;;) {
        const ssize_t got = ::getdents64(fd, buffer, sizeof buffer);
        if (got <= 0) {
            if (got < 0 && errno == EINTR) {
                continue;
            }
            return;
        }
        for (ssize_t at = 0; at < got;) {
            const auto* entry = reinterpret_cast<const struct dirent64*>(buffer + at);
            at += entry->d_reclen;
            const char* name = entry->d_name;
            if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'))) {
                continue;
            }
            take(name, std::strlen(name));
        }
    }
}

// Every entry of the folder open as `fd`, by its name folded.
void readEntries(int fd, QHash<QString, QStringList>& byFolded)
{
    forEachEntry(fd, [&byFolded](const char* bytes, std::size_t size) {
        const QString name = isAscii(bytes, size)
                                 ? QString::fromLatin1(bytes, qsizetype(size))
                                 : QFile::decodeName(QByteArray(bytes, qsizetype(size)));
        byFolded[name.toCaseFolded()].append(name);
    });
}

// The entries of the folder open as `fd` whose names fold to `folded`, found without making a
// text of the others: an ASCII name folds to its ASCII lower case, and only a name of other
// characters needs folding as a text (some of those fold to ASCII letters).
QStringList entriesFoldingTo(int fd, const QString& folded)
{
    bool foldedAscii = true;
    for (const QChar c : folded) {
        foldedAscii = foldedAscii && c.unicode() < 0x80;
    }
    const QByteArray ascii = foldedAscii ? folded.toLatin1() : QByteArray();
    QStringList matches;
    forEachEntry(fd, [&](const char* bytes, std::size_t size) {
        if (isAscii(bytes, size)) {
            if (!foldedAscii || qsizetype(size) != ascii.size()) {
                return;
            }
            for (std::size_t i = 0; i < size; ++i) {
                if (asciiLower(bytes[i]) != ascii[qsizetype(i)]) {
                    return;
                }
            }
            matches.append(QString::fromLatin1(bytes, qsizetype(size)));
            return;
        }
        const QString name = QFile::decodeName(QByteArray(bytes, qsizetype(size)));
        if (name.toCaseFolded() == folded) {
            matches.append(name);
        }
    });
    return matches;
}

// Reads the folder `dirPath` for a look-up of the name folded as `folded`, and gives the entries
// whose names fold to it. The kernel's notices of the folder are asked for first, so that no
// change made while it is read goes unseen, and the whole listing is kept, the notices keeping it
// up to date. Where there are none, it is kept only when it may be trusted later (foldertimes.h)
// and the folder's times stand as the reading before saw them: a folder that changes between
// look-ups (as while a job makes files in it) is read again at each, and there only the name is
// looked for, which costs a fraction of keeping every name.
QStringList readFolder(const QString& dirPath, const QString& folded)
{
    const int fd =
        ::open(QFile::encodeName(dirPath).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        // A folder that may be searched but not read: no name is found in it.
        if (const auto it = cache.find(dirPath); it != cache.end()) {
            unwatchFolder(*it, dirPath);
            cache.erase(it);
        }
        return {};
    }
    struct Closer
    {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    ++listings;
    // Read before the folder's times: without notices, what the clock showed before them decides
    // whether the listing may be trusted later.
    const qint64 clock = folderClockNow();
    struct stat st
    {
    };
    if (::fstat(fd, &st) != 0) {
        return {};
    }
    FolderListing& listing = cache[dirPath];
    if (listing.hasNotices() && (listing.device != st.st_dev || listing.inode != st.st_ino)) {
        unwatchFolder(listing, dirPath);
    }
    if (!listing.hasNotices()) {
        watchFolder(listing, dirPath, fd);
    }
    const qint64 changeTime = folderTimeSeen(st.st_ctim);
    const qint64 modificationTime = folderTimeSeen(st.st_mtim);
    const bool quiet = listing.device == st.st_dev && listing.inode == st.st_ino &&
                       listing.changeTime == changeTime &&
                       listing.modificationTime == modificationTime;
    listing.device = st.st_dev;
    listing.inode = st.st_ino;
    listing.changeTime = changeTime;
    listing.modificationTime = modificationTime;
    listing.noticed = false;
    listing.stale = false;
    listing.byFolded.clear();
    listing.whole = listing.hasNotices() || (quiet && listingHeldLater(fd, clock, changeTime));
    if (!listing.whole) {
        return entriesFoldingTo(fd, folded);
    }
    readEntries(fd, listing.byFolded);
    return listing.byFolded.value(folded);
}

// The entries of `folder` whose names match `name` without case; nothing when there is no such
// folder.
std::optional<QStringList> foldedMatches(const QString& folder, const QString& name)
{
    // Callers read errno after a failed open and then look for the name: it is theirs.
    struct ErrnoKept
    {
        int saved = errno;
        ~ErrnoKept() { errno = saved; }
    } errnoKept;
    struct stat st
    {
    };
    const QString dirPath = folder.isEmpty() ? QStringLiteral(".") : folder;
    if (::stat(QFile::encodeName(dirPath).constData(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        return std::nullopt;
    }
    QMutexLocker lock(&cacheMutex);
    takeOwnQueues();
    readNotices();
    const QString folded = name.toCaseFolded();
    const auto it = cache.find(dirPath);
    if (it != cache.end() && !it->stale && it->device == st.st_dev && it->inode == st.st_ino) {
        const qint64 changeTime = folderTimeSeen(st.st_ctim);
        const qint64 modificationTime = folderTimeSeen(st.st_mtim);
        const bool unchanged =
            it->changeTime == changeTime && it->modificationTime == modificationTime;
        if (it->hasNotices()) {
            // New times that the notices account for need no reading; ones that came without
            // any (another machine's change) do.
            if (unchanged || it->noticed) {
                it->changeTime = changeTime;
                it->modificationTime = modificationTime;
                it->noticed = false;
                return it->byFolded.value(folded);
            }
        } else if (unchanged && it->whole) {
            // Kept without notices, so read in a later step than the folder's times: nothing has
            // changed there since. A name it gives is still checked to be there, as no time can
            // show a change made while the clock was set back.
            const QStringList matches = it->byFolded.value(folded);
            bool allThere = true;
            for (const QString& match : matches) {
                allThere = allThere && exists(joinPath(dirPath, match));
            }
            if (allThere) {
                return matches;
            }
        }
    }
    return readFolder(dirPath, folded);
}

} // namespace

std::optional<QStringList> listedWithoutCase(const QString& folder, const QString& name)
{
    return foldedMatches(folder, name);
}

void setFolderNoticesForTests(FolderNotices notices)
{
    QMutexLocker lock(&cacheMutex);
    forgetAll();
    closeQueues();
    inotifyRefused = false;
    fanotifyRefused = false;
    noticesTaken = notices;
}

int folderListings()
{
    QMutexLocker lock(&cacheMutex);
    return listings;
}

void clearPathCache()
{
    QMutexLocker lock(&cacheMutex);
    forgetAll();
}

} // namespace platform
