/*
 * Tests the settings helpers. ReadIni and WriteIni work on an INI file in the Windows folder named
 * by LUMO_WINDOWS_DIR. GetSetting and SaveSetting keep per-user values in a store under
 * LUMO_REGISTRY_DIR. GetWindowsDir and RunAndWait are tested too. The fixture's environment
 * overrides send every file into its temporary folder. The folders and registry names it saved at
 * construction are put back when the fixture is destroyed.
 */
#include "frame/folders.h"
#include "frame/settings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "support/testutil.h"

#include <gtest/gtest.h>

using namespace frame;

using testutil::EnvOverride;
using testutil::readBytes;
using testutil::writeBytes;

namespace {

// A Windows folder and a per-user store of the test's own; the program's folders and
// registry names are put back afterwards.
class SettingsTest : public ::testing::Test
{
protected:
    // Members are built in declaration order, so root_ exists before the overrides read its path.
    // savedFolders_ is taken before any test changes it.
    ~SettingsTest() override
    {
        folders() = savedFolders_;
        registryNames() = savedNames_;
    }

    QString windows() const { return root_.path() + "/windows/"; }
    // The hand-made file uses a mixed-case name so the helpers can be seen finding it whatever its
    // case.
    void handMadeIni(const QByteArray& bytes)
    {
        QDir().mkpath(windows());
        writeBytes(windows() + "Meru.INI", bytes);
    }

    QTemporaryDir root_;
    EnvOverride windows_{"LUMO_WINDOWS_DIR", root_.path() + "/windows"};
    EnvOverride registry_{"LUMO_REGISTRY_DIR", root_.path() + "/registry"};
    Folders savedFolders_ = folders();
    RegistryNames savedNames_ = registryNames();
};

// 70 bytes, which the first test asserts, so a long value can be seen read back whole.
const QByteArray seventy = "/home/users/a rather long folder name/of the kind/that the data lives/";

} // namespace

TEST_F(SettingsTest, ReadIniValues)
{
    ASSERT_EQ(seventy.size(), 70);
    handMadeIni("[ChtPage]\r\n"
                "Margin=  8  \r\n"
                "Empty=\r\n"
                "Blank=   \r\n"
                "[MeruPaths]\r\n"
                "ChtData=" +
                seventy +
                "\r\n"
                "[Download]\r\n"
                "UpdateAll =False\r\n");
    struct Case
    {
        const char* section;
        const char* key;
        QString expected;
    };
    // Section names match whatever their case, and values are trimmed. An empty or blank value, a
    // missing key and a missing section all read "unknown". A blank beside the key in the file or
    // in the request is ignored.
    const Case cases[] = {
        {"ChtPage", "Margin", "8"},
        {"CHTPage", "Margin", "8"},
        {"ChtPage", "Empty", "unknown"},
        {"ChtPage", "Blank", "unknown"},
        {"ChtPage", "Missing", "unknown"},
        {"Missing", "Margin", "unknown"},
        {"MeruPaths", "ChtData", QString(seventy)},
        {"Download", "UpdateAll", "False"},
        {"Download", "UpdateAll ", "False"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReadIni(c.section, c.key), c.expected) << c.section << " / " << c.key;
    }
}

TEST_F(SettingsTest, ReadIniWithoutAFileReadsUnknown)
{
    EXPECT_EQ(ReadIni("Download", "DataService"), "unknown");
}

TEST_F(SettingsTest, WriteIniTrimsTheValueAndReadsBack)
{
    qint16 result = 0;
    // A nonzero result means the write succeeded. " 3" is stored as "3", and the key "UpdateAll "
    // is stored as "UpdateAll".
    WriteIni("ChtPage", "Margin", " 3", result);
    EXPECT_NE(result, 0);
    WriteIni("Download", "UpdateAll ", "True", result);
    EXPECT_NE(result, 0);
    WriteIni("MeruPaths", "ChtData", QString(seventy) + "  ", result);
    EXPECT_NE(result, 0);

    // A new file gets this lower-case name and CR LF endings, with sections in the order written
    // and separated by an empty line.
    EXPECT_EQ(readBytes(windows() + "meru.ini"), "[ChtPage]\r\n"
                                                 "Margin=3\r\n"
                                                 "\r\n"
                                                 "[Download]\r\n"
                                                 "UpdateAll=True\r\n"
                                                 "\r\n"
                                                 "[MeruPaths]\r\n"
                                                 "ChtData=" +
                                                     seventy + "\r\n");
    EXPECT_EQ(ReadIni("CHTPAGE", "Margin"), "3");
    EXPECT_EQ(ReadIni("Download", "UpdateAll"), "True");
    EXPECT_EQ(ReadIni("MeruPaths", "ChtData"), QString(seventy));
}

