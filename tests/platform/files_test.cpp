#include "platform/atomicfile.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/recordfile.h"
#include "platform/textfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include "support/testutil.h"

#include <gtest/gtest.h>

using namespace platform;

using testutil::errorOf;
using testutil::readBytes;
using testutil::writeBytes;

namespace {

// A data folder as the Windows edition left it: mixed case, a sub-folder, a hidden file.
class DataFolder : public ::testing::Test
{
protected:
    void SetUp() override
    {
        root = tmp.path() + "/";
        writeBytes(root + "names.DAT", QByteArray(96, 'n'));
        writeBytes(root + "BQM.wdt", QByteArray(50, 'p'));
        writeBytes(root + "azb.WDT");
        writeBytes(root + "README");
        writeBytes(root + "dl1.d", "x");
        writeBytes(root + ".hidden.wdt", "x");
        QDir(root).mkdir("Sub.wdt");
        QDir(root).mkdir("Old.d");
    }

    QTemporaryDir tmp;
    QString root;
};

} // namespace

TEST_F(DataFolder, FileExistsSeesPlainVisibleFilesOnly)
{
    struct Case
    {
        const char* name;
        bool exists;
    };
    const Case cases[] = {
        {"Names.dat", true}, {"bqm.WDT", true}, {"*.wdt", true},     {"*.d", true},
        {"?QM.WDT", true},   {"README", true},  {"Sub.wdt", false},  {".hidden.wdt", false},
        {"Old.d", false},    {"*.da", false},   {"none.dat", false}, {"nofolder/*.*", false},
        {"", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fileExists(root + c.name), c.exists) << c.name;
    }
    EXPECT_FALSE(fileExists(root));
    QFile::remove(root + "dl1.d");
    // Only a folder is left that "*.d" matches.
    EXPECT_FALSE(fileExists(root + "*.d"));
    QFile::setPermissions(root + "README", QFile::ReadOwner);
    EXPECT_TRUE(fileExists(root + "readme"));
}

TEST_F(DataFolder, FileNotEmptyNeverCreates)
{
    EXPECT_TRUE(fileNotEmpty(root + "NAMES.dat"));
    EXPECT_FALSE(fileNotEmpty(root + "azb.wdt"));
    EXPECT_FALSE(fileNotEmpty(root + "missing.wdt"));
    EXPECT_FALSE(QFile::exists(root + "missing.wdt"));
    EXPECT_FALSE(fileNotEmpty(root + "Sub.wdt"));
}

TEST_F(DataFolder, DirListsMatchesSortedWithoutCase)
{
    EXPECT_EQ(dir(root + "*.WDT"), QStringList({"azb.WDT", "BQM.wdt"}));
    EXPECT_EQ(dir(root + "*.wdt", true), QStringList({"azb.WDT", "BQM.wdt", "Sub.wdt"}));
    EXPECT_EQ(dir(root + "*.*"),
              QStringList({"azb.WDT", "BQM.wdt", "dl1.d", "names.DAT", "README"}));
    EXPECT_EQ(dir(root + "names.dat"), QStringList({"names.DAT"}));
    EXPECT_EQ(dir(root + "sub.WDT"), QStringList());
    EXPECT_EQ(dir(root + "sub.WDT", true), QStringList({"Sub.wdt"}));

    // A folder pattern answers whether the folder exists, even when it is empty.
    EXPECT_EQ(dir(root + "SUB.wdt/", true), QStringList({"."}));
    EXPECT_EQ(dir(root + "nofolder/", true), QStringList());
    EXPECT_EQ(dir(root + "nofolder/*.*"), QStringList());
}

