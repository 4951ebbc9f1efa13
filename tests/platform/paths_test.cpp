#include "platform/codepage.h"
#include "platform/paths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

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
