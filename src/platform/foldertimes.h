// When a folder's listing, read where the kernel gives no notices of changes to the folder, may
// be trusted later.
//
// There the folder's times are the only sign that its entries changed: each name made, removed or
// renamed stamps the folder's change time (and its modification time) with the kernel's clock,
// taken down to the step of time the file system keeps. A folder's time alone never tells this
// process's own change from another writer's, and a change made within the step of a time
// already seen leaves that time as it was. So a listing is trusted while the folder's times stand
// as it saw them only when it was read in a later step than the folder's change time: the clock
// is read before the folder's times are, and every change after that reading is stamped with a
// time of that step or a later one, never the one the listing saw (the rule version-control
// indexes use for files changed within their own timestamp's step). A listing read within the
// step of the folder's time serves the look-up it was read for, and the next one reads the
// folder again.
//
// The rule needs file times that come from this machine's clock and a known step. So it holds
// on the local file systems named in timesFromThisClock, and the step is taken from the times
// themselves (timeStepOf). On a network or user-space file system (NFS, SMB, FUSE, 9p, Ceph, or
// any other) the times come from another clock, and an unchanged time is never trusted. A clock
// set back defeats this rule as it does any rule of times; nothing here guards against that.
#pragma once

#include <QtGlobal>

#include <chrono>
#include <ctime>
#include <optional>

namespace platform {

// Nanoseconds since the epoch.
qint64 nanosecondsOf(const struct timespec& time);

// Whether the file system of statfs type `type` stamps its times from this machine's clock, in
// one of the steps timeStepOf knows: ext2, ext3 and ext4 (one magic number for the three),
// XFS, Btrfs, tmpfs, F2FS, FAT, exFAT and NTFS.
bool timesFromThisClock(long type);

// Whether every change to the file system of statfs type `type` is made by this machine's
// kernel, which then tells of each one: the local file systems timesFromThisClock names. On any
// other (NFS, SMB/CIFS, FUSE, 9p, Ceph, or a type not known) another machine may change a folder
// without a notice here.
bool changedByThisMachineAlone(long type);

// Whether the file system of statfs type `type` is one that other machines, or a process serving
// it from user space, change as a matter of course: NFS, SMB/CIFS, FUSE, 9p, Ceph, AFS, Coda,
// OCFS2, GFS2, Lustre, GPFS and OrangeFS. A type neither local nor known as one of these (an
// overlay, a type this program does not know) is not taken for either.
bool sharedWithOtherMachines(long type);

// The step of a file system's times that `time` (nanoseconds since the epoch) was stored in, or
// a multiple of it: the largest of 2 s (FAT), 1 s (ext2, ext3 and ext4 in small inodes),
// 10 ms (exFAT), 1 ms, 1 us, 100 ns (NTFS) and 1 ns (the others) that divides it. Each of
// these divides the next, and the true step divides every time stored, so the one found is the
// true step or a multiple of it, which takes a listing for held later no sooner than the truth.
// Taking the step from the time rather than from the kind of file system serves file systems
// whose step differs from inode to inode (ext4 keeps nanoseconds only in large inodes) or
// from mount to mount (ext2 and ext3 share ext4's magic number).
qint64 timeStepOf(qint64 time);

// Whether `clock` lies in a later step than `time`, steps of `step` nanoseconds counted from
// `origin`.
bool inLaterStep(qint64 clock, qint64 time, qint64 step, qint64 origin = 0);

// The clock the kernel stamps file times from (the coarse real-time clock: a finer one may run a
// tick ahead of it), in nanoseconds since the epoch. Read before the folder's times, for
// listingHeldLater.
qint64 folderClockNow();

// A folder's time as the listings see it, in nanoseconds since the epoch.
qint64 folderTimeSeen(const struct timespec& time);

// Whether a listing of the folder open as `fd`, read after folderClockNow() gave `clock` and the
// folder's change time was seen as `changeTime`, may be trusted for as long as the folder's times
// stand unchanged: on a file system of this machine's clock, read in a later step than the
// change time.
bool listingHeldLater(int fd, qint64 clock, qint64 changeTime);

// For tests: the listings see the clock and the folders' times in steps of `step` counted from
// `origin` (each taken down to the start of its step) and take `step` for the step of the
// folders' times, on any file system, as on a file system that keeps times that coarse (nothing:
// as they are).
struct ListingTimeSteps
{
    std::chrono::nanoseconds step;
    std::chrono::nanoseconds origin;
};
void setListingTimeStepsForTests(std::optional<ListingTimeSteps> steps);

} // namespace platform
