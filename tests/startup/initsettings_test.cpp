/*
 * Tests how InitSettings builds the program-wide settings from meru.ini in the Windows folder, the
 * program folder under a drive root, the printer file and the colour file, and what it writes
 * back. Each test gets its own Windows folder, found through LUMO_WINDOWS_DIR, and its own drive
 * root. The shared globals are reset around each test, and the program's end is turned into a
 * thrown ProgramEnded. Every dialog is answered from a script, and the test fails if any queued
 * answer is left unused. A test lays out files, queues answers, calls InitSettings and checks the
 * globals, the stored ini keys and the dialog log.
 */
#include "app/startup/initsettings.h"
#include "frame/colours.h"
#include "frame/folders.h"
#include "frame/globals.h"
#include "frame/runstate.h"
#include "frame/settings.h"
#include "frame/startupsettings.h"
#include "platform/errors.h"
#include "platform/ini.h"
#include "platform/paths.h"
#include "platform/ui/dialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "support/testutil.h"

#include <gtest/gtest.h>

#include <optional>

using namespace frame;
using platform::dialogLog;
using platform::MsgAnswer;
using platform::script;

using testutil::EnvOverride;
using testutil::readBytes;
using testutil::writeBytes;

namespace {

// Default-constructs every global that start-up fills, so no test or loop case sees values left by
// another; used in SetUp, TearDown and between cases.
void resetProgramState()
{
    registryNames() = {};
    runState() = {};
    folders() = {};
    downloadSettings() = {};
    chartDefaults() = {};
    pageLayout() = {};
    oscParams() = {};
    colourTable() = {};
    printerFlags() = {};
    startupInputs() = {};
}

// Thrown by the end-program hook, so EXPECT_THROW can observe the program ending without the test
// process ending.
struct ProgramEnded
{
};

// A Windows folder and a drive root of the test's own, the program-wide state reset around
// each test, and every box answered from the test's script.
class InitSettingsTest : public ::testing::Test
{
protected:
    // Folder strings end in '/' because the tests compare folders by plain concatenation such as
    // program + "data/".
    void SetUp() override
    {
        windows = tmp.path() + "/windows/";
        root = tmp.path() + "/root/";
        program = root + "revizid/";
        QDir().mkpath(windows);
        QDir().mkpath(root);
        // Held in an optional so the override is built here, once the folder it names exists.
        env.emplace("LUMO_WINDOWS_DIR", windows);
        platform::setDriveRoot(root);
        // Run after the drive root changes, so no cached path from an earlier test is used.
        platform::clearPathCache();
        resetProgramState();
        // Kept so TearDown can put the real hook back once the test's throwing one is no longer
        // wanted.
        savedHook = endProgramHook();
        endProgramHook() = [] { throw ProgramEnded{}; };
        dialogLog().clear();
        script().clear();
    }
    void TearDown() override
    {
        // Every queued answer must have been consumed; an answer queued for a box that never
        // appeared fails the test here.
        EXPECT_TRUE(script().empty()) << "a scripted answer was not used";
        script().clear();
        endProgramHook() = savedHook;
        resetProgramState();
        platform::setDriveRoot(QString());
    }

    // Replaces the whole meru.ini in the test's Windows folder.
    void ini(const QByteArray& text) { writeBytes(windows + "meru.ini", text); }
    QString stored(const QString& section, const QString& key) const
    {
        // The "<missing>" default tells an absent key apart from one stored with an empty value.
        return platform::getProfileString("meru.ini", section, key, "<missing>");
    }
    // The program file in root/revizid/ lets start-up find the program folder without asking for a
    // drive.
    void installProgram() { writeBytes(program + "Tavo32.exe", "MZ"); }
    void printerFile(const QByteArray& bytes) { writeBytes(program + "meruprn.dat", bytes); }

    // An installed program whose settings name its folders, with a printer file, so start-up
    // asks nothing; `more` adds sections.
    void installed(const QByteArray& more = QByteArray())
    {
        installProgram();
        // A whole 4-byte record, so no printer question is asked: byte 0 is the colour flag and
        // byte 2 is white-as-black, as the printer test reads them.
        printerFile(QByteArray("\x01\x00\x00\x00", 4));
        const QByteArray p = program.toUtf8();
        // Lines end in CRLF; `more` is appended after MeruPaths, so its sections follow the folder
        // keys.
        ini("[MeruDisk]\r\nMeruDrv=" + root.toUtf8() + "\r\n[MeruPaths]\r\nSystem=" + p +
            "\r\nChtData=" + p + "data/\r\n" + more);
    }

