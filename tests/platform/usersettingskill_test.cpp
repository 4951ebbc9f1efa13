// Settings saves cut short at every step of their file work: a child process makes a series of
// saves into a store that an earlier version wrote and is stopped dead just before its Nth
// change to a file of the store's folder, holding the folder's save lock. After every cut each
// value reads as before the save that was cut or as after it, and every value saved before is
// there; nothing holds the lock; once the next start has swept the folder nothing is left
// beside the store but the lock's file, and a later save stores its value.
//
// LUMO_KILL_LOOP=n repeats the cuts until n kills are made and prints the figures.
#include "platform/usersettings.h"

#include "support/stoppedchild.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMap>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <vector>

namespace {

const char* const ChildFolderVariable = "LUMO_SETTINGS_KILL_FOLDER";
const QString app = QStringLiteral("MERU Investor Software");
const QString section = QStringLiteral("MERU Charting System");

// The store as an earlier version's saves left it.
const QByteArray earlierStore = "[MERU%20Charting%20System]\n"
                                "Height=4500\n"
                                "Multi-Osc%201=\"3, 9, 14\"\n"
                                "Show%20Tips%20at%20Startup=1\n"
                                "Width=9600\n";

struct Save
{
    QString name;
    QString value;
};

// The child's saves, in order: a value replaced, one replaced through its name in other case,
// a new name with a value that is quoted and escaped, a value emptied.
const std::vector<Save> saves = {
    {"Height", "5200"},
    {"show tips at startup", "0"},
    {"SubListB", QString::fromUtf8("  Hawk, \"Ibis\" café ")},
    {"Multi-Osc 1", ""},
};

// The names read after each cut, with their spelling in the store.
const QStringList checkedNames = {"Height", "Multi-Osc 1", "Show Tips at Startup", "Width",
                                  "SubListB"};

using Values = QMap<QString, QString>;

// The file whose lock saves hold; it stays in the folder for good.
const QString lockFile = QStringLiteral(".lumo-settings-lock");

// Whether a process holds the lock of the file `path`.
bool lockHeld(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return held;
}

Values readValues()
{
    Values values;
    for (const QString& name : checkedNames) {
        values[name] = platform::getSetting(app, section, name, QStringLiteral("(missing)"));
    }
    return values;
}

TEST(UserSettingsKillChild, Saves)
{
    const QString folder = qEnvironmentVariable(ChildFolderVariable);
    testutil::EnvOverride registry("LUMO_REGISTRY_DIR", folder);
    if (!testsupport::armChildStop(folder)) {
        GTEST_SKIP() << "runs only as the child of the kill tests";
    }
    for (const Save& save : saves) {
        platform::saveSetting(app, section, save.name, save.value);
    }
}

class UserSettingsKill : public ::testing::Test
{
protected:
    QString folder() const { return root_.path() + "/registry/"; }

    // The values after none, one, ... and all of the saves.
    static std::vector<Values> states()
    {
        Values values = {{"Height", "4500"},
                         {"Multi-Osc 1", "3, 9, 14"},
                         {"Show Tips at Startup", "1"},
                         {"Width", "9600"},
                         {"SubListB", "(missing)"}};
        std::vector<Values> all = {values};
        for (const Save& save : saves) {
            for (auto it = values.begin(); it != values.end(); ++it) {
                if (it.key().compare(save.name, Qt::CaseInsensitive) == 0) {
                    it.value() = save.value;
                }
            }
            all.push_back(values);
        }
        return all;
    }

