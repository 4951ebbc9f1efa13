/*
 * Exercises TextFile in its four modes and checks each result byte for byte on real files in a
 * temporary folder. Input splits lines at CR LF, CR or LF, ends the file at Ctrl-Z, decodes
 * Windows-1252, and tracks the line number. Output and ScratchOutput leave the old file untouched
 * until close, then replace it under its existing spelling. Append writes at once. Failures arrive
 * as numbered errors caught by errorOf, so a test compares only the number.
 */
#include "platform/errors.h"
#include "platform/textfile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <stdexcept>

#include "support/testutil.h"

#include <gtest/gtest.h>

using namespace platform;

using testutil::errorOf;
using testutil::readBytes;
using testutil::writeBytes;

namespace {

// Hidden entries are counted as well, so a temporary or dot-file left beside the target makes the
// count exceed the one file the output tests expect.
int visibleAndHiddenFiles(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden).size();
}

} // namespace

TEST(TextFileInput, LinesEndAtCrLfCrOrLfAndCtrlZEndsTheFile)
{
    struct Case
    {
        QByteArray bytes;
        QStringList lines;
    };
    // Worked cases: a lone CR ends a line as LF does, and a last line without a break is still
    // read. Ctrl-Z as the first byte yields no lines at all. Bytes E9 and 80 decode to é and €
    // under Windows-1252.
    const Case cases[] = {
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\rb\nc", {"a", "b", "c"}},
        {"a\n\r\nb", {"a", "", "b"}},
        {"\r\n", {""}},
        {"", {}},
        {"one\r\ntwo\x1Athree\r\n", {"one", "two"}},
        {"\x1A\r\nhidden", {}},
        {"caf\xE9 \x80\r\n", {QStringLiteral("café €")}},
    };
    QTemporaryDir dir;
    const QString path = dir.path() + "/lines.txt";
    for (const Case& c : cases) {
        writeBytes(path, c.bytes);
        TextFile f = TextFile::open(path, TextFile::Input);
        QStringList got;
        // The loop stops on eof(), so one more lineInput is always a read past the end, which must
        // raise 62 rather than return an empty line.
        while (!f.eof()) {
            got.append(f.lineInput());
        }
        EXPECT_EQ(got, c.lines) << c.bytes.toStdString();
        EXPECT_EQ(errorOf([&] { f.lineInput(); }), 62);
    }
}

TEST(TextFileInput, CommaDelimitedFieldsWithQuotes)
{
    QTemporaryDir dir;
    const QString path = dir.path() + "/fields.txt";
    writeBytes(path, "  001 ,\t\"Banks, Finance\"  \r\n"
                     "\"A\"tail,B\n"
                     ",\"no close\r\n");
    TextFile f = TextFile::open(path, TextFile::Input);
    // Trace: blanks and a tab around 001 are trimmed, and a quoted field keeps its comma. After a
    // closing quote, text up to the comma is dropped, so "A"tail gives A. An empty field precedes
    // the last comma. A quote never closed runs to the end of the file, CR LF included.
    const QStringList expected = {"001", "Banks, Finance", "A", "B", "", "no close\r\n"};
    for (const QString& field : expected) {
        ASSERT_FALSE(f.eof());
        EXPECT_EQ(f.inputField(), field);
    }
    EXPECT_TRUE(f.eof());
    EXPECT_EQ(errorOf([&] { f.inputField(); }), 62);
}

TEST(TextFileInput, WhereEachReadStands)
{
    QTemporaryDir dir;
    const QString path = dir.path() + "/lines.txt";
    writeBytes(path, "a,b\r\n\"c\r\nd\",e\rf\n\ng");
    TextFile f = TextFile::open(path, TextFile::Input);
    // Before each field: its line, and whether the last field ended its line.
    const struct
    {
        const char* field;
        int line;
        bool lineStart;
    } steps[] = {{"a", 1, true}, {"b", 1, false}, {"c\r\nd", 2, true}, {"e", 3, false},
                 {"f", 4, true}, {"", 5, true},   {"g", 6, true}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.field);
        EXPECT_EQ(f.lineNumber(), s.line);
        EXPECT_EQ(f.atLineStart(), s.lineStart);
        EXPECT_EQ(f.inputField(), s.field);
    }
    EXPECT_TRUE(f.eof());
    // At the end the last line number stays at 6 and atLineStart is false, even though the final
    // field ended the file.
    EXPECT_FALSE(f.atLineStart());
    EXPECT_EQ(f.lineNumber(), 6);
}

TEST(TextFileInput, ReadAllAndOpenErrors)
{
    QTemporaryDir dir;
    const QString root = dir.path() + "/";
    writeBytes(root + "Dm.Stt", "first\r\nrest\r\nof it\x1Agone");
    // The file was written as Dm.Stt, so a match on a different letter case must still find it.
    TextFile f = TextFile::open(root + "dm.stt", TextFile::Input);
    EXPECT_EQ(f.lineInput(), "first");
    // readAll returns what follows the current line, with inner line breaks kept and everything
    // from Ctrl-Z on left out.
    EXPECT_EQ(f.readAll(), "rest\r\nof it");
    EXPECT_TRUE(f.eof());
    EXPECT_EQ(errorOf([&] { f.print("x"); }), 54);

    EXPECT_EQ(errorOf([&] { TextFile::open(root + "missing.txt", TextFile::Input); }), 53);
    EXPECT_EQ(errorOf([&] { TextFile::open(root + "no/x.txt", TextFile::Input); }), 76);
    EXPECT_EQ(errorOf([&] { TextFile::open(root, TextFile::Input); }), 75);
}

