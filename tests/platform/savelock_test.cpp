// The lock of the settings saves: the saves into one folder hold one lock whatever stands in the
// place of its file, no other user can hold it or leave a save without it, and a holder that
// keeps it is waited for once. A waiting save here passes a holder over at once, so held() tells
// without any timing whether another process holds the same lock.
#include "platform/savelock.h"

#include "support/anotheruser.h"
#include "support/holdingchild.h"
#include "support/lockfolders.h"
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

    // The files of the user's own lock of the stores of `folder` in the places `places` (one
    // under the home folder, one under /tmp).
    static QStringList ownLockFiles(const QString& places, const QString& folder)
    {
        const QString name = testsupport::ownLockName(folder);
        return {places + "/home/.lumo-locks/" + name,
                places + "/tmp/lumo-" + QString::number(::geteuid()) + "/" + name};
    }

    QTemporaryDir root_;
    // The home folder and /tmp of the user's own locks, where a test needs them apart.
    QTemporaryDir places_;
};

// What `path` holds, followed into folders but not through links: each entry's name, kind,
// permissions and owner, a line each.
QStringList described(const QString& path)
{
    struct stat st = {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0) {
        return {path + " missing"};
    }
    QStringList lines = {QStringLiteral("%1 %2 %3").arg(path).arg(st.st_mode, 0, 8).arg(st.st_uid)};
    if (S_ISDIR(st.st_mode)) {
        for (const QString& name : QDir(path).entryList(QDir::AllEntries | QDir::Hidden |
                                                            QDir::System | QDir::NoDotAndDotDot,
                                                        QDir::Name)) {
            lines += described(path + "/" + name);
        }
    }
    return lines;
}

} // namespace

TEST_F(SaveLockTest, AHolderThatKeepsTheLockIsWaitedForOnce)
{
    // A holder passed over is passed over at once by the saves that follow, while it keeps the
    // lock with the stamp it gave it; a holder that took the lock since is waited for, and once
    // the lock is let go it is taken. The lock is the folder's file, or the user's own where a
    // folder stands in that file's place. The waits are counted, not timed.
    testutil::EnvOverride runtime("XDG_RUNTIME_DIR", QString());
    testsupport::RunLockFolders places(places_.path());
    const auto waitsSince = [](int start) { return platform::saveLockWaitsPassedOver() - start; };
    for (const bool ownLocks : {false, true}) {
        SCOPED_TRACE(ownLocks ? "the user's own locks" : "the folder's lock file");
        QDir(root_.path()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(ownLocks ? folder() + LockName : folder()));
        const QStringList lockFiles =
            ownLocks ? ownLockFiles(places_.path(), folder()) : QStringList{folder() + LockName};
        // Dated a day back, the holder's stamp differs from any that is given later, however
        // coarse the clock's steps.
        const auto backdate = [&] {
            const timespec dated[2] = {{::time(nullptr) - 86400, 0}, {::time(nullptr) - 86400, 0}};
            for (const QString& file : lockFiles) {
                ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(file).constData(), dated, 0), 0)
                    << file.toStdString();
            }
        };
        const int start = platform::saveLockWaitsPassedOver();
        {
            Holder first([&] { return holdSaveLock(folder()); });
            ASSERT_EQ(first.answer(), 'y');
            backdate();
            for (int save = 0; save < 10; ++save) {
                EXPECT_FALSE(platform::SaveLock(folder()).held());
            }
            EXPECT_EQ(waitsSince(start), 1) << "the saves waited for one holder again and again";
            first.letGo();
            Holder second([&] { return holdSaveLock(folder()); });
            ASSERT_EQ(second.answer(), 'y');
            for (int save = 0; save < 10; ++save) {
                EXPECT_FALSE(platform::SaveLock(folder()).held());
            }
            EXPECT_EQ(waitsSince(start), 2) << "the holder that took the lock since";
        }
        EXPECT_TRUE(platform::SaveLock(folder()).held()) << "the lock let go";
        EXPECT_EQ(waitsSince(start), 2);
    }
}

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

