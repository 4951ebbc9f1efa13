#include "platform/atomicfile.h"
#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/paths.h"

#include "support/testchild.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <functional>
#include <stdio.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/wait.h>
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

namespace {

const char* const UnnoticedRootVariable = "LUMO_UNNOTICED_ROOT";

// A change by another writer, made behind the file layer's back. Its writer gives the folder the
// modification time `moment` of its own (a change at another moment than the program's: within
// the very moment of one of the program's own, the folder's time cannot tell the two apart).
void foreignChange(const QString& folder, const std::function<void()>& change,
                   const struct timespec& moment)
{
    change();
    const struct timespec times[2] = {{0, UTIME_OMIT}, moment};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(folder).constData(), times, 0), 0);
}

struct timespec folderTime(const QString& folder)
{
    struct stat st = {};
    ::stat(QFile::encodeName(folder).constData(), &st);
    return st.st_mtim;
}

// The answers of the child below, one a line: what it asked and found, then the whole listings.
QString unnoticedReport(const QString& root)
{
    return root + "../report.txt";
}

} // namespace

// Run by the test below in a child that the kernel gives no notices (see testchild.h).
TEST(ResolveCaseWithoutNoticesChild, ChangesTheFolderAndLooksUp)
{
    const QString root = qEnvironmentVariable(UnnoticedRootVariable);
    if (root.isEmpty()) {
        GTEST_SKIP() << "runs only as the child of the test without notices";
    }
    // The kernel refuses this process an instance, as it does once a user's are used up.
    ASSERT_LT(::inotify_init1(IN_CLOEXEC), 0);
    ASSERT_EQ(errno, EMFILE);
    QStringList report;
    const auto ask = [&](const QString& asked) {
        report << asked + " " + resolveCase(root + asked).mid(root.size());
    };
    const int before = folderListings();
    // The program's own changes: files made, replaced and removed, one after the other.
    for (int i = 0; i < 300; ++i) {
        ask(QString("new%1.DAT").arg(i));
        writeFileAtomically(root + QString("New%1.dat").arg(i), "x");
    }
    replaceContent(root + "NEW5.dat", "y");
    kill(root + "New6.dat");
    ask("NEW5.DAT");
    ask("new6.dat");
    report << QString("own %1").arg(folderListings() - before);

    // Another writer's changes, each followed by one of the program's own.
    const struct timespec earlier = {folderTime(root).tv_sec - 3600, 0};
    const auto own = [&] { writeFileAtomically(root + "Own.dat", "z"); };
    foreignChange(
        root, [&] { touch(root + "Other.Dat"); }, earlier);
    own();
    ask("other.dat");
    foreignChange(root,
                  [&] {
                      QFile::remove(root + "Other.Dat");
                      touch(root + "OTHER.DAT");
                  },
                  {earlier.tv_sec + 1, 0});
    own();
    ask("Other.dat");
    foreignChange(root, [&] { QFile::rename(root + "OTHER.DAT", root + "Third.Dat"); },
                  {earlier.tv_sec + 2, 0});
    own();
    ask("THIRD.dat");
    // One that no change of the program's own follows.
    foreignChange(root, [&] { touch(root + "Late.Dat"); }, {earlier.tv_sec + 3, 0});
    ask("late.dat");
    // A name removed with no new time of the folder's (as in the moment of one of the program's
    // own changes) is not given as there.
    const struct timespec unchanged = folderTime(root);
    foreignChange(
        root, [&] { QFile::remove(root + "Late.Dat"); }, unchanged);
    ask("LATE.DAT");
    report << QString("all %1").arg(folderListings() - before);

    QFile out(unnoticedReport(root));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(report.join('\n').toUtf8());
}

// Where the kernel gives no notices (a user's inotify instances used up by other programs), the
// program's own changes to a folder keep its listing up to date: a job that makes a file and then
// looks up the next name lists the folder once, not once a file (where the file system times
// changes apart). Another writer's change gives the folder a modification time that the listing
// does not account for, and is found as before, whatever the program changes there after it; a
// name the listing gives is never one that is gone.
TEST(ResolveCase, WithoutNoticesOwnChangesListTheFolderOnceAndAnotherWritersAreFound)
{
    QTemporaryDir dir;
    const QString root = dir.path() + "/folder/";
    QDir().mkpath(root);
    for (int i = 0; i < 50; ++i) {
        touch(root + QString("Had%1.dat").arg(i));
    }
    testutil::EnvOverride folder(UnnoticedRootVariable, root);
    testsupport::TestChild child("ResolveCaseWithoutNoticesChild.*",
                                 testsupport::ChildNotices::Refused);
    if (child.hadNoNamespace()) {
        GTEST_SKIP() << "no user namespace to run a child without notices in";
    }
    ASSERT_TRUE(child.passed());
    QFile in(unnoticedReport(root));
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    const QStringList report = QString::fromUtf8(in.readAll()).split('\n');
    ASSERT_EQ(report.size(), 300 + 9);
    for (int i = 0; i < 300; ++i) {
        EXPECT_EQ(report[i], QString("new%1.DAT new%1.DAT").arg(i));
    }
    QStringList answers = report.mid(300);
    const QString own = answers.takeAt(2);
    const QString all = answers.takeLast();
    EXPECT_EQ(answers, QStringList({"NEW5.DAT New5.dat", "new6.dat new6.dat", "other.dat Other.Dat",
                                    "Other.dat OTHER.DAT", "THIRD.dat Third.Dat",
                                    "late.dat Late.Dat", "LATE.DAT LATE.DAT"}));
    if (!changesTimedApart(root)) {
        GTEST_SKIP() << "this file system shows changes within a tick of the clock with one time: "
                        "the folder is listed again as its time moves";
    }
    // Listed once for the program's own changes; once more for each of the other writer's changes
    // and for the name found gone.
    EXPECT_EQ(own, "own 1");
    EXPECT_EQ(all, "all 6");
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
