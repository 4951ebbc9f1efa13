// Starting this test program again as a child process that runs only the tests matching a
// filter, for the tests that need a process of their own: the child is started afresh (a copy of
// a running Qt program cannot be trusted to let events through), runs its tests whatever share
// of the tests this program was given, and makes its temporary folders in a folder of the
// parent's that goes once the child has ended (a child killed dead never removes its own). The
// child's tests should skip themselves unless the environment the caller sets tells them what to
// do; file descriptors the caller leaves open without FD_CLOEXEC are the child's too.
#pragma once

#include "support/testutil.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace testsupport {

class TestChild
{
public:
    // The child's output goes to `outputFile` when one is named, else nowhere.
    explicit TestChild(const char* childFilter, const QString& outputFile = QString())
    {
        EXPECT_TRUE(temp_.isValid());
        testutil::EnvOverride shards("GTEST_TOTAL_SHARDS", QString());
        testutil::EnvOverride shard("GTEST_SHARD_INDEX", QString());
        testutil::EnvOverride shardFile("GTEST_SHARD_STATUS_FILE", QString());
        testutil::EnvOverride tempFolder("TMPDIR", temp_.path());
        const QByteArray program = QFile::encodeName(QCoreApplication::applicationFilePath());
        QByteArray filter = QByteArray("--gtest_filter=") + childFilter;
        char* argv[] = {const_cast<char*>(program.constData()), filter.data(), nullptr};
        posix_spawn_file_actions_t quiet;
        posix_spawn_file_actions_init(&quiet);
        const QByteArray output =
            outputFile.isEmpty() ? QByteArray("/dev/null") : QFile::encodeName(outputFile);
        posix_spawn_file_actions_addopen(&quiet, 1, output.constData(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_adddup2(&quiet, 1, 2);
        EXPECT_EQ(::posix_spawn(&pid_, argv[0], &quiet, nullptr, argv, environ), 0);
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

    // Whether it ended normally, all its tests passed.
    bool passed() { return WIFEXITED(wait()) && WEXITSTATUS(status_) == 0; }

private:
    QTemporaryDir temp_;
    pid_t pid_ = 0;
    bool waited_ = false;
    bool stopped_ = false;
    int status_ = 0;
};

} // namespace testsupport