TEST_F(SaveLockTest, NoOtherUserCanLeaveItWithoutALockByTakingItsPlaceFirst)
{
    if (::geteuid() != 0) {
        GTEST_SKIP() << "another user is played by a child that gives up root";
    }
    // Without a runtime folder of the user's own, the user's own locks lay in /tmp alone: another
    // user makes that place first, in every form they can, or the user keeps another user's
    // runtime folder (`su` without `-l`). The save leaves what they made as it is, writing
    // nothing into it and following no link, and still has a lock of the user's own that they
    // cannot take away or hold: the earlier versions' lock file they hold is made the user's
    // alone, and where the folder's lock file cannot serve, no two saves hold their locks at once.
    const QString base = places_.path();
    const QString home = base + "/home";
    const QString tmp = base + "/tmp";
    const QString place = tmp + "/lumo-" + QString::number(::geteuid());
    const QString theirs = tmp + "/theirs";
    const QString theirRuntime = tmp + "/their-runtime";
    const QString owners = base + "/owners";
    const QString lock = folder() + LockName;
    QString lockInPlace; // the user's own lock there, had the place been the user's
    testsupport::RunLockFolders places(base);
    struct Case
    {
        const char* what;
        std::function<bool()> theyMake;     // run as the other user
        bool ownersFolderOpenToAll = false; // the place is the user's folder at 0777, made first
        bool keepsTheirRuntime = false;     // the user's runtime folder is theirs
    };
    const auto folderOf = [](const QString& path, mode_t mode) {
        return ::mkdir(QFile::encodeName(path).constData(), mode) == 0;
    };
    const auto link = [](const QString& target, const QString& path) {
        return ::symlink(QFile::encodeName(target).constData(),
                         QFile::encodeName(path).constData()) == 0;
    };
    const Case cases[] = {
        {"their folder", [&] { return folderOf(place, 0755); }},
        {"their folder open to all", [&] { return folderOf(place, 0777); }},
        {"their folder with a lock file they hold",
         [&] { return folderOf(place, 0755) && testsupport::holdLockFile(lockInPlace); }},
        {"their folder open to all, with a lock file they hold",
         [&] { return folderOf(place, 0777) && testsupport::holdLockFile(lockInPlace); }},
        {"a link to their folder", [&] { return folderOf(theirs, 0777) && link(theirs, place); }},
        {"a link to a folder of the user's", [&] { return link(owners, place); }},
        {"a plain file", [&] { return testsupport::holdLockFile(place); }},
        {"a FIFO", [&] { return ::mkfifo(QFile::encodeName(place).constData(), 0666) == 0; }},
        {"the user's folder open to all, with a lock file they hold",
         [&] { return testsupport::holdLockFile(lockInPlace); }, true},
        {"their runtime folder kept by su", [&] { return folderOf(theirRuntime, 0700); }, false,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(base).removeRecursively();
        QDir(root_.path()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(folder()) && QDir().mkpath(home) && QDir().mkpath(tmp) &&
                    QDir().mkpath(owners));
        // The other user reaches /tmp and the store's folder, as in a home folder open to all.
        for (const auto& [path, mode] :
             {std::pair(base, 0755), std::pair(root_.path(), 0755), std::pair(folder(), 0755),
              std::pair(home, 0700), std::pair(tmp, 01777), std::pair(owners, 0700)}) {
            ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode_t(mode)), 0);
        }
        testutil::writeBytes(lock, "");
        ASSERT_EQ(::chmod(QFile::encodeName(lock).constData(), 0644), 0);
        lockInPlace = place + "/" + testsupport::ownLockName(folder());
        if (c.ownersFolderOpenToAll) {
            ASSERT_TRUE(folderOf(place, 0700));
            ASSERT_EQ(::chmod(QFile::encodeName(place).constData(), 0777), 0);
        }
        Holder other([&] { return testsupport::becomeAnotherUser() && c.theyMake() ? 'y' : 'n'; });
        ASSERT_EQ(other.answer(), 'y');
        auto holdingOld =
            std::make_unique<Holder>([&] { return otherUsersFlock(folder(), lock, false); });
        ASSERT_EQ(holdingOld->answer(), 'y');
        const QStringList theirPaths = {c.keepsTheirRuntime ? theirRuntime : place, theirs, owners};
        QStringList before;
        for (const QString& path : theirPaths) {
            before += described(path);
        }
        testutil::EnvOverride runtime("XDG_RUNTIME_DIR",
                                      c.keepsTheirRuntime ? theirRuntime : QString());

        EXPECT_TRUE(platform::SaveLock(folder()).held()) << "the save had no lock";
        struct stat st = {};
        ASSERT_EQ(::lstat(QFile::encodeName(lock).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0600);
        Holder again([&] { return otherUsersFlock(folder(), lock, false); });
        EXPECT_EQ(again.answer(), 'o') << "the other user can still open the lock file";
        // From now on the folder's lock file cannot serve: a folder of the user's stands in its
        // place, and the saves take the user's own locks alone.
        holdingOld.reset();
        ASSERT_TRUE(QFile::remove(lock) && QDir().mkpath(lock));
        expectOneLock(folder());

        QStringList after;
        for (const QString& path : theirPaths) {
            after += described(path);
        }
        EXPECT_EQ(after.join('\n').toStdString(), before.join('\n').toStdString());
    }
}