    QTemporaryDir tmp;
    QString windows;
    QString root;
    QString program;
    std::optional<EnvOverride> env;
    std::function<void()> savedHook;
};

} // namespace

// No meru.ini at all. Start-up derives every folder from the program folder, creates chtmisc and
// chtsave, stores the folders and asks both printer questions.
TEST_F(InitSettingsTest, FirstStartWithoutSettingsFile)
{
    installProgram();
    // Answers are used in the order the boxes come: the colour printer question first, then white
    // as black.
    script().answer(MsgAnswer::Yes, "Colour Printer");
    script().answer(MsgAnswer::No, "WHITE as BLACK");
    InitSettings(QString());

    const Folders& f = folders();
    EXPECT_EQ(f.SystemPath, program);
    EXPECT_EQ(f.ChtDataPath, program + "data/");
    EXPECT_EQ(f.PFMDataPath, program + "pfdata/");
    EXPECT_EQ(f.ChtBackUpPath, program + "chtbak/");
    EXPECT_EQ(f.PFMBackUpPath, program + "pfbak/");
    EXPECT_EQ(f.DLPath, program + "download/Out/");
    EXPECT_EQ(f.MeruDrv, root);
    EXPECT_EQ(f.ChtMiscPath, program + "chtmisc/");
    EXPECT_EQ(f.ChtSavePath, program + "chtsave/");
    EXPECT_TRUE(QFileInfo(program + "chtmisc").isDir());
    EXPECT_TRUE(QFileInfo(program + "chtsave").isDir());

    EXPECT_EQ(stored("MeruPaths", "System"), program);
    EXPECT_EQ(stored("MeruPaths", "ChtData"), program + "data/");
    EXPECT_EQ(stored("MeruPaths", "ChtBackUp"), program + "chtbak/");
    EXPECT_EQ(stored("MeruPaths", "PFMData"), program + "pfdata/");
    EXPECT_EQ(stored("MeruPaths", "PFMBackUp"), program + "pfbak/");
    EXPECT_EQ(stored("Download", "DataService"), "0");
    EXPECT_EQ(stored("Download", "DLPath"), program + "download/Out/");
    EXPECT_EQ(stored("MeruDisk", "MeruDrv"), root);

    const DownloadSettings& d = downloadSettings();
    EXPECT_EQ(d.DataService, 0);
    EXPECT_EQ(d.VolumeDivisor, 1);
    EXPECT_EQ(d.RefreshFreq, 8);
    EXPECT_TRUE(d.UpdateAll);
    const ChartDefaults& c = chartDefaults();
    EXPECT_EQ(pageLayout().Zoom, 100);
    EXPECT_EQ(c.WeekFactor, 4.75f);
    EXPECT_EQ(c.VHeight, 1);
    EXPECT_EQ(c.CFont, "Arial");
    EXPECT_EQ(c.CFontSize, "8");
    EXPECT_EQ(c.SFont, "Arial");
    EXPECT_EQ(c.SFontSize, "6");
    EXPECT_FALSE(c.Grid);
    EXPECT_TRUE(c.VGSpaceW);
    EXPECT_EQ(c.SLPercent, 0);

    const RunState& run = runState();
    EXPECT_EQ(run.WindowsDir, windows);
    EXPECT_EQ(run.ScreenFactorX, 1);
    EXPECT_EQ(run.ScreenFactorY, 1);
    EXPECT_FALSE(run.ScreenScaled);
    EXPECT_TRUE(run.UpsideDown);
    EXPECT_TRUE(run.ChartModeFlag);
    EXPECT_EQ(run.CurList, 1);
    EXPECT_TRUE(oscParams().ScMethod);
    // No colour file: the scheme "Black" with its built-in mapping.
    EXPECT_EQ(colourTable().Colours[17], 0);
    EXPECT_EQ(colourTable().Colours[18], 16777215);

    EXPECT_EQ(printerFlags().ColourPrinter, 1);
    EXPECT_EQ(printerFlags().WhiteAsBlack, 0);
    // The two answers were written as one record: Yes gives 1 at byte 0 and No gives 0 at byte 2.
    EXPECT_EQ(readBytes(program + "meruprn.dat"), QByteArray("\x01\x00\x00\x00", 4));

    // The next start finds everything in place and asks nothing.
    resetProgramState();
    dialogLog().clear();
    InitSettings(QString());
    EXPECT_TRUE(dialogLog().empty());
    EXPECT_EQ(folders().SystemPath, program);
    EXPECT_EQ(printerFlags().ColourPrinter, 1);
    EXPECT_EQ(printerFlags().WhiteAsBlack, 0);
}

