#include "platform/paths.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QMutex>
#include <QStringList>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/utsname.h>
#include <unistd.h>

namespace platform {

namespace {

// What a folder held when it was last listed, kept up to date between listings.
//
// A job that makes thousands of files in one folder asks after each new name whether the folder
// holds it in another letter case. The folder's modification time alone cannot tell the job's
// own new files from another process's, so each would cost a listing of the whole folder again:
// the square of the files. So the kernel is asked to tell of every name made, removed or renamed
// in a listed folder (inotify), by this process or any other on this machine, and the listing
// follows those notices; only a change that comes without one (another machine's, on a shared
// network folder) lists the folder again. Where the kernel gives no notices (a user's inotify
// instances used up by other programs), a change of the modification time lists it again, as it
// always did, except for this process's own changes made through the file layer, which the
// listing follows as it would their notices (see FolderChange below).
struct FolderListing
{
    struct timespec mtime
    {
    };
    dev_t device = 0;
    ino_t inode = 0;
    int watch = -1;                       // the kernel's notices of this folder; -1 without
    bool noticed = false;                 // a notice came since the modification time was taken
    bool stale = false;                   // to be listed again
    QHash<QString, QStringList> byFolded; // case-folded name -> actual names
};

QMutex cacheMutex;
QHash<QString, FolderListing> cache;
QMultiHash<int, QString> keysByWatch; // one folder may be cached under several spellings
// The spellings a folder is cached under, by its device and inode, for the process's own
// changes to follow.
QMultiHash<QPair<quint64, quint64>, QString> keysByInode;
// Whether a listing is kept without the kernel's notices: only then do the process's own
// changes need a look at their folders.
std::atomic<bool> anyUnnoticed{false};
// Whether the file system of a device gives a change made after a look at a folder a later time
// than the one seen (see changesTimedApart), by device, as found.
QHash<dev_t, bool> timedApartByDevice;
QString driveRootValue;
int listings = 0;

// The kernel's notices of changes to the listed folders, for this process (a child made by fork
// shares its parent's queue until it opens its own).
int noticeFd = -1;
pid_t noticeOwner = 0;
bool noticesRefused = false;

constexpr uint32_t WatchedChanges = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO |
                                    IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;

bool exists(const QString& path)
{
    struct stat st
    {
    };
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0;
}

void forgetAll()
{
    if (noticeFd >= 0) {
        for (auto it = keysByWatch.keyBegin(); it != keysByWatch.keyEnd(); ++it) {
            ::inotify_rm_watch(noticeFd, *it);
        }
    }
    keysByWatch.clear();
    keysByInode.clear();
    cache.clear();
    anyUnnoticed = false;
    // A device number may name another file system after a remount.
    timedApartByDevice.clear();
}

// The queue of notices, opened at the first listing of this process.
int notices()
{
    if (noticeFd >= 0 && noticeOwner != ::getpid()) {
        // A child of fork: its parent's queue is not its own to read. Its listings were its
        // parent's, kept up to date by notices it will no longer see.
        ::close(noticeFd);
        noticeFd = -1;
        keysByWatch.clear();
        keysByInode.clear();
        cache.clear();
        anyUnnoticed = false;
    }
    if (noticeFd < 0 && !noticesRefused) {
        noticeFd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        noticesRefused = noticeFd < 0;
        noticeOwner = ::getpid();
    }
    return noticeFd;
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

// Brings the listings up to date with the notices the kernel has queued. A change is queued
// before the call that made it returns, so whatever any process on this machine changed
// before now is seen.
void readNotices()
{
    if (noticeFd < 0) {
        return;
    }
    alignas(struct inotify_event) char buffer[16384];
    for (bool drained = false; !drained;) {
        const ssize_t got = ::read(noticeFd, buffer, sizeof buffer);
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
                // Notices were lost: every listing is listed again.
                for (FolderListing& listing : cache) {
                    listing.stale = true;
                }
                continue;
            }
            const QList<QString> keys = keysByWatch.values(event->wd);
            if (event->mask & (IN_IGNORED | IN_DELETE_SELF | IN_MOVE_SELF)) {
                // The folder itself went away or moved: its path names something else now.
                for (const QString& key : keys) {
                    const auto it = cache.find(key);
                    if (it != cache.end()) {
                        it->stale = true;
                        it->watch = -1;
                    }
                }
                if (!(event->mask & IN_IGNORED)) {
                    ::inotify_rm_watch(noticeFd, event->wd);
                }
                keysByWatch.remove(event->wd);
                continue;
            }
            if (event->len == 0) {
                continue;
            }
            const QString name = QFile::decodeName(QByteArray(event->name));
            for (const QString& key : keys) {
                const auto it = cache.find(key);
                if (it == cache.end()) {
                    continue;
                }
                it->noticed = true;
                // The name is taken as it stands now rather than as the notice says: the
                // notices of a swap of two names (one for each way) read as the removal of the
                // one that stays, and later notices of the name are still to come.
                if (exists(key.endsWith(QLatin1Char('/')) ? key + name
                                                          : key + QLatin1Char('/') + name)) {
                    addName(it->byFolded, name);
                } else {
                    removeName(it->byFolded, name);
                }
            }
        }
    }
}

bool sameTime(const struct timespec& a, const struct timespec& b)
{
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// Since Linux 6.13, ext4, XFS, Btrfs and tmpfs stamp a change to a file or folder made after a
// look at its times (a stat) with the clock's finest time, so that the change never shows the
// time that look saw (where the file system keeps times finer than whole seconds); elsewhere a
// change takes the time of the clock's last tick, a few milliseconds long, and every change
// within one tick shows one time.
bool kernelTimesChangesApart()
{
    static const bool apart = [] {
        struct utsname name
        {
        };
        if (::uname(&name) != 0) {
            return false;
        }
        int major = 0;
        int minor = 0;
        if (std::sscanf(name.release, "%d.%d", &major, &minor) != 2) {
            return false;
        }
        return major > 6 || (major == 6 && minor >= 13);
    }();
    return apart;
}

bool timedApart(const QString& folder, dev_t device)
{
    const auto known = timedApartByDevice.constFind(device);
    if (known != timedApartByDevice.constEnd()) {
        return *known;
    }
    struct statfs fs
    {
    };
    bool apart = false;
    if (kernelTimesChangesApart() && ::statfs(QFile::encodeName(folder).constData(), &fs) == 0) {
        constexpr long Ext4 = 0xEF53;
        constexpr long Xfs = 0x58465342;
        constexpr long Btrfs = 0x9123683E;
        constexpr long Tmpfs = 0x01021994;
        const long type = long(fs.f_type);
        // ext4 keeps times finer than whole seconds only in large inodes, where it keeps the
        // time a file was made too.
        struct statx extra
        {
        };
        apart = type == Xfs || type == Btrfs || type == Tmpfs ||
                (type == Ext4 &&
                 ::statx(AT_FDCWD, QFile::encodeName(folder).constData(), 0, STATX_BTIME, &extra) ==
                     0 &&
                 (extra.stx_mask & STATX_BTIME) != 0);
    }
    timedApartByDevice.insert(device, apart);
    return apart;
}

// Lists `dirPath` (found as `st`) into its cache entry, asking first for the kernel's notices
// of it, so that no change made while it is listed goes unseen.
FolderListing& listFolder(const QString& dirPath, const struct stat& st)
{
    FolderListing& listing = cache[dirPath];
    if (listing.watch >= 0 && (listing.device != st.st_dev || listing.inode != st.st_ino)) {
        keysByWatch.remove(listing.watch, dirPath);
        listing.watch = -1;
    }
    if (listing.watch < 0 && notices() >= 0) {
        listing.watch =
            ::inotify_add_watch(noticeFd, QFile::encodeName(dirPath).constData(), WatchedChanges);
        if (listing.watch >= 0) {
            keysByWatch.insert(listing.watch, dirPath);
        }
    }
    if (listing.watch < 0) {
        anyUnnoticed = true;
    }
    const QPair<quint64, quint64> inode(st.st_dev, st.st_ino);
    if (!keysByInode.contains(inode, dirPath)) {
        keysByInode.insert(inode, dirPath);
    }
    listing.mtime = st.st_mtim;
    listing.device = st.st_dev;
    listing.inode = st.st_ino;
    listing.noticed = false;
    listing.stale = false;
    listing.byFolded.clear();
    const QStringList names = QDir(dirPath).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::NoSort);
    for (const QString& n : names) {
        listing.byFolded[n.toCaseFolded()].append(n);
    }
    ++listings;
    return listing;
}

// The entries of `folder` whose names match `name` without case; nothing when there is no such
// folder. With `fresh`, a folder the kernel gives no notices of is read now, unless its file
// system times changes apart: elsewhere a listing taken by its modification time could miss a
// change made in the same tick of the clock as the one before.
std::optional<QStringList> foldedMatches(const QString& folder, const QString& name,
                                         bool fresh = false)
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
    notices();
    readNotices();
    auto it = cache.find(dirPath);
    const bool sameTimeAsListed = it != cache.end() && sameTime(it->mtime, st.st_mtim);
    // With notices, a new modification time that they account for needs no listing; one that
    // came without any (another machine's change) does.
    const bool watched = it != cache.end() && it->watch >= 0;
    const bool current = it != cache.end() && !it->stale && it->device == st.st_dev &&
                         it->inode == st.st_ino && (sameTimeAsListed || (watched && it->noticed)) &&
                         (watched || !fresh || timedApart(dirPath, st.st_dev));
    if (!current) {
        return listFolder(dirPath, st).byFolded.value(name.toCaseFolded());
    }
    it->mtime = st.st_mtim;
    it->noticed = false;
    const QStringList matches = it->byFolded.value(name.toCaseFolded());
    // Without notices, a name the listing gives is checked to be there: one that another writer
    // removed unseen (in the moment of a change of this process's own) lists the folder again.
    if (!watched) {
        for (const QString& match : matches) {
            if (!exists(joinPath(dirPath, match))) {
                return listFolder(dirPath, st).byFolded.value(name.toCaseFolded());
            }
        }
    }
    return matches;
}

} // namespace

