// Killing a process at a file step that the test chooses, rather than after a delay; or making
// its writes fail from a chosen step on, as a disk that runs out of space would.
//
// The kill tests check that a job killed part-way leaves every file as it was or as the finished
// job leaves it. A kill after a delay lands wherever the machine's load puts it, perhaps before
// the job has changed anything or after it has ended. Here the process counts its file steps
// instead: every write to a file, rename, second name, removal or truncation of a file under one
// folder. Armed with a step number, it kills itself (SIGKILL) just before taking that step, so
// each kill lands where the test says, however loaded the machine.
//
// The steps are counted by wrappers of the C library's write, pwrite, copy_file_range, rename,
// renameat, renameat2, link, linkat, unlink, unlinkat and ftruncate that the test program links in
// place of the library's own (tests/CMakeLists.txt adds filesteps.cpp to the programs that use it);
// unarmed, they only pass each call on. The same wrappers can make the writes fail instead, as
// on a full disk.
#pragma once

#include <QList>
#include <QString>

namespace testsupport {

// Counts from now on the file steps under `folder` (an existing folder); with `killAt` above 0
// the process kills itself just before its step number `killAt`.
void armFileSteps(const QString& folder, int killAt = 0);

// The steps counted since armFileSteps.
int fileSteps();

// Counts from now on the file steps under `folder`, as armFileSteps does, and stops the process
// (SIGSTOP) just before each of the steps numbered in `pauseAt`; it goes on from there when it is
// continued (SIGCONT), as a process stopped by its user or a debugger does.
void pauseAtFileSteps(const QString& folder, const QList<int>& pauseAt);

// Counts from now on the file steps under `folder`, as armFileSteps does, and from step number
// `fromStep` on makes every write (write, pwrite, copy_file_range) fail with `error` without taking
// it: with ENOSPC, a disk that has no space left from then on. Renames, removals and truncations
// still go through, as they do on a full disk.
void failFileWrites(const QString& folder, int fromStep, int error);

// Stops counting (and failing).
void disarmFileSteps();

} // namespace testsupport
