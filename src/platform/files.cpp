#include "platform/files.h"

#include "platform/atomicfile.h"
#include "platform/entrychanges.h"
#include "platform/errors.h"
#include "platform/links.h"
#include "platform/paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

struct Split
{
    QString folder; // empty, or ending with "/"
    QString last;   // the last component; empty when the path ends with "/"
};

Split splitLast(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    if (slash < 0) {
        return {QString(), path};
    }
    return {path.left(slash + 1), path.mid(slash + 1)};
}

bool hasWildcards(const QString& name)
{
    return name.contains(QLatin1Char('*')) || name.contains(QLatin1Char('?'));
}

bool isHidden(const QString& name)
{
    return name.startsWith(QLatin1Char('.'));
}

QByteArray native(const QString& path)
{
    return QFile::encodeName(path);
}

bool statPath(const QString& path, struct stat& st)
{
    return ::stat(native(path).constData(), &st) == 0;
}

// "*" any run of characters, "?" any one character; both sides already case-folded.
bool globMatch(const QString& name, const QString& pattern)
{
    qsizetype n = 0, p = 0, starP = -1, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == QLatin1Char('?') ||
                                   (pattern[p] != QLatin1Char('*') && pattern[p] == name[n]))) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == QLatin1Char('*')) {
            starP = p++;
            starN = n;
        } else if (starP >= 0) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == QLatin1Char('*')) {
        ++p;
    }
    return p == pattern.size();
}

bool matchesPattern(const QString& name, const QString& pattern)
{
    const QString n = name.toCaseFolded();
    const QString p = pattern.toCaseFolded();
    if (globMatch(n, p)) {
        return true;
    }
    // "name.*" also takes "name" without any extension.
    return p.endsWith(QLatin1String(".*")) && !n.contains(QLatin1Char('.')) &&
           globMatch(n, p.chopped(2));
}

struct Entry
{
    QString name;
    QString path;
    bool isFolder;
};