// A listing kept without notices records the folder's modification time it accounts for. Another
// writer's change gives the folder a new one, and the next look-up lists the folder again; so
// would a change of this process's own, which is why the listing follows those here instead. The
// folder is looked at just before the change and just after it. When the listing accounted for
// the folder as it stood just before (its time is the folder's then, as a look-up requires), the
// change is applied to it, each name taken as it stands on disk now, and the time the folder shows
// just after becomes the one it accounts for. Otherwise the folder had changed unseen since it was
// listed or last followed, and the next look-up lists it again, whatever its time shows then.
//
// That holds only where a change made after a look at the folder always shows a time that look
// did not see: the file systems that time changes apart (see kernelTimesChangesApart). There,
// the listing accounts for what its reading found and for this process's changes made while it
// was current, nothing else: another writer's change at any other moment leaves the folder with a
// time the listing does not account for, whether or not this process changes the folder again
// after it (the look before that change finds the time moved and gives the listing up), and the
// next look-up finds it, as before. What no time can tell apart is another writer's change made
// within the very moment of one of ours, between the two looks (microseconds): the kernel gives
// the folder one time for both. That change goes unseen until the folder changes at the hand of
// anyone else, as a change from another machine does beside this machine's own notices where
// there are notices. Even then a look-up never gives a name that is not there: a name the listing
// gives is checked on disk first (see foldedMatches). What can be missed is only a name made in
// that moment in another letter case, which the program then does not find, as it would not had
// it been made a moment after the look-up. Elsewhere, where every change within a tick of the
// clock shows one time, a change of ours that moves the folder's time gives the listing up as
// before: a change of another writer's in the same tick would hide behind it.
FolderChange::FolderChange(const QString& folder)
    : folder_(folder.isEmpty() ? QStringLiteral(".") : folder)
{
    if (!anyUnnoticed) {
        return;
    }
    struct stat st
    {
    };
    if (::stat(QFile::encodeName(folder_).constData(), &st) == 0 && S_ISDIR(st.st_mode)) {
        known_ = true;
        device_ = st.st_dev;
        inode_ = st.st_ino;
        seconds_ = st.st_mtim.tv_sec;
        nanoseconds_ = st.st_mtim.tv_nsec;
    }
}

