#include "platform/codepage.h"
#include "platform/foldertimes.h"
#include "platform/paths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <sys/stat.h>
#include <unistd.h>

using namespace platform;

inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace {

void touch(const QString& path, const QByteArray& bytes = {})
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

TEST(ResolveCase, FindsExistingNamesWhateverTheirCase)
{
    QTemporaryDir dir;
    const QString root = dir.path() + "/";
    QDir(root).mkdir("Data");
    touch(root + "Data/names.DAT");
    touch(root + "Data/BQM.wdt");

    EXPECT_EQ(resolveCase(root + "Data/names.DAT"), root + "Data/names.DAT");
    EXPECT_EQ(resolveCase(root + "data/Names.dat"), root + "Data/names.DAT");
    EXPECT_EQ(resolveCase(root + "DATA/bqm.WDT"), root + "Data/BQM.wdt");
    EXPECT_EQ(resolveCase(root + "data/"), root + "Data/");
}

TEST(ResolveCase, NewAndAmbiguousNamesKeepTheirSpelling)
{
    QTemporaryDir dir;
    const QString root = dir.path() + "/";
    touch(root + "a.txt");
    touch(root + "A.TXT");
    // The exact name beats its folded twin.
    EXPECT_EQ(resolveCase(root + "A.TXT"), root + "A.TXT");
    // Two folded matches: ambiguous, so the name stays as asked.
    EXPECT_EQ(resolveCase(root + "a.Txt"), root + "a.Txt");
    // Nothing matches: a new file gets the spelling given.
    EXPECT_EQ(resolveCase(root + "missing/New.Dat"), root + "missing/New.Dat");
}

// Settings carried over from the Windows edition name folders in any letter case. A path whose
// last names do not exist yet (a new file, folder, rename target or scratch file) takes every
// folder that exists as it stands on the disk, and only the names that do not exist keep the
// spelling given; an ambiguous name keeps what was found before it.
TEST(ResolveCase, FoldersInAnotherCaseStandAsOnDiskBeforeTheNewNames)
{
    QTemporaryDir dir;
    const QString root = dir.path() + "/";
    QDir(root).mkpath("ChtBak/Sub");
    QDir(root).mkpath("ChtBak/Twin");
    QDir(root).mkpath("ChtBak/TWIN");
    touch(root + "ChtBak/names.DAT");
    struct Case
    {
        const char* given;
        const char* expected;
    };
    const Case cases[] = {
        {"CHTBAK/New.Dat", "ChtBak/New.Dat"},                   // a new file
        {"chtbak/SUB/SubListC.Dat", "ChtBak/Sub/SubListC.Dat"}, // two folders deep
        {"CHTBAK/NewFolder/", "ChtBak/NewFolder/"},             // a new folder
        {"CHTBAK/new/deeper/x.dat", "ChtBak/new/deeper/x.dat"}, // missing folders stay as given
        {"chtbak//SUB/$$temp.dat", "ChtBak/Sub/$$temp.dat"},    // a scratch file
        {"CHTBAK/twin/x.dat", "ChtBak/twin/x.dat"},             // ambiguous: the rest as given
        {"CHTBAK/Sub/../New.Dat", "ChtBak/Sub/../New.Dat"},
        {"CHTBAK/NAMES.dat/x", "ChtBak/names.DAT/x"}, // a file as a folder: found, then given
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        EXPECT_EQ(resolveCase(root + c.given).toStdString(), (root + c.expected).toStdString());
    }
    // A relative path is resolved from the current folder the same way.
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(root));
    clearPathCache();
    EXPECT_EQ(resolveCase("chtbak/sub/New.Dat").toStdString(), "ChtBak/Sub/New.Dat");
    EXPECT_EQ(resolveCase("CHTBAK/Twin/New.Dat").toStdString(), "ChtBak/Twin/New.Dat");
    QDir::setCurrent(before);
    clearPathCache();
}

TEST(ResolveCase, SeesFilesCreatedAfterTheFolderWasListed)
{
    QTemporaryDir dir;
    const QString root = dir.path() + "/";
    EXPECT_EQ(resolveCase(root + "late.dat"), root + "late.dat");
    touch(root + "Late.Dat");
    clearPathCache(); // same-second mtime on coarse file systems
    EXPECT_EQ(resolveCase(root + "late.dat"), root + "Late.Dat");
}

namespace {

using std::chrono::nanoseconds;

nanoseconds coarseClock()
{
    struct timespec now
    {
    };
    ::clock_gettime(CLOCK_REALTIME_COARSE, &now);
    return nanoseconds(nanosecondsOf(now));
}

nanoseconds changeTimeOf(const QString& folder)
{
    struct stat st = {};
    ::stat(QFile::encodeName(folder).constData(), &st);
    return nanoseconds(nanosecondsOf(st.st_ctim));
}

// The tests of the rule of times: the listings take no notices, and see time in the steps each
// case sets.
class ListingTimes : public ::testing::Test
{
protected:
    void SetUp() override { setFolderNoticesForTests(FolderNotices::None); }
    void TearDown() override
    {
        setListingTimeStepsForTests(std::nullopt);
        setFolderNoticesForTests(FolderNotices::InotifyOrFanotify);
    }
};

} // namespace

