// The lock of the settings saves: the saves into one folder hold one lock whatever stands in the
// place of its file, and no other user can hold it. A waiting save here passes a holder over at
// once, so held() tells without any timing whether another process holds the same lock.
#include "platform/savelock.h"

#include "support/holdingchild.h"
#include "support/testutil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <ctime>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString LockName = QStringLiteral(".lumo-settings-lock");

// A process that runs its function and stays until it is let go: a lock taken in it stays held.
using Holder = testsupport::HoldingChild;

// A process of ours that takes the lock of `folder` as a save does.
char holdSaveLock(const QString& folder)
{
    static std::unique_ptr<platform::SaveLock> lock;
    lock = std::make_unique<platform::SaveLock>(folder);
    return lock->held() ? 'y' : 'n';
}

// What another user's `flock` on the file `path` makes of it: opens it (making it open to all
// when `make`) and locks it. 'y' held, 'o' the file cannot be opened, 'r' its folder cannot be
// reached, 'n' not held.
char otherUsersFlock(const QString& folder, const QString& path, bool make)
{
    ::umask(0);
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) {
        return 'r';
    }
    struct stat st = {};
    if (::stat(QFile::encodeName(folder).constData(), &st) != 0) {
        return 'r';
    }
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_RDONLY | O_NONBLOCK | (make ? O_CREAT : 0), 0666);
    if (fd < 0) {
        return 'o';
    }
    return ::flock(fd, LOCK_EX | LOCK_NB) == 0 ? 'y' : 'n';
}

class SaveLockTest : public ::testing::Test
{
protected:
    SaveLockTest() { platform::setSaveLockPassOverForTests(std::chrono::milliseconds(0)); }
    ~SaveLockTest() override { platform::setSaveLockPassOverForTests(std::nullopt); }

    QString folder() const { return root_.path() + "/registry/"; }

    // Whether a save into `folder` here has the lock while a process of ours holds it (it must
    // not), and once that process has let it go (it must).
    void expectOneLock(const QString& folder)
    {
        {
            Holder other([&] { return holdSaveLock(folder); });
            ASSERT_EQ(other.answer(), 'y') << "the first save had no lock";
            EXPECT_FALSE(platform::SaveLock(folder).held()) << "two saves held their locks at once";
        }
        EXPECT_TRUE(platform::SaveLock(folder).held()) << "a save had no lock";
    }

    QTemporaryDir root_;
};

} // namespace

TEST_F(SaveLockTest, TheSavesIntoAFolderHoldOneLockWhateverStandsInItsFilesPlace)
{
    // Whatever stands there is left as it was: a FIFO is never waited on, a dangling link makes
    // nothing, a document a link or a second name leads to is not re-dated. Only a lock file of
    // the user's own that others could open (as earlier versions made it) is made anew, closed
    // to them.
    const QString lock = folder() + LockName;
    const QString document = root_.path() + "/letter.txt";
    const QByteArray lockName = QFile::encodeName(lock);
    const QByteArray documentName = QFile::encodeName(document);
    const timespec dated = {::time(nullptr) - 86400, 0};
    const auto documentUntouched = [&] {
        struct stat st = {};
        ASSERT_EQ(::stat(documentName.constData(), &st), 0);
        EXPECT_EQ(st.st_mtim.tv_sec, dated.tv_sec);
        EXPECT_EQ(testutil::readBytes(document), "Dear Sir");
    };
    const auto modeOfLock = [&](mode_t mode) {
        struct stat st = {};
        ASSERT_EQ(::lstat(lockName.constData(), &st), 0);
        EXPECT_TRUE(S_ISREG(st.st_mode));
        EXPECT_EQ(st.st_mode & 07777, mode);
    };
    struct Case
    {
        const char* what;
        std::function<bool()> make;
        std::function<void()> check;
    };
    const Case cases[] = {
        {"nothing", [] { return true; }, [&] { modeOfLock(0600); }},
        {"a folder", [&] { return QDir().mkpath(lock); },
         [&] { EXPECT_TRUE(QFileInfo(lock).isDir()); }},
        {"a FIFO", [&] { return ::mkfifo(lockName.constData(), 0600) == 0; },
         [&] {
             struct stat st = {};
             ASSERT_EQ(::lstat(lockName.constData(), &st), 0);
             EXPECT_TRUE(S_ISFIFO(st.st_mode));
         }},
        {"a dangling link", [&] { return QFile::link("../made-by-a-save", lock); },
         [&] {
             EXPECT_EQ(QFile::symLinkTarget(lock), root_.path() + "/made-by-a-save");
             EXPECT_FALSE(QFileInfo::exists(root_.path() + "/made-by-a-save"));
         }},
        {"a link to a document", [&] { return QFile::link(document, lock); }, documentUntouched},
        {"a second name of a document",
         [&] { return ::link(documentName.constData(), lockName.constData()) == 0; },
         documentUntouched},
        {"a lock file others may open",
         [&] {
             testutil::writeBytes(lock, "");
             return ::chmod(lockName.constData(), 0644) == 0;
         },
         [&] { modeOfLock(0600); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(root_.path()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(folder()));
        testutil::writeBytes(document, "Dear Sir");
        const timespec times[2] = {dated, dated};
        ASSERT_EQ(::utimensat(AT_FDCWD, documentName.constData(), times, 0), 0);
        ASSERT_TRUE(c.make());
        expectOneLock(folder());
        c.check();
    }
}

TEST_F(SaveLockTest, NoOtherUserCanHoldItUp)
{
    if (::geteuid() != 0) {
        GTEST_SKIP() << "another user is played by a child that gives up root";
    }
    // The other user can reach the folder, as in a home folder open to all.
    ASSERT_EQ(::chmod(QFile::encodeName(root_.path()).constData(), 0755), 0);
    const QString lock = folder() + LockName;
    struct Case
    {
        const char* what;
        mode_t folderMode;
        bool ownLockFile; // the lock file made by a save of earlier versions, open to all
    };
    const Case cases[] = {
        {"holding the lock file that earlier versions made readable by all", 0755, true},
        {"holding a lock file of their own in a folder that all may write", 01777, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(folder()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(folder()));
        ASSERT_EQ(::chmod(QFile::encodeName(folder()).constData(), c.folderMode), 0);
        if (c.ownLockFile) {
            testutil::writeBytes(lock, "");
            ASSERT_EQ(::chmod(QFile::encodeName(lock).constData(), 0644), 0);
        }
        Holder other([&] { return otherUsersFlock(folder(), lock, !c.ownLockFile); });
        if (other.answer() == 'r') {
            GTEST_SKIP() << "the other user cannot reach the temporary folder";
        }
        ASSERT_EQ(other.answer(), 'y');

        EXPECT_TRUE(platform::SaveLock(folder()).held()) << "the other user held the save up";
        // The saves of the user still follow one another.
        expectOneLock(folder());
        struct stat st = {};
        ASSERT_EQ(::lstat(QFile::encodeName(lock).constData(), &st), 0);
        if (c.ownLockFile) {
            // The lock file is the user's alone now: the other user cannot even open it.
            EXPECT_EQ(st.st_mode & 07777, 0600);
            Holder again([&] { return otherUsersFlock(folder(), lock, false); });
            EXPECT_EQ(again.answer(), 'o');
        } else {
            // The other user's file is theirs to keep.
            EXPECT_EQ(st.st_uid, 65534u);
        }
    }
}
