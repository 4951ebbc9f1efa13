// The Download menu's commands and the outside programs they run: stand-in scripts take the
// place of the download program, the converter and the scan programs and leave daily files.
#include "download/aboutdownload.h"
#include "download/dlwizard.h"
#include "download/dllist.h"
#include "frame/folderpicker.h"
#include "download/moddetails.h"
#include "lumofixture.h"

#include <QMdiArea>

using namespace lumotest;
using platform::dialogLog;
using platform::MsgAnswer;
using platform::script;

namespace {

class DownloadCommands : public LumoTest
{
protected:
    void SetUp() override
    {
        LumoTest::SetUp();
        download = root + "download/Out/";
    }
    // The download windows are reached through instance(), so each is unloaded here before the
    // base teardown; otherwise a window left loaded by one test would still be loaded in the next.
    void TearDown() override
    {
        for (platform::Form* form :
             {static_cast<platform::Form*>(&download::DLList::instance()),
              static_cast<platform::Form*>(&download::ModDetails::instance()),
              static_cast<platform::Form*>(&download::AboutDownload::instance()),
              static_cast<platform::Form*>(&download::DLWizard::instance())}) {
            form->unload();
        }
        LumoTest::TearDown();
    }

    // Writes the Download section with data service 1 and the download path, appends `more` as
    // further lines of that section, then starts the program. The download folder itself is not
    // created here, so tests that need it make it first.
    void startWith(const QByteArray& more = QByteArray())
    {
        installed("[Download]\r\nDataService=1\r\nDLPath=" + download.toUtf8() + "\r\n" + more);
        start();
    }

