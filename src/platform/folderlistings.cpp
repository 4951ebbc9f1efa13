#include "platform/folderlistings.h"

#include "platform/foldertimes.h"
#include "platform/paths.h"
#include "platform/process.h"

#include <QFile>
#include <QHash>
#include <QMutex>

#include <algorithm>
#include <cerrno>
#include <chrono>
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

// What a folder held when it was last read, kept up to date between readings (see
// folderlistings.h).
struct FolderListing
{
    // The folder's change and modification times the listing accounts for, as seen
    // (folderTimeSeen).
    qint64 changeTime = 0;
    qint64 modificationTime = 0;
    dev_t device = 0;
    ino_t inode = 0;
    int watch = -1;       // the folder's inotify watch; -1 without
    QByteArray mark;      // the folder's fanotify mark (markKey); empty without
    bool noticed = false; // a notice came since the times were taken
    bool stale = false;   // to be read again
    bool whole = false;   // byFolded holds every entry the folder had
    bool shared = false;  // on a file system other machines change too
    std::chrono::steady_clock::time_point readAt; // when the reading began
    QHash<QString, QStringList> byFolded;         // case-folded name -> actual names

    bool hasNotices() const { return watch >= 0 || !mark.isEmpty(); }
};

QMutex cacheMutex;
QHash<QString, FolderListing> cache;
// One folder may be cached under several spellings.
QMultiHash<int, QString> keysByWatch;
QMultiHash<QByteArray, QString> keysByMark;
int listings = 0;
// A fanotify mark given up may still stand on a folder no path of a listing leads to.
bool marksToRenew = false;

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
// Notices of the names in marked folders, each with the folder's file handle and the name, as an
// unprivileged process may have them.
constexpr unsigned FanotifyGroup =
    FAN_CLASS_NOTIF | FAN_REPORT_DFID_NAME | FAN_NONBLOCK | FAN_CLOEXEC;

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
    marksToRenew = false;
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
    const pid_t self = pid_t(thisProcessId());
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
        fanotifyFd = ::fanotify_init(FanotifyGroup, O_RDONLY);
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