void FolderChange::done(const QStringList& paths)
{
    if (!known_) {
        return;
    }
    struct stat st
    {
    };
    const bool there = ::stat(QFile::encodeName(folder_).constData(), &st) == 0 &&
                       st.st_dev == dev_t(device_) && st.st_ino == ino_t(inode_);
    struct timespec before
    {
    };
    before.tv_sec = time_t(seconds_);
    before.tv_nsec = long(nanoseconds_);
    QMutexLocker lock(&cacheMutex);
    // A new time is the change's own only where the file system times changes apart.
    const bool follows = there && (sameTime(st.st_mtim, before) || timedApart(folder_, st.st_dev));
    for (const QString& key : keysByInode.values({device_, inode_})) {
        const auto it = cache.find(key);
        if (it == cache.end() || it->watch >= 0 || it->device != dev_t(device_) ||
            it->inode != ino_t(inode_) || it->stale) {
            continue;
        }
        if (!follows || !sameTime(it->mtime, before)) {
            it->stale = true;
            continue;
        }
        for (const QString& path : paths) {
            const QString name = path.sliced(path.lastIndexOf(QLatin1Char('/')) + 1);
            if (name.isEmpty()) {
                continue;
            }
            if (exists(joinPath(key, name))) {
                addName(it->byFolded, name);
            } else {
                removeName(it->byFolded, name);
            }
        }
        it->mtime = st.st_mtim;
    }
}

