/*
 * Decides when a folder's listing may be trusted while its times stand unchanged, going by the
 * kind of file system and the step its times are kept in. The clock and folder times read here
 * pass through seen(), so that tests can set coarse steps on any file system. listingHeldLater
 * joins the pieces: a fstatfs check of the file system, timeStepOf for the step, and inLaterStep
 * to compare the clock read before the listing with the folder's change time.
 */
#include "platform/foldertimes.h"

#include <QMutex>

#include <linux/magic.h>
#include <sys/statfs.h>

namespace platform {

namespace {

constexpr qint64 Second = 1'000'000'000;

// Guards testSteps, which tests set from one thread while look-ups read it from others; readers
// take a copy under the lock.
QMutex stepsMutex;
std::optional<ListingTimeSteps> testSteps;

std::optional<ListingTimeSteps> currentTestSteps()
{
    QMutexLocker lock(&stepsMutex);
    return testSteps;
}

// `time` taken down to the start of its step, steps of `step` counted from `origin`.
qint64 downToStep(qint64 time, qint64 step, qint64 origin)
{
    // C++ division rounds toward zero, so a time before `origin` is moved one step further down:
    // time -3, step 2, origin 0 gives -1 steps with remainder -1, then -2 steps, so the result is
    // -4, not -2.
    qint64 steps = (time - origin) / step;
    if ((time - origin) % step < 0) {
        --steps;
    }
    return origin + steps * step;
}

qint64 seen(qint64 time)
{
    // With test steps set, every time seen is taken down to its step, as a file system that coarse
    // would store it; without them it passes unchanged.
    if (const std::optional<ListingTimeSteps> steps = currentTestSteps()) {
        return downToStep(time, steps->step.count(), steps->origin.count());
    }
    return time;
}

} // namespace

qint64 nanosecondsOf(const struct timespec& time)
{
    return qint64(time.tv_sec) * Second + qint64(time.tv_nsec);
}

bool timesFromThisClock(long type)
{
    // ntfs3 and the read-only driver before it.
    constexpr long Ntfs3 = 0x7366746e;
    constexpr long Ntfs = 0x5346544e;
    switch (type) {
    case EXT4_SUPER_MAGIC:
    case XFS_SUPER_MAGIC:
    case BTRFS_SUPER_MAGIC:
    case TMPFS_MAGIC:
    case F2FS_SUPER_MAGIC:
    case MSDOS_SUPER_MAGIC:
    case EXFAT_SUPER_MAGIC:
    case Ntfs3:
    case Ntfs:
        return true;
    default:
        return false;
    }
}

bool changedByThisMachineAlone(long type)
{
    // The local file systems both stamp their times from this clock and are changed by this
    // kernel alone.
    return timesFromThisClock(type);
}

bool sharedWithOtherMachines(long type)
{
    constexpr long Nfs = 0x6969;
    constexpr long Smb = 0x517B;
    constexpr long Cifs = 0xFF534D42;
    constexpr long Smb2 = 0xFE534D42;
    constexpr long Fuse = 0x65735546;
    constexpr long V9fs = 0x01021997;
    constexpr long Ceph = 0x00C36400;
    constexpr long Afs = 0x5346414F;
    constexpr long Kafs = 0x6B414653;
    constexpr long Coda = 0x73757245;
    constexpr long Ocfs2 = 0x7461636F;
    constexpr long Gfs2 = 0x01161970;
    constexpr long Lustre = 0x0BD00BD0;
    constexpr long Gpfs = 0x47504653;
    constexpr long OrangeFs = 0x20030528;
    switch (type) {
    case Nfs:
    case Smb:
    case Cifs:
    case Smb2:
    case Fuse:
    case V9fs:
    case Ceph:
    case Afs:
    case Kafs:
    case Coda:
    case Ocfs2:
    case Gfs2:
    case Lustre:
    case Gpfs:
    case OrangeFs:
        return true;
    default:
        return false;
    }
}

qint64 timeStepOf(qint64 time)
{
    // Each divides the next.
    constexpr qint64 Steps[] = {2 * Second, Second, 10'000'000, 1'000'000, 1'000, 100};
    // Tried from coarsest to finest, so the first that divides is the largest: a time of 4.25 s
    // fails 2 s and 1 s and gives 10 ms. A time of exactly 0 gives 2 s.
    for (const qint64 step : Steps) {
        if (time % step == 0) {
            return step;
        }
    }
    return 1;
}

bool inLaterStep(qint64 clock, qint64 time, qint64 step, qint64 origin)
{
    // Compares step starts, not the raw values: a clock of 5.3 s and a time of 4.9 s in 1 s steps
    // give 5 s against 4 s, so the clock is later.
    return downToStep(clock, step, origin) > downToStep(time, step, origin);
}

qint64 folderClockNow()
{
    struct timespec now
    {
    };
    ::clock_gettime(CLOCK_REALTIME_COARSE, &now);
    // The coarse clock is the one file times are stamped from, so a clock reading never lies ahead
    // of a time stamped after it.
    return seen(nanosecondsOf(now));
}

qint64 folderTimeSeen(const struct timespec& time)
{
    return seen(nanosecondsOf(time));
}

bool listingHeldLater(int fd, qint64 clock, qint64 changeTime)
{
    if (const std::optional<ListingTimeSteps> steps = currentTestSteps()) {
        // Test steps stand in for every file system, the local check included.
        return inLaterStep(clock, changeTime, steps->step.count(), steps->origin.count());
    }
    struct statfs fs
    {
    };
    // A failed fstatfs, or a file system whose times are not known to come from this clock, means
    // the listing is never trusted beyond its own look-up.
    if (::fstatfs(fd, &fs) != 0 || !timesFromThisClock(long(fs.f_type))) {
        return false;
    }
    return inLaterStep(clock, changeTime, timeStepOf(changeTime));
}

void setListingTimeStepsForTests(std::optional<ListingTimeSteps> steps)
{
    QMutexLocker lock(&stepsMutex);
    testSteps = steps;
}

} // namespace platform