// The printer questions are asked when the file is absent, empty or shorter than one 4-byte
// record. A No to the colour question skips the second question and stores white-as-black as 1;
// for example, "-" with No gives colour 0 and white-as-black 1.
TEST_F(InitSettingsTest, PrinterQuestionsWhileThePrinterFileHoldsNoRecord)
{
    struct Case
    {
        QByteArray file; // "-" for no file
        std::vector<MsgAnswer> answers;
        qint16 colour;
        qint16 whiteAsBlack;
    };
    const Case cases[] = {
        {"-", {MsgAnswer::No}, 0, 1},
        {"", {MsgAnswer::Yes, MsgAnswer::Yes}, 1, 1},
        {"", {MsgAnswer::Yes, MsgAnswer::No}, 1, 0},
        {"\x01\x00", {MsgAnswer::No}, 0, 1}, // 2 bytes: no whole record
    };
    for (const Case& c : cases) {
        // The size tells most cases apart: "-" is 1, the 2-byte file is 2, and both empty files
        // are 0.
        SCOPED_TRACE(c.file.size());
        installed();
        // installed() writes a whole record, so it is removed and replaced by the case's bytes.
        QFile::remove(program + "meruprn.dat");
        if (c.file != "-") {
            printerFile(c.file);
        }
        for (MsgAnswer answer : c.answers) {
            script().answer(answer);
        }
        dialogLog().clear();
        // Cleared so the flags checked below can only come from this run.
        printerFlags() = {};
        InitSettings(QString());

        ASSERT_EQ(dialogLog().size(), c.answers.size());
        EXPECT_EQ(dialogLog()[0].text, " Do you have a Colour Printer ?");
        EXPECT_EQ(dialogLog()[0].title, "Printer");
        EXPECT_EQ(dialogLog()[0].buttons, platform::MsgButtons::YesNo);
        if (c.answers.size() == 2) {
            EXPECT_EQ(dialogLog()[1].text, "Print the colour WHITE as BLACK ?");
            EXPECT_EQ(dialogLog()[1].title, "Chart Printing");
            EXPECT_EQ(dialogLog()[1].buttons, platform::MsgButtons::YesNo);
        }
        EXPECT_EQ(printerFlags().ColourPrinter, c.colour);
        EXPECT_EQ(printerFlags().WhiteAsBlack, c.whiteAsBlack);
        EXPECT_EQ(printerFlags().PrinterRec.ColourFlag, c.colour);
        EXPECT_EQ(printerFlags().PrinterRec.WhiteAsBlackFlag, c.whiteAsBlack);
        // Whatever was there before, one 4-byte record is left after the answers.
        const QByteArray record = readBytes(program + "meruprn.dat");
        ASSERT_EQ(record.size(), 4);
        EXPECT_EQ(record[0], c.colour);
        EXPECT_EQ(record[2], c.whiteAsBlack);
    }
}

TEST_F(InitSettingsTest, AnUnwritablePrinterFileStillSetsTheFlags)
{
    installed();
    QFile::remove(program + "meruprn.dat");
    // Writing the record fails because a folder has its name, yet the flags come from the answer
    // and start-up carries on.
    QDir().mkpath(program + "meruprn.dat"); // a folder in the file's place
    script().answer(MsgAnswer::No);
    InitSettings(QString());
    EXPECT_EQ(printerFlags().ColourPrinter, 0);
    EXPECT_EQ(printerFlags().WhiteAsBlack, 1);
    EXPECT_EQ(chartDefaults().CFont, "Arial"); // and start-up went on
}