// The folder at `dirPath`, opened as a path only, when it is still the folder `device` and
// `inode`; -1 when the path leads elsewhere or nowhere.
int openSameFolder(const QString& dirPath, dev_t device, ino_t inode)
{
    const int fd = ::open(QFile::encodeName(dirPath).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    struct stat st
    {
    };
    if (fd >= 0 && (::fstat(fd, &st) != 0 || st.st_dev != device || st.st_ino != inode)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Adds to or takes from the fanotify group `group` the mark of the folder of `listing`, reached
// through `dirPath`; false where the path no longer leads to that folder.
bool markThroughPath(int group, unsigned flags, const FolderListing& listing,
                     const QString& dirPath)
{
    const int fd = openSameFolder(dirPath, listing.device, listing.inode);
    if (fd < 0) {
        return false;
    }
    const bool done = ::fanotify_mark(group, flags | FAN_MARK_ONLYDIR, MarkedChanges, fd, ".") == 0;
    ::close(fd);
    return done;
}

// Gives up the notices of a listing (the notices of its folder no longer serve it). The last
// listing of a folder gives back the folder's watch or mark, unless the kernel has dropped it
// already (`kernelDropped`: the folder was removed). A mark is taken off through the listing's
// path; one whose folder the path no longer leads to (moved away) goes with the group that holds
// it, renewed before the look-up ends (renewMarks).
void unwatchFolder(FolderListing& listing, const QString& dirPath, bool kernelDropped = false)
{
    if (listing.watch >= 0) {
        keysByWatch.remove(listing.watch, dirPath);
        if (!kernelDropped && !keysByWatch.contains(listing.watch)) {
            ::inotify_rm_watch(inotifyFd, listing.watch);
        }
        listing.watch = -1;
    }
    if (!listing.mark.isEmpty()) {
        keysByMark.remove(listing.mark, dirPath);
        if (!kernelDropped && !keysByMark.contains(listing.mark) &&
            !markThroughPath(fanotifyFd, FAN_MARK_REMOVE, listing, dirPath)) {
            marksToRenew = true;
        }
        listing.mark.clear();
    }
}

// Forgets the listing kept under `dirPath`, if any, giving back its notices as unwatchFolder
// does.
void dropListing(const QString& dirPath, bool kernelDropped = false)
{
    const auto it = cache.find(dirPath);
    if (it != cache.end()) {
        unwatchFolder(*it, dirPath, kernelDropped);
        cache.erase(it);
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

// Whether a notice of the changes `mask` tells of a name's making or moving in (`made`) and of
// nothing that took the name away (`gone`).
bool madeAlone(uint64_t mask, uint64_t made, uint64_t gone)
{
    return (mask & made) != 0 && (mask & gone) == 0;
}

// A notice of the name `name` in the folder cached under `keys`; `madeOnly`: it tells of nothing
// but the name's making or its moving in (fanotify may merge several such changes into one). Such
// a notice is taken at its word, without a look at the folder: the name stands, unless a later
// notice tells otherwise, and every notice queued is read before a look-up is answered. So a job
// that makes thousands of files finds each of them in the listing at once. Any other notice is
// taken as the name stands now rather than as the notice says: of the notices of a swap of two
// names (one for each way) the last one for one of them reads as its removal though it stays, and
// fanotify merges a name's removal and its making into one notice that tells neither's order.
void nameNoticed(const QList<QString>& keys, const QString& name, bool madeOnly)
{
    for (const QString& key : keys) {
        const auto it = cache.find(key);
        if (it == cache.end()) {
            continue;
        }
        it->noticed = true;
        if (madeOnly || exists(joinPath(key, name))) {
            addName(it->byFolded, name);
        } else {
            removeName(it->byFolded, name);
        }
    }
}

// The folder cached under `keys` went away or moved: its path names something else now, or
// nothing. Its listings go; `removed`: with the folder, the kernel dropped its watch or mark.
void folderGone(const QList<QString>& keys, bool removed)
{
    for (const QString& key : keys) {
        dropListing(key, removed);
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
                // A folder removed takes its watch with it; one moved away gives it back here.
                folderGone(keys, (event->mask & (IN_IGNORED | IN_DELETE_SELF)) != 0);
                continue;
            }
            if (event->len != 0) {
                nameNoticed(
                    keys, QFile::decodeName(QByteArray(event->name)),
                    madeAlone(event->mask, IN_CREATE | IN_MOVED_TO, IN_DELETE | IN_MOVED_FROM));
            }
        }
    }
}

// Reads the notices queued in the fanotify group `group`.
void readFanotifyNotices(int group)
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
        const ssize_t got = ::read(group, buffer, sizeof buffer);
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
                // A folder removed takes its mark with it; one moved away keeps it until it is
                // given back.
                folderGone(keys, (event.mask & FAN_DELETE_SELF) != 0);
                continue;
            }
            if (header.info_type == FAN_EVENT_INFO_TYPE_DFID_NAME) {
                const char* name = info + NameAt + handle.handle_bytes;
                const QByteArray bytes(name, qsizetype(::strnlen(name, std::size_t(end - name))));
                if (!bytes.isEmpty() && bytes != ".") {
                    nameNoticed(keys, QFile::decodeName(bytes),
                                madeAlone(event.mask, FAN_CREATE | FAN_MOVED_TO,
                                          FAN_DELETE | FAN_MOVED_FROM));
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
        readFanotifyNotices(fanotifyFd);
    }
}

// Gives back the fanotify marks of folders no longer listed whose paths no longer lead to them
// (moved away): fanotify takes a mark off only through a path to its folder. So every folder
// still listed with a mark is marked in a new group, which takes the old one's place, and the old
// group is closed with every mark it holds. The old group's notices are read once the new group
// has its marks, so none made in between is lost; what both queues tell is told twice, which
// changes nothing. Where the user may have no other group now, the marks stay until one can be
// had.
void renewMarks()
{
    marksToRenew = false;
    if (fanotifyFd < 0) {
        return;
    }
    const int fresh = ::fanotify_init(FanotifyGroup, O_RDONLY);
    if (fresh < 0) {
        return;
    }
    const QList<QByteArray> marks = keysByMark.uniqueKeys();
    for (const QByteArray& mark : marks) {
        const QList<QString> keys = keysByMark.values(mark);
        const auto it = cache.constFind(keys.first());
        if (it == cache.constEnd() || !markThroughPath(fresh, FAN_MARK_ADD, *it, keys.first())) {
            // Gone from its path meanwhile: its listings go, their mark with the old group.
            for (const QString& key : keys) {
                if (const auto gone = cache.find(key); gone != cache.end()) {
                    gone->mark.clear();
                    cache.erase(gone);
                }
            }
            keysByMark.remove(mark);
        }
    }
    const int old = fanotifyFd;
    fanotifyFd = fresh;
    readFanotifyNotices(old);
    ::close(old);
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
// whose names fold to it. The folder is opened afresh, so that a network client revalidates what
// it cached. The kernel's notices of the folder are asked for first, so that no change made while
// it is read goes unseen, and the whole listing is kept, the notices keeping it up to date. Where
// there are none, it is kept on a file system other machines change too, for the moment a
// listing there is trusted; on a local one only when it may be trusted later (foldertimes.h) and
// the folder's times stand as the reading before saw them: a folder that changes between look-ups
// (as while a job makes files in it) is read again at each, and there only the name is looked
// for, which costs a fraction of keeping every name.
QStringList readFolder(const QString& dirPath, const QString& folded)
{
    const auto began = std::chrono::steady_clock::now();
    const int fd =
        ::open(QFile::encodeName(dirPath).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        // A folder that may be searched but not read: no name is found in it.
        dropListing(dirPath);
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
    struct statfs fs
    {
    };
    if (::fstat(fd, &st) != 0 || ::fstatfs(fd, &fs) != 0) {
        return {};
    }
    if (const auto it = cache.constFind(dirPath);
        it != cache.constEnd() && (it->device != st.st_dev || it->inode != st.st_ino)) {
        // Another folder under the path: the listing of the one there before goes.
        dropListing(dirPath);
    }
    FolderListing& listing = cache[dirPath];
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
    const long type = long(fs.f_type);
    listing.shared = !changedByThisMachineAlone(type);
    listing.readAt = began;
    listing.byFolded.clear();
    // Without notices a listing is kept on a local file system while its times allow, and on a
    // network one for a moment; on a file system neither (an overlay, a type not known) nothing
    // tells when it may be trusted, and the folder is read for each name looked up.
    listing.whole = listing.hasNotices() || sharedWithOtherMachines(type) ||
                    (quiet && listingHeldLater(fd, clock, changeTime));
    if (!listing.whole) {
        return entriesFoldingTo(fd, folded);
    }
    readEntries(fd, listing.byFolded);
    return listing.byFolded.value(folded);
}

// Whether every one of `names` is in the folder `dirPath`.
bool allThere(const QString& dirPath, const QStringList& names)
{
    for (const QString& name : names) {
        if (!exists(joinPath(dirPath, name))) {
            return false;
        }
    }
    return true;
}

// The entries of the folder `dirPath` (the folder `st` tells of) whose names fold to `folded`:
// from its listing where that may be trusted, else from a reading.
QStringList matchesIn(const QString& dirPath, const struct stat& st, const QString& folded)
{
    const auto it = cache.find(dirPath);
    if (it == cache.end() || it->stale || it->device != st.st_dev || it->inode != st.st_ino) {
        return readFolder(dirPath, folded);
    }
    const qint64 changeTime = folderTimeSeen(st.st_ctim);
    const qint64 modificationTime = folderTimeSeen(st.st_mtim);
    const bool unchanged = it->changeTime == changeTime && it->modificationTime == modificationTime;
    // Another machine's change to a shared folder comes without a notice, and may leave the
    // folder's times as this machine last saw them for as long as its client caches them: a
    // listing there older than a moment is not taken at its word. A name not in it is looked for
    // in the folder, and a name it gives is checked on disk.
    const bool pastItsMoment =
        it->shared && std::chrono::steady_clock::now() - it->readAt >= SharedListingTrust;
    if (it->hasNotices()) {
        // New times that the notices account for need no reading; ones that came without any
        // (another machine's change) do.
        if (unchanged || it->noticed) {
            it->changeTime = changeTime;
            it->modificationTime = modificationTime;
            it->noticed = false;
            const QStringList matches = it->byFolded.value(folded);
            if (!pastItsMoment || (!matches.isEmpty() && allThere(dirPath, matches))) {
                return matches;
            }
        }
    } else if (it->whole && (unchanged || it->shared)) {
        // Kept without notices: on a local file system read in a later step than the folder's
        // times, so nothing has changed there since; on a shared one read a moment ago. A name it
        // gives is still checked to be there, as no time can show a change made while the clock
        // was set back.
        const QStringList matches = it->byFolded.value(folded);
        if ((!pastItsMoment || !matches.isEmpty()) && allThere(dirPath, matches)) {
            return matches;
        }
    }
    return readFolder(dirPath, folded);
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
    const bool isFolder =
        ::stat(QFile::encodeName(dirPath).constData(), &st) == 0 && S_ISDIR(st.st_mode);
    QMutexLocker lock(&cacheMutex);
    takeOwnQueues();
    std::optional<QStringList> matches;
    if (isFolder) {
        readNotices();
        matches = matchesIn(dirPath, st, name.toCaseFolded());
    } else {
        // No folder there now: a listing of the one there before goes.
        dropListing(dirPath);
    }
    if (marksToRenew) {
        renewMarks();
    }
    return matches;
}

// Whether a listing takes in this process's own changes as they are made: one kept whole without
// notices (notices tell of them anyway, and a listing not kept whole, or to be read again, is
// read at its next look-up).
bool takesOwnChanges(const FolderListing& listing)
{
    return listing.whole && !listing.stale && !listing.hasNotices();
}

} // namespace

void ownEntryChanged(const QByteArray& path, bool stands)
{
    QByteArray entry = path;
    while (entry.size() > 1 && entry.endsWith('/')) {
        entry.chop(1);
    }
    const qsizetype slash = entry.lastIndexOf('/');
    const QByteArray name = entry.sliced(slash + 1);
    if (name.isEmpty() || name == "." || name == "..") {
        return;
    }
    const QByteArray folder = slash < 0    ? QByteArray(".")
                              : slash == 0 ? QByteArray("/")
                                           : entry.first(slash);
    QMutexLocker lock(&cacheMutex);
    takeOwnQueues();
    if (std::none_of(cache.cbegin(), cache.cend(), takesOwnChanges)) {
        return;
    }
    // The folder itself, whatever path its listings were read under. Its times stay as the
    // listings saw them, and so does the moment each was read: what they tell of other writers'
    // changes is what it was.
    struct stat st
    {
    };
    if (::stat(folder.constData(), &st) != 0) {
        return;
    }
    const QString decoded = QFile::decodeName(name);
    for (FolderListing& listing : cache) {
        if (takesOwnChanges(listing) && listing.device == st.st_dev && listing.inode == st.st_ino) {
            if (stands) {
                addName(listing.byFolded, decoded);
            } else {
                removeName(listing.byFolded, decoded);
            }
        }
    }
}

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
