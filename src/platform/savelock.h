// An exclusive lock that the saves of one store take around their reading, changing and writing
// of it, so that the saves of several processes sharing the store follow one another and none
// writes over a value that another has just saved.
//
// The lock is a flock on a file that stays in its folder for good: it is never removed, so no
// save can lock a file that another has just taken away, and nothing sweeps it. The kernel drops
// a flock when its holder ends, however it ends, so a save killed while it holds the lock leaves
// nothing that holds up the next one. A save waits while the lock is held by saves that are
// working; a holder that keeps it 30 seconds without letting go (a process stopped in a
// debugger, a disk that hangs) is passed over, and the save goes on without the lock, as it
// does where the lock cannot be had at all (a folder it may not write, a file system without
// flock): a save never freezes the program for a lock. A save without the lock, or whose lock
// was passed over, must see for itself that it writes over no other save (usersettings.cpp
// does).
//
// The lock is taken only on a plain file of the folder with no other name: a link of the lock's
// name is not followed (a dangling one makes nothing, a user's document it leads to is not
// re-dated), and a FIFO, a folder or a device in its place is left alone, never opened in a way
// that could wait; the save then goes on without the lock.
#pragma once

#include <QString>

#include <chrono>
#include <optional>

namespace platform {

class SaveLock
{
public:
    // Takes the lock of the file `path` (created when missing), waiting for its holder as said
    // above; held() tells whether it has it. Never raises.
    explicit SaveLock(const QString& path);
    // Lets the lock go.
    ~SaveLock();
    SaveLock(const SaveLock&) = delete;
    SaveLock& operator=(const SaveLock&) = delete;

    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

// For tests: a holder is passed over once it has kept the lock `after`, its stamp unchanged
// (nothing: 30 seconds again).
void setSaveLockPassOverForTests(std::optional<std::chrono::milliseconds> after);

} // namespace platform