// Every MeruDrv value here, including "ok" in any case, " Ok " with spaces, UNKNOWN and empty,
// discards the stored /elsewhere/ folders. Start-up then rebuilds the default tree under the
// test's root and stores it. The printer record (colour 0, white-as-black 1) is whole, so nothing
// is asked.
TEST_F(InitSettingsTest, MeruDrvResetSetsTheDefaultTreeAndReadsItBack)
{
    installProgram();
    printerFile(QByteArray("\x00\x00\x01\x00", 4));
    for (const char* drive : {"OK", "ok", " Ok ", "UNKNOWN", ""}) {
        SCOPED_TRACE(drive);
        resetProgramState();
        // Rewritten for each case because the previous run replaced MeruDrv with the root.
        ini(QByteArray("[MeruDisk]\r\nMeruDrv=") + drive +
            "\r\n[MeruPaths]\r\nSystem=/elsewhere/\r\nChtData=/elsewhere/data/\r\n"
            "[Download]\r\nDLPath=/elsewhere/dl/\r\n");
        InitSettings(QString());
        EXPECT_TRUE(dialogLog().empty());
        EXPECT_EQ(folders().SystemPath, program);
        EXPECT_EQ(folders().ChtDataPath, program + "data/");
        EXPECT_EQ(folders().DLPath, program + "download/Out/");
        EXPECT_EQ(stored("MeruPaths", "System"), program);
        EXPECT_EQ(stored("MeruDisk", "MeruDrv"), root);
    }
}

TEST_F(InitSettingsTest, MeruDrvResetKeepsTheStoredDataService)
{
    installProgram();
    printerFile(QByteArray("\x01\x00\x01\x00", 4));
    // The eight folder lines after the first line supply the data-type folders; AsxStkPath takes
    // the first and LifFutPath the eighth.
    writeBytes(program + "ChtPaths.lst",
               " 1\r\n/a/\r\n/b/\r\n/c/\r\n/d/\r\n/e/\r\n/f/\r\n/g/\r\n/h/\r\n");
    // The drive reset rebuilds the folders but leaves DataService=3 stored and in effect.
    ini("[MeruDisk]\r\nMeruDrv=OK\r\n[Download]\r\nDataService=3\r\n");
    InitSettings(QString());

    EXPECT_EQ(stored("Download", "DataService"), "3");
    EXPECT_EQ(downloadSettings().DataService, 3);
    // So the third service's folder list is still used.
    EXPECT_EQ(folders().AsxStkPath(), "/a/");
    EXPECT_EQ(folders().LifFutPath(), "/h/");
    EXPECT_EQ(folders().DLPath, program + "download/Out/");
}

TEST_F(InitSettingsTest, DataTypeFoldersComeFromTheListForTheThirdServiceOnly)
{
    for (int service : {1, 3}) {
        resetProgramState();
        installed("[Download]\r\nDataService=" + QByteArray::number(service) + "\r\n");
        writeBytes(program + "chtpaths.LST",
                   " 2\r\nC:\\revizid\\asx\\\r\n/b/\r\n/c/\r\n/d/\r\n/e/\r\n/f/\r\n/g/\r\n/h/\r\n");
        InitSettings(QString());
        EXPECT_EQ(folders().AsxStkPath(), service == 3 ? root + "revizid/asx/" : "") << service;
        EXPECT_EQ(folders().LifFutPath(), service == 3 ? "/h/" : "") << service;
    }
}