bool changesTimedApart(const QString& folder)
{
    struct stat st
    {
    };
    const QString path = folder.isEmpty() ? QStringLiteral(".") : folder;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) {
        return false;
    }
    QMutexLocker lock(&cacheMutex);
    return timedApart(path, st.st_dev);
}

QStringList entriesWithoutCase(const QString& folder, const QString& name)
{
    return foldedMatches(folder, name, true).value_or(QStringList());
}

int folderListings()
{
    QMutexLocker lock(&cacheMutex);
    return listings;
}

QString resolveCase(const QString& path)
{
    if (path.isEmpty() || exists(path)) {
        return path;
    }
    const bool absolute = path.startsWith(QLatin1Char('/'));
    const bool trailing = path.endsWith(QLatin1Char('/'));
    // Most paths missed name a new entry of an existing folder: then only the last name is
    // looked for, without a look at each folder above it.
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'), trailing ? -2 : -1);
    if (slash >= 0) {
        const QString parent = path.first(slash + 1);
        const QString last = path.sliced(slash + 1, path.size() - slash - 1 - (trailing ? 1 : 0));
        if (!last.isEmpty() && last != QLatin1String(".") && last != QLatin1String("..") &&
            !parent.contains(QLatin1String("//"))) {
            if (const std::optional<QStringList> matches = foldedMatches(parent, last)) {
                if (matches->size() != 1) {
                    return path;
                }
                return parent + matches->first() + (trailing ? QStringLiteral("/") : QString());
            }
        }
    }
    const QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);

    QString current = absolute ? QStringLiteral("/") : QString();
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString& part = parts[i];
        QString candidate = current + part;
        if (part != QLatin1String(".") && part != QLatin1String("..") && !exists(candidate)) {
            const QStringList matches = foldedMatches(current, part).value_or(QStringList());
            if (matches.size() != 1) {
                // Not found, or ambiguous: keep the rest as given.
                return path;
            }
            candidate = current + matches.first();
        }
        current = candidate;
        if (i + 1 < parts.size() || trailing) {
            current += QLatin1Char('/');
        }
    }
    return current;
}

void clearPathCache()
{
    QMutexLocker lock(&cacheMutex);
    forgetAll();
}

QString joinPath(const QString& folder, const QString& name)
{
    if (folder.isEmpty()) {
        return name;
    }
    if (folder.endsWith(QLatin1Char('/'))) {
        return name.startsWith(QLatin1Char('/')) ? folder + name.mid(1) : folder + name;
    }
    return name.startsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}

QString withTrailingSlash(const QString& folder)
{
    if (folder.isEmpty() || folder.endsWith(QLatin1Char('/'))) {
        return folder;
    }
    return folder + QLatin1Char('/');
}

QString withoutTrailingSlash(const QString& folder)
{
    QString path = folder;
    while (path.size() > 1 && path.endsWith(QLatin1Char('/'))) {
        path.chop(1);
    }
    return path;
}