TEST_F(SettingsTest, WriteIniKeepsTheOtherLinesOfAHandMadeFile)
{
    // The file has LF endings, a comment line, a blank before "=", and a byte that is not valid
    // UTF-8. It shows which parts a write leaves alone.
    handMadeIni("; kept as it is\n"
                "[CHTForms]\n"
                "Height = 4000\n"
                "Width=6000\n"
                "\n"
                "[Misc]\r\n"
                "Note=caf\xe9\r\n");
    qint16 result = 0;
    // The section and key are matched whatever their case. Only the text after "=" changes, so
    // "Height =" keeps its blank and every other byte stays as it was.
    WriteIni("ChtForms", "height", "4500", result);
    EXPECT_EQ(result, 1);
    // The file keeps its own name; no second settings file appears.
    EXPECT_EQ(QDir(windows()).entryList(QDir::Files | QDir::Hidden), QStringList{"Meru.INI"});
    EXPECT_EQ(readBytes(windows() + "Meru.INI"), "; kept as it is\n"
                                                 "[CHTForms]\n"
                                                 "Height =4500\n"
                                                 "Width=6000\n"
                                                 "\n"
                                                 "[Misc]\r\n"
                                                 "Note=caf\xe9\r\n");
}

TEST_F(SettingsTest, AFailedWriteShowsInTheResult)
{
    // The Windows folder cannot be made: a file stands where its parent should be.
    writeBytes(root_.path() + "/plain", "x");
    EnvOverride blocked("LUMO_WINDOWS_DIR", root_.path() + "/plain/windows");
    // The result starts at 1 so that the check shows the failed write set it to 0.
    qint16 result = 1;
    WriteIni("ChtPage", "Margin", "3", result);
    EXPECT_EQ(result, 0);
}

TEST_F(SettingsTest, GetWindowsDirEndsWithASeparator)
{
    // The override has no closing separator, so one is added. When the override already ends with
    // one, no second is added.
    EXPECT_EQ(GetWindowsDir(), windows());
    EnvOverride withSlash("LUMO_WINDOWS_DIR", windows());
    EXPECT_EQ(GetWindowsDir(), windows());
}

TEST_F(SettingsTest, PerUserValuesRoundTrip)
{
    // The default is returned while the key is missing. After saving, key case does not matter:
    // "height" finds "Height".
    EXPECT_EQ(GetSetting("Show Tips at Startup", "1"), "1");
    SaveSetting("Show Tips at Startup", "0");
    SaveSetting("Height", "5000");
    EXPECT_EQ(GetSetting("Show Tips at Startup", "1"), "0");
    EXPECT_EQ(GetSetting("height", "0"), "5000");
    EXPECT_TRUE(QFile::exists(root_.path() + "/registry/MERU Investor Software.ini"));

    // Values are kept per section, so a different section does not see "Height".
    registryNames().section = "Another Section";
    EXPECT_EQ(GetSetting("Height", "none"), "none");
}

TEST_F(SettingsTest, RunAndWaitLooksInTheProgramFolderAndReportsAFailedStart)
{
    QTemporaryDir system;
    folders().SystemPath = system.path() + "/";
    const QString out = system.path() + "/ran.txt";
    {
        QFile f(system.path() + "/meruDL8");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The script sleeps before writing its arguments, so finding the output right after
        // RunAndWait returns shows it waited for the program to end.
        f.write("#!/bin/sh\nsleep 0.2\nprintf '%s' \"$*\" > '" + QFile::encodeName(out) + "'\n");
        f.close();
        ASSERT_TRUE(f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }

    // The program is found in SystemPath even though the command adds ".exe" and capitalises the
    // name differently from the file "meruDL8". The rest of the command, "AD", is passed as the
    // arguments.
    const platform::RunResult ran = RunAndWait("MeruDL8.exe AD");
    EXPECT_TRUE(ran.started);
    EXPECT_EQ(readBytes(out), "AD");

    // A program that is not there is not taken as run: the command can name it.
    const platform::RunResult missing = RunAndWait("Mrubda32.exe");
    EXPECT_FALSE(missing.started);
    EXPECT_EQ(missing.error, 53);
    EXPECT_EQ(missing.program, "Mrubda32.exe");
}