TEST_F(InitSettingsTest, ChartKeysTakeTheirRangesAndDefaults)
{
    struct Case
    {
        QByteArray section;
        QByteArray key;
        QByteArray value;
        std::function<void()> check;
    };
    const ChartDefaults& c = chartDefaults();
    const PageLayout& p = pageLayout();
    const DownloadSettings& d = downloadSettings();
    // Each row sets one key and checks the result. Out-of-range or unreadable values are handled
    // per key. VHeight 7 gives 3 and 0 gives 1. WeekFactor outside 4 to 5.2, such as 5.3 or 3.99,
    // gives the default 4.75. Zoom 250 or 49.5 gives 100. PPTop 2.5 is stored as 2. Av1D 40000
    // gives 0 while Cw keeps 70000. Boolean keys accept True, true, 1 or -1 differently per key,
    // as the rows show; NoShortNames takes only "True".
    const Case cases[] = {
        {"Charts", "VHeight", "7", [&] { EXPECT_EQ(c.VHeight, 3); }},
        {"Charts", "VHeight", "0", [&] { EXPECT_EQ(c.VHeight, 1); }},
        {"Charts", "VHeight", "2", [&] { EXPECT_EQ(c.VHeight, 2); }},
        {"Charts", "WeekFactor", "5.3", [&] { EXPECT_EQ(c.WeekFactor, 4.75f); }},
        {"Charts", "WeekFactor", "5.2", [&] { EXPECT_EQ(c.WeekFactor, 5.2f); }},
        {"Charts", "WeekFactor", "4", [&] { EXPECT_EQ(c.WeekFactor, 4.0f); }},
        {"Charts", "WeekFactor", "3.99", [&] { EXPECT_EQ(c.WeekFactor, 4.75f); }},
        {"ChartForms", "Zoom", "250", [&] { EXPECT_EQ(p.Zoom, 100); }},
        {"ChartForms", "Zoom", "50", [&] { EXPECT_EQ(p.Zoom, 50); }},
        {"ChartForms", "Zoom", "200", [&] { EXPECT_EQ(p.Zoom, 200); }},
        {"ChartForms", "Zoom", "49.5", [&] { EXPECT_EQ(p.Zoom, 100); }},
        {"Charts", "VGSpace", "2.5",
         [&] {
             EXPECT_EQ(c.VGSpace, 2.5);
             EXPECT_FALSE(c.VGSpaceW);
         }},
        {"Charts", "Line Width", "1.5", [&] { EXPECT_EQ(c.LineWidth, 1.5); }},
        {"Charts", "Cw", "70000", [&] { EXPECT_EQ(p.Cw, 70000); }},
        {"Charts", "Av1D", "40000", [&] { EXPECT_EQ(c.Av1D, 0); }},
        {"Charts", "EFact", "1.25", [&] { EXPECT_EQ(p.EFact, 1.25f); }},
        {"Charts", "SL Percent", "7.5", [&] { EXPECT_EQ(c.SLPercent, 7.5f); }},
        {"Charts", "SL Percent", "x", [&] { EXPECT_EQ(c.SLPercent, 0); }},
        {"Charts", "StopLoss", "true", [&] { EXPECT_TRUE(c.StopLoss); }},
        {"Charts", "StopLoss", "-1", [&] { EXPECT_TRUE(c.StopLoss); }},
        {"Charts", "StopLoss", "on", [&] { EXPECT_FALSE(c.StopLoss); }},
        {"Charts", "Grid", "True", [&] { EXPECT_TRUE(c.Grid); }},
        {"Charts", "Grid", "1", [&] { EXPECT_TRUE(c.Grid); }},
        {"Charts", "Grid", "False", [&] { EXPECT_FALSE(c.Grid); }},
        {"Charts", "Grid", "grid", [&] { EXPECT_FALSE(c.Grid); }},
        // As the grid dialog writes it, and as shipped.
        {"Charts", "MidGrid", "True", [&] { EXPECT_NE(c.MidGrid, 0); }},
        {"Charts", "MidGrid", "False", [&] { EXPECT_EQ(c.MidGrid, 0); }},
        {"Charts", "MidGrid", "0", [&] { EXPECT_EQ(c.MidGrid, 0); }},
        {"Charts", "MidGrid", "-1", [&] { EXPECT_NE(c.MidGrid, 0); }},
        {"Chart Fonts", "CFont", " Courier New ", [&] { EXPECT_EQ(c.CFont, "Courier New"); }},
        {"Chart Fonts", "SFontSize", "unknown", [&] { EXPECT_EQ(c.SFontSize, "6"); }},
        {"ChtPage", "PPBot", "0.75", [&] { EXPECT_EQ(p.PPBot, 0.75f); }},
        {"ChtPage", "PPTop", "2.5", [&] { EXPECT_EQ(p.PPTop, 2); }},
        {"ChtPage", "Orient", "2", [&] { EXPECT_EQ(p.Orient, 2); }},
        {"Adjustments", "Divs", "3", [&] { EXPECT_EQ(d.Divs, 3); }},
        {"Adjustments", "NoShortNames", "true", [&] { EXPECT_FALSE(d.NoShortNames); }},
        {"Adjustments", "NoShortNames", "True", [&] { EXPECT_TRUE(d.NoShortNames); }},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE((row.section + " " + row.key + "=" + row.value).toStdString());
        resetProgramState();
        // Values left from an earlier run that the key must replace.
        chartDefaults().Grid = true;
        chartDefaults().StopLoss = true;
        chartDefaults().CFontBold = true;
        installed("[" + row.section + "]\r\n" + row.key + "=" + row.value + "\r\n");
        InitSettings(QString());
        row.check();
        EXPECT_FALSE(c.CFontBold);
    }
}