// Without notices, a listing read within the step of time the folder's last change was stamped
// in cannot tell a change made after it in that same step, which leaves the folder's times as
// they were: it is not trusted, and the next look-up reads the folder again. A listing read in a
// later step is trusted while the folder's times stand (no reading more), and any change after
// it moves them. Steps of whole seconds (ext2, ext3, ext4 in small inodes), two seconds (FAT) and
// nanoseconds.
TEST_F(ListingTimes, AListingIsTrustedOnlyWhenReadInALaterStepThanTheFoldersTime)
{
    struct Case
    {
        const char* what;
        nanoseconds step;
        bool laterStep;
    };
    const Case cases[] = {
        {"seconds, read in the step of the change", std::chrono::seconds(1), false},
        {"seconds, read a step later", std::chrono::seconds(1), true},
        {"two seconds, read in the step of the change", std::chrono::seconds(2), false},
        {"two seconds, read a step later", std::chrono::seconds(2), true},
        {"nanoseconds, read a step later", nanoseconds(1), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString root = dir.path() + "/";
        touch(root + "Had.dat");
        const nanoseconds changed = changeTimeOf(root);
        if (c.laterStep) {
            // The folder's time ends a step, and the clock has passed into the next.
            setListingTimeStepsForTests(ListingTimeSteps{c.step, changed + nanoseconds(1)});
            while (coarseClock() <= changed) {
                ::usleep(200);
            }
        } else {
            // The folder's time starts a step, which the case does not leave (a case that took
            // the whole step would find the change as a later step's).
            setListingTimeStepsForTests(ListingTimeSteps{c.step, changed});
        }
        // A folder found as the reading before saw it is kept whole from the second reading on,
        // where the rule allows.
        EXPECT_EQ(resolveCase(root + "other.dat"), root + "other.dat");
        EXPECT_EQ(resolveCase(root + "had.DAT"), root + "Had.dat");
        if (c.laterStep) {
            const int kept = folderListings();
            EXPECT_EQ(resolveCase(root + "more.dat"), root + "more.dat");
            EXPECT_EQ(resolveCase(root + "HAD.dat"), root + "Had.dat");
            EXPECT_EQ(folderListings(), kept);
        }
        // Another writer's change, stamped after the readings.
        touch(root + "Other.Dat");
        EXPECT_EQ(resolveCase(root + "other.dat"), root + "Other.Dat");
        EXPECT_EQ(entriesWithoutCase(root, "OTHER.DAT"), QStringList{"Other.Dat"});
        setListingTimeStepsForTests(std::nullopt);
    }
}

// The step of a folder's times is taken from the times themselves: the coarsest of the steps file
// systems keep that divides the time, a multiple of the true step.
TEST(ListingTimeRule, TheStepIsTheCoarsestThatDividesTheTime)
{
    constexpr qint64 S = 1'000'000'000;
    struct Case
    {
        qint64 time;
        qint64 step;
    };
    const Case cases[] = {
        {1'700'000'000 * S, 2 * S},                    // FAT, or a whole even second
        {1'700'000'001 * S, S},                        // ext4 in small inodes
        {1'700'000'001 * S + 120'000'000, 10'000'000}, // exFAT
        {1'700'000'001 * S + 123'000'000, 1'000'000},
        {1'700'000'001 * S + 123'456'000, 1'000},
        {1'700'000'001 * S + 123'456'700, 100}, // NTFS
        {1'700'000'001 * S + 123'456'789, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(timeStepOf(c.time), c.step) << c.time;
    }
}

TEST(ListingTimeRule, AClockInALaterStepThanTheTime)
{
    constexpr qint64 S = 1'000'000'000;
    struct Case
    {
        qint64 clock;
        qint64 time;
        qint64 step;
        qint64 origin;
        bool later;
    };
    const Case cases[] = {
        {1001 * S + 999'999'999, 1001 * S, S, 0, false},
        {1002 * S, 1001 * S, S, 0, true},
        {1001 * S + 500'000'000, 1000 * S, 2 * S, 0, false},
        {1002 * S, 1000 * S, 2 * S, 0, true},
        {1000 * S + 5, 1000 * S + 5, 1, 0, false},
        {1000 * S + 6, 1000 * S + 5, 1, 0, true},
        // Steps counted from an origin; a clock behind the time is never later.
        {10 * S, 9 * S, S, 9 * S + 1, true},
        {10 * S, 9 * S + 2, S, 9 * S + 1, false},
        {999 * S, 1000 * S, S, 0, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(inLaterStep(c.clock, c.time, c.step, c.origin), c.later)
            << c.clock << " " << c.time << " " << c.step;
    }
}

// Only local file systems stamp times from this machine's clock, and only they are changed by this
// machine alone: on the others an unchanged time is never trusted without notices, and a listing
// only for a moment.
TEST(ListingTimeRule, TimesFromThisClockOnLocalFileSystemsAlone)
{
    struct Case
    {
        const char* what;
        long type;
        bool local;
        bool shared;
    };
    const Case cases[] = {
        {"ext2, ext3, ext4", 0xEF53, true, false},
        {"XFS", 0x58465342, true, false},
        {"Btrfs", 0x9123683E, true, false},
        {"tmpfs", 0x01021994, true, false},
        {"F2FS", 0xF2F52010, true, false},
        {"FAT", 0x4d44, true, false},
        {"exFAT", 0x2011BAB0, true, false},
        {"NTFS", 0x7366746e, true, false},
        {"NFS", 0x6969, false, true},
        {"SMB", 0xFE534D42, false, true},
        {"CIFS", 0xFF534D42, false, true},
        {"FUSE", 0x65735546, false, true},
        {"9p", 0x01021997, false, true},
        {"Ceph", 0x00c36400, false, true},
        {"overlay", 0x794c7630, false, false},
        {"unknown", 0x12345678, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(timesFromThisClock(c.type), c.local) << c.what;
        EXPECT_EQ(changedByThisMachineAlone(c.type), c.local) << c.what;
        EXPECT_EQ(sharedWithOtherMachines(c.type), c.shared) << c.what;
    }
}

TEST(Paths, JoinAndStoredForms)
{
    EXPECT_EQ(joinPath("/a/", "b"), "/a/b");
    EXPECT_EQ(joinPath("/a", "b"), "/a/b");
    EXPECT_EQ(joinPath("", "b"), "b");
    EXPECT_EQ(withTrailingSlash("/x"), "/x/");
    EXPECT_EQ(withTrailingSlash(""), "");

    setDriveRoot("/mnt/c");
    EXPECT_EQ(fromStored("C:\\Revizid\\Data\\"), "/mnt/c/Revizid/Data/");
    EXPECT_EQ(fromStored("D:"), "/mnt/c/");
    EXPECT_EQ(fromStored("/home/u/data/"), "/home/u/data/");
    EXPECT_EQ(fromStored("sub\\file.txt"), "sub/file.txt");
    setDriveRoot(QString());
}

TEST(Paths, CodesThatCouldLeaveTheFolderAreRefused)
{
    struct Case
    {
        const char* code;
        bool safe;
    };
    const Case cases[] = {
        {"BQM", true},   {"A2Q", true},    {"XJO", true},     {"", false},     {".", false},
        {"..", false},   {".HID", false},  {"A/B", false},    {"A\\B", false}, {"C:X", false},
        {"A..B", false}, {"AB\tC", false}, {"AB\x7f", false}, {"A*", false},   {"A?B", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isSafeFileStem(QString::fromLatin1(c.code)), c.safe) << c.code;
    }
    EXPECT_FALSE(isSafeFileStem(QString(QChar(0)) + "A"));

    QTemporaryDir dir;
    const QString root = dir.path() + "/";
    touch(root + "bqm.wdt");
    EXPECT_EQ(codeFileName(root, "BQM   ", ".WDT").value(), root + "bqm.wdt");
    EXPECT_EQ(codeFileName(root, "NEW", ".WDT").value(), root + "NEW.WDT");
    EXPECT_FALSE(codeFileName(root, "../X", ".WDT").has_value());
    EXPECT_EQ(codeFileBaseName(" QZR  ", ".WDT").value(), "QZR.WDT");
    EXPECT_FALSE(codeFileBaseName("./../Y", ".WDT").has_value());
    EXPECT_FALSE(codeFileName(root, "      ", ".WDT").has_value());
}

TEST(Paths, CodesWithTheCodePagesControlBytesAreRefused)
{
    // A name file's code bytes come through the code page: the five bytes it leaves undefined
    // read as C1 control characters, which are no more a file name than the C0 ones.
    for (const char byte : {'\x81', '\x8d', '\x8f', '\x90', '\x9d'}) {
        const QString code = fromCp1252(QByteArray("AB") + byte);
        EXPECT_FALSE(isSafeFileStem(code)) << int(uchar(byte));
        EXPECT_FALSE(codeFileName("/data/", code, ".WDT").has_value()) << int(uchar(byte));
    }
    // The printable characters of the same range and above stay usable.
    for (const char byte : {'\x80', '\x8a', '\x9f', '\xc9', '\xe9'}) {
        EXPECT_TRUE(isSafeFileStem(fromCp1252(QByteArray("AB") + byte))) << int(uchar(byte));
    }
}
