// Saves of several processes into one settings folder at once, as two copies of Lumo with
// Windows folders of their own make them, or the program's tools: child processes save values
// of their own into one store, all starting together, and afterwards every value of each reads
// back. No timing is involved: the children start when the parent lets them, and however their
// saves interleave none may be lost, with the folder's lock or without it.
//
// A saver stopped while it holds the lock (by its user, or in a debugger) is passed over by the
// saves that wait for it; whenever it goes on, it keeps every value they saved meanwhile. The
// child stops itself at a chosen step of its file work, so again no timing is involved.
#include "platform/savelock.h"
#include "platform/usersettings.h"

#include "support/anotheruser.h"
#include "support/holdingchild.h"
#include "support/lockfolders.h"
#include "support/stoppedchild.h"

#include <QDir>
#include <QSettings>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <vector>

namespace {

// Tells a child which it is and the pipe it waits on: "<child> <read end of the pipe>"; and
// the store's folder (the test program sets a folder of its own for every process).
const char* const ChildVariable = "LUMO_SETTINGS_SHARED_CHILD";
const char* const FolderVariable = "LUMO_SETTINGS_SHARED_FOLDER";
const QString app = QStringLiteral("MERU Investor Software");
const QString section = QStringLiteral("MERU Charting System");
constexpr int Children = 2;
constexpr int SavesEach = 300;

QString nameOf(int child, int save)
{
    return QStringLiteral("Child %1 Value %2").arg(child).arg(save);
}

QString valueOf(int child, int save)
{
    return QStringLiteral("%1, %2").arg(child).arg(save * 7);
}

TEST(UserSettingsSharedChild, Saves)
{
    const QStringList task = qEnvironmentVariable(ChildVariable).split(QLatin1Char(' '));
    if (task.size() != 2) {
        GTEST_SKIP() << "runs only as a child of the shared store's tests";
    }
    testutil::EnvOverride registry("LUMO_REGISTRY_DIR", qEnvironmentVariable(FolderVariable));
    // The parent closes the pipe's other end once every child runs.
    char byte = 0;
    while (::read(task[1].toInt(), &byte, 1) < 0 && errno == EINTR) {
    }
    const int child = task[0].toInt();
    for (int save = 0; save < SavesEach; ++save) {
        platform::saveSetting(app, section, nameOf(child, save), valueOf(child, save));
    }
}

// Whether the file system of `folder` swaps two names in one step, which saves without the lock
// need to see what their rename replaced.
bool swapsNames(const QString& folder)
{
    const QByteArray a = QFile::encodeName(folder + "swap-a");
    const QByteArray b = QFile::encodeName(folder + "swap-b");
    testutil::writeBytes(QFile::decodeName(a), "a");
    testutil::writeBytes(QFile::decodeName(b), "b");
    const bool swapped =
        ::renameat2(AT_FDCWD, a.constData(), AT_FDCWD, b.constData(), RENAME_EXCHANGE) == 0;
    ::unlink(a.constData());
    ::unlink(b.constData());
    return swapped;
}

// What the saves of a test have of a lock.
enum class Locking { FolderLock, OwnLock, NoLock };

TEST(UserSettingsShared, ProcessesSavingAtOnceKeepEveryValue)
{
    // With the folder's lock; with the user's own where the folder's cannot serve (a folder
    // stands in its place); and where no lock can be had at all (nor a folder of the user's own
    // for locks): then the saves run side by side, and each sees what its rename replaced.
    for (const Locking locking : {Locking::FolderLock, Locking::OwnLock, Locking::NoLock}) {
        SCOPED_TRACE(locking == Locking::FolderLock ? "with the folder's lock"
                     : locking == Locking::OwnLock  ? "with the user's own lock"
                                                    : "without a lock");
        QTemporaryDir root;
        const QString folder = root.path() + "/registry/";
        testutil::EnvOverride registry("LUMO_REGISTRY_DIR", folder);
        testutil::EnvOverride childFolder(FolderVariable, folder);
        testutil::writeBytes(folder + app + ".ini",
                             "[MERU%20Charting%20System]\nHeight=4500\nWidth=9600\n");
        testutil::writeBytes(root.path() + "/not-a-folder", "");
        // Without a lock the children's home folder and /tmp too lie in a file (testmain.cpp).
        const QString notAFolder = root.path() + "/not-a-folder";
        const bool noLock = locking == Locking::NoLock;
        testutil::EnvOverride runtime(
            "XDG_RUNTIME_DIR", noLock ? notAFolder : qEnvironmentVariable("XDG_RUNTIME_DIR"));
        testutil::EnvOverride lockPlaces("LUMO_TEST_RUNTIME_DIR",
                                         noLock ? notAFolder
                                                : qEnvironmentVariable("LUMO_TEST_RUNTIME_DIR"));
        if (noLock && !swapsNames(folder)) {
            GTEST_SKIP() << "the file system of the temporary folder cannot swap names";
        }
        if (locking != Locking::FolderLock) {
            ASSERT_TRUE(QDir().mkpath(folder + ".lumo-settings-lock"));
        }
        int start[2] = {-1, -1};
        ASSERT_EQ(::pipe(start), 0);
        ASSERT_EQ(::fcntl(start[1], F_SETFD, FD_CLOEXEC), 0);
        std::vector<std::unique_ptr<testsupport::TestChild>> children;
        for (int child = 0; child < Children; ++child) {
            testutil::EnvOverride task(ChildVariable,
                                       QStringLiteral("%1 %2").arg(child).arg(start[0]));
            children.push_back(
                std::make_unique<testsupport::TestChild>("UserSettingsSharedChild.*"));
        }
        ::close(start[0]);
        ::close(start[1]);
        for (const auto& child : children) {
            EXPECT_TRUE(child->passed()) << "status " << child->wait();
        }

        QStringList lost;
        for (int child = 0; child < Children; ++child) {
            for (int save = 0; save < SavesEach; ++save) {
                if (platform::getSetting(app, section, nameOf(child, save), QString()) !=
                    valueOf(child, save)) {
                    lost << nameOf(child, save);
                }
            }
        }
        EXPECT_EQ(lost.size(), 0) << lost.join(", ").toStdString();
        EXPECT_EQ(platform::getSetting(app, section, "Height", QString()), "4500");
        QSettings stored(folder + app + ".ini", QSettings::IniFormat);
        stored.beginGroup(section);
        EXPECT_EQ(stored.childKeys().size(), Children * SavesEach + 2);
    }
}

// Tells a child that stops at file steps what to save ("<name>=<value>") into the folder of
// FolderVariable, and whether it passes over a holder of the lock at once.
const char* const StoppedSaveVariable = "LUMO_SETTINGS_STOPPED_SAVE";
const char* const PassOverVariable = "LUMO_SETTINGS_PASS_OVER";

TEST(UserSettingsStoppedChild, Saves)
{
    const QString save = qEnvironmentVariable(StoppedSaveVariable);
    const QString folder = qEnvironmentVariable(FolderVariable);
    if (save.isEmpty() || !testsupport::armChildStop(folder)) {
        GTEST_SKIP() << "runs only as a child of the stopped saver's tests";
    }
    testutil::EnvOverride registry("LUMO_REGISTRY_DIR", folder);
    if (qEnvironmentVariableIsSet(PassOverVariable)) {
        platform::setSaveLockPassOverForTests(std::chrono::milliseconds(0));
    }
    const qsizetype equals = save.indexOf(QLatin1Char('='));
    platform::saveSetting(app, section, save.left(equals), save.mid(equals + 1));
}

class UserSettingsStopped : public ::testing::Test
{
protected:
    ~UserSettingsStopped() override { platform::setSaveLockPassOverForTests(std::nullopt); }

