// Start-up: the single copy, the first and later starts, the hand-over to the frame and the
// question about waiting downloaded files.
#include "lumofixture.h"

#include "platform/atomicfile.h"

#include <QUrl>

using namespace lumotest;
using platform::dialogLog;
using platform::MsgAnswer;
using platform::script;

namespace {

using StartUp = LumoTest;

TEST_F(StartUp, FirstStartAsksThePrinterQuestionsAndWritesTheFolders)
{
    installProgram();
    script().answer(MsgAnswer::Yes, "Colour Printer");
    script().answer(MsgAnswer::No, "WHITE as BLACK");

    frame::StartLumo(QString());

    ASSERT_EQ(dialogLog().size(), 2u);
    EXPECT_EQ(dialogLog()[0].title, "Printer");
    EXPECT_EQ(dialogLog()[1].title, "Chart Printing");
    EXPECT_EQ(stored("MeruPaths", "System"), program);
    EXPECT_EQ(stored("MeruPaths", "ChtData"), program + "data/");
    EXPECT_EQ(stored("MeruPaths", "ChtBackUp"), program + "chtbak/");
    EXPECT_EQ(stored("Download", "DataService"), "0");
    EXPECT_EQ(stored("Download", "DLPath"), program + "download/Out/");
    EXPECT_EQ(stored("MeruDisk", "MeruDrv"), root);
    EXPECT_EQ(readBytes(program + "meruprn.dat"), QByteArray("\x01\x00\x00\x00", 4));
    EXPECT_TRUE(QFileInfo(program + "chtmisc").isDir());

    // The splash waits for its tick in the program folder, the hourglass gone.
    frame::Logo& logo = frame::Logo::instance();
    ASSERT_TRUE(logo.isLoaded());
    EXPECT_EQ(logo.Timer2->interval(), 3000);
    EXPECT_TRUE(logo.Timer2->isArmed());
    EXPECT_EQ(logo.Label4->text(), "MERU Charting 8");
    EXPECT_EQ(platform::curDir(), program);
    EXPECT_EQ(platform::screenMousePointer(), platform::PointerDefault);
    EXPECT_FALSE(main().isLoaded());
    EXPECT_EQ(exits, 0);
}

TEST_F(StartUp, AFirstStartOnAFolderOfDataStartsFromTheShippedSettings)
{
    // A root holding only revizid/ with its data: no program file is needed to be found.
    QDir().mkpath(data);
    script().answer(MsgAnswer::No, "Colour Printer");
    frame::StartLumo(QString());

    ASSERT_EQ(dialogLog().size(), 1u);
    EXPECT_EQ(stored("MeruPaths", "ChtData"), data);
    EXPECT_TRUE(readBytes(windows + "meru.ini").startsWith(frame::defaultSettingsFile()));
    // The oscillators have their periods before any chart is drawn, and the compare index
    // lies under the root that was found.
    const frame::OscParams& p = frame::oscParams();
    EXPECT_EQ(p.RsiP, 14);
    EXPECT_EQ(p.RsiPW, 14);
    EXPECT_EQ(p.Md1, 12);
    EXPECT_EQ(p.Md2, 26);
    EXPECT_EQ(p.Md3, 9);
    EXPECT_EQ(p.CompFile, data + "XSM.WDT");
    EXPECT_EQ(exits, 0);
}

TEST_F(StartUp, LaterStartAsksNothing)
{
    installProgram();
    script().answer(MsgAnswer::No, "Colour Printer");
    start();
    ASSERT_TRUE(main().isLoaded());
    main().unload();
    const QByteArray settings = readBytes(windows + "meru.ini");

    // The next start: the same settings, a Windows folder no other copy holds.
    resetProgramState();
    dialogLog().clear();
    useWindowsDir("windows2");
    writeBytes(windows + "meru.ini", settings);
    start();

    EXPECT_TRUE(dialogLog().empty());
    EXPECT_TRUE(main().isLoaded());
    EXPECT_EQ(frame::folders().SystemPath, program);
}

TEST_F(StartUp, SecondCopyShowsOnlyTheNoticeAndChangesNoFile)
{
    installed();
    ASSERT_FALSE(platform::prevInstance(windows)); // the copy already running
    const auto before = snapshot(tmp.path());
    script().answer(MsgAnswer::OK);

    frame::StartLumo(QString());

    ASSERT_EQ(dialogLog().size(), 1u);
    EXPECT_EQ(dialogLog()[0].text, "You already have this application running.");
    EXPECT_EQ(dialogLog()[0].title, "MERU Charting 8");
    EXPECT_EQ(dialogLog()[0].buttons, platform::MsgButtons::OK);
    EXPECT_EQ(exits, 1);
    EXPECT_FALSE(frame::Logo::instance().isLoaded());
    EXPECT_FALSE(main().isLoaded());
    EXPECT_TRUE(frame::folders().SystemPath.isEmpty()); // no setting was read
    EXPECT_EQ(snapshot(tmp.path()), before);
}

TEST_F(StartUp, NoDriveGivenEndsTheStart)
{
    // No installed program anywhere: the drive question, answered with nothing. The end
    // returns in tests, so the loader goes on and asks once more before the splash gives up.
    script().answerInput(QString(), "Enter the drive");
    script().answerInput(QString(), "Enter the drive");
    script().answer(MsgAnswer::No, "Colour Printer");

    frame::StartLumo(QString());

    EXPECT_GE(exits, 1);
    EXPECT_FALSE(frame::Logo::instance().isLoaded());
    EXPECT_FALSE(main().isLoaded());
}

TEST_F(StartUp, ARunOfTheAdjustmentListCutShortIsPutRightBeforeAnythingElse)
{
    installed();
    // A run killed after it changed QZB's price file, keeping the former one under a second
    // name: a later job (a daily update) must not add to the changed file before it is put back.
    const qint64 writer = testutil::endedProcess();
    writeBytes(data + "Adjust.Lst", "SP,QZB,,,Y,10MAR08,-4,5\r\n");
    writeBytes(data + "QZB.WDT", "changed");
    writeBytes(data + ".lumo-keep-1", "former");
    const auto percent = [](const QString& text) { return QUrl::toPercentEncoding(text); };
    writeBytes(data + ".lumo-adjust-journal",
               "lumo-adjust-journal\t1\t" + QByteArray::number(writer) + "\nrow\t1\t" +
                   percent("SP,QZB,,,Y,10MAR08,-4,5") + "\nkept\t" + percent(data + "QZB.WDT") +
                   "\t" + percent(data + ".lumo-keep-1") + "\n");

    start();

    ASSERT_TRUE(main().isLoaded());
    EXPECT_EQ(readBytes(data + "QZB.WDT"), "former");
    EXPECT_EQ(QDir(data).entryList(QDir::Files | QDir::Hidden),
              QStringList({"Adjust.Lst", "QZB.WDT"}));
}

TEST_F(StartUp, ASettingsSaveCutShortLeavesNothingOfItsOwnAfterTheNextStartAndACopyIsNeverRead)
{
    installed();
    // What saves killed part-way left beside the per-user store: this version's new file of a
    // process that has ended, and an earlier version's copy (written, never renamed over the
    // store) and lock (made, never written). The copy cannot be told from a user's own file of
    // that name, so it stays, unread.
    const qint64 writer = testutil::endedProcess();
    const QString registry = platform::userSettingsDir();
    const QString store = registry + "MERU Investor Software.ini";
    writeBytes(store, "[MERU%20Charting%20System]\nProbe=store\n");
    writeBytes(store + ".Xk3pQ9", "[MERU%20Charting%20System]\nProbe=copy\n");
    writeBytes(store + ".lock");
    // Its name tells of the writer as this process's do, but for the process id.
    QStringList owner = platform::scratchFileOwner().split('-');
    owner.back() = QString::number(writer);
    writeBytes(registry + ".lumo-new-" + owner.join('-') + "-Ab12Cd",
               "[MERU%20Charting%20System]\nProbe=new\n");

    start();

    ASSERT_TRUE(main().isLoaded());
    EXPECT_EQ(QDir(registry).entryList(QDir::Files | QDir::Hidden),
              QStringList({"MERU Investor Software.ini", "MERU Investor Software.ini.Xk3pQ9"}));
    EXPECT_EQ(frame::GetSetting("Probe", "missing"), "store");
}

TEST_F(StartUp, ACopyOfAWholeFolderCutShortLeavesNothingBesideItsFilesAfterTheNextStart)
{
    const QString backup = program + "Backups/";
    installed("ChtBackUp=" + backup.toUtf8() + "\r\n");
    QDir().mkpath(backup);
    // A backup killed part-way left the new file of the copy it was making, and a restore the
    // same in the data folder; a save of this process still running elsewhere is not touched.
    const qint64 writer = testutil::endedProcess();
    QStringList owner = platform::scratchFileOwner().split('-');
    owner.back() = QString::number(writer);
    const QString cut = ".lumo-new-" + owner.join('-') + "-Ab12Cd";
    const QString running = ".lumo-new-" + platform::scratchFileOwner() + "-Zz98Yx";
    writeBytes(backup + "QZB.WDT", "copied");
    writeBytes(backup + cut, "half a copy");
    writeBytes(data + "QZB.WDT", "restored");
    writeBytes(data + cut, "half a copy");
    writeBytes(data + running, "being written");

    start();

    ASSERT_TRUE(main().isLoaded());
    EXPECT_EQ(QDir(backup).entryList(QDir::Files | QDir::Hidden), QStringList({"QZB.WDT"}));
    EXPECT_EQ(QDir(data).entryList(QDir::Files | QDir::Hidden), QStringList({running, "QZB.WDT"}));
}

TEST_F(StartUp, HandOverShowsTheFrameWithTheDataFolderAndClosesTheSplash)
{
    installed();
    start();

    ASSERT_TRUE(main().isLoaded());
    EXPECT_TRUE(main().visible());
    EXPECT_FALSE(frame::Logo::instance().isLoaded());
    EXPECT_EQ(main().caption(), "MERU Charting 8   -   Current Data Folder " + data);
    EXPECT_EQ(frame::frameState().PathsMissing, 0);
    EXPECT_FALSE(frame::frameState().MainFirstShow); // cleared by the first activation
    EXPECT_EQ(frame::frameState().CallerCode, 0);
    EXPECT_TRUE(dialogLog().empty()); // nothing waits in the download folder
    EXPECT_TRUE(platform::sendKeysLog().isEmpty());
}

struct WaitingFilesCase
{
    int dataService;
    const char* question; // "" when no question is asked
};

TEST_F(StartUp, WaitingDownloadedFilesBringTheUpdateThroughTheKeys)
{
    const WaitingFilesCase cases[] = {
        {1, " There are some MERU/Orvel files to update into MERU"},
        {3, " There are some MERU/Orvel files to update into MERU"},
        {2, " There are some BOURSE files to update into MERU"},
        {4, " There are some Ex Internet data files to update into MERU"},
        {5, " There are some EIS downloaded files to update into MERU"},
        {0, ""},
    };
    int run = 0;
    for (const WaitingFilesCase& c : cases) {
        SCOPED_TRACE(c.dataService);
        resetProgramState();
        dialogLog().clear();
        platform::sendKeysLog().clear();
        useWindowsDir(QStringLiteral("windows-%1").arg(++run));
        const QString download = tmp.path() + QStringLiteral("/dl%1/").arg(run);
        writeBytes(download + "15MAR24.D", "x");
        installed("[Download]\r\nDataService=" + QByteArray::number(c.dataService) +
                  "\r\nDLPath=" + download.toUtf8() + "\r\nInternetDLfmt=DDMMMYY.D\r\n");
        if (*c.question) {
            script().answer(MsgAnswer::OK, c.question);
        }
        start();
        int updates = 0;
        QObject::connect(item("mnuModem"), &QAction::triggered, [&updates] { ++updates; });
        platform::doEvents();

        if (*c.question) {
            // The keys open the update window on the waiting date, without a further box.
            ASSERT_EQ(dialogLog().size(), 1u);
            EXPECT_EQ(dialogLog()[0].text, c.question);
            EXPECT_EQ(dialogLog()[0].title, "Downloaded Data");
            EXPECT_EQ(dialogLog()[0].buttons, platform::MsgButtons::OKCancel);
            EXPECT_EQ(platform::sendKeysLog(), QStringList{"%DD"});
            EXPECT_EQ(updates, 1);
        } else {
            EXPECT_TRUE(dialogLog().empty());
            EXPECT_EQ(updates, 0);
        }
        EXPECT_EQ(frame::frameState().CallerCode, 0);
        main().unload();
    }
}

TEST_F(StartUp, CancelLeavesTheWaitingFilesAlone)
{
    const QString download = tmp.path() + "/dl/";
    writeBytes(download + "20240315.d", "x");
    installed("[Download]\r\nDataService=1\r\nDLPath=" + download.toUtf8() + "\r\n");
    script().answer(MsgAnswer::Cancel, "MERU/Orvel");
    start();
    int updates = 0;
    QObject::connect(item("mnuModem"), &QAction::triggered, [&updates] { ++updates; });
    platform::doEvents();

    EXPECT_TRUE(platform::sendKeysLog().isEmpty());
    EXPECT_EQ(updates, 0);
    EXPECT_TRUE(main().visible());
}

} // namespace
