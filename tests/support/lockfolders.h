// The places of the user's own settings locks in tests (savelock.h): a home folder and a /tmp of
// the run's own, in the folder that LUMO_TEST_RUNTIME_DIR names. testmain.cpp sets it for a run,
// and the children a test starts keep it, so that their saves share those locks as two programs
// of one user do.
#pragma once

#include "support/testutil.h"

#include "platform/savelock.h"

#include <QDir>

#include <fcntl.h>
#include <memory>
#include <sys/file.h>
#include <sys/stat.h>

namespace testsupport {

// Points this process's own locks at the places in LUMO_TEST_RUNTIME_DIR's folder, making them
// when missing.
inline void useRunsLockFolders()
{
    const QString run = qEnvironmentVariable("LUMO_TEST_RUNTIME_DIR");
    QDir().mkpath(run + "/home");
    QDir().mkpath(run + "/tmp");
    platform::setOwnLockFoldersForTests(platform::OwnLockFolders{run + "/home", run + "/tmp"});
}

// The name of the user's own lock of the stores of `folder`, in each of its places.
inline QString ownLockName(const QString& folder)
{
    struct stat st = {};
    EXPECT_EQ(::stat(QFile::encodeName(folder).constData(), &st), 0);
    return QStringLiteral("settings-%1-%2")
        .arg(quint64(st.st_dev), 0, 16)
        .arg(quint64(st.st_ino), 0, 16);
}

// Makes the file `path` (open to all, as far as the umask lets it) and locks it, as a lock's holder
// does; it stays locked while the process lives.
inline bool holdLockFile(const QString& path)
{
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CREAT | O_NONBLOCK, 0666);
    return fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
}

// While it lives, this process and the children it starts take their own locks in `folder`:
// in "home" there and "tmp" there, as the test has made them (or made now).
class RunLockFolders
{
public:
    explicit RunLockFolders(const QString& folder)
        : run_(std::make_unique<testutil::EnvOverride>("LUMO_TEST_RUNTIME_DIR", folder))
    {
        useRunsLockFolders();
    }
    ~RunLockFolders()
    {
        run_.reset();
        useRunsLockFolders();
    }
    RunLockFolders(const RunLockFolders&) = delete;
    RunLockFolders& operator=(const RunLockFolders&) = delete;

private:
    std::unique_ptr<testutil::EnvOverride> run_;
};

} // namespace testsupport
