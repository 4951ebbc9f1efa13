/*
 * Tests the profile functions of platform/ini.h: getProfileString reads a file, writeProfileString
 * edits it in place, and windowsDir picks the folder that bare file names are looked up in. The
 * fixture points LUMO_WINDOWS_DIR at a "windows" folder inside a fresh temporary root, and that
 * folder does not exist until a test makes it, by hand or by writing. Reads are checked against
 * hand-made files with odd spacing, quotes, duplicates and repeated sections. Writes are checked
 * byte for byte on disk, so any change to spacing, line ends or encoding shows.
 */
#include "platform/ini.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "support/testutil.h"

#include <gtest/gtest.h>

using namespace platform;

using testutil::EnvOverride;
using testutil::readBytes;
using testutil::writeBytes;

namespace {

// Sets (or, with a null value, unsets) an environment variable for one scope.

// Each test gets an empty Windows folder of its own.
class IniTest : public ::testing::Test
{
protected:
    // Ends with a separator, as windowsDir gives its folder, so file names are appended directly.
    QString dir() const { return root_.path() + "/windows/"; }
    QString iniPath() const { return dir() + "meru.ini"; }
    // Makes the folder first, since the fixture's folder is not there yet, and replaces any
    // earlier content, which lets a test rewrite the file between reads.
    void handMade(const QByteArray& bytes)
    {
        QDir().mkpath(dir());
        writeBytes(iniPath(), bytes);
    }

    // Declared before windows_, so it is built first and its path exists when the override is
    // made; windows_ is destroyed first, so the variable is restored before the folder goes.
    QTemporaryDir root_;
    EnvOverride windows_{"LUMO_WINDOWS_DIR", root_.path() + "/windows"};
};

// One line for each reading rule. The Orphan line before any section and the key in the second
// [chtpage] section are there so that the checks can show they are never found.
const QByteArray sample = "; written by hand\r\n"
                          "Orphan=before any section\r\n"
                          "[ChtPage]\r\n"
                          "  Margin  =  8  \r\n"
                          "Quoted=\"  padded  \"\r\n"
                          "Single='x'\r\n"
                          "Mixed=\"x'\r\n"
                          "Lone=\"\r\n"
                          "Empty=\r\n"
                          "Equals=a=b\r\n"
                          "no equals sign here\r\n"
                          "Dup=first\r\n"
                          "dup=second\r\n"
                          "UpdateAll =True\r\n"
                          "\tTabbed\t=\tt\t\r\n"
                          " [ Other ] \r\n"
                          "Dup=other\r\n"
                          "[chtpage]\r\n"
                          "Late=in a second section of the same name\r\n";

} // namespace

TEST_F(IniTest, ReadsWithTheProfileRules)
{
    handMade(sample);
    struct Case
    {
        const char* section;
        const char* key;
        const char* expected;
    };
    // Sections and keys match without case and with blanks trimmed, so " chtpage " and "Margin "
    // still find 8. Quotes are stripped only in matching pairs, so Mixed keeps both of its marks
    // and Lone keeps its one.
    const Case cases[] = {
        {"ChtPage", "Margin", "8"},
        {"CHTPAGE", "margin", "8"},
        {" chtpage ", "Margin ", "8"},
        {"ChtPage", "Quoted", "  padded  "},
        {"ChtPage", "Single", "x"},
        {"ChtPage", "Mixed", "\"x'"},
        {"ChtPage", "Lone", "\""},
        {"ChtPage", "Empty", ""},
        {"ChtPage", "Equals", "a=b"},
        {"ChtPage", "Dup", "first"},
        {"ChtPage", "UpdateAll", "True"},
        {"ChtPage", "Tabbed", "t"},
        {"Other", "Dup", "other"},
        // Only the first section of a name is searched; keys before any section belong to none.
        {"ChtPage", "Late", "<default>"},
        {"ChtPage", "Orphan", "<default>"},
        {"ChtPage", "no equals sign here", "<default>"},
        {"ChtPage", "Missing", "<default>"},
        {"Missing", "Margin", "<default>"},
        {"ChtPage", "", "<default>"},
    };
    for (const Case& c : cases) {
        // A name without a folder is looked up in the Windows folder.
        EXPECT_EQ(getProfileString("meru.ini", c.section, c.key, "<default>"), c.expected)
            << c.section << " / " << c.key;
    }
}

TEST_F(IniTest, ReadsLongValuesAndAnyLineEnd)
{
    // The last line has no line end, so Last must be read up to the end of the file.
    const QByteArray longValue = QByteArray(70, 'p');
    // Each pass rewrites the whole file, so a pass sees only its own line end, lone CR included.
    for (const QByteArray& end : {QByteArray("\r\n"), QByteArray("\n"), QByteArray("\r")}) {
        handMade("[MeruPaths]" + end + "ChtData=" + longValue + end + "Last=z");
        EXPECT_EQ(getProfileString("meru.ini", "MeruPaths", "ChtData", ""), QString(longValue));
        EXPECT_EQ(getProfileString("meru.ini", "MeruPaths", "Last", ""), "z");
    }
}

