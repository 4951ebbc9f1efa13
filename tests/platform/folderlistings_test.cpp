// The folder listings that names are found in without case, as the kernel's notices keep them
// (inotify's, fanotify's alone) and without notices: every name made, removed or renamed is found,
// by this process, a child of it or another, however the folder changes; in a folder of a network
// share without notices, this process's own names at once and another machine's once they have
// stood the moment a listing there is trusted for.
#include "platform/atomicfile.h"
#include "platform/files.h"
#include "platform/folderlistings.h"
#include "platform/paths.h"
#include "platform/recordfile.h"
#include "platform/textfile.h"

#include "support/bindfsmount.h"
#include "support/testchild.h"
#include "support/testutil.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <functional>
#include <optional>
#include <stdio.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace platform;

inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace {

// Each test of the listings takes the notices of its parameter; the process's own again after it.
class FolderListings : public ::testing::TestWithParam<FolderNotices>
{
protected:
    void SetUp() override
    {
        if (GetParam() == FolderNotices::FanotifyAlone && !testsupport::fanotifyGiven()) {
            GTEST_SKIP() << "the kernel gives this process no fanotify notices of names";
        }
        setFolderNoticesForTests(GetParam());
    }
    void TearDown() override { setFolderNoticesForTests(FolderNotices::InotifyOrFanotify); }

    bool noticed() const { return GetParam() != FolderNotices::None; }

    // How many notices the kernel queues before they are read, for inotify and fanotify alike.
    int queuedNotices() const
    {
        return QString::fromLatin1(
                   testutil::readBytes(GetParam() == FolderNotices::FanotifyAlone
                                           ? "/proc/sys/fs/fanotify/max_queued_events"
                                           : "/proc/sys/fs/inotify/max_queued_events"))
            .trimmed()
            .toInt();
    }
};

std::string noticesName(const ::testing::TestParamInfo<FolderNotices>& info)
{
    switch (info.param) {
    case FolderNotices::InotifyOrFanotify:
        return "Inotify";
    case FolderNotices::FanotifyAlone:
        return "Fanotify";
    case FolderNotices::None:
        return "NoNotices";
    }
    return {};
}

} // namespace

