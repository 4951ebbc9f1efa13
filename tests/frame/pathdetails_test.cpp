/*
 * Tests the CPath path details window. It opens with folders read from the settings file, and its
 * boxes complete a folder when left. Save refuses empty boxes, and Close asks before dropping
 * changes. When frameState().PathsMissing is set, it first asks whether to type folders, use
 * defaults or end the program. The fixture saves and restores endProgramHook because one test
 * replaces it, and open() clears the dialog log after showing the window.
 */
#include "frame/pathdetails.h"

#include "frame/colours.h"
#include "frame/mainmenus.h"
#include "frame/startupsettings.h"

#include "folderwindowtest.h"

using namespace frame;
using platform::dialogLog;
using platform::MsgAnswer;
using platform::script;

namespace {

class PathDetails : public foldertest::FolderWindowTest
{
protected:
    // reloadSettingsHook is reset by the base destructor, so only endProgramHook needs saving
    // here.
    PathDetails() { savedEnd_ = endProgramHook(); }
    ~PathDetails() override { endProgramHook() = savedEnd_; }

    CPath& open()
    {
        CPath& w = CPath::instance();
        w.show();
        dialogLog().clear();
        return w;
    }

private:
    std::function<void()> savedEnd_;
};

} // namespace

TEST_F(PathDetails, OpensWithTheStoredFolders)
{
    writeIni("MeruPaths", "PFMData", QStringLiteral("/portfolio/"));
    // The System box must come from the settings, not from this held value.
    folders().SystemPath = QStringLiteral("/held/"); // read again from the settings
    CPath& w = open();
    EXPECT_EQ(w.caption(), "Path Details");
    EXPECT_EQ(w.left(), 0);
    EXPECT_EQ(w.Text1->text(), program());
    EXPECT_EQ(w.Text2->text(), folder("revizid/data"));
    EXPECT_EQ(w.Text4->text(), folder("revizid/chtbak"));
    EXPECT_EQ(w.Label10[0]->text(), "/portfolio/");
    EXPECT_EQ(w.Label10[1]->text(), folder("revizid/pfbak"));
    EXPECT_FALSE(w.PathEdited);
    EXPECT_TRUE(dialogLog().empty());

    // The button to the data folders window is there for the services 2 and 3 only.
    const std::pair<int, bool> services[] = {{1, false}, {2, true}, {3, true}, {4, false}, {5, false}};
    for (const auto& [service, shown] : services) {
        w.unload();
        writeIni("Download", "DataService", QString::number(service));
        EXPECT_EQ(open().Command3->visible(), shown) << service;
    }
}

TEST_F(PathDetails, SaveStoresTheFoldersAndShowsTheDataFolderInTheCaption)
{
    CPath& w = open();
    const QString data = folder("market");
    // The leading blanks are trimmed on Save: ChtData is stored as data itself.
    w.Text2->setText(QStringLiteral("  ") + data);
    w.Text4->setText(folder("bak"));
    EXPECT_TRUE(w.PathEdited);
    w.Command1->press();
    EXPECT_FALSE(w.isLoaded());
    EXPECT_EQ(folders().ChtDataPath, data);
    EXPECT_EQ(ini("MeruPaths", "ChtData"), data);
    EXPECT_EQ(ini("MeruPaths", "ChtBackUp"), folder("bak"));
    EXPECT_EQ(ini("MeruPaths", "PFMBackUp"), folder("revizid/pfbak"));
    EXPECT_EQ(mainFrame().caption(), mainCaptionAtStart(data));
    // A completed Save also clears the PathsMissing flag.
    EXPECT_EQ(frameState().PathsMissing, 0);
}

TEST_F(PathDetails, LeavingABoxCompletesItsFolderAndSaveRefusesAnEmptyOne)
{
    CPath& w = open();
    // Leaving a box trims the trailing blanks and adds the separator, so "/srv/quotes  " becomes
    // "/srv/quotes/". It also sets a white background with rgb(0, 0, 128) text.
    for (platform::TextBox* box : {w.Text1.data(), w.Text2.data(), w.Text4.data()}) {
        box->setText(QStringLiteral("/srv/quotes  "));
        box->onLostFocus();
        EXPECT_EQ(box->text(), "/srv/quotes/");
        EXPECT_EQ(box->backColor(), frame::rgb(255, 255, 255));
        EXPECT_EQ(box->foreColor(), frame::rgb(0, 0, 128));
    }
    // An emptied box completes to a lone "/", which Save still refuses.
    w.Text1->setText(QString());
    w.Text1->onLostFocus();
    EXPECT_EQ(w.Text1->text(), "/");

    script().answer(MsgAnswer::OK, QStringLiteral("Directory paths must be entered"));
    w.Command1->press();
    EXPECT_EQ(platform::beepCount(), 1);
    EXPECT_EQ(dialogLog()[0].title, platform::applicationTitle());
    EXPECT_TRUE(w.isLoaded());
    // The System setting still holds the fixture's value, so nothing was written.
    EXPECT_EQ(ini("MeruPaths", "System"), program()); // nothing stored
}