TEST_F(IniTest, ReadsWindows1252)
{
    // In Windows-1252, 0xE9 is é and 0x80 is €; 0x81 has no character there and comes back as
    // U+0081.
    handMade("[S]\r\nK=caf\xe9 \x80\x81\r\n");
    EXPECT_EQ(getProfileString("meru.ini", "S", "K", ""), QString::fromUtf8("café €\u0081"));
}

TEST_F(IniTest, FileNamesAreFoundWithoutCaseAndMissingFilesGiveTheDefault)
{
    // With no folder or file yet, the default is returned.
    EXPECT_EQ(getProfileString("Meru.ini", "S", "K", "dflt"), "dflt");

    QDir().mkpath(dir());
    writeBytes(dir() + "MERU.INI", "[S]\r\nK=v\r\n");
    EXPECT_EQ(getProfileString("Meru.ini", "s", "k", ""), "v");
    // The lower-case name finds MERU.INI and writes into it; the listing below shows that no
    // second file was made.
    EXPECT_TRUE(writeProfileString("meru.ini", "S", "K", "w"));
    EXPECT_EQ(QDir(dir()).entryList(QDir::Files | QDir::Hidden), QStringList{"MERU.INI"});
    EXPECT_EQ(readBytes(dir() + "MERU.INI"), "[S]\r\nK=w\r\n");

    // A name with a folder is taken from that folder, not the Windows folder.
    QTemporaryDir other;
    writeBytes(other.path() + "/Tools.Ini", "[S]\r\nK=elsewhere\r\n");
    // A name given with a folder is read from that folder, and the case of its name is resolved
    // there too.
    EXPECT_EQ(getProfileString(other.path() + "/tools.ini", "S", "K", ""), "elsewhere");
}

TEST_F(IniTest, EveryReadSeesTheFileAsItIsNow)
{
    handMade("[S]\r\nK=1\r\n");
    // The second read, after the file is rewritten, must give the new value, so nothing read
    // before may be kept.
    EXPECT_EQ(getProfileString("meru.ini", "S", "K", ""), "1");
    handMade("[S]\r\nK=2\r\n");
    EXPECT_EQ(getProfileString("meru.ini", "S", "K", ""), "2");
}

TEST_F(IniTest, WritingCreatesFolderFileSectionAndKey)
{
    // The folder does not exist yet; the first write must make it and the file.
    ASSERT_FALSE(QDir(dir()).exists());
    EXPECT_TRUE(writeProfileString("meru.ini", "Download", "UpdateAll ", "True"));
    EXPECT_TRUE(writeProfileString("meru.ini", "Download", "NoWarrants", "False"));
    EXPECT_TRUE(writeProfileString("meru.ini", "SubLists", "Last", "C"));
    // The key "UpdateAll " is written trimmed, lines end in CRLF, and a new section follows a
    // blank line.
    EXPECT_EQ(readBytes(iniPath()), "[Download]\r\n"
                                    "UpdateAll=True\r\n"
                                    "NoWarrants=False\r\n"
                                    "\r\n"
                                    "[SubLists]\r\n"
                                    "Last=C\r\n");
    EXPECT_EQ(getProfileString("meru.ini", "download", "UPDATEALL", ""), "True");
    // Nothing is left beside the file.
    EXPECT_EQ(QDir(dir()).entryList(QDir::Files | QDir::Hidden), QStringList{"meru.ini"});
}

TEST_F(IniTest, WritingKeepsEveryOtherLineByteForByte)
{
    // LF and CR line ends, a comment, Windows-1252 bytes, a line without "=", blank lines
    // between sections and a last line without a line end.
    handMade("; caf\xe9 \x81 settings\n"
             "[CHTPAGE]\n"
             "  Margin = 8 ; old\n"
             "junk line\r"
             "Keep=\"quoted\"\n"
             "\n"
             "[Other]\r\n"
             "X=1");

    // The existing line keeps its text up to and including "=", blanks and spelling alike; only
    // the value after it is replaced, and the old "; old" goes with it.
    EXPECT_TRUE(writeProfileString("meru.ini", "ChtPage", "margin", "9"));
    // A new key goes after the section's last key, before its blank line. U+4E00 has no
    // Windows-1252 byte, so it is written as "?".
    EXPECT_TRUE(writeProfileString("meru.ini", "chtpage", "Added", "caf\u00e9 \u4e00"));
    // The last line had no line end; it is given CRLF before Y is added after it.
    EXPECT_TRUE(writeProfileString("meru.ini", "other", "Y", "2"));
    EXPECT_TRUE(writeProfileString("meru.ini", "New", "Z", "3"));

    EXPECT_EQ(readBytes(iniPath()), "; caf\xe9 \x81 settings\n"
                                    "[CHTPAGE]\n"
                                    "  Margin =9\n"
                                    "junk line\r"
                                    "Keep=\"quoted\"\n"
                                    "Added=caf\xe9 ?\r\n"
                                    "\n"
                                    "[Other]\r\n"
                                    "X=1\r\n"
                                    "Y=2\r\n"
                                    "\r\n"
                                    "[New]\r\n"
                                    "Z=3\r\n");
}