QString settingsFolder(const char* variable)
{
    QString dir = qEnvironmentVariable(variable);
    if (dir.isEmpty()) {
        QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
        if (config.isEmpty()) {
            config = QDir::homePath() + QStringLiteral("/.config");
        }
        dir = joinPath(config, QStringLiteral("lumo"));
    }
    return withTrailingSlash(dir);
}

QString driveRoot()
{
    if (driveRootValue.isEmpty()) {
        return withTrailingSlash(QDir::homePath());
    }
    return driveRootValue;
}

void setDriveRoot(const QString& root)
{
    driveRootValue = withTrailingSlash(root);
}

namespace {

// Mount points listed by the kernel, with its octal escapes ("\040" for a blank) undone.
QStringList mountPoints()
{
    QStringList out;
    QFile mounts(QStringLiteral("/proc/self/mounts"));
    if (!mounts.open(QIODevice::ReadOnly)) {
        return out;
    }
    for (const QByteArray& line : mounts.readAll().split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        if (fields.size() < 2) {
            continue;
        }
        const QByteArray& field = fields[1];
        QByteArray point;
        for (qsizetype i = 0; i < field.size(); ++i) {
            if (field[i] == '\\' && i + 3 < field.size()) {
                point.append(static_cast<char>(field.mid(i + 1, 3).toInt(nullptr, 8)));
                i += 3;
            } else {
                point.append(field[i]);
            }
        }
        out.append(QFile::decodeName(point));
    }
    return out;
}

bool liesUnder(const QString& path, const QString& root)
{
    return withTrailingSlash(path).startsWith(root);
}

} // namespace

QString driveOf(const QString& path)
{
    const QString absolute =
        path.startsWith(QLatin1Char('/')) ? path : joinPath(QDir::currentPath(), path);
    const QString meru = driveRoot();
    if (liesUnder(absolute, meru)) {
        return meru;
    }
    QString best = QStringLiteral("/");
    const QString home = withTrailingSlash(QDir::homePath());
    if (liesUnder(absolute, home)) {
        best = home;
    }
    for (const QString& point : mountPoints()) {
        const QString root = withTrailingSlash(point);
        const bool volume = root.startsWith(QLatin1String("/media/")) ||
                            root.startsWith(QLatin1String("/run/media/")) ||
                            root.startsWith(QLatin1String("/mnt/"));
        if (volume && root.size() > best.size() && liesUnder(absolute, root)) {
            best = root;
        }
    }
    return best;
}

QString fromStored(const QString& text)
{
    QString out = text;
    out.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (out.size() >= 2 && out.at(1) == QLatin1Char(':') && out.at(0).isLetter()) {
        QString rest = out.mid(2);
        if (rest.startsWith(QLatin1Char('/'))) {
            rest.remove(0, 1);
        }
        out = driveRoot() + rest;
    }
    return out;
}

bool isSafeFileStem(const QString& code)
{
    if (code.isEmpty() || code.startsWith(QLatin1Char('.')) || code.contains(QLatin1String(".."))) {
        return false;
    }
    for (QChar c : code) {
        const char16_t u = c.unicode();
        // C0, DEL and C1: the five code-page bytes without a character read as C1 controls.
        // "*" and "?" would make the file tests and deletions match other files.
        if (u < 0x20 || (u >= 0x7F && u <= 0x9F) || u == u'/' || u == u'\\' || u == u':' ||
            u == u'*' || u == u'?') {
            return false;
        }
    }
    return true;
}

std::optional<QString> codeFileBaseName(const QString& code, const QString& extension)
{
    // Codes are blank-padded; only blanks are trimmed, so a tab or other control character
    // stays in the stem and is refused.
    QString stem = code;
    while (stem.endsWith(QLatin1Char(' '))) {
        stem.chop(1);
    }
    while (stem.startsWith(QLatin1Char(' '))) {
        stem.remove(0, 1);
    }
    if (!isSafeFileStem(stem)) {
        return std::nullopt;
    }
    return stem + extension;
}

std::optional<QString> codeFileName(const QString& folder, const QString& code,
                                    const QString& extension)
{
    const std::optional<QString> name = codeFileBaseName(code, extension);
    if (!name) {
        return std::nullopt;
    }
    return resolveCase(withTrailingSlash(folder) + *name);
}

} // namespace platform