// A folder is read once to find names without case; after that, the names made, removed and
// renamed in it, by this process or behind its back, are found without reading it again where the
// kernel gives notices of them, however many there are. Without notices every one is found too,
// the folder read again as its times move.
TEST_P(FolderListings, FindEveryNameMadeByThisProcessOrAnother)
{
    QTemporaryDir dir;
    const QString root = dir.path() + "/";
    for (int i = 0; i < 50; ++i) {
        testutil::writeBytes(root + QString("Had%1.dat").arg(i));
    }
    const int before = folderListings();
    for (int i = 0; i < 300; ++i) {
        const QString asked = root + QString("new%1.DAT").arg(i);
        ASSERT_EQ(resolveCase(asked), asked);
        writeFileAtomically(root + QString("New%1.dat").arg(i), "x");
    }
    if (noticed()) {
        EXPECT_EQ(folderListings() - before, 1);
    }

    struct Case
    {
        const char* what;
        std::function<void()> change;
        const char* asked;
        const char* found;
    };
    const Case cases[] = {
        {"made behind its back", [&] { testutil::writeBytes(root + "Other.Dat"); }, "other.dat",
         "Other.Dat"},
        {"removed, another case made",
         [&] {
             QFile::remove(root + "Other.Dat");
             testutil::writeBytes(root + "OTHER.DAT");
         },
         "Other.dat", "OTHER.DAT"},
        {"renamed", [&] { QFile::rename(root + "OTHER.DAT", root + "Third.Dat"); }, "THIRD.dat",
         "Third.Dat"},
        {"renamed away", [&] { QFile::rename(root + "Third.Dat", root + "x.Dat"); }, "third.dat",
         "third.dat"},
        {"a second spelling", [&] { testutil::writeBytes(root + "NEW7.dat"); }, "new7.Dat",
         "new7.Dat"},
        {"its own file removed", [&] { kill(root + "New8.dat"); }, "NEW8.DAT", "NEW8.DAT"},
        {"swapped with a new file",
         [&] {
             testutil::writeBytes(root + ".swap");
             ::renameat2(AT_FDCWD, QFile::encodeName(root + ".swap").constData(), AT_FDCWD,
                         QFile::encodeName(root + "New9.dat").constData(), RENAME_EXCHANGE);
         },
         "NEW9.DAT", "New9.dat"},
        {"a folder made", [&] { QDir(root).mkdir("Sub"); }, "SUB", "Sub"},
        {"its own file replaced", [&] { replaceContent(root + "new10.DAT", "y"); }, "NEW10.dat",
         "New10.dat"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        EXPECT_EQ(resolveCase(root + c.asked), root + c.found);
    }
    if (noticed()) {
        EXPECT_EQ(folderListings() - before, 1);
    }
}

// Notices lost (more than the kernel queues before they are read) have the folder read again.
TEST_P(FolderListings, NoticesLostHaveTheFolderReadAgain)
{
    const int queued = queuedNotices();
    if (!noticed()) {
        GTEST_SKIP() << "without notices there are none to lose";
    }
    if (queued <= 0 || queued > 100000) {
        GTEST_SKIP() << "no queue of notices of a size to fill";
    }
    QTemporaryDir dir;
    const QString root = dir.path() + "/";
    EXPECT_EQ(resolveCase(root + "last.dat"), root + "last.dat");
    const int before = folderListings();
    for (int i = 0; i <= queued; ++i) {
        testutil::writeBytes(root + QString("f%1").arg(i));
    }
    testutil::writeBytes(root + "Last.Dat");
    EXPECT_EQ(resolveCase(root + "LAST.dat"), root + "Last.Dat");
    EXPECT_EQ(folderListings() - before, 1);
}

// A child made by fork reads the kernel's notices of its own: were it to read its parent's, the
// parent would miss the child's changes.
TEST_P(FolderListings, AChildProcessTakesNoneOfItsParentsNotices)
{
    QTemporaryDir dir;
    const QString root = dir.path() + "/";
    EXPECT_EQ(resolveCase(root + "kid.dat"), root + "kid.dat");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        testutil::writeBytes(root + "Kid.Dat");
        const bool found = resolveCase(root + "KID.dat") == root + "Kid.Dat";
        ::_exit(found ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    testutil::writeBytes(root + "Mine.Dat");
    EXPECT_EQ(resolveCase(root + "mine.dat"), root + "Mine.Dat");
    EXPECT_EQ(resolveCase(root + "kid.dat"), root + "Kid.Dat");
}

// A folder moved away and another made under its name is read afresh.
TEST_P(FolderListings, AFolderReplacedByAnotherIsReadAgain)
{
    QTemporaryDir dir;
    const QString root = dir.path() + "/";
    QDir(root).mkdir("Data");
    testutil::writeBytes(root + "Data/Old.Dat");
    EXPECT_EQ(resolveCase(root + "Data/old.dat"), root + "Data/Old.Dat");
    QDir(root).rename("Data", "Gone");
    QDir(root).mkdir("Data");
    testutil::writeBytes(root + "Data/Fresh.Dat");
    EXPECT_EQ(resolveCase(root + "Data/FRESH.dat"), root + "Data/Fresh.Dat");
    EXPECT_EQ(resolveCase(root + "Data/old.dat"), root + "Data/old.dat");
    // The folder moved away is no longer followed under the old name.
    testutil::writeBytes(root + "Gone/Late.Dat");
    EXPECT_EQ(resolveCase(root + "Data/late.dat"), root + "Data/late.dat");
}

namespace {

// The watches and marks of folders the kernel holds for this process: the lines of each of its
// inotify and fanotify descriptors' fdinfo, one "inotify wd:" line a watch and one "fanotify
// ino:" line a folder's mark.
int watchesAndMarks()
{
    int held = 0;
    const QDir descriptors("/proc/self/fd");
    for (const QString& fd : descriptors.entryList(QDir::AllEntries | QDir::System)) {
        char link[64] = {};
        ::readlink(QFile::encodeName(descriptors.filePath(fd)).constData(), link, sizeof link - 1);
        const QByteArray kind(link);
        const char* const line = kind == "anon_inode:inotify"      ? "inotify wd:"
                                 : kind == "anon_inode:[fanotify]" ? "fanotify ino:"
                                                                   : nullptr;
        QFile info("/proc/self/fdinfo/" + fd);
        if (line == nullptr || !info.open(QIODevice::ReadOnly)) {
            continue;
        }
        for (const QByteArray& text : info.readAll().split('\n')) {
            held += text.startsWith(line) ? 1 : 0;
        }
    }
    return held;
}

} // namespace

// A long session that sees the folder it works in moved away, replaced and removed thousands of
// times, and once loses the notices that tell of it (more come than the kernel queues before
// they are read), holds no more watches or marks than the folders it still lists: one for the
// folder above, one for a busy folder beside and one for the folder now in place, not one for
// each folder it ever listed.
TEST_P(FolderListings, FoldersNoLongerListedGiveBackTheirWatchesAndMarks)
{
    if (!noticed()) {
        GTEST_SKIP() << "without notices there are no watches or marks";
    }
    const int others = watchesAndMarks();
    QTemporaryDir dir;
    const QString root = dir.path() + "/";
    QDir(root).mkdir("Moved");
    QDir(root).mkdir("Busy");
    const auto makeData = [&root] {
        QDir(root).mkdir("Data");
        testutil::writeBytes(root + "Data/Had.dat");
    };
    makeData();
    EXPECT_EQ(resolveCase(root + "Busy/x.dat"), root + "Busy/x.dat");
    EXPECT_EQ(resolveCase(root + "Data/HAD.DAT"), root + "Data/Had.dat");
    // More notices than the kernel queues, then the folder moved away and replaced: the notice of
    // the move is lost.
    const int queued = queuedNotices();
    if (queued > 0 && queued <= 100000) {
        for (int i = 0; i <= queued; ++i) {
            testutil::writeBytes(root + QString("Busy/f%1").arg(i));
        }
    }
    QDir(root).rename("Data", "Moved/Lost");
    makeData();
    EXPECT_EQ(resolveCase(root + "Data/HAD.DAT"), root + "Data/Had.dat");
    for (int i = 0; i < 3000; ++i) {
        if (!QFileInfo::exists(root + "Data")) {
            makeData();
        }
        ASSERT_EQ(resolveCase(root + "Data/HAD.DAT"), root + "Data/Had.dat") << i;
        switch (i % 3) {
        case 0: // moved away
            QDir(root).rename("Data", QString("Moved/M%1").arg(i));
            break;
        case 1: // replaced
            QDir(root).rename("Data", QString("Moved/R%1").arg(i));
            makeData();
            break;
        default: // removed
            QDir(root + "Data").removeRecursively();
            break;
        }
        ASSERT_EQ(resolveCase(root + "Data/had.DAT"),
                  root + (i % 3 == 1 ? "Data/Had.dat" : "Data/had.DAT"))
            << i;
    }
    makeData();
    EXPECT_EQ(resolveCase(root + "Data/HAD.DAT"), root + "Data/Had.dat");
    EXPECT_LE(watchesAndMarks() - others, 3);
}

INSTANTIATE_TEST_SUITE_P(Notices, FolderListings,
                         ::testing::Values(FolderNotices::InotifyOrFanotify,
                                           FolderNotices::FanotifyAlone, FolderNotices::None),
                         noticesName);

namespace {

// The folder of a network share the checks below work in, and the folder beneath its mount that
// stands for the share as another machine writes to it, for a child process that runs them.
const char* const ShareVariable = "LUMO_SHARED_LISTINGS_SHARE";
const char* const BeneathVariable = "LUMO_SHARED_LISTINGS_BENEATH";

// The entries of `folder`, hidden ones too, sorted, one blank between them.
std::string entriesOf(const QString& folder)
{
    return QDir(folder)
        .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                   QDir::Name)
        .join(' ')
        .toStdString();
}

// The path `asked` in the folder `share` as resolveCase finds it, without the folder.
std::string foundIn(const QString& share, const QString& asked)
{
    const QString found = resolveCase(share + asked);
    return (found.startsWith(share) ? found.sliced(share.size()) : found).toStdString();
}

// What this process makes, renames and removes through the program's file layer in the folder
// `share` of a network share, with no notices, is found at once in any letter case, from the
// listing read before the change, a name renamed or removed no longer is, and a save in another
// case of a name made writes into it. `beneath`: the share beneath its mount.
void findOwnNamesAtOnce(const QString& share, const QString& beneath)
{
    EXPECT_EQ(foundIn(share, "first.dat"), "first.dat");
    struct Case
    {
        const char* what;
        std::function<void()> change;
        QList<std::pair<const char*, const char*>> asked; // asked, found
    };
    const Case cases[] = {
        {"saved",
         [&] { writeFileAtomically(share + "O000.DAT", "first"); },
         {{"o000.dat", "O000.DAT"}}},
        {"saved in another case",
         [&] { writeFileAtomically(share + "o000.dat", "again"); },
         {{"O000.dat", "O000.DAT"}}},
        {"a record file made",
         [&] { RecordFile::open(share + "P000.DAT", 4, RecordFile::CreateIfMissing); },
         {{"p000.dat", "P000.DAT"}}},
        {"a record written in another case",
         [&] {
             RecordFile::open(share + "p000.dat", 4, RecordFile::CreateIfMissing).put(1, "rec1");
         },
         {{"P000.dat", "P000.DAT"}}},
        {"a text file written",
         [&] {
             TextFile file = TextFile::open(share + "Notes.Txt", TextFile::Output);
             file.printLine("notes");
             file.close();
         },
         {{"NOTES.TXT", "Notes.Txt"}}},
        {"a text file added to",
         [&] {
             TextFile file = TextFile::open(share + "Log.Txt", TextFile::Append);
             file.printLine("log");
             file.close();
         },
         {{"LOG.TXT", "Log.Txt"}}},
        {"a folder made", [&] { mkDir(share + "Sub"); }, {{"SUB/", "Sub/"}}},
        {"saved in the folder made",
         [&] { writeFileAtomically(share + "Sub/S000.DAT", "s"); },
         {{"sub/s000.dat", "Sub/S000.DAT"}}},
        {"renamed",
         [&] { name(share + "P000.DAT", share + "Q000.DAT"); },
         {{"q000.dat", "Q000.DAT"}, {"p000.dat", "p000.dat"}}},
        {"moved into another folder",
         [&] { name(share + "Q000.DAT", share + "Sub/R000.DAT"); },
         {{"SUB/r000.dat", "Sub/R000.DAT"}, {"q000.dat", "q000.dat"}}},
        {"removed", [&] { kill(share + "Notes.Txt"); }, {{"notes.txt", "notes.txt"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        for (const auto& [asked, found] : c.asked) {
            EXPECT_EQ(foundIn(share, asked), found);
        }
    }
    EXPECT_EQ(entriesOf(beneath), "Log.Txt O000.DAT Sub");
    EXPECT_EQ(entriesOf(beneath + "Sub"), "R000.DAT S000.DAT");
    EXPECT_EQ(testutil::readBytes(beneath + "O000.DAT").toStdString(), "again");
    EXPECT_EQ(testutil::readBytes(beneath + "Sub/R000.DAT").toStdString(), "rec1");
}

// A name another machine makes in the share (beneath the mount) while this process goes on making
// and finding names of its own there is found once it has stood the moment a listing there is
// trusted for: taking in this process's own names does not make the listing new again.
void findTheirsAfterTheMoment(const QString& share, const QString& beneath)
{
    EXPECT_EQ(foundIn(share, "THEIRS.DAT"), "THEIRS.DAT");
    const auto listed = std::chrono::steady_clock::now();
    testutil::writeBytes(beneath + "Theirs.Dat", "theirs");
    for (int i = 0; i == 0 || std::chrono::steady_clock::now() - listed < SharedListingTrust; ++i) {
        const QString own = QString("Own%1.Dat").arg(i);
        writeFileAtomically(share + own, "own");
        ASSERT_EQ(foundIn(share, own.toUpper()), own.toStdString());
        ::usleep(10000);
    }
    EXPECT_EQ(foundIn(share, "theirs.dat"), "Theirs.Dat");
}

// Where the notices are taken away: from the listings of this process (as if the kernel refused
// them), or by the kernel itself, which refuses a child process inotify and fanotify as it
// refuses them once a user's instances and groups are used up (support/testchild.h).
enum class NoticesTakenAway { InThisProcess, ByTheKernel };

// A folder of a network share, played by bindfs mounted over a local folder
// (support/bindfsmount.h), where the kernel gives no notices of changes.
class SharedFolderWithoutNotices : public ::testing::TestWithParam<NoticesTakenAway>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        ASSERT_TRUE(QDir().mkpath(beneath()) && QDir().mkpath(share()));
        mount_.emplace(beneath(), share());
        if (mount_->kernelRefused()) {
            GTEST_SKIP() << mount_->failure();
        }
        ASSERT_TRUE(mount_->mounted()) << mount_->failure();
        if (GetParam() == NoticesTakenAway::InThisProcess) {
            setFolderNoticesForTests(FolderNotices::None);
        }
    }
    void TearDown() override
    {
        setFolderNoticesForTests(FolderNotices::InotifyOrFanotify);
        mount_.reset();
    }

    QString share() const { return dir_.path() + "/share/"; }
    QString beneath() const { return dir_.path() + "/beneath/"; }

    // Runs `check` on the share: in this process, or in a child without notices that runs the
    // test `childTest` of SharedFolderWithoutNoticesChild.
    void run(void (*check)(const QString&, const QString&), const char* childTest)
    {
        if (GetParam() == NoticesTakenAway::InThisProcess) {
            check(share(), beneath());
            return;
        }
        testutil::EnvOverride shareFolder(ShareVariable, share());
        testutil::EnvOverride beneathFolder(BeneathVariable, beneath());
        const QString output = dir_.path() + "/child.txt";
        testsupport::TestChild child(
            (std::string("SharedFolderWithoutNoticesChild.") + childTest).c_str(),
            testsupport::ChildNotices::Refused, output);
        if (child.hadNoNamespace()) {
            GTEST_SKIP() << "no user namespace to run a child without notices in";
        }
        EXPECT_TRUE(child.passed()) << testutil::readBytes(output).toStdString();
    }

private:
    QTemporaryDir dir_;
    std::optional<testsupport::BindfsMount> mount_;
};

// The checks as a child process without notices runs them.
void runAsChild(void (*check)(const QString&, const QString&))
{
    const QString share = qEnvironmentVariable(ShareVariable);
    if (share.isEmpty()) {
        GTEST_SKIP() << "runs only as the child of the tests of a shared folder without notices";
    }
    ASSERT_TRUE(testsupport::kernelRefusesNotices(true));
    check(share, qEnvironmentVariable(BeneathVariable));
}

} // namespace

TEST_P(SharedFolderWithoutNotices, OwnNamesAreFoundAtOnce)
{
    run(findOwnNamesAtOnce, "OwnNamesAreFoundAtOnce");
}

TEST_P(SharedFolderWithoutNotices, AnotherMachinesNameIsFoundOnceItHasStoodTheMoment)
{
    run(findTheirsAfterTheMoment, "AnotherMachinesNameIsFoundOnceItHasStoodTheMoment");
}

INSTANTIATE_TEST_SUITE_P(Notices, SharedFolderWithoutNotices,
                         ::testing::Values(NoticesTakenAway::InThisProcess,
                                           NoticesTakenAway::ByTheKernel),
                         [](const ::testing::TestParamInfo<NoticesTakenAway>& info) {
                             return info.param == NoticesTakenAway::InThisProcess
                                        ? "TakenInThisProcess"
                                        : "RefusedByTheKernel";
                         });

TEST(SharedFolderWithoutNoticesChild, OwnNamesAreFoundAtOnce)
{
    runAsChild(findOwnNamesAtOnce);
}

TEST(SharedFolderWithoutNoticesChild, AnotherMachinesNameIsFoundOnceItHasStoodTheMoment)
{
    runAsChild(findTheirsAfterTheMoment);
}
