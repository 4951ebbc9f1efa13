/*
 * Tests how meru.ini is read and written at start-up: the typed readers for numbers and flags,
 * LoadIniSettings filling the folders() and downloadSettings() groups, SetDefaultPaths building a
 * default folder tree and asking for the drive when the program is not found, and SavePathsToIni.
 * The fixture gives each test its own Windows folder, named through an environment variable and
 * holding meru.ini, plus its own drive root. It resets the program-wide groups before and after
 * each test. It swaps the end-program hook for one that counts calls and throws ProgramEnded, so a
 * test can watch the program end without the process exiting. Input boxes are answered from
 * script() and checked through dialogLog().
 */
#include "frame/folders.h"
#include "frame/globals.h"
#include "frame/settings.h"
#include "frame/startupsettings.h"
#include "platform/ini.h"
#include "platform/paths.h"
#include "platform/ui/dialogs.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "support/testutil.h"

#include <gtest/gtest.h>

#include <optional>

using namespace frame;
using platform::dialogLog;
using platform::script;

using testutil::EnvOverride;
using testutil::writeBytes;

namespace {

// Empty tag type thrown by the test's end-program hook so that EXPECT_THROW can catch the end of
// the program.
struct ProgramEnded
{
};

// A Windows folder and a drive root of the test's own; the program-wide groups reset.
class StartupSettingsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        windows = tmp.path() + "/windows/";
        root = tmp.path() + "/root/";
        QDir().mkpath(windows);
        QDir().mkpath(root);
        // The Windows folder is named through LUMO_WINDOWS_DIR; the optional lets it be set only
        // once the temporary path is known.
        env.emplace("LUMO_WINDOWS_DIR", windows);
        platform::setDriveRoot(root);
        // The drive root changed, so lookups cached by an earlier test must not be reused.
        platform::clearPathCache();
        reset();
        // Saved so TearDown can put back whatever hook was installed before this test.
        savedHook = endProgramHook();
        endProgramHook() = [this] {
            ++endCalls;
            // Throwing unwinds out of SetDefaultPaths at the point where the program would end, so
            // nothing after that point runs.
            throw ProgramEnded{};
        };
        dialogLog().clear();
        script().clear();
    }
    void TearDown() override
    {
        // Checked before the clear below; a queued answer left unused means a box the test
        // expected was never shown.
        EXPECT_TRUE(script().empty()) << "a scripted answer was not used";
        script().clear();
        endProgramHook() = savedHook;
        // Reset again so values set by this test do not reach tests in other files.
        reset();
        platform::setDriveRoot(QString());
    }
    static void reset()
    {
        folders() = {};
        downloadSettings() = {};
        registryNames() = {};
    }

    void ini(const QByteArray& text) { writeBytes(windows + "meru.ini", text); }
    QString stored(const QString& section, const QString& key) const
    {
        // "<missing>" sets an absent key apart from one stored with an empty value.
        return platform::getProfileString("meru.ini", section, key, "<missing>");
    }
    // A two-byte file at Revizid/TAVO32.EXE under the given folder. Its presence is what makes
    // SetDefaultPaths accept that folder as the root without asking.
    void installProgram(const QString& under) { writeBytes(under + "Revizid/TAVO32.EXE", "MZ"); }

    QTemporaryDir tmp;
    QString windows;
    QString root;
    std::optional<EnvOverride> env;
    std::function<void()> savedHook;
    int endCalls = 0;
};

} // namespace

