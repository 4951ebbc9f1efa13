// Running a job in a child process that is stopped dead at a chosen step of its file work, for
// the tests that cut jobs short: the child is this test program again (testchild.h), asked to
// run only the child's test, which skips itself unless `StepVariable` is set and otherwise arms
// the file steps of filesteps.h. No timing is involved: the child stops just before its Nth change
// to a file under the folder it counts, whatever the machine's load.
#pragma once

#include "platform/paths.h"
#include "support/filesteps.h"
#include "support/testchild.h"

#include <csignal>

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