TEST(TextFileOutput, WritesCrLfInWindows1252UnderTheExistingSpelling)
{
    QTemporaryDir dir;
    const QString root = dir.path() + "/";
    writeBytes(root + "ChtPaths.LST", "old content\r\n");
    TextFile f = TextFile::open(root + "ChtPaths.lst", TextFile::Output);
    f.print(" 4");
    f.printLine();
    f.printLine(QStringLiteral("café €"));
    EXPECT_EQ(errorOf([&] { f.lineInput(); }), 54);
    // Nothing replaces the old file before close.
    EXPECT_EQ(readBytes(root + "ChtPaths.LST"), "old content\r\n");
    f.close();
    // printLine ends each line with CR LF, and é and € are written as the single bytes E9 and 80.
    EXPECT_EQ(readBytes(root + "ChtPaths.LST"), " 4\r\ncaf\xE9 \x80\r\n");
    EXPECT_FALSE(QFile::exists(root + "ChtPaths.lst"));
    EXPECT_EQ(visibleAndHiddenFiles(root), 1);

    // Opening and closing empties a file; a new file gets the spelling asked for.
    TextFile::open(root + "chtpaths.lst", TextFile::Output).close();
    EXPECT_EQ(readBytes(root + "ChtPaths.LST"), "");
    TextFile::open(root + "New.Txt", TextFile::Output).close();
    EXPECT_TRUE(QFile::exists(root + "New.Txt"));
}

TEST(TextFileOutput, ScratchOutputReplacesInOneStepLikeOutput)
{
    QTemporaryDir dir;
    const QString root = dir.path() + "/";
    writeBytes(root + "TCht.Tmp", "old\r\n");
    TextFile f = TextFile::open(root + "tcht.tmp", TextFile::ScratchOutput);
    f.printLine(QStringLiteral("L,1,2,3,4,255"));
    EXPECT_EQ(errorOf([&] { f.lineInput(); }), 54);
    EXPECT_EQ(readBytes(root + "TCht.Tmp"), "old\r\n");
    f.close();
    EXPECT_EQ(readBytes(root + "TCht.Tmp"), "L,1,2,3,4,255\r\n");
    EXPECT_EQ(visibleAndHiddenFiles(root), 1);
}

TEST(TextFileOutput, AnErrorOnTheWayKeepsTheOldFile)
{
    QTemporaryDir dir;
    const QString path = dir.path() + "/dirarud.dat";
    writeBytes(path, " 1\r\n 2\r\n");
    // Leaving the scope by an exception destroys f without close, which must keep the old
    // contents, as discard does below.
    try {
        TextFile f = TextFile::open(path, TextFile::Output);
        f.printLine(" 9");
        throw std::runtime_error("failed half way");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(readBytes(path), " 1\r\n 2\r\n");

    {
        TextFile f = TextFile::open(path, TextFile::Output);
        f.printLine(" 9");
        f.discard();
    }
    EXPECT_EQ(readBytes(path), " 1\r\n 2\r\n");

    // A file left open on an ordinary exit is closed and kept.
    {
        TextFile f = TextFile::open(path, TextFile::Output);
        f.printLine(" 3");
    }
    EXPECT_EQ(readBytes(path), " 3\r\n");
    EXPECT_EQ(visibleAndHiddenFiles(dir.path()), 1);
}

TEST(TextFileOutput, RefusesFoldersAndReadOnlyFiles)
{
    QTemporaryDir dir;
    const QString root = dir.path() + "/";
    writeBytes(root + "locked.txt", "keep");
    // An owner-read-only file must be refused with 75 before anything is written, so its text
    // stays "keep".
    QFile::setPermissions(root + "locked.txt", QFile::ReadOwner);
    EXPECT_EQ(errorOf([&] { TextFile::open(root + "locked.txt", TextFile::Output); }), 75);
    EXPECT_EQ(errorOf([&] { TextFile::open(root, TextFile::Output); }), 75);
    EXPECT_EQ(errorOf([&] { TextFile::open(root + "no/x.txt", TextFile::Output); }), 76);
    EXPECT_EQ(readBytes(root + "locked.txt"), "keep");
}

TEST(TextFileAppend, CreatesAndAddsAtTheEnd)
{
    QTemporaryDir dir;
    const QString path = dir.path() + "/log.txt";
    {
        TextFile f = TextFile::open(path, TextFile::Append);
        f.printLine("one");
        // Appended text is in the file at once.
        EXPECT_EQ(readBytes(path), "one\r\n");
    }
    TextFile f = TextFile::open(dir.path() + "/LOG.TXT", TextFile::Append);
    f.print("two");
    f.close();
    EXPECT_EQ(readBytes(path), "one\r\ntwo");
}
