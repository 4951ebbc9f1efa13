// A test hook that cuts this process short at a chosen step of its file work, as a crash or a
// kill would, so that tests can stop a job at every point of it without relying on timing.
//
// Every operation that changes a file (a new file begun or put in place, a rename, a delete, a
// record written, a second name given) counts one step before it acts. When the hook is set to
// N, step N kills the process (SIGKILL to itself) before that change is made. Off unless set:
// by the environment variable LUMO_STOP_AT_FILE_STEP or by setStopAtFileStepForTests.
#pragma once

namespace platform {

// One step of file work is about to change a file.
void fileStep();

// How many steps this process has counted.
long fileStepsTaken();

// Makes step `step` (counted from now, from 1) kill the process; 0 turns the hook off.
void setStopAtFileStepForTests(long step);

} // namespace platform
