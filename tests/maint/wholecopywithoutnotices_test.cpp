// "Backup all files" and "Restore all files" where the kernel gives no notices of changes to
// folders, as once a user's inotify instances are used up by other programs: a child process that
// the kernel refuses an instance (see testchild.h) presses the button, and the folder copied to
// is listed whole once however many files the job makes or replaces there, as it is where there
// are notices (where the file system times changes apart: see paths.h). Each file still replaces
// the older one under its name there, found without case.
#include "maintfixture.h"

#include "support/testchild.h"

#include <sys/inotify.h>

using namespace mainttest;

namespace {

const char* const RootVariable = "LUMO_UNNOTICED_COPY_ROOT";
const char* const WayVariable = "LUMO_UNNOTICED_COPY_WAY";

using WholeCopyWithoutNoticesChild = MaintTest;

// The whole listings the child's job took, written beside the folders.
QString listingsFile(const QString& root)
{
    return root + "listings.txt";
}

TEST_F(WholeCopyWithoutNoticesChild, PressesAllFiles)
{
    const QString root = qEnvironmentVariable(RootVariable);
    if (root.isEmpty()) {
        GTEST_SKIP() << "runs only as the child of the test without notices";
    }
    // The kernel refuses this process an instance, as it does once a user's are used up.
    ASSERT_LT(::inotify_init1(IN_CLOEXEC), 0);
    ASSERT_EQ(errno, EMFILE);
    maint::ChartBak& w =
        wholeCopyWindow(root, qEnvironmentVariable(WayVariable) == "restore");
    const int before = platform::folderListings();
    script().answer(MsgAnswer::OK, "From: \n");
    w.Command3->press();
    testutil::writeBytes(listingsFile(root),
                         QByteArray::number(platform::folderListings() - before));
}

class WholeCopyWithoutNotices : public MaintTest, public ::testing::WithParamInterface<bool>
{
};

} // namespace

TEST_P(WholeCopyWithoutNotices, ListsTheFolderCopiedToOnceHoweverManyFilesItGains)
{
    const bool restore = GetParam();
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
    testutil::EnvOverride folder(RootVariable, root);
    testutil::EnvOverride way(WayVariable, restore ? "restore" : "backup");
    testsupport::TestChild child("WholeCopyWithoutNoticesChild.*",
                                 testsupport::ChildNotices::Refused);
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
    if (!platform::changesTimedApart(to)) {
        GTEST_SKIP() << "this file system shows changes within a tick of the clock with one time: "
                        "the folder is listed again as the job moves its time";
    }
    EXPECT_EQ(testutil::readBytes(listingsFile(root)).toInt(), 1);
}

INSTANTIATE_TEST_SUITE_P(ToolWindows, WholeCopyWithoutNotices, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "Restore" : "Backup");
                         });
