// Starting outside programs: the download, scan and quote programs the frame hands work to; and
// what this program knows of processes.
//
// A command line is the program's name and its arguments separated by blanks; it never goes
// through a shell, so nothing in it is interpreted. Programs of the Windows edition were named
// "MeruDL8.exe" and the like; here they are found in one given folder without case and with or
// without ".exe". A program that cannot be started is reported with the forms runtime's error
// number (53 missing, 75 not executable), never taken as run.
#pragma once

#include <QString>
#include <QStringList>

namespace platform {

struct RunResult
{
    bool started = false; // the program ran (for runAndWait: and has ended)
    int exitCode = 0;     // its exit status; 128 + the signal's number when a signal ended it
    int error = 0;        // when not started: 53 not found, 75 not executable or not startable
    QString program;      // the file started, or the name asked for when none was found
};

// The program file that `name` stands for: a name with a folder is looked for in that folder,
// a bare name in `folder` (the current folder when empty); in either case only there. Names
// match without case; "X.exe" also finds "X", and "X" also finds "X.exe", an exact spelling
// first. Gives an empty text when no plain file matches.
QString findProgram(const QString& name, const QString& folder);

// Runs `commandLine` (program, then its arguments, separated by blanks; no quoting) with the
// program looked up by findProgram in `folder`, the environment and the current folder
// inherited, and blocks until it ends: no time-out, and no event of this program is processed
// meanwhile. Never raises.
RunResult runAndWait(const QString& commandLine, const QString& folder);

// As runAndWait, for a program whose name may hold blanks (a folder taken from a settings
// file): `program` is the program itself and `args` its arguments, never split.
RunResult runProgramAndWait(const QString& program, const QStringList& args, const QString& folder);

// Whether the process `pid` of this machine has ended: there is no such process, or it has
// ended and waits only for its parent to collect it. A process of another user that runs
// counts as running.
bool processHasEnded(qint64 pid);

// This process's id, as getpid(2) gives it, but asked of the kernel once only: a child made by
// fork learns its own as it starts. The file layer names and tells its work by it at every file.
qint64 thisProcessId();

// Starts the program at `path` (looked up as findProgram does) with `args` and returns at once;
// the program runs on by itself. exitCode is always 0. Never raises.
RunResult startProgram(const QString& path, const QStringList& args);

} // namespace platform
