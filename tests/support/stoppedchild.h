// Running a job in a child process that is stopped dead at a chosen step of its file work, for
// the tests that cut jobs short: the child is this test program again, started afresh (a copy of
// a running Qt program cannot be trusted to let events through), asked to run only the child's
// test, which skips itself unless `StepVariable` is set and otherwise arms the file steps of
// filesteps.h. No timing is involved: the child stops just before its Nth change to a file under
// the folder it counts, whatever the machine's load.
#pragma once

#include "platform/paths.h"
#include "support/filesteps.h"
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

// The variable that carries the step to the child.
inline const char* const StepVariable = "LUMO_CHILD_STOP_STEP";

// In the child's test: counts the file steps under `folder` from now and stops at the step
// asked for. False when the test runs as an ordinary test (it should then skip itself).
inline bool armChildStop(const QString& folder)
{
    if (!qEnvironmentVariableIsSet(StepVariable)) {
        return false;
    }
    armFileSteps(folder, qEnvironmentVariableIntValue(StepVariable));
    return true;
}

// Runs the tests matching `childFilter` in a child stopped before its `step`th file step; the
// environment (set by the caller) tells the child what to do. True when the child was stopped,
// false when its job ended before that step.
inline bool runChildStoppedAt(const char* childFilter, long step)
{
    // The child runs its one test whatever share of the tests this program was given.
    testutil::EnvOverride shards("GTEST_TOTAL_SHARDS", QString());
    testutil::EnvOverride shard("GTEST_SHARD_INDEX", QString());
    testutil::EnvOverride shardFile("GTEST_SHARD_STATUS_FILE", QString());
    // A child stopped dead never removes its fixture's temporary folders: it makes them in a
    // folder of the parent's that goes when this call ends.
    QTemporaryDir childTemp;
    EXPECT_TRUE(childTemp.isValid());
    testutil::EnvOverride tempFolder("TMPDIR", childTemp.path());
    qputenv(StepVariable, QByteArray::number(qint64(step)));
    const QByteArray program = QFile::encodeName(QCoreApplication::applicationFilePath());
    QByteArray filter = QByteArray("--gtest_filter=") + childFilter;
    char* argv[] = {const_cast<char*>(program.constData()), filter.data(), nullptr};
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int spawned = ::posix_spawn(&child, argv[0], &quiet, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&quiet);
    qunsetenv(StepVariable);
    EXPECT_EQ(spawned, 0);
    int status = 0;
    ::waitpid(child, &status, 0);
    platform::clearPathCache();
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
        return false;
    }
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
    return true;
}

} // namespace testsupport
