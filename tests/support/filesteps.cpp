/*
 * Counts the file-changing calls made under one folder by defining write, pwrite, pwrite64,
 * copy_file_range, rename, renameat, renameat2, link, linkat, unlink, unlinkat, ftruncate and
 * ftruncate64, each of which finds the C library's own function through dlsym and passes the call
 * on. The arm functions fill the shared settings (folder, counter, kill step, pause steps, failing
 * step) with `armed` false and set it true only at the end. Once armed, a wrapper checks whether
 * its file or path lies under the folder and then calls step, which numbers the call and may kill,
 * stop or fail it.
 */
#include "support/filesteps.h"

#include <QDir>
#include <QFile>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <dlfcn.h>
#include <fcntl.h>
#include <limits.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// While false, the wrappers skip every path lookup and only pass calls on.
std::atomic<bool> armed{false};
// Atomic, so that calls from several threads each take their own number through ++steps.
std::atomic<int> steps{0};
// 0 means no kill.
int killAt = 0;
// The steps before which the process stops itself.
QList<int> pauseAt;
// Writes from this step on fail with `failError` (0: none fail).
int failFrom = 0;
int failError = 0;
// The folder, resolved, with a trailing "/".
std::string folder;

// A plain prefix test: `folder` ends in "/", so with "/tmp/w/" the path "/tmp/w/x" counts and
// "/tmp/wx" does not.
bool isUnder(const std::string& path)
{
    return path.compare(0, folder.size(), folder) == 0;
}

// A relative path is joined to the current folder, or to the folder `dirFd` is open on as
// /proc/self/fd names it; a null path or a failed lookup counts as not under.
bool pathUnder(int dirFd, const char* path)
{
    if (!path) {
        return false;
    }
    std::string full = path;
    if (full.empty() || full.front() != '/') {
        char base[PATH_MAX];
        ssize_t n = -1;
        if (dirFd == AT_FDCWD) {
            n = ::getcwd(base, sizeof base) ? ssize_t(std::char_traits<char>::length(base)) : -1;
        } else {
            const std::string link = "/proc/self/fd/" + std::to_string(dirFd);
            // readlink does not end the text with a null, so `n` gives its length.
            n = ::readlink(link.c_str(), base, sizeof base - 1);
        }
        if (n < 0) {
            return false;
        }
        full = std::string(base, std::size_t(n)) + "/" + full;
    }
    return isUnder(full);
}

// Only regular files count, so writes to pipes, sockets and terminals are never numbered.
bool fdUnder(int fd)
{
    struct stat st = {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        return false;
    }
    char target[PATH_MAX];
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t n = ::readlink(link.c_str(), target, sizeof target - 1);
    return n > 0 && isUnder(std::string(target, std::size_t(n)));
}

// Counts a step that touches the folder, and ends the process before the chosen one. True when
// the step is a write that is to fail (errno is then set).
bool step(bool under, bool isWrite = false)
{
    if (!under) {
        return false;
    }
    // Numbers start at 1: the first step under the folder is step 1.
    const int number = ++steps;
    // With killAt 3, the third step dies here, before the library ever sees its call, so that
    // write or rename never happens.
    if (killAt > 0 && number >= killAt) {
        ::raise(SIGKILL);
    }
    // The process waits here for SIGCONT and then takes the step as usual.
    if (pauseAt.contains(number)) {
        ::raise(SIGSTOP);
    }
    // With failFrom 2, the first write goes through and every later write returns -1 with errno
    // set to failError.
    if (isWrite && failFrom > 0 && number >= failFrom) {
        errno = failError;
        return true;
    }
    return false;
}

// RTLD_NEXT finds the next definition after this one, the C library's, rather than the wrapper
// itself.
template <typename F> F real(const char* name)
{
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

} // namespace

namespace testsupport {

void armFileSteps(const QString& dir, int stepToKillAt)
{
    // Cleared first, so the wrappers ignore the settings while they change.
    armed = false;
    folder = QFile::encodeName(QDir(dir).canonicalPath()).toStdString() + "/";
    steps = 0;
    killAt = stepToKillAt;
    pauseAt.clear();
    failFrom = 0;
    failError = 0;
    armed = true;
}

void pauseAtFileSteps(const QString& dir, const QList<int>& steps)
{
    armFileSteps(dir);
    armed = false;
    pauseAt = steps;
    armed = true;
}

void failFileWrites(const QString& dir, int fromStep, int error)
{
    armFileSteps(dir);
    armed = false;
    failFrom = fromStep;
    failError = error;
    armed = true;
}

int fileSteps()
{
    return steps;
}

void disarmFileSteps()
{
    armed = false;
    killAt = 0;
    pauseAt.clear();
    failFrom = 0;
    failError = 0;
}

} // namespace testsupport

