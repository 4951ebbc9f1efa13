#include "platform/entrychanges.h"

#include "platform/folderlistings.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// Tells the listings of the change that the call that returned `result` made, if it succeeded,
// keeping errno as the call left it.
int told(int result, const QByteArray& path, bool stands)
{
    if (result >= 0) {
        const int saved = errno;
        ownEntryChanged(path, stands);
        errno = saved;
    }
    return result;
}

bool isFolder(const QByteArray& path)
{
    struct stat st
    {
    };
    return ::stat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

} // namespace

int openMaking(const QByteArray& path, int flags, mode_t mode)
{
    if ((flags & O_CREAT) == 0) {
        return ::open(path.constData(), flags, mode);
    }
    if ((flags & O_EXCL) != 0) {
        return told(::open(path.constData(), flags, mode), path, true);
    }
    // A name made and removed by another between the tries is met again, a few times at most.
    for (int tries = 0; tries < 4; ++tries) {
        const int fd = ::open(path.constData(), flags & ~O_CREAT, mode);
        if (fd >= 0 || errno != ENOENT) {
            return fd;
        }
        const int made = ::open(path.constData(), flags | O_EXCL, mode);
        if (made >= 0 || errno != EEXIST) {
            return told(made, path, true);
        }
        // Made by another meanwhile, or a symbolic link that leads nowhere (O_EXCL follows none):
        // opened as the flags given open it.
        const int opened = ::open(path.constData(), flags, mode);
        if (opened >= 0 || errno != ENOENT) {
            return opened;
        }
    }
    return ::open(path.constData(), flags, mode);
}

int makeUniqueFile(QByteArray& pattern)
{
    return told(::mkstemp(pattern.data()), pattern, true);
}

int renameEntry(const QByteArray& from, const QByteArray& to, unsigned flags)
{
    const int result =
        flags == 0 ? ::rename(from.constData(), to.constData())
                   : ::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), flags);
#if defined(RENAME_EXCHANGE)
    if ((flags & RENAME_EXCHANGE) != 0) {
        return result;
    }
#endif
    if (result == 0) {
        const int saved = errno;
        ownEntryChanged(from, false);
        ownEntryChanged(to, true);
        errno = saved;
    }
    return result;
}

int linkEntry(const QByteArray& file, const QByteArray& to, bool followLinks)
{
    return told(::linkat(AT_FDCWD, file.constData(), AT_FDCWD, to.constData(),
                         followLinks ? AT_SYMLINK_FOLLOW : 0),
                to, true);
}

int removeEntry(const QByteArray& path)
{
    return told(::unlink(path.constData()), path, false);
}

int makeFolder(const QByteArray& path, mode_t mode)
{
    return told(::mkdir(path.constData(), mode), path, true);
}

bool makeFolders(const QByteArray& path, mode_t mode)
{
    QByteArray folder = path;
    while (folder.size() > 1 && folder.endsWith('/')) {
        folder.chop(1);
    }
    if (folder.isEmpty()) {
        return false;
    }
    if (makeFolder(folder, mode) == 0) {
        return true;
    }
    if (errno == ENOENT) {
        const qsizetype slash = folder.lastIndexOf('/');
        if (slash > 0 && makeFolders(folder.first(slash), mode) && makeFolder(folder, mode) == 0) {
            return true;
        }
    }
    return isFolder(folder);
}

} // namespace platform
