// "Backup all files" and "Restore all files" where the kernel gives no inotify notices of changes
// to folders, as once a user's inotify instances are used up by other programs, and where it gives
// no notices at all, the user's fanotify groups used up too: a child process that the kernel
// refuses them (see testchild.h) presses the button. Each file replaces the older one under its
// name in the folder copied to, found without case, whatever another user makes there meanwhile;
// with fanotify's notices the folder copied to is read whole once however many files the job
// makes or replaces there, as it is with inotify's.
#include "maintfixture.h"
#include "wholecopychild.h"

#include "support/anotheruser.h"
#include "support/holdingchild.h"
#include "support/testchild.h"

#include <fcntl.h>
#include <unistd.h>
#include <utility>

using namespace mainttest;

namespace {

using WholeCopyWithoutNoticesChild = MaintTest;

TEST_F(WholeCopyWithoutNoticesChild, PressesAllFiles)
{
    const QString root = qEnvironmentVariable(RootVariable);
    if (root.isEmpty()) {
        GTEST_SKIP() << "runs only as the child of the tests without notices";
    }
    const QString notices = qEnvironmentVariable(NoticesVariable);
    if (notices != "given") {
        // The kernel refuses this process what it refuses a user at the limits.
        ASSERT_TRUE(testsupport::kernelRefusesNotices(notices == "none"));
    }
    const QString hold = qEnvironmentVariable(HoldVariable);
    const auto copy = maint::backupFileCopy();
    if (!hold.isEmpty()) {
        // After its first file the job waits until the test has made what another writer makes
        // meanwhile (a minute at most), so that the job's later files come after it whatever the
        // machine's load.
        maint::backupFileCopy() = [copy, hold, first = true](const QString& source,
                                                             const QString& target) mutable {
            copy(source, target);
            if (std::exchange(first, false)) {
                for (int waited = 0; waited < 60000 && !QFile::exists(hold); ++waited) {
                    ::usleep(1000);
                }
            }
        };
    }
    maint::ChartBak& w = wholeCopyWindow(root, qEnvironmentVariable(WayVariable) == "restore");
    const int before = platform::folderListings();
    script().answer(MsgAnswer::OK, "From: \n");
    w.Command3->press();
    maint::backupFileCopy() = copy;
    testutil::writeBytes(listingsFile(root),
                         QByteArray::number(platform::folderListings() - before) +
                             (testsupport::fanotifyGiven() ? " fanotify" : ""));
}

struct CopyRun
{
    ChildNotices notices;
    bool restore;
};

class WholeCopyWithoutNotices : public MaintTest, public ::testing::WithParamInterface<CopyRun>
{
};

} // namespace

