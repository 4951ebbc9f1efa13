// Running a job in a child process that is stopped dead at a chosen step of its file work, for
// the tests that cut jobs short, or that stops there until it is let go on, for the tests of a
// process stopped by its user: the child is this test program again (testchild.h), asked to
// run only the child's test, which skips itself unless `StepVariable` or `PauseVariable` is set
// and otherwise arms the file steps of filesteps.h. No timing is involved: the child stops just
// before its Nth change to a file under the folder it counts, whatever the machine's load.
#pragma once

#include "platform/paths.h"
#include "support/filesteps.h"
#include "support/testchild.h"

#include <csignal>
#include <memory>

namespace testsupport {

// The variables that carry to the child the step it is killed at, or the steps it pauses at
// (numbers joined by ",").
inline const char* const StepVariable = "LUMO_CHILD_STOP_STEP";
inline const char* const PauseVariable = "LUMO_CHILD_PAUSE_STEPS";

// In the child's test: counts the file steps under `folder` from now and stops at the step
// asked for, or pauses at each of the steps asked for. False when the test runs as an ordinary
// test (it should then skip itself).
inline bool armChildStop(const QString& folder)
{
    if (qEnvironmentVariableIsSet(StepVariable)) {
        armFileSteps(folder, qEnvironmentVariableIntValue(StepVariable));
        return true;
    }
    if (qEnvironmentVariableIsSet(PauseVariable)) {
        QList<int> steps;
        for (const QString& step : qEnvironmentVariable(PauseVariable).split(QLatin1Char(','))) {
            steps << step.toInt();
        }
        pauseAtFileSteps(folder, steps);
        return true;
    }
    return false;
}

// Starts the tests matching `childFilter` in a child that stops itself (SIGSTOP) just before each
// of its file steps `steps`; the caller waits for each stop (TestChild::waitStopped) and lets it
// go on (resume).
inline std::unique_ptr<TestChild> startChildPausingAt(const char* childFilter,
                                                      const QList<int>& steps)
{
    QStringList numbers;
    for (const int step : steps) {
        numbers << QString::number(step);
    }
    qputenv(PauseVariable, numbers.join(QLatin1Char(',')).toUtf8());
    auto child = std::make_unique<TestChild>(childFilter);
    qunsetenv(PauseVariable);
    return child;
}

// Runs the tests matching `childFilter` in a child stopped before its `step`th file step; the
// environment (set by the caller) tells the child what to do. True when the child was stopped,
// false when its job ended before that step.
inline bool runChildStoppedAt(const char* childFilter, long step)
{
    qputenv(StepVariable, QByteArray::number(qint64(step)));
    TestChild child(childFilter);
    qunsetenv(StepVariable);
    const int status = child.wait();
    platform::clearPathCache();
    if (child.passed()) {
        return false;
    }
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
    return true;
}

} // namespace testsupport