    QString folder() const { return root_.path() + "/registry/"; }

    // A child that saves `name` as `value`, stopping before each of its file steps `steps`.
    std::unique_ptr<testsupport::TestChild> saver(const QString& name, const QString& value,
                                                  const QList<int>& steps, bool passesOver)
    {
        testutil::EnvOverride save(StoppedSaveVariable, name + "=" + value);
        testutil::EnvOverride passOver(PassOverVariable, passesOver ? "1" : QString());
        return testsupport::startChildPausingAt("UserSettingsStoppedChild.*", steps);
    }

    // The values that do not read as `expected`, named.
    static QStringList wrong(const QMap<QString, QString>& expected)
    {
        QStringList names;
        for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
            const QString value = platform::getSetting(app, section, it.key(), "(missing)");
            if (value != it.value()) {
                names << it.key() + " reads " + value;
            }
        }
        return names;
    }

    QTemporaryDir root_;
    testutil::EnvOverride registry_{"LUMO_REGISTRY_DIR", root_.path() + "/registry/"};
    testutil::EnvOverride childFolder_{FolderVariable, root_.path() + "/registry/"};
};

TEST_F(UserSettingsStopped, AHolderThatGoesOnKeepsTheValuesSavedWhileItWasStopped)
{
    // The child holds the lock and stops: this process passes it over at once (as a save does
    // after 30 s) and saves a value at each stop; then the child goes on. Its file steps: the
    // write of its new file, the rename, the removal of what the rename replaced, and so again
    // for each round it needs.
    struct Case
    {
        const char* what;
        QList<int> stops;
    };
    const Case cases[] = {
        {"having read the store, before writing its new file", {1}},
        {"its new file written, before the rename", {2}},
        {"after the rename", {3}},
        {"before the rename, and again after it", {2, 3}},
        {"before the rename, after it, and in the round that follows", {2, 3, 5}},
    };
    platform::setSaveLockPassOverForTests(std::chrono::milliseconds(0));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testutil::writeBytes(folder() + app + ".ini",
                             "[MERU%20Charting%20System]\nHeight=4500\nWidth=9600\n");
        QMap<QString, QString> expected = {
            {"Height", "4500"}, {"Width", "9600"}, {"Stopped Saver", "held"}};
        const auto child = saver("Stopped Saver", "held", c.stops, false);
        for (qsizetype stop = 0; stop < c.stops.size(); ++stop) {
            ASSERT_TRUE(child->waitStopped()) << "the child did not reach its stop " << stop;
            const QString name = QStringLiteral("Saved Meanwhile %1").arg(stop);
            platform::saveSetting(app, section, name, "kept");
            expected[name] = "kept";
            // A value the stopped saver read, changed meanwhile.
            platform::saveSetting(app, section, "Width", QString::number(9700 + stop));
            expected["Width"] = QString::number(9700 + stop);
            child->resume();
        }
        EXPECT_TRUE(child->passed()) << "status " << child->wait();
        EXPECT_EQ(wrong(expected).join(", ").toStdString(), "");
    }
}

