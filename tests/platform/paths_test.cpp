#include "platform/atomicfile.h"
#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/paths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <functional>
#include <stdio.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace platform;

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

TEST(ResolveCase, SeesFilesCreatedAfterTheFolderWasListed)
{
    QTemporaryDir dir;
    const QString root = dir.path() + "/";
    EXPECT_EQ(resolveCase(root + "late.dat"), root + "late.dat");
    touch(root + "Late.Dat");
    clearPathCache(); // same-second mtime on coarse file systems
    EXPECT_EQ(resolveCase(root + "late.dat"), root + "Late.Dat");
}

// A folder is listed once to find names without case; after that, the names made, removed and
// renamed in it, by this process or behind its back, keep the listing up to date without
// listing the folder again, however many there are.
TEST(ResolveCase, AFolderIsListedOnceWhateverItsOwnAndOtherWritersChangeInIt)
{
    QTemporaryDir dir;
    const QString root = dir.path() + "/";
    for (int i = 0; i < 50; ++i) {
        touch(root + QString("Had%1.dat").arg(i));
    }
    const int before = folderListings();
    for (int i = 0; i < 300; ++i) {
        const QString asked = root + QString("new%1.DAT").arg(i);
        ASSERT_EQ(resolveCase(asked), asked);
        writeFileAtomically(root + QString("New%1.dat").arg(i), "x");
    }
    EXPECT_EQ(folderListings() - before, 1);

    struct Case
    {
        const char* what;
        std::function<void()> change;
        const char* asked;
        const char* found;
    };
    const Case cases[] = {
        {"made behind its back", [&] { touch(root + "Other.Dat"); }, "other.dat", "Other.Dat"},
        {"removed, another case made",
         [&] {
             QFile::remove(root + "Other.Dat");
             touch(root + "OTHER.DAT");
         },
         "Other.dat", "OTHER.DAT"},
        {"renamed", [&] { QFile::rename(root + "OTHER.DAT", root + "Third.Dat"); }, "THIRD.dat",
         "Third.Dat"},
        {"renamed away", [&] { QFile::rename(root + "Third.Dat", root + "x.Dat"); }, "third.dat",
         "third.dat"},
        {"a second spelling", [&] { touch(root + "NEW7.dat"); }, "new7.Dat", "new7.Dat"},
        {"its own file removed", [&] { kill(root + "New8.dat"); }, "NEW8.DAT", "NEW8.DAT"},
        {"swapped with a new file",
         [&] {
             touch(root + ".swap");
             ::renameat2(AT_FDCWD, QFile::encodeName(root + ".swap").constData(), AT_FDCWD,
                         QFile::encodeName(root + "New9.dat").constData(), RENAME_EXCHANGE);
         },
         "NEW9.DAT", "New9.dat"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        EXPECT_EQ(resolveCase(root + c.asked), root + c.found);
    }
    EXPECT_EQ(folderListings() - before, 1);
}

// A child made by fork reads the kernel's notices of its own: were it to read its parent's, the
// parent would miss the child's changes.
TEST(ResolveCase, AChildProcessTakesNoneOfItsParentsNotices)
{
    QTemporaryDir dir;
    const QString root = dir.path() + "/";
    EXPECT_EQ(resolveCase(root + "kid.dat"), root + "kid.dat");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        touch(root + "Kid.Dat");
        const bool found = resolveCase(root + "KID.dat") == root + "Kid.Dat";
        ::_exit(found ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    touch(root + "Mine.Dat");
    EXPECT_EQ(resolveCase(root + "mine.dat"), root + "Mine.Dat");
    EXPECT_EQ(resolveCase(root + "kid.dat"), root + "Kid.Dat");
}

// A folder moved away and another made under its name is listed afresh.
TEST(ResolveCase, AFolderReplacedByAnotherIsListedAgain)
{
    QTemporaryDir dir;
    const QString root = dir.path() + "/";
    QDir(root).mkdir("Data");
    touch(root + "Data/Old.Dat");
    EXPECT_EQ(resolveCase(root + "Data/old.dat"), root + "Data/Old.Dat");
    QDir(root).rename("Data", "Gone");
    QDir(root).mkdir("Data");
    touch(root + "Data/Fresh.Dat");
    EXPECT_EQ(resolveCase(root + "Data/FRESH.dat"), root + "Data/Fresh.Dat");
    EXPECT_EQ(resolveCase(root + "Data/old.dat"), root + "Data/old.dat");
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