// The wrappers. Each passes the call on to the C library's function of the same name.
extern "C" {

ssize_t write(int fd, const void* data, size_t size)
{
    // Looked up once, at the first call.
    static const auto next = real<ssize_t (*)(int, const void*, size_t)>("write");
    // `armed` comes first, so an unarmed call makes no fstat or readlink.
    if (armed && step(fdUnder(fd), true)) {
        return -1;
    }
    return next(fd, data, size);
}

ssize_t pwrite(int fd, const void* data, size_t size, off_t offset)
{
    static const auto next = real<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite");
    if (armed && step(fdUnder(fd), true)) {
        return -1;
    }
    return next(fd, data, size, offset);
}

ssize_t pwrite64(int fd, const void* data, size_t size, off64_t offset)
{
    static const auto next = real<ssize_t (*)(int, const void*, size_t, off64_t)>("pwrite64");
    if (armed && step(fdUnder(fd), true)) {
        return -1;
    }
    return next(fd, data, size, offset);
}

// The kernel's copy between two files writes the file copied to, as write does.
ssize_t copy_file_range(int from, off64_t* fromOffset, int to, off64_t* toOffset, size_t size,
                        unsigned int flags)
{
    static const auto next =
        real<ssize_t (*)(int, off64_t*, int, off64_t*, size_t, unsigned int)>("copy_file_range");
    if (armed && step(fdUnder(to), true)) {
        return -1;
    }
    return next(from, fromOffset, to, toOffset, size, flags);
}

int rename(const char* from, const char* to) noexcept
{
    static const auto next = real<int (*)(const char*, const char*)>("rename");
    if (armed) {
        // step's answer is dropped: a rename is counted and may kill or stop, but it never fails.
        step(pathUnder(AT_FDCWD, from) || pathUnder(AT_FDCWD, to));
    }
    return next(from, to);
}

int renameat(int fromDir, const char* from, int toDir, const char* to) noexcept
{
    static const auto next = real<int (*)(int, const char*, int, const char*)>("renameat");
    if (armed) {
        step(pathUnder(fromDir, from) || pathUnder(toDir, to));
    }
    return next(fromDir, from, toDir, to);
}

int renameat2(int fromDir, const char* from, int toDir, const char* to, unsigned int flags) noexcept
{
    static const auto next =
        real<int (*)(int, const char*, int, const char*, unsigned int)>("renameat2");
    if (armed) {
        step(pathUnder(fromDir, from) || pathUnder(toDir, to));
    }
    return next(fromDir, from, toDir, to, flags);
}

int link(const char* from, const char* to) noexcept
{
    static const auto next = real<int (*)(const char*, const char*)>("link");
    if (armed) {
        // Only the new name decides, since that is the entry made in the folder.
        step(pathUnder(AT_FDCWD, to));
    }
    return next(from, to);
}

int linkat(int fromDir, const char* from, int toDir, const char* to, int flags) noexcept
{
    static const auto next = real<int (*)(int, const char*, int, const char*, int)>("linkat");
    if (armed) {
        step(pathUnder(toDir, to));
    }
    return next(fromDir, from, toDir, to, flags);
}

int unlink(const char* path) noexcept
{
    static const auto next = real<int (*)(const char*)>("unlink");
    if (armed) {
        step(pathUnder(AT_FDCWD, path));
    }
    return next(path);
}

int unlinkat(int dir, const char* path, int flags) noexcept
{
    static const auto next = real<int (*)(int, const char*, int)>("unlinkat");
    if (armed) {
        step(pathUnder(dir, path));
    }
    return next(dir, path, flags);
}

int ftruncate(int fd, off_t length) noexcept
{
    static const auto next = real<int (*)(int, off_t)>("ftruncate");
    if (armed) {
        // A truncation is counted but never made to fail, as on a full disk.
        step(fdUnder(fd));
    }
    return next(fd, length);
}

int ftruncate64(int fd, off64_t length) noexcept
{
    static const auto next = real<int (*)(int, off64_t)>("ftruncate64");
    if (armed) {
        step(fdUnder(fd));
    }
    return next(fd, length);
}

} // extern "C"