// A switch counts only when the whole line equals it, with case; "GD" also sets CmdRM.
TEST_F(InitSettingsTest, CommandLineSwitchesCompareTheWholeLineWithCase)
{
    struct Case
    {
        const char* line;
        bool rm, a, n, gd;
    };
    const Case cases[] = {
        {"RM", true, false, false, false},    {"A", false, true, false, false},
        {"N", false, false, true, false},     {"GD", true, false, false, true},
        {"rm", false, false, false, false},   {" RM", false, false, false, false},
        {"RM A", false, false, false, false}, {"", false, false, false, false},
    };
    installed();
    for (const Case& c : cases) {
        RunState& run = runState();
        // All four are preset true, so each expected false must have been written by the call.
        run.CmdRM = run.CmdA = run.CmdN = run.CmdGD = true;
        InitSettings(QString::fromLatin1(c.line));
        EXPECT_EQ(run.CmdRM, c.rm) << c.line;
        EXPECT_EQ(run.CmdA, c.a) << c.line;
        EXPECT_EQ(run.CmdN, c.n) << c.line;
        EXPECT_EQ(run.CmdGD, c.gd) << c.line;
    }
    // A later run, from the folder windows, keeps the program's command line.
    InitSettings(QStringLiteral("GD"));
    // Called with no argument, InitSettings keeps the earlier line "GD", so CmdGD and CmdRM stay
    // set.
    InitSettings();
    EXPECT_TRUE(runState().CmdGD);
    EXPECT_TRUE(runState().CmdRM);
}

// The factors are the screen size over 9600 by 7200 twips, never below 1. For example, 12000 by
// 7200 gives 1.25 and 1, and 9600 by 9000 gives 1 and 1.25. In these cases ScreenScaled follows
// the Y factor. A missing function, an empty size or a raised error leaves 1, 1 and false.
TEST_F(InitSettingsTest, ScreenFactorsFromTheScreenSizeInTwips)
{
    struct Case
    {
        std::function<QSize()> screen;
        float x, y;
        bool scaled;
    };
    const Case cases[] = {
        {nullptr, 1, 1, false},
        {[] { return QSize(19200, 14400); }, 2, 2, true},
        {[] { return QSize(12000, 7200); }, 1.25f, 1, false},
        {[] { return QSize(9600, 9000); }, 1, 1.25f, true},
        {[] { return QSize(); }, 1, 1, false},
        {[]() -> QSize { platform::raiseError(5); }, 1, 1, false},
    };
    installed();
    int i = 0;
    for (const Case& c : cases) {
        // Preset true so each expected false must have been written by this run.
        runState().ScreenScaled = true;
        startupInputs().screenSizeTwips = c.screen;
        InitSettings(QString());
        EXPECT_EQ(runState().ScreenFactorX, c.x) << i;
        EXPECT_EQ(runState().ScreenFactorY, c.y) << i;
        EXPECT_EQ(runState().ScreenScaled, c.scaled) << i;
        ++i;
    }
}

