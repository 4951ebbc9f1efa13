// Another local user, played by a forked child of a test run as root (holdingchild.h).
#pragma once

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

namespace testsupport {

// The user id another user's child takes.
inline constexpr uid_t AnotherUser = 65534;

// Gives up root for AnotherUser, as its only user and group, everything it makes then open to
// all; false when it cannot.
inline bool becomeAnotherUser()
{
    ::umask(0);
    return ::setgroups(0, nullptr) == 0 && ::setgid(AnotherUser) == 0 && ::setuid(AnotherUser) == 0;
}

} // namespace testsupport