TEST_F(PathDetails, CloseAsksWhenAFolderChanged)
{
    // Clicking Picture1[0] runs the scripted picker, which sets Text2 and marks the window edited.
    // The picker takes the log's first entry, so the question is entry 1. Either answer closes the
    // window, but only Yes stores the picked folder.
    for (MsgAnswer answer : {MsgAnswer::No, MsgAnswer::Yes}) {
        CPath& w = open();
        script().window<Locate>([&](Locate& picker) {
            picker.Dir1->setPath(folder("picked"));
            picker.Command1->press();
        });
        w.Picture1[0]->onClick();
        EXPECT_EQ(w.Text2->text(), folder("picked"));
        script().answer(answer);
        w.Command2->press();
        EXPECT_FALSE(w.isLoaded());
        EXPECT_EQ(dialogLog()[1].text, "Paths have changed. SAVE Changes ?");
        EXPECT_EQ(dialogLog()[1].title, "Save Changes");
        EXPECT_EQ(ini("MeruPaths", "ChtData"),
                  answer == MsgAnswer::Yes ? folder("picked") : folder("revizid/data"));
    }
    // Nothing changed: closes without a word.
    CPath& w = open();
    w.Command2->press();
    EXPECT_TRUE(dialogLog().empty());
}

TEST_F(PathDetails, MissingFoldersAskFirstAndSaveRunsTheSettingsLoadAgain)
{
    const QString question = QStringLiteral(
        "Directory Paths are missing and must be re-entered. \n...Select YES to enter paths "
        "\n...Select NO  to use default paths \n...Select CANCEL to exit MERU ");
    int reloads = 0;
    reloadSettingsHook() = [&] { ++reloads; };
    int ends = 0;
    endProgramHook() = [&] { ++ends; };

    // No: the default folders, shown in the boxes.
    frameState().PathsMissing = 1;
    folders() = {};
    script().answer(MsgAnswer::No, question);
    CPath& w = CPath::instance();
    w.show();
    EXPECT_EQ(dialogLog().back().title, "No Paths selected");
    EXPECT_EQ(dialogLog().back().buttons, platform::MsgButtons::YesNoCancel);
    EXPECT_EQ(w.Text1->text(), program());
    EXPECT_EQ(w.Text2->text(), folder("revizid/data"));
    EXPECT_FALSE(w.PathEdited);
    w.Command1->press();
    EXPECT_FALSE(w.isLoaded());
    EXPECT_EQ(frameState().PathsMissing, 0);
    // Save after the No answer clears PathsMissing and calls reloadSettingsHook exactly once.
    EXPECT_EQ(reloads, 1);

    // Yes: the user types them; empty boxes are refused.
    frameState().PathsMissing = 1;
    folders() = {};
    script().answer(MsgAnswer::Yes, question);
    w.show();
    // After Yes the boxes start empty, and Save refuses them without a reload.
    EXPECT_EQ(w.Text1->text(), "");
    script().answer(MsgAnswer::OK, QStringLiteral("Directory paths must be entered"));
    w.Command1->press();
    EXPECT_TRUE(w.isLoaded());
    EXPECT_EQ(reloads, 1);
    w.unload();

    // Cancel ends the program.
    script().answer(MsgAnswer::Cancel, question);
    CPath::instance().show();
    EXPECT_EQ(ends, 1);
}

TEST_F(PathDetails, TheDataFoldersListOpensInItsSettingsMode)
{
    CPath& w = open();
    // The callback must press Command2 so the modal DataPaths window closes and Command3's press
    // returns.
    script().window<DataPaths>([](DataPaths& paths) {
        EXPECT_TRUE(folderWindowState().DataPathsNotify);
        EXPECT_TRUE(paths.Command2->visible());
        paths.Command2->press();
    });
    w.Command3->press();
}