    // What the folder holds beside the store and the lock's file.
    QStringList leftovers() const
    {
        QStringList names =
            QDir(folder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        names.removeAll(app + ".ini");
        names.removeAll(lockFile);
        return names;
    }

    struct Figures
    {
        int kills = 0;
        int lockHeld = 0;   // kills after which the lock was still held
        int copyLeft = 0;   // kills that left a copy or a new file beside the store
        int lost = 0;       // kills after which a value read neither as before nor as after
        int leftAfter = 0;  // files left after the next start's sweep
        int waited = 0;     // later saves that took over a second
        qint64 slowest = 0; // the slowest later save, ms
    };

    // Cuts the saves short at every step once (or until `limit` kills are made); each cut is
    // followed by the next start's sweep and a later save. What goes wrong fails the test.
    void cutEveryStep(Figures& figures, int limit = INT_MAX)
    {
        const std::vector<Values> expected = states();
        testutil::EnvOverride childFolder(ChildFolderVariable, folder());
        for (long step = 1; figures.kills < limit; ++step) {
            SCOPED_TRACE("cut short before file step " + std::to_string(step));
            QDir(folder()).removeRecursively();
            testutil::writeBytes(folder() + app + ".ini", earlierStore);
            if (!testsupport::runChildStoppedAt("UserSettingsKillChild.*", step)) {
                EXPECT_EQ(readValues(), expected.back()) << "the saves did not end as made";
                break;
            }
            ++figures.kills;
            const bool held = lockHeld(folder() + lockFile);
            EXPECT_FALSE(held) << "a killed save still holds the lock";
            figures.lockHeld += held ? 1 : 0;
            figures.copyLeft += leftovers().isEmpty() ? 0 : 1;
            const Values now = readValues();
            const bool kept = std::find(expected.begin(), expected.end(), now) != expected.end();
            EXPECT_TRUE(kept) << "a value was lost";
            figures.lost += kept ? 0 : 1;

            // The next start sweeps the folder and changes no value.
            platform::sweepUserSettingsFolder();
            EXPECT_EQ(leftovers(), QStringList());
            figures.leftAfter += int(leftovers().size());
            EXPECT_EQ(readValues(), now);

            // The time is taken for the figures only, never checked.
            QElapsedTimer clock;
            clock.start();
            platform::saveSetting(app, section, "Later", "stored");
            const qint64 took = clock.elapsed();
            figures.waited += took > 1000 ? 1 : 0;
            figures.slowest = std::max(figures.slowest, took);
            EXPECT_EQ(platform::getSetting(app, section, "Later", ""), "stored");
            EXPECT_EQ(readValues(), now);
        }
    }

    QTemporaryDir root_;
    testutil::EnvOverride registry_{"LUMO_REGISTRY_DIR", root_.path() + "/registry/"};
};

TEST_F(UserSettingsKill, EveryCutLeavesEachValueOldOrNewAndTheNextStartLeavesNothingBehind)
{
    Figures figures;
    cutEveryStep(figures);
    // Each save writes its new file and renames it into place: two steps at least.
    EXPECT_GE(figures.kills, int(2 * saves.size()));
    EXPECT_GT(figures.copyLeft, 0) << "no cut left a new file for the sweep";
}

TEST_F(UserSettingsKill, ASaveKilledWhileItHoldsTheLockLeavesItFree)
{
    testutil::EnvOverride childFolder(ChildFolderVariable, folder());
    testutil::writeBytes(folder() + app + ".ini", earlierStore);
    // Stopped dead before its first change to a file, the first write of its new file: by then
    // it has made the lock's file and holds its lock.
    ASSERT_TRUE(testsupport::runChildStoppedAt("UserSettingsKillChild.*", 1));
    ASSERT_TRUE(QFileInfo::exists(folder() + lockFile)) << "the save took no lock";
    EXPECT_FALSE(lockHeld(folder() + lockFile));
    platform::saveSetting(app, section, "Later", "stored");
    EXPECT_EQ(platform::getSetting(app, section, "Later", ""), "stored");
    EXPECT_EQ(readValues(), states().front());
}

TEST_F(UserSettingsKill, KillLoopFigures)
{
    const int kills = qEnvironmentVariableIntValue("LUMO_KILL_LOOP");
    if (kills <= 0) {
        GTEST_SKIP() << "set LUMO_KILL_LOOP=n to run n kills";
    }
    Figures figures;
    while (figures.kills < kills) {
        cutEveryStep(figures, kills);
    }
    std::printf("settings save kill loop: %d kills, %d left the lock held, %d left a copy or a "
                "new file, %d lost a value; after the next start %d files left; %d later saves "
                "took over a second (slowest %lld ms)\n",
                figures.kills, figures.lockHeld, figures.copyLeft, figures.lost, figures.leftAfter,
                figures.waited, static_cast<long long>(figures.slowest));
}

} // namespace