TEST_F(DataFolder, LengthsCopiesAndDeletes)
{
    EXPECT_EQ(fileLen(root + "Names.Dat"), 96);
    EXPECT_EQ(errorOf([&] { fileLen(root + "gone.dat"); }), 53);

    // The copy replaces the target under its existing spelling and leaves no scratch file.
    writeBytes(root + "Temp.WRK", "old backup");
    fileCopy(root + "bqm.WDT", root + "temp.wrk");
    EXPECT_EQ(readBytes(root + "Temp.WRK"), QByteArray(50, 'p'));
    EXPECT_FALSE(QFile::exists(root + "temp.wrk"));
    EXPECT_EQ(errorOf([&] { fileCopy(root + "gone.dat", root + "x.dat"); }), 53);
    EXPECT_FALSE(QFile::exists(root + "x.dat"));
    QFile::setPermissions(root + "Temp.WRK", QFile::ReadOwner);
    EXPECT_EQ(errorOf([&] { fileCopy(root + "BQM.wdt", root + "Temp.WRK"); }), 75);

    kill(root + "*.wdt");
    EXPECT_FALSE(QFile::exists(root + "BQM.wdt"));
    EXPECT_FALSE(QFile::exists(root + "azb.WDT"));
    EXPECT_TRUE(QDir(root + "Sub.wdt").exists());
    EXPECT_TRUE(QFile::exists(root + ".hidden.wdt"));
    EXPECT_EQ(errorOf([&] { kill(root + "*.wdt"); }), 53);
    EXPECT_EQ(errorOf([&] { kill(root + "Sub.wdt"); }), 53);
    EXPECT_EQ(errorOf([&] { kill(root + "nofolder/x.dat"); }), 76);
    EXPECT_EQ(errorOf([&] { kill(root + "temp.wrk"); }), 75);
    EXPECT_TRUE(QFile::exists(root + "Temp.WRK"));
}

namespace {

// Every byte value, over more bytes than one read takes: a price file of the Windows edition is
// copied byte for byte, whichever road its bytes take.
QByteArray everyByte(qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i) {
        bytes[i] = char((i * 7 + i / 256) % 256);
    }
    return bytes;
}

// The kernel's copy between files as a test has it, for the guard's life.
class KernelCopyReplaced
{
public:
    explicit KernelCopyReplaced(KernelCopy copy) : saved_(std::exchange(kernelCopy(), copy)) {}
    ~KernelCopyReplaced() { kernelCopy() = saved_; }

private:
    KernelCopy saved_;
};

} // namespace

