// "Backup all files" into a folder of a network share while another machine writes to it. The
// share is played by a user-space file system, bindfs mounted over a local folder
// (support/bindfsmount.h): what the other machine makes is made beneath the mount, in the local
// folder, and reaches this machine without any notice, as another machine's change to a network
// share does, however the kernel tells this machine's own changes (inotify, fanotify alone, or
// nothing). The job runs in a child process (WholeCopyWithoutNoticesChild).
#include "maintfixture.h"
#include "wholecopychild.h"

#include "support/bindfsmount.h"
#include "support/testchild.h"

#include <fcntl.h>
#include <unistd.h>

using namespace mainttest;

namespace {

class WholeCopyIntoASharedFolder : public MaintTest,
                                   public ::testing::WithParamInterface<ChildNotices>
{
};

} // namespace

// Once the job's first file has landed, and while the job waits, the other machine makes the
// lower-case names of the last two files. Each of the job's links and renames is held 0.3 s after
// it is made (the tracer's delay), and each file takes one at least, so the job reaches those
// names at least seven files, 2.1 s, later: more than the moment a listing of a shared folder is
// trusted for. The copies land in those names, and no name is made beside them in another case.
TEST_P(WholeCopyIntoASharedFolder, AnotherMachinesNamesInAnotherCaseTakeTheCopies)
{
    std::string whyNot;
    const std::optional<QList<QByteArray>> held = holdingLinksAndRenames(300000, whyNot);
    if (!held) {
        GTEST_SKIP() << whyNot;
    }
    const QString root = otherDir();
    const QString from = root + "data/";
    const QString share = root + "share/"; // the share as the other machine writes to it
    const QString to = root + "backup/";   // the share mounted, where the job copies to
    for (const QString& folder : {from, share, to}) {
        QDir().mkpath(folder);
    }
    const int files = 10;
    const int theirsFrom = 9;
    const auto code = [](int i) { return QStringLiteral("QS%1").arg(i, 2, 10, QLatin1Char('0')); };
    for (int i = 1; i <= files; ++i) {
        writePrices(from + code(i) + ".WDT", series(3 + i, float(i)));
    }
    testsupport::BindfsMount mount(share, to);
    if (mount.kernelRefused()) {
        GTEST_SKIP() << mount.failure();
    }
    ASSERT_TRUE(mount.mounted()) << mount.failure();

    const QString madeTheirs = root + "theirs-made";
    ChildSettings settings(root, false, GetParam(), madeTheirs);
    testutil::EnvOverride leaks("LSAN_OPTIONS", leakCheckOff());
    testsupport::TestChild child("WholeCopyWithoutNoticesChild.*", GetParam(), QString(), *held);
    const QString first = share + code(1) + ".WDT";
    waitForFirstFile(child, first);
    if (!child.running() && child.hadNoNamespace()) {
        GTEST_SKIP() << "no user namespace to run a child without notices in";
    }
    ASSERT_TRUE(QFile::exists(first)) << "the job ended before its first file";
    for (int i = theirsFrom; i <= files; ++i) {
        const int fd = ::open(QFile::encodeName(share + code(i).toLower() + ".wdt").constData(),
                              O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        ASSERT_GE(fd, 0);
        EXPECT_EQ(::write(fd, "theirs", 6), 6);
        ::close(fd);
    }
    testutil::writeBytes(madeTheirs);
    ASSERT_TRUE(child.passed());

    const QStringList names = QDir(share).entryList(QDir::Files | QDir::Hidden);
    EXPECT_EQ(names.size(), files) << names.join(' ').toStdString();
    EXPECT_TRUE(namesInTwoCases(names).isEmpty()) << namesInTwoCases(names).join(' ').toStdString();
    for (int i = theirsFrom; i <= files; ++i) {
        const QString theirs = code(i).toLower() + ".wdt";
        EXPECT_TRUE(testutil::readBytes(share + theirs) ==
                    testutil::readBytes(from + code(i) + ".WDT"))
            << "the copy did not land in " << theirs.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(ToolWindows, WholeCopyIntoASharedFolder,
                         ::testing::Values(ChildNotices::Given, ChildNotices::InotifyRefused,
                                           ChildNotices::Refused),
                         [](const ::testing::TestParamInfo<ChildNotices>& info) {
                             return noticesName(info.param);
                         });