TEST_P(WholeCopyWithoutNotices, EachFileReplacesItsNameWhateverItsCase)
{
    const bool restore = GetParam().restore;
    const QString root = otherDir();
    const QString from = root + (restore ? "backup/" : "data/");
    const QString to = root + (restore ? "data/" : "backup/");
    QDir().mkpath(from);
    QDir().mkpath(to);
    const int files = 300;
    for (int i = 0; i < files; ++i) {
        writePrices(from + QStringLiteral("QN%1.WDT").arg(i, 4, 10, QLatin1Char('0')),
                    series(1 + i % 7, 1.0f + float(i)));
        // A third of them older there already, in another letter case.
        if (i % 3 == 0) {
            writePrices(to + QStringLiteral("qn%1.wdt").arg(i, 4, 10, QLatin1Char('0')), series(1));
        }
    }
    ChildSettings settings(root, restore, GetParam().notices);
    testsupport::TestChild child("WholeCopyWithoutNoticesChild.*", GetParam().notices);
    if (child.hadNoNamespace()) {
        GTEST_SKIP() << "no user namespace to run a child without notices in";
    }
    ASSERT_TRUE(child.passed());

    const QStringList copied = QDir(to).entryList(QDir::Files | QDir::Hidden);
    ASSERT_EQ(copied.size(), files);
    for (const QString& name : copied) {
        EXPECT_EQ(testutil::readBytes(to + name), testutil::readBytes(from + name.toUpper()))
            << name.toStdString();
    }
    if (GetParam().notices == ChildNotices::InotifyRefused) {
        const QList<QByteArray> listed = testutil::readBytes(listingsFile(root)).split(' ');
        if (listed.size() < 2) {
            GTEST_SKIP() << "the kernel gives a process without privileges no fanotify notices";
        }
        EXPECT_EQ(listed[0].toInt(), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(ToolWindows, WholeCopyWithoutNotices,
                         ::testing::Values(CopyRun{ChildNotices::InotifyRefused, false},
                                           CopyRun{ChildNotices::InotifyRefused, true},
                                           CopyRun{ChildNotices::Refused, false},
                                           CopyRun{ChildNotices::Refused, true}),
                         [](const ::testing::TestParamInfo<CopyRun>& info) {
                             return std::string(info.param.restore ? "Restore" : "Backup") +
                                    noticesName(info.param.notices);
                         });

namespace {

class WholeCopyBesideAnotherWriter : public MaintTest,
                                     public ::testing::WithParamInterface<ChildNotices>
{
};

} // namespace

// Another user makes the last file's name in lower case in the backup folder once the job's first
// file has landed, while the job waits, each of the job's links and renames held 0.3 s (by the
// tracer's delay, as a process can be preempted at any point of its own change): the folder's
// times cannot tell that change from the job's own in the same moment, but the copy of the last
// file still lands in that name, and no name is left in two cases.
TEST_P(WholeCopyBesideAnotherWriter, TheirNameInAnotherCaseTakesTheCopy)
{
    std::string whyNot;
    const std::optional<QList<QByteArray>> held = holdingLinksAndRenames(300000, whyNot);
    if (!held) {
        GTEST_SKIP() << whyNot;
    }
    const QString root = otherDir();
    const QString from = root + "data/";
    const QString to = root + "backup/";
    QDir().mkpath(from);
    QDir().mkpath(to);
    const int files = 8;
    const auto code = [](int i) { return QStringLiteral("QW%1").arg(i, 2, 10, QLatin1Char('0')); };
    for (int i = 1; i <= files; ++i) {
        writePrices(from + code(i) + ".WDT", series(3 + i, float(i)));
    }
    // The other user may reach the backup folder and make names in it.
    ASSERT_EQ(::chmod(QFile::encodeName(QDir(root).absoluteFilePath("..")).constData(), 0755), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(to).constData(), 0777), 0);
    const QString first = to + code(1) + ".WDT";
    const QString theirs = to + code(files).toLower() + ".wdt";

    const QString madeTheirs = root + "theirs-made";
    ChildSettings settings(root, false, GetParam(), madeTheirs);
    testutil::EnvOverride leaks("LSAN_OPTIONS", leakCheckOff());
    testsupport::TestChild child("WholeCopyWithoutNoticesChild.*", GetParam(), QString(), *held);
    waitForFirstFile(child, first);
    if (!child.running() && child.hadNoNamespace()) {
        GTEST_SKIP() << "no user namespace to run a child without notices in";
    }
    ASSERT_TRUE(QFile::exists(first)) << "the job ended before its first file";
    testsupport::HoldingChild other([&theirs] {
        if (!testsupport::becomeAnotherUser()) {
            return '0';
        }
        const int fd = ::open(QFile::encodeName(theirs).constData(),
                              O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        const bool made = fd >= 0 && ::write(fd, "theirs", 6) == 6;
        if (fd >= 0) {
            ::close(fd);
        }
        return made ? '1' : '0';
    });
    ASSERT_EQ(other.answer(), '1');
    other.letGo();
    testutil::writeBytes(madeTheirs);
    ASSERT_TRUE(child.passed());

    const QStringList names = QDir(to).entryList(QDir::Files | QDir::Hidden);
    EXPECT_EQ(names.size(), files) << names.join(' ').toStdString();
    EXPECT_TRUE(namesInTwoCases(names).isEmpty()) << namesInTwoCases(names).join(' ').toStdString();
    EXPECT_TRUE(names.contains(code(files).toLower() + ".wdt"));
    EXPECT_TRUE(testutil::readBytes(theirs) == testutil::readBytes(from + code(files) + ".WDT"))
        << "the copy did not land in their name";
}

INSTANTIATE_TEST_SUITE_P(ToolWindows, WholeCopyBesideAnotherWriter,
                         ::testing::Values(ChildNotices::InotifyRefused, ChildNotices::Refused),
                         [](const ::testing::TestParamInfo<ChildNotices>& info) {
                             return noticesName(info.param);
                         });
