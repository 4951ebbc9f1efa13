// The listings of folders that names are found in without regard to letter case (paths.h): what
// each folder held when it was last read, kept between look-ups and followed by the kernel's
// notices of changes.
//
// A job that makes thousands of files in one folder asks after each new name whether the folder
// holds it in another letter case; reading the whole folder at each would cost the square of the
// files. So a folder's listing is kept, and the kernel is asked to tell of every name made,
// removed and renamed in it by any process of this machine: inotify's notices where they can be
// had; where the user's inotify instances or watches are used up by other programs, fanotify's,
// which any user may have since Linux 5.13 for the names in a folder, with limits of their own.
//
// What a listing promises:
// - On a local file system (ext2/3/4, XFS, Btrfs, tmpfs, F2FS, FAT, exFAT and NTFS: see
//   foldertimes.h), every change is this machine's. With notices, a look-up finds every name
//   made before it, by whoever, and a folder is read once however many files a job makes in it.
//   Without notices, the folder is read again whenever its times have moved, and a listing is
//   trusted while they stand only as foldertimes.h allows: a job that makes many files there reads
//   the folder at almost every file, a cost that grows with the square of the files: the listing
//   takes in the job's own names as it makes them, but the folder's times cannot tell that no
//   other writer changed the folder in the same moment.
// - On a file system that other machines change too (NFS, SMB/CIFS, FUSE, 9p, Ceph and the
//   like: sharedWithOtherMachines in foldertimes.h), another machine's change comes without a
//   notice. There a listing
//   older than SharedListingTrust is not taken at its word: a look-up that does not find its name
//   in it reads the folder again, opened afresh so that a network client revalidates what it
//   cached (close-to-open), and a name it gives is checked on disk. So a name another machine
//   made there more than that moment before is always found. A name two machines make in the same
//   moment can still stand in two letter cases, as on any shared case-sensitive file system: there
//   is no making a name that fails when another case of it exists. Without notices a listing is
//   trusted for that moment as well, so a job that makes many files there reads the folder about
//   once a second, not once a file, with notices or without. Without them a listing takes in the
//   names this process makes, renames and removes there as it does so (ownEntryChanged), so its
//   own names are found at once; a name another process of this machine made there is found as
//   another machine's is: once the listing is that old.
// - On a file system neither local nor known as shared (an overlay, a type not known), a listing
//   is taken as on a shared one where there are notices; without them the folder is read for each
//   name looked up, as nothing tells when a listing there may be trusted.
// - A listing no longer kept (its folder moved away, replaced or removed, or the listings
//   cleared) gives back its inotify watch or fanotify mark, so a long session never piles them up
//   to the user's limit.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <chrono>
#include <optional>

namespace platform {

// How long a listing of a folder that other machines change too is trusted without a look at
// the folder: about a second, and no longer than such file systems keep what they cached of a
// folder by default (FUSE's entries and times 1 s, SMB's 1 s, NFS's folders 30 s).
inline constexpr std::chrono::milliseconds SharedListingTrust{1000};

// The entries of `folder` whose names equal `name` without case (the exact one included), as
// its listing gives them (see above); nothing when `folder` is not a folder. A folder not yet
// listed, or whose listing cannot be trusted, is read.
std::optional<QStringList> listedWithoutCase(const QString& folder, const QString& name);

// Takes in a change this process has just made to the entries of a folder: the entry at the
// native path `path` stands now (made, or renamed to) when `stands`, else it is gone (removed, or
// renamed away). The listings of that folder kept without notices take it at once, in the
// spelling of the path; their times and the moment they were read stay as they were, so what
// they tell of other writers' changes does not change. Only for changes that succeeded;
// entrychanges.h tells of each.
void ownEntryChanged(const QByteArray& path, bool stands);

// The kernel's notices of changes to folders that the listings take.
enum class FolderNotices {
    InotifyOrFanotify, // as the kernel gives them: inotify's where it can be had, else fanotify's
    FanotifyAlone,     // as once the user's inotify instances are used up by other programs
    None,              // as once the user's fanotify groups are used up too
};

// For tests and benchmarks: the listings take only the notices `notices` allows, as if the kernel
// refused the others. Forgets every listing.
void setFolderNoticesForTests(FolderNotices notices);

// Forgets every listing (tests that rename behind the cache's back, a change of the current
// folder), giving back their watches and marks.
void clearPathCache();

// How many times a folder has been read to find names without case, since the start.
int folderListings();

} // namespace platform
