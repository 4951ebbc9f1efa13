#include "platform/atomicfile.h"

#include "platform/entrychanges.h"
#include "platform/errors.h"
#include "platform/links.h"
#include "platform/paths.h"
#include "platform/process.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QSet>
#include <QSysInfo>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <optional>
#include <random>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace platform {

namespace {

// Scratch files are named ".lumo-new-<machine>-<boot>-<pid namespace>-<pid>-XXXXXX": the
// machine, its boot and the process ids in which the writer is known, so that a sweep can tell
// a writer it can ask after (one of this machine, this boot and this process ids' namespace)
// from one it cannot see (in a sandbox with process ids of its own, or on another machine that
// shares the folder), whose process id may name some other process here or none. Earlier
// versions named them ".lumo-new-<pid>-XXXXXX" and ".lumo-new-XXXXXX".
const QString ScratchPrefix = QStringLiteral(".lumo-new-");

// A writer that nobody has heard from in a day has ended, wherever it ran: a save takes moments.
constexpr time_t AbandonedAfter = 24 * 60 * 60;

// A machine or a boot is named by the first 16 hex digits of its id; an id that cannot be read
// gives zeros, which match nothing.
constexpr qsizetype TagSize = 16;
const QString UnknownTag(TagSize, QLatin1Char('0'));

QString idTag(const QByteArray& id)
{
    QString tag;
    for (const char c : id) {
        if (std::isxdigit(static_cast<unsigned char>(c))) {
            tag += QLatin1Char(char(std::tolower(static_cast<unsigned char>(c))));
        }
    }
    return tag.size() < TagSize ? UnknownTag : tag.first(TagSize);
}

// The namespace of process ids this process lives in (its number on the kernel's own file
// system of namespaces); 0 when it cannot be told.
quint64 pidNamespace()
{
    struct stat st
    {
    };
    return ::stat("/proc/self/ns/pid", &st) == 0 ? quint64(st.st_ino) : 0;
}

// Where a writer of scratch files ran.
struct WriterPlace
{
    QString machine;
    QString boot;
    quint64 pidNamespace = 0;

