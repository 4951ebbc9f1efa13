// Killing a process at a file step that the test chooses, rather than after a delay.
//
// The kill tests check that a job killed part-way leaves every file as it was or as the finished
// job leaves it. A kill after a delay lands wherever the machine's load puts it, perhaps before
// the job has changed anything or after it has ended. Here the process counts its file steps
// instead: every write to a file, rename, second name, removal or truncation of a file under one
// folder. Armed with a step number, it kills itself (SIGKILL) just before taking that step, so
// each kill lands where the test says, however loaded the machine.
//
// The steps are counted by wrappers of the C library's write, pwrite, rename, renameat,
// renameat2, link, linkat, unlink, unlinkat and ftruncate that the test program links in place
// of the library's own (tests/CMakeLists.txt adds filesteps.cpp to the programs that use it);
// unarmed, they only pass each call on.
#pragma once

#include <QString>

namespace testsupport {

// Counts from now on the file steps under `folder` (an existing folder); with `killAt` above 0
// the process kills itself just before its step number `killAt`.
void armFileSteps(const QString& folder, int killAt = 0);

// The steps counted since armFileSteps.
int fileSteps();

// Stops counting.
void disarmFileSteps();

} // namespace testsupport