// The names and run flags set here are all put back to their start-up values by InitSettings.
TEST_F(InitSettingsTest, FrameStateStartsAfresh)
{
    installed();
    RunState& run = runState();
    registryNames().appName = "Other";
    run.CompCode = "XAO";
    run.Ending = run.FinDateOn = run.SwingOn = run.MMAOn = true;
    run.UpsideDown = run.ChartModeFlag = false;
    run.CurList = 4;
    InitSettings(QString());
    EXPECT_EQ(registryNames().appName, "MERU Investor Software");
    EXPECT_EQ(registryNames().section, "MERU Charting System");
    EXPECT_EQ(run.CompCode, "");
    EXPECT_FALSE(run.Ending);
    EXPECT_FALSE(run.FinDateOn);
    EXPECT_FALSE(run.SwingOn);
    EXPECT_FALSE(run.MMAOn);
    EXPECT_TRUE(run.UpsideDown);
    EXPECT_TRUE(run.ChartModeFlag);
    EXPECT_EQ(run.CurList, 1);
}

TEST_F(InitSettingsTest, TheColourFileFillsTheColourTable)
{
    installed();
    QByteArray lines;
    // One value per line with a leading space, ColourCount lines, read in order into the table.
    for (int i = 0; i < ColourCount; ++i) {
        lines += " " + QByteArray::number(1000 + i) + "\r\n";
    }
    writeBytes(program + "DIRARUD.DAT", lines);
    InitSettings(QString());
    EXPECT_EQ(colourTable().Colours[0], 1000);
    EXPECT_EQ(colourTable().Colours[48], 1048);
}

// The stored Windows-style paths are rebased onto the root that MeruDrv names, which also becomes
// the drive root; chtmisc is created there.
TEST_F(InitSettingsTest, StoredFoldersHangFromTheRootThatMeruDrvNames)
{
    const QString other = tmp.path() + "/other/";
    writeBytes(other + "revizid/Tavo32.exe", "MZ");
    writeBytes(other + "revizid/meruprn.dat", QByteArray("\x01\x00\x01\x00", 4));
    ini("[MeruDisk]\r\nMeruDrv=" + other.toUtf8() +
        "\r\n[MeruPaths]\r\nSystem=C:\\revizid\\\r\nChtData=C:\\revizid\\data\\\r\n");
    InitSettings(QString());
    EXPECT_EQ(platform::driveRoot(), other);
    EXPECT_EQ(folders().SystemPath, other + "revizid/");
    EXPECT_EQ(folders().ChtDataPath, other + "revizid/data/");
    EXPECT_EQ(folders().ChtMiscPath, other + "revizid/chtmisc/");
    EXPECT_TRUE(QFileInfo(other + "revizid/chtmisc").isDir());
}

// The empty folder is refused and the question is asked again. The second root is taken though it
// has no program file. Its existing Revizid folder is used, since chtmisc is created inside it
// while the stored data path reads revizid/data/.
TEST_F(InitSettingsTest, TheDriveQuestionTakesARootWhoseProgramFolderHoldsOnlyData)
{
    // The drive root holds nothing; the user names an empty folder, then their own, which
    // holds Revizid/Data/ and no program file.
    const QString own = tmp.path() + "/own/";
    QDir().mkpath(own + "Revizid/Data");
    QDir().mkpath(tmp.path() + "/empty");
    writeBytes(own + "Revizid/meruprn.dat", QByteArray("\x01\x00\x00\x00", 4));
    script().answerInput(tmp.path() + "/empty", "There is a path problem.");
    script().answerInput(own, "There is a path problem.");
    InitSettings(QString());
    ASSERT_EQ(dialogLog().size(), 2u);
    EXPECT_EQ(dialogLog()[1].title, "Drive");
    EXPECT_EQ(platform::driveRoot(), own);
    EXPECT_EQ(stored("MeruDisk", "MeruDrv"), own);
    EXPECT_EQ(folders().ChtDataPath, own + "revizid/data/");
    EXPECT_TRUE(QFileInfo(own + "Revizid/chtmisc").isDir());
}

// With no program under the root and an empty answer to the drive question, the end hook throws
// before MeruPaths/System is ever stored.
TEST_F(InitSettingsTest, NoProgramFolderAndNoAnswerEndsTheProgram)
{
    script().answerInput("");
    EXPECT_THROW(InitSettings(QString()), ProgramEnded);
    ASSERT_EQ(dialogLog().size(), 1u);
    EXPECT_EQ(dialogLog()[0].title, "Drive");
    EXPECT_EQ(stored("MeruPaths", "System"), "<missing>");
}
