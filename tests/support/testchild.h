// Starting this test program again as a child process that runs only the tests matching a
// filter, for the tests that need a process of their own: the child is started afresh (a copy of
// a running Qt program cannot be trusted to let events through), runs its tests whatever share
// of the tests this program was given, and makes its temporary folders in a folder of the
// parent's that goes once the child has ended (a child killed dead never removes its own). The
// child's tests should skip themselves unless the environment the caller sets tells them what to
// do; file descriptors the caller leaves open without FD_CLOEXEC are the child's too.
//
// A child can be started without the kernel's notices of changes to folders, as a program is once
// its user's inotify instances (and fanotify groups) are used up by other programs: it runs in a
// user namespace of its own whose limits of them are 0, so the kernel refuses it one as it refuses
// one at the limit (EMFILE), and no other process loses any. It can also be started under another
// program (a tracer) that runs it.
#pragma once

#include "support/testutil.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <sched.h>
#include <spawn.h>
#include <sys/fanotify.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace testsupport {

// Which of the kernel's notices of changes to folders the child gets.
enum class ChildNotices {
    Given,
    InotifyRefused, // fanotify's alone
    Refused,        // neither inotify's nor fanotify's
};

// Whether the kernel refuses this process inotify (and, with `fanotifyToo`, fanotify), as it does
// once a user's instances and groups are used up (EMFILE).
inline bool kernelRefusesNotices(bool fanotifyToo)
{
    const int inotify = ::inotify_init1(IN_CLOEXEC);
    const int inotifyErr = errno;
    if (inotify >= 0) {
        ::close(inotify);
        return false;
    }
    if (inotifyErr != EMFILE) {
        return false;
    }
    if (!fanotifyToo) {
        return true;
    }
    const int fanotify =
        ::fanotify_init(FAN_CLASS_NOTIF | FAN_REPORT_DFID_NAME | FAN_CLOEXEC, O_RDONLY);
    const int fanotifyErr = errno;
    if (fanotify >= 0) {
        ::close(fanotify);
        return false;
    }
    return fanotifyErr == EMFILE;
}

// Whether this process can have fanotify's notices of the names in a folder (Linux 5.13 and
// later for a process without privileges).
inline bool fanotifyGiven()
{
    const int fd = ::fanotify_init(FAN_CLASS_NOTIF | FAN_REPORT_DFID_NAME | FAN_CLOEXEC, O_RDONLY);
    if (fd < 0) {
        return false;
    }
    ::close(fd);
    return true;
}

class TestChild
{
public:
    // The exit status of a child that was to run without notices and could not be given a user
    // namespace (a kernel or a sandbox that allows none): its tests never ran.
    static constexpr int NoNamespace = 77;

