// A folder of a user-space file system (FUSE) that stands for a folder of a network share, for
// the tests and benchmarks: bindfs mounted over a local folder. What another machine writes to the
// share is written beneath the mount, in the local folder: it reaches the mount's users without
// any of this machine's notices of changes, as another machine's change to a network share does,
// and the mount's file system is of FUSE's type, as the program tells a shared folder.
//
// bindfs runs in the foreground as a child of this process, sent SIGTERM when this process ends
// (its parent-death signal), and unmounts as it ends (and through fusermount3 should it be killed
// dead: auto_unmount), so a test that fails or a process that crashes leaves no mount behind. The
// destructor unmounts (fusermount3 -u, else umount -l) and waits for bindfs to end. Needs root or
// a user FUSE allows to mount, and bindfs and fusermount3 (scripts/install-deps installs them).
// Used by the benchmarks too: nothing here depends on the test framework.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QStandardPaths>
#include <QString>

#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/prctl.h>
#include <sys/statfs.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace testsupport {

// Whether `program` (a path in full) runs to a clean end with `arguments`, its output dropped.
inline bool runsToCleanEnd(const QByteArray& program, const QList<QByteArray>& arguments)
{
    std::vector<char*> argv{const_cast<char*>(program.constData())};
    for (const QByteArray& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.constData()));
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&quiet, 1, 2);
    pid_t pid = 0;
    const bool started = ::posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&quiet);
    int status = 0;
    return started && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

class BindfsMount
{
public:
    // FUSE's file system type, as statfs gives it.
    static constexpr long FuseType = 0x65735546;

    // Mounts `lower` (an existing folder) at `mountPoint` (an existing empty folder), and waits
    // until the mount stands or bindfs has ended, a minute at most.
    BindfsMount(const QString& lower, const QString& mountPoint)
        : mountPoint_(QFile::encodeName(mountPoint))
    {
        const QByteArray bindfs = QFile::encodeName(QStandardPaths::findExecutable("bindfs"));
        if (bindfs.isEmpty() || QStandardPaths::findExecutable("fusermount3").isEmpty()) {
            failure_ =
                "bindfs or fusermount3 is not installed (scripts/install-deps installs them)";
            return;
        }
        if (::access("/dev/fuse", R_OK | W_OK) != 0) {
            kernelRefused_ = true;
            failure_ = "the kernel gives no FUSE here (no /dev/fuse this process may open)";
            return;
        }
        const QByteArray from = QFile::encodeName(lower);
        // Everything the child needs is made before the fork: this process may have threads.
        std::vector<const char*> argv{
            bindfs.constData(),      "-f",   "-o", "auto_unmount", from.constData(),
            mountPoint_.constData(), nullptr};
        int output[2] = {-1, -1};
        if (::pipe2(output, O_CLOEXEC) != 0) {
            failure_ = "no pipe for bindfs's messages";
            return;
        }
        const pid_t parent = ::getpid();
        pid_ = ::fork();
        if (pid_ == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGTERM);
            if (::getppid() != parent) {
                ::_exit(1);
            }
            // The current folder may lie in a mount of this kind that is going away.
            if (::chdir("/") != 0) {
                ::_exit(1);
            }
            ::dup2(output[1], 1);
            ::dup2(output[1], 2);
            ::execv(argv[0], const_cast<char* const*>(argv.data()));
            ::_exit(127);
        }
        ::close(output[1]);
        messages_ = output[0];
        if (pid_ < 0) {
            failure_ = "bindfs could not be started";
            return;
        }
        for (int waited = 0; waited < 60000; ++waited) {
            struct statfs fs
            {
            };
            if (::statfs(mountPoint_.constData(), &fs) == 0 && long(fs.f_type) == FuseType) {
                mounted_ = true;
                return;
            }
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                // bindfs is there and started: what stopped it is the kernel's (or the mount's).
                kernelRefused_ = true;
                failure_ = "the FUSE mount was refused: " + bindfsSaid();
                return;
            }
            ::usleep(1000);
        }
        failure_ = "the bindfs mount did not come up within a minute: " + bindfsSaid();
    }

    ~BindfsMount()
    {
        if (mounted_ &&
            !runsToCleanEnd(QFile::encodeName(QStandardPaths::findExecutable("fusermount3")),
                            {"-u", mountPoint_})) {
            // Still in use: detached now, gone once its last user lets it go.
            runsToCleanEnd("/bin/umount", {"-l", mountPoint_});
        }
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            int status = 0;
            bool ended = false;
            for (int waited = 0; waited < 30000 && !ended; ++waited) {
                ended = ::waitpid(pid_, &status, WNOHANG) == pid_;
                if (!ended) {
                    ::usleep(1000);
                }
            }
            if (!ended) {
                ::kill(pid_, SIGKILL);
                ::waitpid(pid_, &status, 0);
            }
        }
        if (messages_ >= 0) {
            ::close(messages_);
        }
    }
    BindfsMount(const BindfsMount&) = delete;
    BindfsMount& operator=(const BindfsMount&) = delete;

    bool mounted() const { return mounted_; }

    // Whether the kernel gives no FUSE here: no /dev/fuse, or the mount was refused.
    bool kernelRefused() const { return kernelRefused_; }

    // Why the folder is not mounted.
    const std::string& failure() const { return failure_; }

private:
    // What bindfs wrote before it ended.
    std::string bindfsSaid()
    {
        std::string said;
        char buffer[4096];
        ::fcntl(messages_, F_SETFL, O_NONBLOCK);
        for (ssize_t got; (got = ::read(messages_, buffer, sizeof buffer)) > 0;) {
            said.append(buffer, std::size_t(got));
        }
        while (!said.empty() && (said.back() == '\n' || said.back() == ' ')) {
            said.pop_back();
        }
        return said.empty() ? std::string("bindfs said nothing") : said;
    }

    QByteArray mountPoint_;
    pid_t pid_ = -1;
    int messages_ = -1;
    bool mounted_ = false;
    bool kernelRefused_ = false;
    std::string failure_;
};

} // namespace testsupport