// The kernel copies the bytes where it can; where it refuses, at once or part way (another file
// system, an old kernel, a file system without such a copy), or gives nothing at once (as for a
// file whose size its file system does not tell), the rest is read and written. Either way the
// copy holds every byte, into a new file or over an old one.
TEST_F(DataFolder, CopiesByteForByteWhetherTheKernelCopiesOrNot)
{
    const QByteArray bytes = everyByte(200003);
    writeBytes(root + "Big.wdt", bytes);
    struct Case
    {
        const char* what;
        int refusal;           // errno of the kernel's refusal; 0: none
        qsizetype copiedFirst; // what the kernel copies before it refuses
        bool nothingAtOnce;
    };
    const Case cases[] = {
        {"the kernel copies", 0, 0, false},
        {"another file system", EXDEV, 0, false},
        {"an old kernel", ENOSYS, 0, false},
        {"a file system without the copy", EOPNOTSUPP, 0, false},
        {"files it does not copy between", EINVAL, 0, false},
        {"refused part way", EXDEV, 70001, false},
        {"nothing at once", 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int calls = 0;
        qsizetype copied = 0;
        KernelCopyReplaced replaced([&](int from, int to, std::size_t size) -> ssize_t {
            ++calls;
            if (c.nothingAtOnce) {
                return 0;
            }
            if (c.refusal != 0) {
                if (copied >= c.copiedFirst) {
                    errno = c.refusal;
                    return -1;
                }
                size = std::min(size, std::size_t(c.copiedFirst - copied));
            }
            const ssize_t done = ::copy_file_range(from, nullptr, to, nullptr, size, 0);
            copied += done > 0 ? done : 0;
            return done;
        });
        QFile::remove(root + "Copy.wdt");
        fileCopy(root + "big.WDT", root + "Copy.wdt");
        EXPECT_EQ(readBytes(root + "Copy.wdt"), bytes) << "into a new file";
        writeBytes(root + "Over.wdt", "an older copy");
        copied = 0;
        fileCopy(root + "BIG.wdt", root + "over.WDT");
        EXPECT_EQ(readBytes(root + "Over.wdt"), bytes) << "over an old file";
        EXPECT_GE(calls, 2);
        fileCopy(root + "azb.wdt", root + "Empty.wdt");
        EXPECT_EQ(readBytes(root + "Empty.wdt"), QByteArray());
    }
    EXPECT_EQ(QDir(root).entryList(QDir::Files | QDir::Hidden).filter(".lumo-new-"), QStringList());
}

// A failure of the disk met by the kernel's copy fails the copy as a failed write does, the old
// file kept whole.
TEST_F(DataFolder, ADiskFailureInTheKernelsCopyKeepsTheOldFile)
{
    writeBytes(root + "Big.wdt", everyByte(100000));
    writeBytes(root + "Over.wdt", "an older copy");
    for (const auto& [error, number] : {std::pair{ENOSPC, 61}, std::pair{EIO, 57}}) {
        KernelCopyReplaced replaced([error = error](int, int, std::size_t) -> ssize_t {
            errno = error;
            return -1;
        });
        EXPECT_EQ(errorOf([&] { fileCopy(root + "Big.wdt", root + "Over.wdt"); }), number);
        EXPECT_EQ(errorOf([&] { fileCopy(root + "Big.wdt", root + "New.wdt"); }), number);
    }
    EXPECT_EQ(readBytes(root + "Over.wdt"), "an older copy");
    EXPECT_FALSE(QFile::exists(root + "New.wdt"));
    EXPECT_EQ(QDir(root).entryList(QDir::Files | QDir::Hidden).filter(".lumo-new-"), QStringList());
}

TEST_F(DataFolder, NameRefusesAnExistingTargetButChangesCase)
{
    EXPECT_EQ(errorOf([&] { name(root + "bqm.wdt", root + "AZB.wdt"); }), 58);
    EXPECT_EQ(errorOf([&] { name(root + "gone.wdt", root + "new.wdt"); }), 53);
    EXPECT_EQ(errorOf([&] { name(root + "BQM.wdt", root + "nofolder/x.wdt"); }), 76);
    EXPECT_TRUE(QFile::exists(root + "BQM.wdt"));

    name(root + "bqm.wdt", root + "BQM.WDT"); // a change of case only
    EXPECT_EQ(dir(root + "bqm.*"), QStringList({"BQM.WDT"}));
    name(root + "azb.wdt", root + "sub.wdt/AZB.WDT"); // a move into a folder found without case
    EXPECT_TRUE(QFile::exists(root + "Sub.wdt/AZB.WDT"));
}

TEST_F(DataFolder, NameAcrossFileSystemsRaises74)
{
    struct stat a = {}, b = {};
    if (::stat("/dev/shm", &b) != 0 || ::stat(QFile::encodeName(root).constData(), &a) != 0 ||
        a.st_dev == b.st_dev) {
        GTEST_SKIP() << "no second file system";
    }
    QTemporaryDir other("/dev/shm/lumo-XXXXXX");
    EXPECT_EQ(errorOf([&] { name(root + "BQM.wdt", other.path() + "/BQM.wdt"); }), 74);
    EXPECT_TRUE(QFile::exists(root + "BQM.wdt"));
}

TEST_F(DataFolder, ReplaceFileRenamesOverTheOnDiskName)
{
    writeBytes(root + "Temp.Wk1", "sorted");
    replaceFile(root + "TEMP.WK1", root + "Names.dat");
    EXPECT_EQ(readBytes(root + "names.DAT"), "sorted");
    EXPECT_FALSE(QFile::exists(root + "Temp.Wk1"));
    EXPECT_FALSE(QFile::exists(root + "Names.dat"));
    EXPECT_EQ(errorOf([&] { replaceFile(root + "Temp.Wk1", root + "Names.dat"); }), 53);
}

TEST_F(DataFolder, FoldersAndAttributes)
{
    mkDir(root + "chtsave/");
    EXPECT_TRUE(QDir(root + "chtsave").exists());
    EXPECT_EQ(errorOf([&] { mkDir(root + "ChtSave"); }), 75);
    EXPECT_EQ(errorOf([&] { mkDir(root + "a/b"); }), 76);

    EXPECT_FALSE(isReadOnly(root + "readme"));
    QFile::setPermissions(root + "README", QFile::ReadOwner | QFile::ReadGroup);
    EXPECT_TRUE(isReadOnly(root + "readme"));
    setNormal(root + "Readme");
    EXPECT_FALSE(isReadOnly(root + "README"));
    EXPECT_EQ(errorOf([&] { isReadOnly(root + "gone"); }), 53);
    EXPECT_EQ(errorOf([&] { setNormal(root + "gone"); }), 53);

    const QString before = curDir();
    chDir(root + "SUB.WDT");
    EXPECT_EQ(curDir(), QDir(root + "Sub.wdt").canonicalPath() + "/");
    writeBytes("here.txt", "x");
    EXPECT_TRUE(fileExists("HERE.TXT"));
    EXPECT_EQ(errorOf([&] { chDir(root + "nofolder"); }), 76);
    chDir(before);
}

// Every operation that makes an entry puts it into the folder as it stands on the disk when the
// path spells that folder in another letter case; only the new name keeps the spelling given.
TEST_F(DataFolder, NewEntriesGoIntoTheFoldersAsTheyStandOnDisk)
{
    QDir(root).mkpath("Sub.wdt/Inner");
    const QString given = root + "SUB.WDT/INNER/";
    const QString onDisk = root + "Sub.wdt/Inner/";
    struct Case
    {
        const char* what;
        const char* made; // the new entry's name
        std::function<void()> make;
    };
    const Case cases[] = {
        {"a folder", "NewFolder", [&] { mkDir(given + "NewFolder/"); }},
        {"a rename target", "Renamed.Dat", [&] { name(root + "dl1.d", given + "Renamed.Dat"); }},
        {"a copy", "Copy.Wdt", [&] { fileCopy(root + "BQM.wdt", given + "Copy.Wdt"); }},
        {"a whole content", "Content.Dat", [&] { replaceContent(given + "Content.Dat", "bytes"); }},
        {"a second name", "Kept.Wdt", [&] { linkOrCopy(root + "azb.WDT", given + "Kept.Wdt"); }},
        {"a text file", "Text.Txt",
         [&] {
             TextFile f = TextFile::open(given + "Text.Txt", TextFile::Output);
             f.printLine("x");
             f.close();
         }},
        {"a text file appended to", "Log.Txt",
         [&] {
             TextFile f = TextFile::open(given + "Log.Txt", TextFile::Append);
             f.printLine("x");
             f.close();
         }},
        {"a record file", "Records.Dat",
         [&] { RecordFile::open(given + "Records.Dat", 8, RecordFile::CreateIfMissing).close(); }},
        {"a file through a scratch file", "Final.Dat",
         [&] {
             AtomicFile scratch(given + "$$Temp.Dat");
             scratch.setDurable(false);
             scratch.open();
             scratch.write("x");
             scratch.commit();
             EXPECT_TRUE(QFile::exists(onDisk + "$$Temp.Dat"));
             replaceFile(given + "$$Temp.Dat", given + "Final.Dat");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NO_THROW(c.make());
        EXPECT_TRUE(QFileInfo::exists(onDisk + c.made));
    }
    EXPECT_FALSE(QFileInfo::exists(root + "SUB.WDT"));
    EXPECT_FALSE(QFileInfo::exists(root + "Sub.wdt/INNER"));
    EXPECT_FALSE(QFileInfo::exists(onDisk + "$$Temp.Dat"));
}

TEST(DriveOf, MeruDriveThenHomeThenRoot)
{
    QTemporaryDir meru;
    QTemporaryDir home;
    const QByteArray oldHome = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(home.path()));
    setDriveRoot(meru.path());

    EXPECT_EQ(driveOf(meru.path() + "/revizid/"), meru.path() + "/");
    EXPECT_EQ(driveOf(meru.path()), meru.path() + "/");
    EXPECT_EQ(driveOf(home.path() + "/lumo/"), home.path() + "/");
    EXPECT_EQ(driveOf("/opt/lumo-nowhere/"), "/");
    // The drive root alone is matched as a whole folder name, not as a prefix of text.
    EXPECT_EQ(driveOf(meru.path() + "x/"), "/");

    setDriveRoot(QString());
    qputenv("HOME", oldHome);
}