TEST_F(UserSettingsStopped, APasserOverStoppedTooKeepsTheValueOfTheHolderThatWentOnFirst)
{
    // The holder stops having read the store; a second child passes it over and stops before
    // its own write or rename; the holder goes on and ends; then the second child goes on.
    for (const int passerStop : {1, 2}) {
        SCOPED_TRACE(passerStop == 1 ? "before its write" : "before its rename");
        testutil::writeBytes(folder() + app + ".ini",
                             "[MERU%20Charting%20System]\nHeight=4500\nWidth=9600\n");
        const auto holder = saver("Holder", "first", {1}, false);
        ASSERT_TRUE(holder->waitStopped());
        const auto passer = saver("Passer Over", "second", {passerStop}, true);
        ASSERT_TRUE(passer->waitStopped());
        holder->resume();
        EXPECT_TRUE(holder->passed()) << "status " << holder->wait();
        passer->resume();
        EXPECT_TRUE(passer->passed()) << "status " << passer->wait();
        EXPECT_EQ(wrong({{"Height", "4500"},
                         {"Width", "9600"},
                         {"Holder", "first"},
                         {"Passer Over", "second"}})
                      .join(", ")
                      .toStdString(),
                  "");
    }
}

// Tells a child of the killed pair which it is, the pipe it waits on and how many values it
// saves: "<child> <read end of the pipe> <saves>"; its settings folder is FolderVariable's, and
// the folder whose file steps it counts (when it is to be killed at one) PairRootVariable's.
const char* const PairVariable = "LUMO_SETTINGS_PAIR";
const char* const PairRootVariable = "LUMO_SETTINGS_PAIR_ROOT";