TEST_F(IniTest, WritingReplacesTheFirstMatchOnly)
{
    // Only the first key of the first section of that name is replaced, in its own spelling "k";
    // the later K and the second section stay as they were.
    handMade("[S]\r\nk=1\r\nK=2\r\n[s]\r\nK=3\r\n");
    EXPECT_TRUE(writeProfileString("meru.ini", "S", "K", "9"));
    EXPECT_EQ(readBytes(iniPath()), "[S]\r\nk=9\r\nK=2\r\n[s]\r\nK=3\r\n");
}

TEST_F(IniTest, WritesThatWouldBreakTheFileAreRefused)
{
    handMade("[S]\r\nK=1\r\n");
    // Each write below is refused, and the file is left byte for byte as it was: line ends in a
    // value, "=" in a key, "]" in a section, a blank key and an empty section.
    EXPECT_FALSE(writeProfileString("meru.ini", "S", "K", "two\r\n[Lines]"));
    EXPECT_FALSE(writeProfileString("meru.ini", "S", "A=B", "1"));
    EXPECT_FALSE(writeProfileString("meru.ini", "S]x", "K", "1"));
    EXPECT_FALSE(writeProfileString("meru.ini", "S", " ", "1"));
    EXPECT_FALSE(writeProfileString("meru.ini", "", "K", "1"));
    EXPECT_EQ(readBytes(iniPath()), "[S]\r\nK=1\r\n");

    // A folder that does not exist is not created for a name given with a folder.
    EXPECT_FALSE(writeProfileString(root_.path() + "/missing/x.ini", "S", "K", "1"));
    // Refused before anything is made: the missing folder stays missing.
    EXPECT_FALSE(QDir(root_.path() + "/missing").exists());
}

TEST_F(IniTest, KeysThatReadAsSectionsAndSectionsWithControlCharactersAreRefused)
{
    // Written, "[Odd]=1" would read back as a section header: the key would be lost and the
    // keys after it would move to a section of that name.
    handMade("[S]\r\nK=1\r\n");
    struct Case
    {
        QString section;
        QString key;
    };
    // A key opening with "[", even after blanks, and sections holding NUL, tab, 0x1A or 0x7F.
    const Case cases[] = {
        {"S", "[Odd]"},
        {"S", " [Odd"},
        {QString("S") + QChar(0) + "x", "K"},
        {"S\tT", "K"},
        {QString("S") + QChar(0x1a), "K"},
        {QString("S") + QChar(0x7f), "K"},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(writeProfileString("meru.ini", c.section, c.key, "x"))
            << c.section.toStdString() << " / " << c.key.toStdString();
    }
    EXPECT_EQ(readBytes(iniPath()), "[S]\r\nK=1\r\n");

    // A bracket inside a key, or a value that opens with one, is ordinary text.
    EXPECT_TRUE(writeProfileString("meru.ini", "S", "A[1]", "[v]"));
    // Reads back the key with brackets and leaves K untouched, so the written line was not taken
    // as a section header.
    EXPECT_EQ(getProfileString("meru.ini", "S", "A[1]", "none"), "[v]");
    EXPECT_EQ(getProfileString("meru.ini", "S", "K", "none"), "1");
}

TEST(WindowsDir, ComesFromTheEnvironmentAndEndsWithASeparator)
{
    {
        // A separator is added only where the value lacks one.
        EnvOverride windows("LUMO_WINDOWS_DIR", "/tmp/some/where");
        EXPECT_EQ(windowsDir(), "/tmp/some/where/");
    }
    {
        EnvOverride windows("LUMO_WINDOWS_DIR", "/tmp/some/where/");
        EXPECT_EQ(windowsDir(), "/tmp/some/where/");
    }
    {
        // A null value unsets the variable; the folder then falls back to "lumo" under
        // XDG_CONFIG_HOME, and without that to the home folder's .config.
        EnvOverride windows("LUMO_WINDOWS_DIR", QString());
        EnvOverride config("XDG_CONFIG_HOME", "/tmp/cfg");
        EXPECT_EQ(windowsDir(), "/tmp/cfg/lumo/");
    }
    {
        EnvOverride windows("LUMO_WINDOWS_DIR", QString());
        EnvOverride config("XDG_CONFIG_HOME", QString());
        EXPECT_EQ(windowsDir(), QDir::homePath() + "/.config/lumo/");
    }
}