    // The child's output goes to `outputFile` when one is named, else nowhere. With `runUnder`, the
    // child is the program these arguments name (its path in full), run with the test program's
    // arguments after them.
    explicit TestChild(const char* childFilter, ChildNotices notices = ChildNotices::Given,
                       const QString& outputFile = QString(),
                       const QList<QByteArray>& runUnder = {})
    {
        EXPECT_TRUE(temp_.isValid());
        testutil::EnvOverride shards("GTEST_TOTAL_SHARDS", QString());
        testutil::EnvOverride shard("GTEST_SHARD_INDEX", QString());
        testutil::EnvOverride shardFile("GTEST_SHARD_STATUS_FILE", QString());
        testutil::EnvOverride tempFolder("TMPDIR", temp_.path());
        const QByteArray program = QFile::encodeName(QCoreApplication::applicationFilePath());
        QByteArray filter = QByteArray("--gtest_filter=") + childFilter;
        std::vector<char*> argv;
        for (const QByteArray& argument : runUnder) {
            argv.push_back(const_cast<char*>(argument.constData()));
        }
        argv.push_back(const_cast<char*>(program.constData()));
        argv.push_back(filter.data());
        argv.push_back(nullptr);
        const QByteArray output =
            outputFile.isEmpty() ? QByteArray("/dev/null") : QFile::encodeName(outputFile);
        if (notices != ChildNotices::Given) {
            startWithoutNotices(argv.data(), notices == ChildNotices::Refused, output);
            return;
        }
        posix_spawn_file_actions_t quiet;
        posix_spawn_file_actions_init(&quiet);
        posix_spawn_file_actions_addopen(&quiet, 1, output.constData(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_adddup2(&quiet, 1, 2);
        EXPECT_EQ(::posix_spawn(&pid_, argv[0], &quiet, nullptr, argv.data(), environ), 0);
        posix_spawn_file_actions_destroy(&quiet);
    }
    ~TestChild() { wait(); }
    TestChild(const TestChild&) = delete;
    TestChild& operator=(const TestChild&) = delete;

    pid_t pid() const { return pid_; }

    // Waits for the child to end (once); its wait status. A child that is stopped, or stops,
    // is let go on: left stopped by a test that failed, it would never end.
    int wait()
    {
        if (pid_ > 0 && !waited_) {
            if (stopped_) {
                resume();
            }
            while (::waitpid(pid_, &status_, WUNTRACED) > 0 && WIFSTOPPED(status_)) {
                ::kill(pid_, SIGCONT);
            }
            waited_ = true;
        }
        return status_;
    }

    // Waits for the child to stop (SIGSTOP) or end; true when it stopped.
    bool waitStopped()
    {
        if (pid_ <= 0 || waited_) {
            return false;
        }
        int status = 0;
        ::waitpid(pid_, &status, WUNTRACED);
        stopped_ = WIFSTOPPED(status);
        if (!stopped_) {
            status_ = status;
            waited_ = true;
        }
        return stopped_;
    }

    // Lets a stopped child go on.
    void resume()
    {
        ::kill(pid_, SIGCONT);
        stopped_ = false;
    }

    // Whether the child is still running; one that has ended is waited for.
    bool running()
    {
        if (pid_ <= 0 || waited_) {
            return false;
        }
        const pid_t got = ::waitpid(pid_, &status_, WNOHANG);
        if (got == pid_) {
            waited_ = true;
            return false;
        }
        return got == 0;
    }

    // Whether it ended normally, all its tests passed.
    bool passed() { return WIFEXITED(wait()) && WEXITSTATUS(status_) == 0; }

    // Whether the child could not be given a user namespace to run without notices in.
    bool hadNoNamespace() { return WIFEXITED(wait()) && WEXITSTATUS(status_) == NoNamespace; }

private:
    // Forks; the child enters a user namespace of its own (its user the same), sets the
    // namespace's limit of inotify instances (and, with `fanotifyToo`, of fanotify groups) to 0
    // and becomes the test program, its output going to `output`. Only system calls between the
    // fork and the program's start: the fork has one thread of a program that may have several.
    void startWithoutNotices(char* const argv[], bool fanotifyToo, const QByteArray& output)
    {
        const uid_t user = ::geteuid();
        char map[64];
        const int mapSize =
            std::snprintf(map, sizeof map, "%u %u 1\n", unsigned(user), unsigned(user));
        pid_ = ::fork();
        EXPECT_GE(pid_, 0);
        if (pid_ != 0) {
            return;
        }
        const auto writeTo = [](const char* file, const char* text, int size) {
            const int fd = ::open(file, O_WRONLY | O_CLOEXEC);
            const bool written = fd >= 0 && ::write(fd, text, size_t(size)) == size;
            if (fd >= 0) {
                ::close(fd);
            }
            return written;
        };
        if (::unshare(CLONE_NEWUSER) != 0 || !writeTo("/proc/self/uid_map", map, mapSize) ||
            !writeTo("/proc/sys/user/max_inotify_instances", "0", 1) ||
            (fanotifyToo && !writeTo("/proc/sys/user/max_fanotify_groups", "0", 1))) {
            ::_exit(NoNamespace);
        }
        const int out = ::open(output.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(out, 1);
        ::dup2(out, 2);
        ::execve(argv[0], argv, environ);
        ::_exit(127);
    }

    QTemporaryDir temp_;
    pid_t pid_ = 0;
    bool waited_ = false;
    bool stopped_ = false;
    int status_ = 0;
};

} // namespace testsupport