TEST(UserSettingsPairChild, Saves)
{
    const QStringList task = qEnvironmentVariable(PairVariable).split(QLatin1Char(' '));
    if (task.size() != 3) {
        GTEST_SKIP() << "runs only as a child of the killed pair's test";
    }
    testutil::EnvOverride registry("LUMO_REGISTRY_DIR", qEnvironmentVariable(FolderVariable));
    if (qEnvironmentVariableIsSet(testsupport::StepVariable)) {
        testsupport::armChildStop(qEnvironmentVariable(PairRootVariable));
    }
    char byte = 0;
    while (::read(task[1].toInt(), &byte, 1) < 0 && errno == EINTR) {
    }
    const int child = task[0].toInt();
    for (int save = 0; save < task[2].toInt(); ++save) {
        platform::saveSetting(app, section, nameOf(child, save), valueOf(child, save));
    }
}

// Two processes save at once into one store, through the settings folders `killedFolder` and
// `otherFolder` (under `base`, whose file steps are counted), the first killed before its file
// step `step`, the other ending. Every value the other saved reads back, and of the killed one's
// values those it saved before the save that was cut (the values it saves after one another
// read back as a run from its first).
void expectNoValueLostBesideAKill(const QString& base, const QString& killedFolder,
                                  const QString& otherFolder, int step)
{
    constexpr int Saves = 30;
    testutil::EnvOverride pairRoot(PairRootVariable, base);
    int start[2] = {-1, -1};
    ASSERT_EQ(::pipe(start), 0);
    ASSERT_EQ(::fcntl(start[1], F_SETFD, FD_CLOEXEC), 0);
    const auto startChild = [&](int child, const QString& folder) {
        testutil::EnvOverride task(PairVariable,
                                   QStringLiteral("%1 %2 %3").arg(child).arg(start[0]).arg(Saves));
        testutil::EnvOverride childFolder(FolderVariable, folder);
        return std::make_unique<testsupport::TestChild>("UserSettingsPairChild.*");
    };
    std::unique_ptr<testsupport::TestChild> killed;
    {
        testutil::EnvOverride stepAt(testsupport::StepVariable, QString::number(step));
        killed = startChild(0, killedFolder);
    }
    const auto other = startChild(1, otherFolder);
    ::close(start[0]);
    ::close(start[1]);
    killed->wait();
    EXPECT_TRUE(other->passed()) << "status " << other->wait();

    testutil::EnvOverride registry("LUMO_REGISTRY_DIR", otherFolder);
    QStringList lost;
    int killedSaved = 0;
    while (killedSaved < Saves && platform::getSetting(app, section, nameOf(0, killedSaved),
                                                       QString()) == valueOf(0, killedSaved)) {
        ++killedSaved;
    }
    for (int save = killedSaved + 1; save < Saves; ++save) {
        if (!platform::getSetting(app, section, nameOf(0, save), QString()).isEmpty()) {
            lost << nameOf(0, killedSaved);
            break;
        }
    }
    for (int save = 0; save < Saves; ++save) {
        if (platform::getSetting(app, section, nameOf(1, save), QString()) != valueOf(1, save)) {
            lost << nameOf(1, save);
        }
    }
    EXPECT_EQ(platform::getSetting(app, section, "Height", ""), "4500");
    EXPECT_EQ(lost.join(", ").toStdString(), "");
}