    // A stand-in program in the program folder that records its arguments and what it is
    // given to do.
    void standIn(const QString& name, const QByteArray& body)
    {
        // The script begins by writing its arguments to root + name + ".args", for example root +
        // "MeruDL8.args", then runs `body`. Owner read, write and execute rights let it be started
        // as a program.
        QFile f(program + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\necho \"$@\" > '" + QFile::encodeName(root) + name.toUtf8() +
                ".args'\n" + body);
        f.close();
        ASSERT_TRUE(f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }
    QString arguments(const QString& name) const
    {
        // Trimming drops the newline that echo always writes, so a run with no arguments reads
        // back as "".
        return QString::fromUtf8(readBytes(root + name + ".args")).trimmed();
    }

    void run(const char* item)
    {
        QAction* action = this->item(item);
        // The item may be disabled while a window holds the menus, so it is enabled before the
        // trigger runs its command.
        action->setEnabled(true);
        action->trigger();
    }

    static download::DLList& updateWindow() { return download::DLList::instance(); }

    QString download;
};

TEST_F(DownloadCommands, DownloadedDataUpdateOpensTheUpdateWindowInTheDownloadFolder)
{
    startWith();
    // One daily file, so the update window has a row to list.
    writeBytes(download + "05MAR08.d", "QZA,20080305,1,1,1,1,1,0\r\n");
    run("mnuModem");
    ASSERT_TRUE(updateWindow().isLoaded());
    EXPECT_TRUE(updateWindow().visible());
    EXPECT_EQ(updateWindow().List1->list(0), "05MAR08.d");
    // The command leaves the working directory in the download folder; appending "/" matches the
    // trailing slash of `download`.
    EXPECT_EQ(QDir::currentPath() + "/", download);
    EXPECT_FALSE(item("mnuFile")->isEnabled()); // the menus wait for the window's Close
    EXPECT_TRUE(dialogLog().empty());
}

TEST_F(DownloadCommands, AMissingDownloadFolderIsCreatedOrSetInTheSettings)
{
    startWith();
    // Only the parent is made, so the download folder is missing and the program asks whether to
    // create it.
    QDir().mkpath(root + "download");
    script().answer(MsgAnswer::Yes, "The folder location set for downloaded data, " + download +
                                        " does not exist. Do you want to create that folder?");
    // The new folder is empty, so the program reports nothing to update, yet the update window is
    // still loaded.
    script().answer(MsgAnswer::OK, " There are no downloaded files to update. ");
    run("mnuModem");
    EXPECT_EQ(dialogLog()[0].title, "Downloaded Data Folder");
    EXPECT_TRUE(QFileInfo(download).isDir());
    EXPECT_TRUE(updateWindow().isLoaded());
    updateWindow().unload();

    QDir(download).removeRecursively();
    // Declining the creation opens the settings window instead of the update window.
    script().answer(MsgAnswer::No, "does not exist");
    run("mnuModem");
    EXPECT_FALSE(updateWindow().isLoaded());
    ASSERT_TRUE(download::ModDetails::instance().isLoaded());
    download::ModDetails::instance().unload();

    // A folder whose parent is missing cannot be made: the settings window follows.
    QDir(root + "download").removeRecursively();
    script().answer(MsgAnswer::Yes, "does not exist");
    script().answer(MsgAnswer::OK, "Unable to create folder");
    run("mnuModem");
    EXPECT_EQ(dialogLog().back().title, "Downloaded Data Path");
    EXPECT_TRUE(download::ModDetails::instance().isLoaded());
    EXPECT_FALSE(updateWindow().isLoaded());
}

TEST_F(DownloadCommands, TheDownloadProgramsLeaveDailyFilesForTheUpdateWindow)
{
    QDir().mkpath(download);
    startWith("Internet Access=false\r\n");
    standIn("MeruDL8", "sed -i 's/Internet Access=false/Internet Access=True/' '" +
                           QFile::encodeName(windows) + "meru.ini'\nprintf 'x' > '" +
                           QFile::encodeName(download) + "06MAR08.d'\n");
    run("mnuCollectData");
    // The collect command passes "AD" and sets AutoCollect to -1; the plain download below passes
    // nothing and leaves AutoCollect at 0.
    EXPECT_EQ(arguments("MeruDL8"), "AD");
    EXPECT_TRUE(frame::downloadSettings().InternetAccess);
    EXPECT_FALSE(item("mnuFile")->isEnabled()); // the update window has them now
    ASSERT_TRUE(updateWindow().isLoaded());
    EXPECT_EQ(updateWindow().List1->list(0), "06MAR08.d");
    EXPECT_EQ(main().AutoCollect, -1);

    // The window is opened afresh after each run; with no daily file left it stays closed.
    QFile::remove(download + "06MAR08.d");
    standIn("MeruDL8", "exit 0\n");
    run("mnuORVEL");
    EXPECT_EQ(arguments("MeruDL8"), "");
    EXPECT_FALSE(updateWindow().isLoaded());
    EXPECT_TRUE(item("mnuFile")->isEnabled());
    EXPECT_EQ(main().AutoCollect, 0);
    EXPECT_TRUE(dialogLog().empty());
}

TEST_F(DownloadCommands, AProgramThatCannotStartIsNamedAndTheMenusComeBack)
{
    startWith();
    const std::pair<const char*, const char*> cases[] = {
        {"mnuORVEL", "MERU Download"}, {"mnuBourse", "Bourse Data"},
        {"mnuMaxScan", "Meru Max-Scan"}, {"mnuMMAScan(2)", "Chart Scan 4"},
    };
    for (const auto& [command, title] : cases) {
        dialogLog().clear();
        script().answer(MsgAnswer::OK, "could not be started");
        run(command);
        ASSERT_EQ(dialogLog().size(), 1u) << command;
        EXPECT_EQ(dialogLog()[0].title, QLatin1String(title));
        EXPECT_TRUE(item("mnuFile")->isEnabled()) << command;
    }
    // The log is cleared at the start of each pass, so it now holds only the Chart Scan 4 message,
    // which names MeruMMA.EXE.
    EXPECT_TRUE(dialogLog()[0].text.contains("MeruMMA.EXE"));
}

TEST_F(DownloadCommands, TheConverterAndTheScanProgramsRunFromTheProgramFolder)
{
    QDir().mkpath(download);
    startWith();
    standIn("Mrubda32", "printf 'x' > '" + QFile::encodeName(download) + "07MAR08.d'\n");
    // Records the working directory the scan program was started in.
    standIn("MeruMaxScan", "pwd > '" + QFile::encodeName(root) + "where'\n");
    standIn("MeruMMA", "exit 0\n");
    run("mnuBourse");
    EXPECT_TRUE(updateWindow().isLoaded());
    updateWindow().unload();
    run("mnuMaxScan");
    // pwd prints the folder without a trailing slash, so one is added before comparing it with
    // `program`.
    EXPECT_EQ(QString::fromUtf8(readBytes(root + "where")).trimmed() + "/", program);
    run("mnuMMAScan(2)");
    EXPECT_EQ(arguments("MeruMMA"), "");
    EXPECT_TRUE(dialogLog().empty());
}

TEST_F(DownloadCommands, SettingsAndInformationOpenTheirWindowsAndSavingSetsTheMenu)
{
    startWith();
    run("mnuMeruDLAdvantage");
    EXPECT_TRUE(download::AboutDownload::instance().isLoaded());
    run("mnuDDetails");
    download::ModDetails& settings = download::ModDetails::instance();
    ASSERT_TRUE(settings.isLoaded());
    EXPECT_FALSE(item("mnuFile")->isEnabled());

    // Saving with this service gives DataService 4, which disables the download item and hides the
    // Bourse and move-data items.
    settings.Combo1->setListIndex(1); // other internet data
    settings.Text1->setText(download);
    settings.Command3->press();
    EXPECT_EQ(frame::downloadSettings().DataService, 4);
    EXPECT_FALSE(item("mnuORVEL")->isEnabled());
    EXPECT_FALSE(item("mnuBourse")->isVisible());
    EXPECT_FALSE(item("mnuMveData")->isVisible());
    EXPECT_TRUE(item("mnuFile")->isEnabled());
}

TEST_F(DownloadCommands, TheSetUpsFolderButtonsAnswerThroughTheFolderPicker)
{
    startWith();
    const QString chosen = root + "indices";
    QDir().mkpath(chosen);
    download::DLWizard& wizard = download::DLWizard::instance();
    wizard.show();
    // Row 2 gets a known value, so a picker closed without a choice can be seen to leave it alone.
    wizard.Text1[2]->setText("kept");

    // The handler runs when the picker opens from row 1, whose label reads "Aust Indices"; it
    // picks the folder and confirms.
    script().window<frame::Locate>([&](frame::Locate& picker) {
        EXPECT_EQ(picker.Label3[1]->text(), "Aust Indices");
        picker.Dir1->setPath(chosen);
        picker.Command1->press();
    });
    wizard.Picture1[1]->onClick();
    // The chosen folder comes back with a trailing slash.
    EXPECT_EQ(wizard.Text1[1]->text(), chosen + "/");

    // Close answers nothing: the row keeps its folder.
    script().window<frame::Locate>([](frame::Locate& picker) { picker.Command3->press(); });
    wizard.Picture1[2]->onClick();
    EXPECT_EQ(wizard.Text1[2]->text(), "kept");
    // Once the picker is closed, no form is recorded as current.
    EXPECT_EQ(frame::frameState().CurrentForm, "");
}

} // namespace