TEST_F(StartupSettingsTest, NumberReadersRoundHalvesToEvenAndKeepTheValueOutOfRange)
{
    ini("[S]\r\n"
        "a=14.5\r\n"
        "b=15.5\r\n"
        "c=14 weeks\r\n"
        "d=40000\r\n"
        "e=-3\r\n"
        "f=1 2.5\r\n"
        "g=3000000000\r\n"
        "h=1E39\r\n"
        "i=1E400\r\n"
        "j=abc\r\n");
    struct Case
    {
        const char* key;
        std::optional<qint16> int16;
        std::optional<qint32> int32;
        std::optional<float> single;
        std::optional<double> dbl;
    };
    // "a" and "b" round halves to even (14.5 to 14, 15.5 to 16). "c" reads the leading number and
    // ignores the rest. "f" joins "1 2.5" into 12.5, which rounds to 12. "d" is above 32767, "g"
    // above 2147483647, "h" above the float range and "i" above the double range, so those readers
    // report false. "j" and "missing" read as 0 and still report true.
    const Case cases[] = {
        {"a", 14, 14, 14.5f, 14.5},
        {"b", 16, 16, 15.5f, 15.5},
        {"c", 14, 14, 14.0f, 14.0},
        {"d", std::nullopt, 40000, 40000.0f, 40000.0},
        {"e", -3, -3, -3.0f, -3.0},
        {"f", 12, 12, 12.5f, 12.5},
        {"g", std::nullopt, std::nullopt, 3e9f, 3e9},
        {"h", std::nullopt, std::nullopt, std::nullopt, 1e39},
        {"i", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        {"j", 0, 0, 0.0f, 0.0},
        {"missing", 0, 0, 0.0f, 0.0},
    };
    for (const Case& c : cases) {
        // A value that does not fit leaves the variable's earlier value (here 7).
        qint16 i16 = 7;
        qint32 i32 = 7;
        float f = 7;
        double d = 7;
        // The return value says whether the value fitted. A false result must also leave the
        // variable at 7.
        EXPECT_EQ(readIniInt16("S", c.key, i16), c.int16.has_value()) << c.key;
        EXPECT_EQ(i16, c.int16.value_or(7)) << c.key;
        EXPECT_EQ(readIniInt32("S", c.key, i32), c.int32.has_value()) << c.key;
        EXPECT_EQ(i32, c.int32.value_or(7)) << c.key;
        EXPECT_EQ(readIniSingle("S", c.key, f), c.single.has_value()) << c.key;
        EXPECT_EQ(f, c.single.value_or(7)) << c.key;
        EXPECT_EQ(readIniDouble("S", c.key, d), c.dbl.has_value()) << c.key;
        EXPECT_EQ(d, c.dbl.value_or(7)) << c.key;
    }
}

TEST_F(StartupSettingsTest, FlagReaderGivesTheDefaultForAnyTextItsRuleRefuses)
{
    ini("[F]\r\n"
        "T=True\r\n"
        "F=False\r\n"
        "lower=true\r\n"
        "upper=FALSE\r\n"
        "one=1\r\n"
        "minus=-1\r\n"
        "zero=0\r\n"
        "yes=yes\r\n"
        "unk=unknown\r\n");
    struct Case
    {
        const char* key;
        FlagRule rule;
        bool withFalseDefault;
        bool withTrueDefault;
    };
    // Exact accepts only "True" and "False" spelt just so; every other text, "true" and "1"
    // included, gives the default. TruthValue takes true/false in any letter case and numbers,
    // where nonzero such as "-1" is true and "0" is false. "yes" and "unknown" are refused by both
    // rules.
    const Case cases[] = {
        {"T", FlagRule::Exact, true, true},
        {"F", FlagRule::Exact, false, false},
        {"lower", FlagRule::Exact, false, true},
        {"upper", FlagRule::Exact, false, true},
        {"one", FlagRule::Exact, false, true},
        {"yes", FlagRule::Exact, false, true},
        {"unk", FlagRule::Exact, false, true},
        {"missing", FlagRule::Exact, false, true},
        {"T", FlagRule::TruthValue, true, true},
        {"F", FlagRule::TruthValue, false, false},
        {"lower", FlagRule::TruthValue, true, true},
        {"upper", FlagRule::TruthValue, false, false},
        {"one", FlagRule::TruthValue, true, true},
        {"minus", FlagRule::TruthValue, true, true},
        {"zero", FlagRule::TruthValue, false, false},
        {"yes", FlagRule::TruthValue, false, true},
        {"unk", FlagRule::TruthValue, false, true},
        {"missing", FlagRule::TruthValue, false, true},
    };
    for (const Case& c : cases) {
        // Cast so a failure message prints the rule as a number.
        const int rule = static_cast<int>(c.rule);
        EXPECT_EQ(readIniFlag("F", c.key, false, c.rule), c.withFalseDefault) << c.key << rule;
        EXPECT_EQ(readIniFlag("F", c.key, true, c.rule), c.withTrueDefault) << c.key << rule;
    }
}

TEST_F(StartupSettingsTest, DownloadKeysTakeTheirRangesAndDefaults)
{
    struct Case
    {
        QByteArray download;
        void (*check)(const DownloadSettings&);
    };
    // The first case gives the defaults of an empty section. VolumeDivisor takes 100 and 10000 but
    // refuses 50. RefreshFreq takes 10 through 200 but refuses 5 and 201. A refused value falls
    // back to the default.
    const Case cases[] = {
        {"",
         [](const DownloadSettings& d) {
             EXPECT_EQ(d.DataService, 0);
             EXPECT_FALSE(d.DownloadNew);
             EXPECT_FALSE(d.InternetAccess);
             EXPECT_TRUE(d.UpdateAll);
             EXPECT_FALSE(d.NoWarrants);
             EXPECT_EQ(d.VolumeDivisor, 1);
             EXPECT_EQ(d.RefreshFreq, 8);
             EXPECT_EQ(d.InternetDLfmt, "unknown");
         }},
        {"Volume divisor=50\r\nRefreshFreq=5\r\n",
         [](const DownloadSettings& d) {
             EXPECT_EQ(d.VolumeDivisor, 1);
             EXPECT_EQ(d.RefreshFreq, 8);
         }},
        {"Volume divisor=10000\r\nRefreshFreq=10\r\n",
         [](const DownloadSettings& d) {
             EXPECT_EQ(d.VolumeDivisor, 10000);
             EXPECT_EQ(d.RefreshFreq, 10);
         }},
        {"Volume divisor=100\r\nRefreshFreq=200\r\n",
         [](const DownloadSettings& d) {
             EXPECT_EQ(d.VolumeDivisor, 100);
             EXPECT_EQ(d.RefreshFreq, 200);
         }},
        {"RefreshFreq=201\r\n", [](const DownloadSettings& d) { EXPECT_EQ(d.RefreshFreq, 8); }},
        {"UpdateAll=false\r\nNoWarrants=true\r\nDownloadNew=true\r\n",
         [](const DownloadSettings& d) {
             EXPECT_TRUE(d.UpdateAll);
             EXPECT_FALSE(d.NoWarrants);
             EXPECT_FALSE(d.DownloadNew);
         }},
        {"UpdateAll =False\r\nNoWarrants=True\r\nDownloadNew=True\r\n",
         [](const DownloadSettings& d) {
             EXPECT_FALSE(d.UpdateAll);
             EXPECT_TRUE(d.NoWarrants);
             EXPECT_TRUE(d.DownloadNew);
         }},
        {"Internet Access=true\r\nDataService=2.5\r\nInternetDLfmt= Yahoo \r\n",
         [](const DownloadSettings& d) {
             EXPECT_TRUE(d.InternetAccess);
             EXPECT_EQ(d.DataService, 2);
             EXPECT_EQ(d.InternetDLfmt, "Yahoo");
         }},
        {"Internet Access=-1\r\n",
         [](const DownloadSettings& d) { EXPECT_TRUE(d.InternetAccess); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.download.toStdString());
        // Cleared per case so that every expected default comes from LoadIniSettings and not from
        // the case before.
        downloadSettings() = {};
        // A System key is given because, as a later test shows, a missing one makes
        // LoadIniSettings build the default tree instead.
        ini("[MeruPaths]\r\nSystem=/p/\r\n[Download]\r\n" + c.download);
        LoadIniSettings();
        c.check(downloadSettings());
    }
}

TEST_F(StartupSettingsTest, AFlagThatIsNoTruthValueTakesItsDefaultNotItsEarlierValue)
{
    // A reload after a hand edit: the earlier True must not survive a text the rule refuses.
    ini("[MeruPaths]\r\nSystem=/p/\r\n[Download]\r\nInternet Access=maybe\r\nUpdateAll=no\r\n");
    // Both flags start opposite to their defaults, so the results prove the defaults were applied
    // rather than the old values kept.
    downloadSettings().InternetAccess = true;
    downloadSettings().UpdateAll = false;
    LoadIniSettings();
    EXPECT_FALSE(downloadSettings().InternetAccess);
    EXPECT_TRUE(downloadSettings().UpdateAll);
}

TEST_F(StartupSettingsTest, FoldersAreReadTrimmedAndInNativeForm)
{
    ini("[MeruPaths]\r\n"
        "System=C:\\Revizid\\\r\n"
        "ChtData= /data/here/ \r\n"
        "PFMData=D:\\Revizid\\PFData\\\r\n"
        "[Download]\r\n"
        "DLPath=C:\\Revizid\\Download\\Out\\\r\n"
        "System=C:\\dl\\\r\n"
        "In=C:\\dl\\in\\\r\n"
        "Out=C:\\dl\\out\\\r\n");
    LoadIniSettings();
    const Folders& f = folders();
    EXPECT_EQ(f.SystemPath, root + "Revizid/");
    EXPECT_EQ(f.ChtDataPath, "/data/here/");
    EXPECT_EQ(f.ChtBackUpPath, "unknown");
    EXPECT_EQ(f.PFMDataPath, root + "Revizid/PFData/");
    EXPECT_EQ(f.PFMBackUpPath, "unknown");
    EXPECT_EQ(f.DLPath, root + "Revizid/Download/Out/");
    // The download program's folders belong to data services 1 and 3 only.
    EXPECT_EQ(f.DLSystemPath, "");
    EXPECT_EQ(f.DLInPath, "");
    EXPECT_EQ(f.DLOutPath, "");

    for (int service : {1, 3}) {
        // Cleared each round so that empty folders from the round before cannot pass for a result.
        folders() = {};
        ini("[MeruPaths]\r\nSystem=/p/\r\n[Download]\r\nDataService=" +
            QByteArray::number(service) +
            "\r\nSystem=C:\\dl\\\r\nIn=C:\\dl\\in\\\r\nOut=C:\\dl\\out\\\r\n");
        LoadIniSettings();
        EXPECT_EQ(f.DLSystemPath, root + "dl/") << service;
        EXPECT_EQ(f.DLInPath, root + "dl/in/") << service;
        EXPECT_EQ(f.DLOutPath, root + "dl/out/") << service;
    }
}

TEST_F(StartupSettingsTest, DefaultTreeUnderTheRootThatHoldsTheProgram)
{
    installProgram(root);
    // Set before the call so the stored DataService shows that SetDefaultPaths writes the value
    // held in memory.
    downloadSettings().DataService = 4;
    SetDefaultPaths();

    // The program was found under the root, so no box asked for the drive.
    EXPECT_TRUE(dialogLog().empty());
    const Folders& f = folders();
    EXPECT_EQ(f.SystemPath, root + "revizid/");
    EXPECT_EQ(f.ChtDataPath, root + "revizid/data/");
    EXPECT_EQ(f.PFMDataPath, root + "revizid/pfdata/");
    EXPECT_EQ(f.ChtBackUpPath, root + "revizid/chtbak/");
    EXPECT_EQ(f.PFMBackUpPath, root + "revizid/pfbak/");
    EXPECT_EQ(f.DLPath, root + "revizid/download/Out/");
    EXPECT_EQ(f.MeruDrv, root);

    // Besides filling folders(), SetDefaultPaths writes each path into meru.ini.
    EXPECT_EQ(stored("MeruPaths", "System"), root + "revizid/");
    EXPECT_EQ(stored("MeruPaths", "ChtData"), root + "revizid/data/");
    EXPECT_EQ(stored("MeruPaths", "ChtBackUp"), root + "revizid/chtbak/");
    EXPECT_EQ(stored("MeruPaths", "PFMData"), root + "revizid/pfdata/");
    EXPECT_EQ(stored("MeruPaths", "PFMBackUp"), root + "revizid/pfbak/");
    EXPECT_EQ(stored("Download", "DataService"), "4");
    EXPECT_EQ(stored("Download", "DLPath"), root + "revizid/download/Out/");
    EXPECT_EQ(stored("MeruDisk", "MeruDrv"), root);
}

TEST_F(StartupSettingsTest, WithoutTheProgramTheRootIsAskedForUntilItHoldsIt)
{
    const QString other = tmp.path() + "/other";
    const QString empty = tmp.path() + "/empty/";
    QDir().mkpath(empty);
    installProgram(other + "/");

    // The first answer is a folder without the program and the second is only blanks; neither ends
    // the program, so the box is shown again. The third answer is trimmed and accepted, and a
    // trailing slash is added to the stored drive.
    script().answerInput(empty);
    script().answerInput("   ");
    script().answerInput("  " + other + "  ");
    SetDefaultPaths();

    // One input box for each of the three answers.
    ASSERT_EQ(dialogLog().size(), 3u);
    for (const auto& box : dialogLog()) {
        EXPECT_EQ(box.kind, "inputbox");
        EXPECT_EQ(box.title, "Drive");
        EXPECT_EQ(box.text, "There is a path problem.Enter the drive on which MERU is located");
    }
    EXPECT_EQ(folders().SystemPath, other + "/revizid/");
    EXPECT_EQ(folders().DLPath, other + "/revizid/download/Out/");
    EXPECT_EQ(platform::driveRoot(), other + "/");
    EXPECT_EQ(stored("MeruDisk", "MeruDrv"), other + "/");
    // The hook never ran: answers that are wrong but not empty never end the program.
    EXPECT_EQ(endCalls, 0);
}

TEST_F(StartupSettingsTest, AnEmptyAnswerEndsTheProgramAndChangesNothing)
{
    // A preset value that survives proves the empty answer wrote nothing.
    folders().SystemPath = "/kept/";
    script().answerInput("");
    EXPECT_THROW(SetDefaultPaths(), ProgramEnded);
    EXPECT_EQ(endCalls, 1);
    EXPECT_EQ(folders().SystemPath, "/kept/");
    EXPECT_EQ(stored("MeruPaths", "System"), "<missing>");

    // A hook that returns (as a test may make it) leaves everything as it was too.
    endProgramHook() = [this] { ++endCalls; };
    script().answerInput("");
    // With a hook that returns, SetDefaultPaths returns too rather than carrying on with an empty
    // drive.
    SetDefaultPaths();
    EXPECT_EQ(endCalls, 2);
    EXPECT_EQ(folders().SystemPath, "/kept/");
}

TEST_F(StartupSettingsTest, AMissingProgramFolderKeySetsTheDefaultTree)
{
    installProgram(root);
    // With no [MeruPaths] System key, loading builds the default tree. DataService is read first
    // and then written back by the save.
    ini("[Download]\r\nDataService=5\r\n");
    LoadIniSettings();
    EXPECT_EQ(folders().SystemPath, root + "revizid/");
    EXPECT_EQ(downloadSettings().DataService, 5);
    EXPECT_EQ(stored("Download", "DataService"), "5");
}

TEST_F(StartupSettingsTest, KeepingTheStoredDataServiceWritesItOnlyWhenMissing)
{
    folders().SystemPath = root + "revizid/";
    downloadSettings().DataService = 0;

    ini("[Download]\r\nDataService=3\r\n");
    // KeepStored leaves a stored value alone, so "3" stays although the value in memory is 0.
    SavePathsToIni(DataServiceKey::KeepStored);
    EXPECT_EQ(stored("Download", "DataService"), "3");

    ini("[Download]\r\nDataService=\r\n");
    // An empty stored value counts as missing and is replaced by the value in memory.
    SavePathsToIni(DataServiceKey::KeepStored);
    EXPECT_EQ(stored("Download", "DataService"), "0");

    ini("[Download]\r\nDataService=3\r\n");
    // The default argument writes the value in memory over any stored one.
    SavePathsToIni();
    EXPECT_EQ(stored("Download", "DataService"), "0");
}