void sortWithoutCase(QStringList& names)
{
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const int c = a.compare(b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
}

// The visible entries of `pattern`'s folder that its last component matches (an empty last
// component matches everything): plain files, and folders when asked.
std::vector<Entry> matchingEntries(const QString& pattern, bool withFolders)
{
    const Split split = splitLast(pattern);
    const QString folder = resolveCase(split.folder);
    QDir::Filters filters = QDir::Files | QDir::NoDotAndDotDot;
    if (withFolders) {
        filters |= QDir::Dirs;
    }
    const QString listed = folder.isEmpty() ? QStringLiteral(".") : folder;
    std::vector<Entry> out;
    const QFileInfoList infos = QDir(listed).entryInfoList(filters, QDir::NoSort);
    for (const QFileInfo& info : infos) {
        const QString name = info.fileName();
        if (isHidden(name) || (!split.last.isEmpty() && !matchesPattern(name, split.last))) {
            continue;
        }
        out.push_back({name, folder + name, info.isDir()});
    }
    return out;
}

// The one entry a name without wildcards stands for, if it is visible and of a wanted kind.
std::optional<Entry> exactEntry(const QString& path, bool withFolders)
{
    const QString resolved = resolveCase(path);
    const QString name = splitLast(resolved).last;
    struct stat st = {};
    if (name.isEmpty() || isHidden(name) || !statPath(resolved, st)) {
        return std::nullopt;
    }
    const bool folder = S_ISDIR(st.st_mode);
    if (!(S_ISREG(st.st_mode) || (folder && withFolders))) {
        return std::nullopt;
    }
    return Entry{name, resolved, folder};
}

std::vector<Entry> plainFilesMatching(const QString& pattern)
{
    const Split split = splitLast(pattern);
    if (split.last.isEmpty()) {
        return {};
    }
    if (hasWildcards(split.last)) {
        return matchingEntries(pattern, false);
    }
    if (auto entry = exactEntry(pattern, false)) {
        return {*entry};
    }
    return {};
}

// Entries of `folder` whose names equal `name` without case.
QStringList caseTwins(const QString& folder, const QString& name)
{
    return entriesWithoutCase(folder, name);
}

void syncFolderOf(const QString& path)
{
    const QString folder = splitLast(path).folder;
    if (SyncAtEnd::defers(
            QFileInfo(folder.isEmpty() ? QStringLiteral(".") : folder).absoluteFilePath())) {
        return;
    }
    const int fd = ::open(native(folder.isEmpty() ? QStringLiteral(".") : folder).constData(),
                          O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Raises 75 when `found` tells of a folder or of a file its owner may not write.
void refuseUnwritable(const std::optional<struct stat>& found)
{
    if (found && (S_ISDIR(found->st_mode) || (found->st_mode & S_IWUSR) == 0)) {
        raiseError(75);
    }
}

// Raises 75 when `path` exists as a folder or as a file its owner may not write.
void refuseUnwritable(const QString& path)
{
    struct stat st = {};
    if (statPath(path, st)) {
        refuseUnwritable(std::optional<struct stat>(st));
    }
}

// Whether `path` is a symbolic link, one that leads nowhere included.
bool isSymbolicLink(const QString& path)
{
    struct stat st = {};
    return ::lstat(native(path).constData(), &st) == 0 && S_ISLNK(st.st_mode);
}

// Raises `error`, met while writing through the symbolic link `link`, with a text that says the
// file is a link and names the file it leads to: that is where the user has to look.
[[noreturn]] void raiseThroughLink(const RuntimeError& error, const QString& link)
{
    raiseError(error.number(), link + QStringLiteral(" is a link to ") + linkedFile(link) +
                                   QStringLiteral(": ") + error.description());
}

// Replaces the content of `target` in one step with what `write` puts in its new file; the rules
// and errors of fileCopy.
template <typename Write> void writeInOneStep(const QString& target, const Write& write)
{
    AtomicFile out(target);
    try {
        refuseUnwritable(out.targetFound());
        out.open();
        write(out);
        out.commit();
    } catch (const RuntimeError& e) {
        const QString to = resolveCase(target);
        if (isSymbolicLink(to)) {
            raiseThroughLink(e, to);
        }
        throw;
    }
}

} // namespace

bool fileExists(const QString& pattern)
{
    try {
        return !plainFilesMatching(pattern).empty();
    } catch (...) {
        return false;
    }
}

bool fileNotEmpty(const QString& path)
{
    try {
        if (hasWildcards(splitLast(path).last)) {
            return false;
        }
        const auto entry = exactEntry(path, false);
        struct stat st = {};
        return entry && statPath(entry->path, st) && st.st_size > 0;
    } catch (...) {
        return false;
    }
}

QStringList dir(const QString& pattern, bool withFolders)
{
    QStringList names;
    try {
        const Split split = splitLast(pattern);
        if (split.last.isEmpty() || hasWildcards(split.last)) {
            for (const Entry& e : matchingEntries(pattern, withFolders)) {
                names.append(e.name);
            }
            sortWithoutCase(names);
            if (split.last.isEmpty() && withFolders) {
                struct stat st = {};
                const QString folder = resolveCase(split.folder);
                if (statPath(folder.isEmpty() ? QStringLiteral(".") : folder, st) &&
                    S_ISDIR(st.st_mode)) {
                    names.prepend(QStringLiteral("."));
                }
            }
        } else if (auto entry = exactEntry(pattern, withFolders)) {
            names.append(entry->name);
        }
    } catch (...) {
        names.clear();
    }
    return names;
}

qint64 fileLen(const QString& path)
{
    const QString resolved = resolveCase(path);
    struct stat st = {};
    if (!statPath(resolved, st)) {
        raiseErrno(errno, resolved);
    }
    if (S_ISDIR(st.st_mode)) {
        raiseError(53);
    }
    return st.st_size;
}

void fileCopy(const QString& source, const QString& target)
{
    // A source under the spelling given is the one resolveCase finds first; only one that is not
    // is looked for without case.
    QString from = source;
    int fd = ::open(native(from).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 && (errno == ENOENT || errno == ENOTDIR)) {
        from = resolveCase(source);
        fd = ::open(native(from).constData(), O_RDONLY | O_CLOEXEC);
    }
    if (fd < 0) {
        raiseErrno(errno, from);
    }
    struct FdCloser
    {
        int fd;
        ~FdCloser() { ::close(fd); }
    } closer{fd};
    struct stat st = {};
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        raiseError(75);
    }
    writeInOneStep(target, [fd](AtomicFile& out) { out.copyFrom(fd); });
}

void replaceContent(const QString& target, const QByteArray& bytes)
{
    writeInOneStep(target, [&bytes](AtomicFile& out) { out.write(bytes); });
}

void kill(const QString& pattern)
{
    const std::vector<Entry> found = plainFilesMatching(pattern);
    if (found.empty()) {
        raiseErrno(ENOENT, resolveCase(pattern));
    }
    QStringList names;
    for (const Entry& e : found) {
        names.append(e.path);
    }
    sortWithoutCase(names);
    for (const QString& path : names) {
        refuseUnwritable(path);
        if (removeEntry(native(path)) != 0) {
            raiseErrno(errno, path);
        }
    }
}

void name(const QString& oldPath, const QString& newPath)
{
    const QString from = resolveCase(withoutTrailingSlash(oldPath));
    struct stat src = {};
    if (::lstat(native(from).constData(), &src) != 0) {
        raiseErrno(errno, from);
    }
    const Split target = splitLast(withoutTrailingSlash(newPath));
    const QString folder = resolveCase(target.folder);
    const QString to = folder + target.last;
    if (to == from) {
        return;
    }
    for (const QString& twin : caseTwins(folder, target.last)) {
        struct stat st = {};
        const bool sameEntry = ::lstat(native(folder + twin).constData(), &st) == 0 &&
                               st.st_dev == src.st_dev && st.st_ino == src.st_ino;
        if (!sameEntry) {
            raiseError(58);
        }
    }
    int rc = renameEntry(native(from), native(to), RENAME_NOREPLACE);
    if (rc != 0 && (errno == EINVAL || errno == ENOSYS)) {
        // A file system without no-replace renames; the twin check above stands in.
        rc = renameEntry(native(from), native(to));
    }
    if (rc != 0) {
        raiseErrno(errno, to);
    }
}

void linkOrCopy(const QString& source, const QString& target)
{
    const QString from = resolveCase(source);
    const Split split = splitLast(target);
    const QString folder = resolveCase(split.folder);
    if (!caseTwins(folder, split.last).isEmpty()) {
        raiseError(58);
    }
    const QString to = folder + split.last;
    if (linkEntry(native(from), native(to)) == 0) {
        syncFolderOf(to);
        return;
    }
    const int err = errno;
    if (err != EPERM && err != EOPNOTSUPP && err != EMLINK && err != ENOSYS && err != EXDEV) {
        raiseErrno(err, err == ENOENT ? from : to);
    }
    fileCopy(from, to);
}

void replaceFile(const QString& temp, const QString& target)
{
    const QString from = resolveCase(temp);
    const QString to = resolveCase(target);
    if (isSymbolicLink(to)) {
        // The link stays a link: the file it leads to takes the new content through a new file
        // beside it (it may lie on another file system), and the finished file goes.
        fileCopy(from, to);
        removeEntry(native(from));
        return;
    }
    const int fd = ::open(native(from).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        raiseErrno(errno, from);
    }
    const bool deferred = SyncAtEnd::defers(QFileInfo(to).absolutePath());
    const int synced = deferred ? 0 : ::fsync(fd);
    const int syncErr = errno;
    ::close(fd);
    if (synced != 0) {
        raiseErrno(syncErr);
    }
    refuseUnwritable(to);
    if (renameEntry(native(from), native(to)) != 0) {
        raiseErrno(errno, to);
    }
    syncFolderOf(to);
}

void mkDir(const QString& path)
{
    const Split split = splitLast(withoutTrailingSlash(path));
    const QString parent = resolveCase(split.folder);
    if (!caseTwins(parent, split.last).isEmpty()) {
        raiseError(75);
    }
    const QString full = parent + split.last;
    if (makeFolder(native(full), 0777) != 0) {
        raiseErrno(errno, full, true);
    }
}

void chDir(const QString& path)
{
    const QString resolved = resolveCase(path);
    if (::chdir(native(resolved).constData()) != 0) {
        raiseError(errno == ENOENT ? 76 : errorFromErrno(errno, resolved));
    }
    // Relative names cached against the old current folder no longer hold.
    clearPathCache();
}

QString curDir()
{
    return withTrailingSlash(QDir::currentPath());
}

bool isReadOnly(const QString& path)
{
    const QString resolved = resolveCase(path);
    struct stat st = {};
    if (!statPath(resolved, st)) {
        raiseErrno(errno, resolved);
    }
    return (st.st_mode & S_IWUSR) == 0;
}

void setNormal(const QString& path)
{
    const QString resolved = resolveCase(path);
    struct stat st = {};
    if (!statPath(resolved, st)) {
        raiseErrno(errno, resolved);
    }
    if (::chmod(native(resolved).constData(), (st.st_mode & 07777) | S_IWUSR) != 0) {
        raiseErrno(errno, resolved);
    }
}

} // namespace platform
