/*
 * A process-wide atomic counter of file steps: fileStep raises SIGKILL against the process once
 * the count reaches the stop step, taken from the environment or set by tests.
 */
#include "platform/stoppoints.h"

#include <atomic>
#include <csignal>
#include <cstdlib>

namespace platform {

namespace {

long stopFromEnvironment()
{
    const char* text = std::getenv("LUMO_STOP_AT_FILE_STEP");
    return text ? std::atol(text) : 0;
}

std::atomic<long> taken{0};
std::atomic<long> stopAt{stopFromEnvironment()};

} // namespace

void fileStep()
{
    const long step = ++taken;
    const long stop = stopAt.load();
    if (stop > 0 && step >= stop) {
        ::raise(SIGKILL);
    }
}

long fileStepsTaken()
{
    return taken.load();
}

void setStopAtFileStepForTests(long step)
{
    // Counted from the steps already taken: with 7 taken and step 3, stopAt becomes 10 and the
    // third fileStep from now kills.
    stopAt = step > 0 ? taken.load() + step : 0;
}

} // namespace platform
