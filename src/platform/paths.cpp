#include "platform/paths.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QMutex>
#include <QStringList>

#include <cerrno>
#include <climits>
#include <sys/inotify.h>
#include <sys/stat.h>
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
// network folder) lists the folder again. Where the kernel gives no notices, a change of the
// modification time lists it again, as it always did.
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
    cache.clear();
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
        cache.clear();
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
// folder. With `fresh`, a folder the kernel gives no notices of is read now: a listing taken by
// its modification time could miss a change made in the same tick of the clock as the one
// before.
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
    const bool sameTime = it != cache.end() && it->mtime.tv_sec == st.st_mtim.tv_sec &&
                          it->mtime.tv_nsec == st.st_mtim.tv_nsec;
    // With notices, a new modification time that they account for needs no listing; one that
    // came without any (another machine's change) does.
    const bool watched = it != cache.end() && it->watch >= 0;
    const bool current = it != cache.end() && !it->stale && it->device == st.st_dev &&
                         it->inode == st.st_ino && (sameTime || (watched && it->noticed)) &&
                         (watched || !fresh);
    if (!current) {
        return listFolder(dirPath, st).byFolded.value(name.toCaseFolded());
    }
    it->mtime = st.st_mtim;
    it->noticed = false;
    return it->byFolded.value(name.toCaseFolded());
}

} // namespace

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
