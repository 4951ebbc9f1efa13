// A forked child process that runs a function and then stays until it is let go, for the tests
// that need another process to hold something (a lock taken in it stays held) or another user to
// make something first (the function may give up root). The function's answer, one byte, is
// handed back before the constructor returns; nothing in it waits on time. Children may be let go
// in any order: none keeps another's way of being let go open.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace testsupport {

class HoldingChild
{
public:
    explicit HoldingChild(const std::function<char()>& hold)
    {
        int ready[2] = {-1, -1};
        int release[2] = {-1, -1};
        EXPECT_EQ(::pipe(ready), 0);
        EXPECT_EQ(::pipe(release), 0);
        EXPECT_EQ(::fcntl(release[1], F_SETFD, FD_CLOEXEC), 0);
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(ready[0]);
            ::close(release[1]);
            for (const int other : releases()) {
                ::close(other);
            }
            const char answer = hold();
            (void)!::write(ready[1], &answer, 1);
            char byte = 0;
            while (::read(release[0], &byte, 1) < 0 && errno == EINTR) {
            }
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(release[0]);
        release_ = release[1];
        releases().push_back(release_);
        while (::read(ready[0], &answer_, 1) < 0 && errno == EINTR) {
        }
        ::close(ready[0]);
    }
    ~HoldingChild() { letGo(); }
    HoldingChild(const HoldingChild&) = delete;
    HoldingChild& operator=(const HoldingChild&) = delete;

    char answer() const { return answer_; }

    // Lets the process end, and waits for it.
    void letGo()
    {
        if (pid_ > 0) {
            std::erase(releases(), release_);
            ::close(release_);
            int status = 0;
            ::waitpid(pid_, &status, 0);
            pid_ = -1;
        }
    }

private:
    // The write ends of the pipes that let the children still running go.
    static std::vector<int>& releases()
    {
        static std::vector<int> fds;
        return fds;
    }

    pid_t pid_ = -1;
    int release_ = -1;
    char answer_ = 0;
};

} // namespace testsupport