    // Whether a process can be asked after here: a boot's id is drawn at random at each boot,
    // so the same one names this machine as well, whether or not the machine has an id of its
    // own (a container may have none).
    bool sameProcessIds(const WriterPlace& here) const
    {
        return here.boot != UnknownTag && here.pidNamespace != 0 && boot == here.boot &&
               pidNamespace == here.pidNamespace;
    }
    // Whether this is an earlier boot of the machine `here`.
    bool earlierBootOf(const WriterPlace& here) const
    {
        return here.machine != UnknownTag && here.boot != UnknownTag && machine == here.machine &&
               boot != here.boot;
    }
};

const WriterPlace& thisPlace()
{
    static const WriterPlace place{idTag(QSysInfo::machineUniqueId()),
                                   idTag(QSysInfo::bootUniqueId()), pidNamespace()};
    return place;
}

// What names of new files say of their writer instead of this process, for tests.
QMutex ownerMutex;
std::optional<QString> ownerForTests;

timespec realtimeNow()
{
    timespec now = {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return now;
}

// When this process started (near enough: when the program was loaded). A scratch file
// modified since may belong to a save that is still running somewhere.
const timespec processStart = realtimeNow();

// When this machine's boot began: a file last modified before it was written in an earlier one.
const time_t bootStart = [] {
    timespec sinceBoot = {};
    return ::clock_gettime(CLOCK_BOOTTIME, &sinceBoot) == 0
               ? realtimeNow().tv_sec - sinceBoot.tv_sec
               : time_t(0);
}();

bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// The six letters and digits that mkstemp puts in a name.
bool isScratchTail(QStringView tail)
{
    return tail.size() == 6 && std::all_of(tail.begin(), tail.end(), [](QChar c) {
               return isAsciiDigit(c) || (c.unicode() < 0x80 && c.isLetter());
           });
}

// A number as QString::number writes it, of at most `digits` digits.
bool isNumber(QStringView text, qsizetype digits)
{
    return !text.isEmpty() && text.size() <= digits &&
           (text.front() != QLatin1Char('0') || text.size() == 1) &&
           std::all_of(text.begin(), text.end(), isAsciiDigit);
}

bool isTag(QStringView text)
{
    return text.size() == TagSize && std::all_of(text.begin(), text.end(), [](QChar c) {
               return isAsciiDigit(c) || (c >= QLatin1Char('a') && c <= QLatin1Char('f'));
           });
}

// The writer a scratch name tells of: where it ran and its pid, or nothing of it for a name of
// an earlier form; nothing at all for a name that is none of ours.
struct ScratchName
{
    std::optional<WriterPlace> place;
    pid_t pid = 0;
};

std::optional<ScratchName> scratchName(const QString& name)
{
    if (!name.startsWith(ScratchPrefix)) {
        return std::nullopt;
    }
    const QStringView rest = QStringView(name).sliced(ScratchPrefix.size());
    const QList<QStringView> parts = rest.split(QLatin1Char('-'));
    if (!isScratchTail(parts.back())) {
        return std::nullopt;
    }
    if (parts.size() == 1) {
        return ScratchName{};
    }
    if (parts.size() == 2 && isNumber(parts[0], 9) && parts[0] != QLatin1String("0")) {
        return ScratchName{};
    }
    if (parts.size() != 5 || !isTag(parts[0]) || !isTag(parts[1]) || !isNumber(parts[2], 20) ||
        !isNumber(parts[3], 9) || parts[3] == QLatin1String("0")) {
        return std::nullopt;
    }
    return ScratchName{
        WriterPlace{parts[0].toString(), parts[1].toString(), parts[2].toULongLong()},
        pid_t(parts[3].toLong())};
}

bool modifiedBefore(const struct stat& st, const timespec& moment)
{
    return st.st_mtim.tv_sec < moment.tv_sec ||
           (st.st_mtim.tv_sec == moment.tv_sec && st.st_mtim.tv_nsec < moment.tv_nsec);
}

// Whether no save can be writing the scratch file `name`, last modified as `st` says. Its writer
// ran here (this machine, this boot, these process ids) and has ended, or is this process and
// the file older than it; or it ran in an earlier boot of this machine, the file older than this
// boot; or, wherever it ran, nothing has touched the file for a day. A process killed a moment
// ago has ended as surely as one killed last year; a writer out of sight is given its day.
bool isLeftOver(const ScratchName& name, const struct stat& st)
{
    const WriterPlace& here = thisPlace();
    if (name.place && name.place->sameProcessIds(here)) {
        return name.pid == thisProcessId() ? modifiedBefore(st, processStart)
                                           : processHasEnded(name.pid);
    }
    if (name.place && name.place->earlierBootOf(here) &&
        modifiedBefore(st, timespec{bootStart, 0})) {
        return true;
    }
    return modifiedBefore(st, timespec{realtimeNow().tv_sec - AbandonedAfter, 0});
}

// The pattern for mkstemp of a new scratch file in `folder`.
QByteArray scratchPattern(const QString& folder)
{
    return QFile::encodeName(folder + QLatin1Char('/') + ScratchPrefix + scratchFileOwner() +
                             QStringLiteral("-XXXXXX"));
}

// Whether a new file made without a name (O_TMPFILE) can be given one: through the link the
// kernel's process file system shows for its descriptor.
bool canLinkUnnamedFiles()
{
    static const bool can = ::access("/proc/self/fd", X_OK) == 0;
    return can;
}

// The path that names the file open as `fd`, for linkat to give it a name.
QByteArray unnamedFilePath(int fd)
{
    return QByteArrayLiteral("/proc/self/fd/") + QByteArray::number(fd);
}

// Gives the file open as `fd` a scratch name of this process in `folder` (what a crash leaves of
// it goes with the next sweep) and returns that name. Raises the mapped error.
QByteArray linkUnderScratchName(const QByteArray& file, const QString& folder)
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    thread_local std::mt19937 random{std::random_device{}()};
    std::uniform_int_distribution<int> pick(0, int(sizeof letters) - 2);
    for (;;) {
        QByteArray name = scratchPattern(folder);
        for (qsizetype i = name.size() - 6; i < name.size(); ++i) {
            name[i] = letters[pick(random)];
        }
        if (linkEntry(file, name, true) == 0) {
            return name;
        }
        if (errno != EEXIST) {
            raiseErrno(errno, folder + QStringLiteral("/x"));
        }
    }
}

// Removes the scratch files that saves interrupted by a crash, a kill or a power cut left in
// `folder`: only plain files of our own names and our own user that no save can be writing.
void removeStaleScratchFiles(const QString& folder)
{
    const QStringList names = QDir(folder).entryList({ScratchPrefix + QLatin1Char('*')},
                                                     QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names) {
        const std::optional<ScratchName> scratch = scratchName(name);
        if (!scratch) {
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
        if (isLeftOver(*scratch, st)) {
            removeEntry(path);
        }
    }
}

// Swaps the files that `a` and `b` name, in one step; false when `b` is not a plain file (missing,
// a folder or a link, which a rename handles or refuses as before) or the file system cannot
// swap names. A file renamed over another is written out to the disk at once on
// ext4, and the rename waits for that (a guard for programs that never sync); a swap is as
// atomic for readers (either name gives a whole file, old or new, at every moment) and leaves
// the writing to the kernel's own time. For a scratch file rewritten on every chart, that wait
// was most of the time taken to write it.
bool exchangeNames(const QByteArray& a, const QByteArray& b)
{
#if defined(RENAME_EXCHANGE)
    struct stat st
    {
    };
    if (::lstat(b.constData(), &st) != 0 || !S_ISREG(st.st_mode)) {
        return false;
    }
    return ::renameat2(AT_FDCWD, a.constData(), AT_FDCWD, b.constData(), RENAME_EXCHANGE) == 0;
#else
    Q_UNUSED(a);
    Q_UNUSED(b);
    return false;
#endif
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

// The file that writing `path` changes: `path` itself, or, when it is a symbolic link, the file
// its chain of links names in the end (a link's relative text taken from the link's own folder),
// whether that file exists or not. A file found through links is named by the real path of its
// folder, so that its folder is the one the kernel finds, whatever ".." or linked folders the
// links pass through. Nothing for a chain that never ends.
std::optional<QString> fileBehindLinks(const QString& path)
{
    QString file = QFileInfo(path).isAbsolute() ? path : QDir::currentPath() + '/' + path;
    // As many links as the kernel follows in one path.
    for (int links = 0; links <= 40; ++links) {
        const QByteArray name = QFile::encodeName(file);
        char text[PATH_MAX + 1];
        const ssize_t size = ::readlink(name.constData(), text, sizeof text);
        if (size > PATH_MAX) {
            return std::nullopt;
        }
        if (size < 0) {
            if (links == 0) {
                return path;
            }
            const qsizetype slash = file.lastIndexOf(QLatin1Char('/'));
            char* real = ::realpath(
                QFile::encodeName(file.first(qMax<qsizetype>(slash, 1))).constData(), nullptr);
            if (real == nullptr) {
                // A folder that is missing: the save fails there as the kernel finds it.
                return file;
            }
            const QString folder = QFile::decodeName(real);
            std::free(real);
            return joinPath(folder, file.sliced(slash + 1));
        }
        const QString next = QFile::decodeName(QByteArray(text, qsizetype(size)));
        file = next.startsWith(QLatin1Char('/'))
                   ? next
                   : file.first(file.lastIndexOf(QLatin1Char('/')) + 1) + next;
    }
    return std::nullopt;
}

} // namespace

QString linkedFile(const QString& path)
{
    const QString file = resolveCase(path);
    if (const std::optional<QString> behind = fileBehindLinks(file)) {
        return *behind;
    }
    raiseError(75, file + QStringLiteral(" is a link that never leads to a file"));
}

AtomicFile::AtomicFile(const QString& target)
{
    // One look serves the name's spelling, its links and open(): a job that copies thousands of
    // files into a folder asks it once for each.
    struct stat st
    {
    };
    const QByteArray given = QFile::encodeName(target);
    bool stands = ::lstat(given.constData(), &st) == 0;
    if (stands) {
        target_ = target;
    } else {
        // The name as given is missing: another spelling of it, or nothing, stands.
        target_ = errno == ENOENT ? resolveCaseOfMissing(target) : resolveCase(target);
        stands = target_ != target && ::lstat(QFile::encodeName(target_).constData(), &st) == 0;
    }
    if (stands && S_ISLNK(st.st_mode)) {
        if (const std::optional<QString> file = fileBehindLinks(target_)) {
            target_ = *file;
            stands = ::stat(QFile::encodeName(target_).constData(), &st) == 0;
        } else {
            linkLoop_ = true;
            stands = false;
        }
    }
    if (stands) {
        found_ = st;
    }
    folder_ = QFileInfo(target_).absolutePath();
}

AtomicFile::~AtomicFile()
{
    discard();
}

void AtomicFile::open()
{
    discard();
    if (linkLoop_) {
        raiseErrno(ELOOP, target_);
    }
    sweepOnce(folder_);
    struct stat st
    {
    };
    // The constructor's look serves the first open(); a later one looks again.
    const bool replacing =
        lookTaken_ ? found_.has_value() : ::stat(QFile::encodeName(target_).constData(), &st) == 0;
    if (lookTaken_ && found_) {
        st = *found_;
    }
    lookTaken_ = false;
    if (!replacing && canLinkUnnamedFiles()) {
        // A file that does not exist yet gets a new file without a name, which takes the
        // target's name when it is finished: until then nothing of it shows in the folder, and a
        // process killed before leaves nothing behind. The usual permission bits.
        const int fd =
            ::open(QFile::encodeName(folder_).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
        if (fd >= 0) {
            fd_ = fd;
            unnamed_ = true;
            return;
        }
        // A file system without such files takes a named one, as below.
    }
    // A name no scratch or backup file of the program uses, so it can never collide with one.
    QByteArray pattern = scratchPattern(folder_);
    const int fd = makeUniqueFile(pattern);
    if (fd < 0) {
        raiseErrno(errno, folder_ + QStringLiteral("/x"));
    }
    fd_ = fd;
    tempPath_ = QFile::decodeName(pattern);
    // Keep the old file's permission bits; a new file gets the usual ones.
    if (replacing) {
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

namespace {

// Whether the kernel's copy between two files failed with `error` because it cannot copy between
// them (the files' file systems, the kernel, or a filter of system calls), not because of the
// files or the disk: the bytes are then read and written instead.
bool kernelCannotCopy(int error)
{
    return error == EXDEV || error == ENOSYS || error == EOPNOTSUPP || error == ENOTSUP ||
           error == EINVAL || error == EBADF || error == EPERM || error == ETXTBSY;
}

} // namespace

KernelCopy& kernelCopy()
{
    static KernelCopy copy = [](int from, int to, std::size_t size) {
        return ::copy_file_range(from, nullptr, to, nullptr, size, 0);
    };
    return copy;
}

void AtomicFile::copyFrom(int source)
{
    if (fd_ < 0) {
        raiseError(52);
    }
    // As much as the kernel takes in one call: the whole of any data file.
    constexpr std::size_t KernelChunk = std::size_t(1) << 30;
    const KernelCopy& copy = kernelCopy();
    for (bool copiedAny = false;;) {
        const ssize_t copied = copy(source, fd_, KernelChunk);
        if (copied > 0) {
            copiedAny = true;
            continue;
        }
        if (copied == 0) {
            if (copiedAny) {
                return;
            }
            // Nothing at once: an empty file, or one of a file system that tells no size (the
            // kernel's own files), whose bytes only a read gives.
            break;
        }
        if (errno == EINTR) {
            continue;
        }
        const int err = errno;
        if (!kernelCannotCopy(err)) {
            discard();
            raiseErrno(err);
        }
        // Read and written from where the kernel's copy stopped: the offsets moved with it.
        break;
    }
    char chunk[65536];
    for (;;) {
        const ssize_t got = ::read(source, chunk, sizeof chunk);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            raiseErrno(errno);
        }
        if (got == 0) {
            return;
        }
        write(chunk, got);
    }
}

void AtomicFile::finishWriting(bool keepUnnamed)
{
    if (fd_ < 0) {
        raiseError(52);
    }
    syncLater_ = durable_ && SyncAtEnd::defers(folder_);
    if (durable_ && !syncLater_ && ::fsync(fd_) != 0) {
        const int err = errno;
        discard();
        raiseErrno(err);
    }
    if (unnamed_) {
        if (keepUnnamed) {
            return;
        }
        nameNewFile();
    }
    ::close(fd_);
    fd_ = -1;
}

void AtomicFile::nameNewFile()
{
    try {
        tempPath_ = QFile::decodeName(linkUnderScratchName(unnamedFilePath(fd_), folder_));
    } catch (const RuntimeError&) {
        discard();
        throw;
    }
    unnamed_ = false;
}

void AtomicFile::syncFolder() const
{
    if (SyncAtEnd::defers(folder_)) {
        return;
    }
    const QByteArray folder = QFile::encodeName(folder_);
    const int dirFd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
}

void AtomicFile::commit()
{
    finishWriting(true);
    if (unnamed_) {
        // The new file takes the target's name, unless a file of that name was made meanwhile:
        // that one is replaced as any other.
        const int linked = linkEntry(unnamedFilePath(fd_), QFile::encodeName(target_), true);
        if (linked == 0) {
            discard();
            inPlace();
            return;
        }
        const int err = errno;
        if (err != EEXIST) {
            discard();
            raiseErrno(err, target_);
        }
        nameNewFile();
        ::close(fd_);
        fd_ = -1;
    }
    const QByteArray from = QFile::encodeName(tempPath_);
    const QByteArray to = QFile::encodeName(target_);
    // A save synced later need not wait for the disk either. A kill between the swap and the
    // removal leaves the old content under the new file's name, for the next sweep.
    if ((!durable_ || syncLater_) && exchangeNames(from, to)) {
        // The old content now has the new file's name.
        removeEntry(from);
        tempPath_.clear();
        return;
    }
    renameOverTarget();
}

void AtomicFile::renameOverTarget()
{
    if (renameEntry(QFile::encodeName(tempPath_), QFile::encodeName(target_)) != 0) {
        const int err = errno;
        discard();
        raiseErrno(err, target_);
    }
    inPlace();
}

void AtomicFile::inPlace()
{
    tempPath_.clear();
    if (durable_) {
        // Make the rename itself durable.
        syncFolder();
    }
}

std::optional<QByteArray> AtomicFile::commitTakingOld()
{
#if defined(RENAME_EXCHANGE) && defined(RENAME_NOREPLACE)
    finishWriting();
    const QByteArray from = QFile::encodeName(tempPath_);
    const QByteArray to = QFile::encodeName(target_);
    // A target made or removed in between is met again, a few times at most.
    for (int tries = 0; tries < 4; ++tries) {
        struct stat st
        {
        };
        if (::lstat(to.constData(), &st) == 0) {
            // A folder or anything but a file is not swapped into the new file's name.
            if (!S_ISREG(st.st_mode) || ::renameat2(AT_FDCWD, from.constData(), AT_FDCWD,
                                                    to.constData(), RENAME_EXCHANGE) != 0) {
                break;
            }
            QFile old(tempPath_);
            std::optional<QByteArray> content;
            if (old.open(QIODevice::ReadOnly)) {
                content = old.readAll();
                if (old.error() != QFileDevice::NoError) {
                    content.reset();
                }
            }
            removeEntry(from);
            inPlace();
            return content;
        }
        if (errno != ENOENT) {
            break;
        }
        if (renameEntry(from, to, RENAME_NOREPLACE) == 0) {
            inPlace();
            return QByteArray();
        }
        if (errno != EEXIST) {
            break;
        }
    }
    renameOverTarget();
    return std::nullopt;
#else
    commit();
    return std::nullopt;
#endif
}

void AtomicFile::discard()
{
    if (fd_ >= 0) {
        // A new file without a name goes with its last descriptor.
        ::close(fd_);
        fd_ = -1;
    }
    unnamed_ = false;
    if (!tempPath_.isEmpty()) {
        removeEntry(QFile::encodeName(tempPath_));
        tempPath_.clear();
    }
}

namespace {

thread_local SyncAtEnd* activeSync = nullptr;

} // namespace

SyncAtEnd::SyncAtEnd() : outer_(activeSync)
{
    activeSync = this;
}

SyncAtEnd::~SyncAtEnd()
{
    try {
        finish();
    } catch (const RuntimeError&) {
    }
    activeSync = outer_;
}

bool SyncAtEnd::defers(const QString& folder)
{
    SyncAtEnd* sync = activeSync;
    if (sync == nullptr) {
        return false;
    }
    while (sync->outer_ != nullptr) {
        sync = sync->outer_;
    }
    // Saves come folder by folder: the last one noted is the one asked after most.
    if (sync->folders_.isEmpty() || sync->folders_.back() != folder) {
        if (!sync->folders_.contains(folder)) {
            sync->folders_.append(folder);
        }
    }
    return true;
}

void SyncAtEnd::finish()
{
    const QStringList folders = std::exchange(folders_, {});
    QSet<dev_t> synced;
    int failure = 0;
    QString failedFolder;
    for (const QString& folder : folders) {
        const int fd =
            ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) {
            // A folder gone since: what was saved there went with it.
            continue;
        }
        struct stat st
        {
        };
        if (::fstat(fd, &st) == 0 && !synced.contains(st.st_dev)) {
            synced.insert(st.st_dev);
            if (::syncfs(fd) != 0 && failure == 0) {
                failure = errno;
                failedFolder = folder;
            }
        }
        ::close(fd);
    }
    if (failure != 0) {
        raiseErrno(failure, failedFolder);
    }
}

void writeFileAtomically(const QString& path, const QByteArray& bytes)
{
    AtomicFile file(path);
    file.open();
    file.write(bytes);
    file.commit();
}

ReplaceFailed::ReplaceFailed(int number, const QString& target, const QStringList& keptNew)
    : RuntimeError(number), target_(target), keptNew_(keptNew)
{
}

namespace {

// A second name beside `target` for its old file, to put it back by: a link to it, or a copy
// where the file system has no links. Empty when there is no old file. Raises when the old file
// cannot be kept aside; a folder cannot be replaced by a file at all (75).
QString keepAside(const QString& target)
{
    const QByteArray targetName = QFile::encodeName(target);
    struct stat st
    {
    };
    if (::lstat(targetName.constData(), &st) != 0) {
        if (errno == ENOENT) {
            return {};
        }
        raiseErrno(errno, target);
    }
    if (S_ISDIR(st.st_mode)) {
        raiseErrno(EISDIR, target);
    }
    // A scratch name of this process: what a crash leaves of it goes with the next sweep.
    const QString folder = QFileInfo(target).absolutePath();
    QByteArray aside = scratchPattern(folder);
    const int fd = makeUniqueFile(aside);
    if (fd < 0) {
        raiseErrno(errno, folder + QStringLiteral("/x"));
    }
    ::close(fd);
    removeEntry(aside);
    if (linkEntry(targetName, aside) == 0) {
        return QFile::decodeName(aside);
    }
    const int err = errno;
    if (QFile::copy(target, QFile::decodeName(aside))) {
        ownEntryChanged(aside, true);
        return QFile::decodeName(aside);
    }
    removeEntry(aside);
    raiseErrno(err, target);
}

} // namespace

void commitTogether(std::initializer_list<AtomicFile*> files)
{
    const std::vector<AtomicFile*> all(files);
    std::vector<QString> aside;
    const auto dropAside = [&aside] {
        for (const QString& path : aside) {
            if (!path.isEmpty()) {
                removeEntry(QFile::encodeName(path));
            }
        }
    };
    const auto discardAll = [&all] {
        for (AtomicFile* file : all) {
            file->discard();
        }
    };
    try {
        for (AtomicFile* file : all) {
            file->finishWriting();
        }
        for (AtomicFile* file : all) {
            try {
                aside.push_back(keepAside(file->target_));
            } catch (const RuntimeError& e) {
                throw ReplaceFailed(e.number(), file->target_, {});
            }
        }
    } catch (...) {
        dropAside();
        discardAll();
        throw;
    }
    for (std::size_t i = 0; i < all.size(); ++i) {
        AtomicFile& file = *all[i];
        if (renameEntry(QFile::encodeName(file.tempPath_), QFile::encodeName(file.target_)) == 0) {
            file.tempPath_.clear();
            continue;
        }
        const int err = errno;
        QStringList keptNew;
        for (std::size_t j = 0; j < i; ++j) {
            const QByteArray target = QFile::encodeName(all[j]->target_);
            const bool putBack = aside[j].isEmpty()
                                     ? removeEntry(target) == 0 || errno == ENOENT
                                     : renameEntry(QFile::encodeName(aside[j]), target) == 0;
            if (putBack) {
                aside[j].clear();
            } else {
                keptNew << all[j]->target_;
            }
        }
        dropAside();
        discardAll();
        throw ReplaceFailed(errorFromErrno(err, file.target_), file.target_, keptNew);
    }
    for (AtomicFile* file : all) {
        if (file->durable_) {
            file->syncFolder();
        }
    }
    dropAside();
}

void sweepScratchFiles(const QString& folder)
{
    removeStaleScratchFiles(QFileInfo(resolveCase(folder)).absoluteFilePath());
}

QString scratchFileOwner()
{
    {
        QMutexLocker lock(&ownerMutex);
        if (ownerForTests) {
            return *ownerForTests;
        }
    }
    const WriterPlace& here = thisPlace();
    return here.machine + QLatin1Char('-') + here.boot + QLatin1Char('-') +
           QString::number(here.pidNamespace) + QLatin1Char('-') + QString::number(thisProcessId());
}

void setScratchFileOwnerForTests(std::optional<QString> owner)
{
    QMutexLocker lock(&ownerMutex);
    ownerForTests = std::move(owner);
}

} // namespace platform