TEST(UserSettingsShared, ASaverKilledAtAnyStepTakesNoValueOfAnotherWithIt)
{
    // One of two savers is killed (expectNoValueLostBesideAKill) where the folder's lock file
    // cannot serve, or where they save through two settings folders whose stores are links to one
    // file.
    struct Case
    {
        const char* what;
        const char* killedFolder; // its settings folder, under the test's folder
        const char* otherFolder;  // the other's
        const char* linkedStore;  // the file both stores are links to, or none
    };
    const Case cases[] = {
        {"the lock's name taken by a folder", "registry", "registry", nullptr},
        {"two settings folders whose stores are links to one file", "registry-a", "registry-b",
         "dotfiles/meru.ini"},
    };
    constexpr int Kills = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int kill = 0; kill < Kills; ++kill) {
            const int step = 1 + kill * 5;
            SCOPED_TRACE("killed before its file step " + std::to_string(step));
            QTemporaryDir root;
            const QString base = root.path() + "/";
            const QString killedFolder = base + c.killedFolder + "/";
            const QString otherFolder = base + c.otherFolder + "/";
            const QString store =
                c.linkedStore ? base + c.linkedStore : killedFolder + app + ".ini";
            testutil::writeBytes(store, "[MERU%20Charting%20System]\nHeight=4500\n");
            if (c.linkedStore) {
                for (const QString& folder : {killedFolder, otherFolder}) {
                    ASSERT_TRUE(QDir().mkpath(folder) && QFile::link(store, folder + app + ".ini"));
                }
            } else {
                ASSERT_TRUE(QDir().mkpath(killedFolder + ".lumo-settings-lock"));
            }
            expectNoValueLostBesideAKill(base, killedFolder, otherFolder, step);
        }
    }
}

TEST(UserSettingsShared, ASaverKilledBesideAnotherTakesNoValueWhereAnotherUserTookTheLocksPlace)
{
    if (::geteuid() != 0) {
        GTEST_SKIP() << "another user is played by a child that gives up root";
    }
    // The folder's lock file cannot serve: a folder stands in its place, or it is the lock file
    // of earlier versions, open to all, which another user holds. There is no runtime folder,
    // and that user has made the user's place in /tmp first. The two savers still share a lock
    // of the user's own.
    struct Case
    {
        const char* what;
        bool earlierLockFile; // else a folder in the lock file's place
        bool link;            // the place a link to their folder, else their folder, open to all
    };
    const Case cases[] = {
        {"the lock's name taken by a folder; their folder in /tmp, holding the lock there", false,
         false},
        {"the earlier lock file, which they hold; a link of theirs in /tmp", true, true},
    };
    constexpr int Kills = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int kill = 0; kill < Kills; ++kill) {
            const int step = 1 + kill * 5;
            SCOPED_TRACE("killed before its file step " + std::to_string(step));
            QTemporaryDir root;
            const QString base = root.path() + "/";
            const QString folder = base + "registry/";
            const QString lock = folder + ".lumo-settings-lock";
            const QString place = base + "tmp/lumo-" + QString::number(::geteuid());
            testutil::writeBytes(folder + app + ".ini",
                                 "[MERU%20Charting%20System]\nHeight=4500\n");
            ASSERT_TRUE(QDir().mkpath(base + "home") && QDir().mkpath(base + "tmp"));
            for (const auto& [path, mode] :
                 {std::pair(base, 0755), std::pair(folder, 0755), std::pair(base + "home", 0700),
                  std::pair(base + "tmp", 01777)}) {
                ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode_t(mode)), 0);
            }
            if (c.earlierLockFile) {
                testutil::writeBytes(lock, "");
                ASSERT_EQ(::chmod(QFile::encodeName(lock).constData(), 0644), 0);
            } else {
                ASSERT_TRUE(QDir().mkpath(lock));
            }
            const QString inPlace = place + "/" + testsupport::ownLockName(folder);
            testsupport::HoldingChild other([&] {
                if (!testsupport::becomeAnotherUser()) {
                    return 'n';
                }
                const QByteArray theirs = QFile::encodeName(base + "tmp/theirs");
                const bool made =
                    c.link ? ::mkdir(theirs.constData(), 0777) == 0 &&
                                 ::symlink(theirs.constData(), QFile::encodeName(place)) == 0
                           : ::mkdir(QFile::encodeName(place).constData(), 0777) == 0 &&
                                 testsupport::holdLockFile(inPlace);
                const bool holding = !c.earlierLockFile || testsupport::holdLockFile(lock);
                return made && holding ? 'y' : 'n';
            });
            ASSERT_EQ(other.answer(), 'y');
            testutil::EnvOverride runtime("XDG_RUNTIME_DIR", QString());
            testsupport::RunLockFolders places(base);
            expectNoValueLostBesideAKill(base, folder, folder, step);
        }
    }
}

} // namespace
