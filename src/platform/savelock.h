// An exclusive lock that the saves of the stores of one folder take around their reading,
// changing and writing of them, so that the saves of several processes sharing a store follow
// one another and none writes over a value that another has just saved.
//
// The lock is taken in the folder where the stores' files lie, their links followed: two
// settings folders whose stores are links to one file thus share it. It is a flock on the file
// ".lumo-settings-lock" there, which stays for good: it is never removed while it can serve, so
// no save can lock a file that another has just taken away, and nothing sweeps it. The kernel
// drops a flock when its holder ends, however it ends, so a save killed while it holds the lock
// leaves nothing that holds up the next one. A save waits while the lock is held by saves that
// are working; a holder that keeps it 30 seconds without letting go (a process stopped in a
// debugger, a disk that hangs) is passed over, and the save goes on without the lock: a save
// never freezes the program for a lock. The holder passed over is remembered, by its lock file
// and the stamp it gave it: while it keeps the lock with that stamp, the saves of this process
// that follow pass it over at once, so that an action saving many values (a window's Save, a
// window closed) waits for it once, not once a value. A changed stamp shows that the lock has
// passed on, and its new holder is waited for again; once the lock can be had it is taken as
// ever. A save without the lock, or whose lock was passed over, must see for itself that it
// writes over no other save (usersettings.cpp does).
//
// No other user may hold up a save or leave it without a lock: the lock file is made readable
// by its owner alone (mode 0600), and only a plain file of the user's own, with no other name
// and no access for anybody else, serves as the lock. Anything else of the lock's name is left
// alone, never opened in a way that could wait and never followed: a FIFO, a folder, a device, a
// link, a second name of another file, a file of another user (in a folder that others may
// write). The saves then take locks of the user's own instead, one in each place of the user's
// own that serves, always in this order: the folder ".lumo-locks" in the user's home (found in
// the password database, as the environment may name another user's), the folder "lumo" in
// $XDG_RUNTIME_DIR and the folder /tmp/lumo-<user id>. Each must be a folder of the user's alone
// (0700, no link), reached through folders and links that nobody but the user and root can
// change (the runtime folder, moreover, the user's own and closed to others: `su` without `-l`
// keeps another user's); a place that another user has taken first, in whatever form, is left
// alone. In each the lock is a file named by the device and number of the stores' folder, so
// that every save into that folder finds the same one. The home folder's serves wherever the
// user has a home of their own, and what stands in the other places cannot change that, so every
// save into one folder shares that lock however the other places looked to it; the others keep
// the saves of a user without such a home together. Taken in one order, the locks never leave
// two saves waiting for each other; a save that passes over the holder of one lets the others go
// as well, and goes on without a lock. A lock file of the user's own that others could open (as
// earlier versions made it) or that the user cannot open is removed, while those locks are held,
// and made again as it should be.
#pragma once

#include <QString>

#include <chrono>
#include <optional>
#include <vector>

namespace platform {

class SaveLock
{
public:
    // Takes the lock of the stores of `folder` (the folder their files lie in, links followed),
    // making its file when missing and waiting for its holder as said above; held() tells
    // whether it has it. Never raises.
    explicit SaveLock(const QString& folder);
    // Lets the lock go.
    ~SaveLock();
    SaveLock(const SaveLock&) = delete;
    SaveLock& operator=(const SaveLock&) = delete;

    bool held() const { return fd_ >= 0 || !ownFds_.empty(); }

private:
    // The lock file in the folder.
    int fd_ = -1;
    // The locks of the user's own, where the folder's file could not serve.
    std::vector<int> ownFds_;
};

// Told, in the thread that saves, when a save begins to wait for a holder of the lock (true) and
// when it stops waiting (false: the lock taken, or its holder passed over); a holder passed over
// at once is not waited for. The windows show the wait pointer meanwhile, for the program seems
// frozen while a save waits. Nothing: nobody is told.
using SaveLockWaitNotice = void (*)(bool waiting);
void setSaveLockWaitNotice(SaveLockWaitNotice notice);

// For tests: a holder is passed over once it has kept the lock `after`, its stamp unchanged
// (nothing: 30 seconds again).
void setSaveLockPassOverForTests(std::optional<std::chrono::milliseconds> after);

// For tests: how many times the saves of this process have waited for a holder until they passed
// it over (not counting the holders passed over at once, being passed over before).
int saveLockWaitsPassedOver();

// For tests: the folders that stand for the user's home and for /tmp among the places of the
// user's own locks (nothing: the real ones again).
struct OwnLockFolders
{
    QString home;
    QString temp;
};
void setOwnLockFoldersForTests(std::optional<OwnLockFolders> folders);

} // namespace platform
