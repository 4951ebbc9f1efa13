// Saves of several processes into one settings folder at once, as two copies of Lumo with
// Windows folders of their own make them, or the program's tools: child processes save values
// of their own into one store, all starting together, and afterwards every value of each reads
// back. No timing is involved: the children start when the parent lets them, and however their
// saves interleave none may be lost.
#include "platform/usersettings.h"

#include "support/testchild.h"

#include <QDir>
#include <QSettings>

#include <cerrno>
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

TEST(UserSettingsShared, ProcessesSavingAtOnceKeepEveryValue)
{
    QTemporaryDir root;
    const QString folder = root.path() + "/registry/";
    testutil::EnvOverride registry("LUMO_REGISTRY_DIR", folder);
    testutil::EnvOverride childFolder(FolderVariable, folder);
    testutil::writeBytes(folder + app + ".ini",
                         "[MERU%20Charting%20System]\nHeight=4500\nWidth=9600\n");
    int start[2] = {-1, -1};
    ASSERT_EQ(::pipe(start), 0);
    ASSERT_EQ(::fcntl(start[1], F_SETFD, FD_CLOEXEC), 0);
    std::vector<std::unique_ptr<testsupport::TestChild>> children;
    for (int child = 0; child < Children; ++child) {
        testutil::EnvOverride task(ChildVariable, QStringLiteral("%1 %2").arg(child).arg(start[0]));
        children.push_back(std::make_unique<testsupport::TestChild>("UserSettingsSharedChild.*"));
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

} // namespace
