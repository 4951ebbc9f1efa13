/*
 * Tests the Locate folder picker as other windows open it. The pick helper stores the caller's row
 * in folderWindowState().LocateCaller and the caller's name in frameState().CurrentForm, then
 * shows the picker modally while a scripted callback drives it. From those two values the picker
 * chooses its label and starting folder. They also decide where its answer goes: a CPath or
 * DataPaths text box, or a callback registered with setLocateAnswer. Command1 answers with the
 * chosen folder and Command3 closes without writing.
 */
#include "frame/folderpicker.h"

#include "folderwindowtest.h"

using namespace frame;
using platform::dialogLog;
using platform::MsgAnswer;
using platform::script;

namespace {

class FolderPicker : public foldertest::FolderWindowTest
{
protected:
    // Opens the picker as the caller `tag` does for its box of `row`, and runs `work` in it.
    static void pick(const char* tag, int row, std::function<void(Locate&)> work)
    {
        // These must be set before showModal, because the picker takes its label, start folder and
        // answer target from them when it opens.
        folderWindowState().LocateCaller = qint16(row);
        frameState().CurrentForm = QString::fromLatin1(tag);
        // The callback runs once the picker window opens, and showModal returns only after the
        // callback closes it.
        script().window<Locate>(std::move(work));
        Locate::instance().showModal();
    }
};

} // namespace

TEST_F(FolderPicker, PathDetailsRowsStartAtTheirFolderAndAnswerIntoTheirBox)
{
    // The backup folder comes from the settings, so row 1 has a folder to start in.
    writeIni("MeruPaths", "ChtBackUp", folder("backup"));
    CPath& paths = CPath::instance();
    paths.show();
    EXPECT_FALSE(paths.PathEdited);

    pick("CPath", 0, [&](Locate& w) {
        EXPECT_EQ(w.caption(), "Modify File Locations");
        EXPECT_EQ(w.Label3[1]->text(), "Charting Data File Folder");
        // Dir1 holds the folder without its closing separator, while Label3[0] shows it with one.
        EXPECT_EQ(w.Dir1->path(), folder("revizid/data").chopped(1));
        EXPECT_EQ(w.Label3[0]->text(), folder("revizid/data"));
        w.Dir1->setPath(folder("other/deeper"));
        EXPECT_EQ(w.Label3[0]->text(), folder("other/deeper"));
        w.Command1->press();
    });
    EXPECT_EQ(paths.Text2->text(), folder("other/deeper"));
    EXPECT_TRUE(paths.PathEdited); // the picker's answer counts as an edit

    pick("CPath", 1, [&](Locate& w) {
        EXPECT_EQ(w.Label3[1]->text(), "Charting Data Backup");
        EXPECT_EQ(w.Dir1->path(), folder("backup").chopped(1));
        // Choosing the root shows "/", not "//": only a missing separator is added.
        w.Dir1->setPath(QStringLiteral("/"));
        EXPECT_EQ(w.Label3[0]->text(), "/"); // a root keeps its one separator
        w.Command1->press();
    });
    EXPECT_EQ(paths.Text4->text(), "/");

    // Close writes nothing.
    pick("CPath", 0, [](Locate& w) { w.Command3->press(); });
    EXPECT_EQ(paths.Text2->text(), folder("other/deeper"));
    // Three entries and none of them a message box, so neither closing nor answering asked
    // anything.
    EXPECT_TRUE(dialogLog().size() == 3u); // the three windows, no message
}

TEST_F(FolderPicker, SaveWithNoFolderChosenKeepsThePickerOpen)
{
    DataPaths& dataPaths = DataPaths::instance();
    // DataPathsNotify is set before load so the window opens in its settings mode.
    folderWindowState().DataPathsNotify = true;
    dataPaths.load();
    dataPaths.Text1[3]->setText(QStringLiteral("kept"));

    pick("DataPaths", 3, [&](Locate& w) {
        EXPECT_EQ(w.Label3[1]->text(), "Folder location");
        EXPECT_EQ(w.Label3[0]->text(), ""); // nothing chosen yet
        // With no folder shown in Label3[0], Command1 shows this message and the picker stays
        // open. Box 3 keeps "kept" until the second press answers.
        script().answer(MsgAnswer::OK, QStringLiteral("Path not set correctly"));
        w.Command1->press();
        EXPECT_TRUE(w.isLoaded());
        w.Dir1->setPath(folder("opt"));
        w.Command1->press();
    });
    ASSERT_EQ(dialogLog().size(), 2u); // the picker, then the message with no title of its own
    EXPECT_EQ(dialogLog()[1].title, platform::applicationTitle());
    EXPECT_EQ(dataPaths.Text1[3]->text(), folder("opt"));
}

TEST_F(FolderPicker, ADriveThatIsNotReadyIsNeverAnAnswer)
{
    CPath& paths = CPath::instance();
    paths.show();
    paths.Text2->setText(QStringLiteral("before"));
    const QString gone = root() + QStringLiteral("gone/");
    // Pointing the drive root at a folder that does not exist makes the picker hide Dir1 and
    // refuse Save, so the only way out is Command3.
    platform::setDriveRoot(gone); // a drive without a medium
    folders().ChtDataPath = gone + QStringLiteral("data/");

    pick("CPath", 0, [](Locate& w) {
        EXPECT_FALSE(w.Dir1->visible());
        EXPECT_FALSE(w.Label3[0]->text().isEmpty()); // the drive on show
        script().answer(MsgAnswer::OK, QStringLiteral("Path not set correctly"));
        w.Command1->press();
        EXPECT_TRUE(w.isLoaded());
        w.Command3->press();
    });
    EXPECT_EQ(paths.Text2->text(), "before");
}

TEST_F(FolderPicker, OtherWindowsRegisterWhereTheirAnswersGo)
{
    Folders& f = folders();
    f.AsxStkPath() = folder("stk");
    f.AsxIdxPath() = folder("idx");
    f.WcmOvsPath() = folder("ovs");
    f.SfeFutPath() = folder("sfe");
    f.AsxOptPath() = folder("opt");
    f.ChtDataPath = folder("data");
    QList<std::pair<int, QString>> answers;
    // Answers for the "DLWiz" caller go to this callback with the row and the folder, instead of
    // into a text box.
    setLocateAnswer(QStringLiteral("DLWiz"),
                    [&](int row, const QString& answer) { answers.append({row, answer}); });

    struct Case
    {
        int row;
        const char* label;
        const char* start;
    };
    const Case cases[] = {{0, "ASX stocks", "stk"},      {1, "Aust Indices", "idx"},
                          {2, "Overseas Data", "ovs"},   {3, "SFE Futures", "sfe"},
                          {4, "Put / Call Options", "opt"}};
    // Each row opens at its own folder, and pressing Command1 without moving answers that folder,
    // such as row 2 answering folder("ovs").
    for (const Case& c : cases) {
        pick("DLWiz", c.row, [&](Locate& w) {
            EXPECT_EQ(w.Label3[1]->text(), QString::fromLatin1(c.label));
            EXPECT_EQ(w.Dir1->path(), folder(c.start).chopped(1));
            w.Command1->press();
        });
    }
    // A row without a starting folder answers what the user picks.
    pick("DLWiz", 6, [&](Locate& w) {
        EXPECT_EQ(w.Label3[1]->text(), "Folder location");
        w.Dir1->setPath(folder("lse"));
        w.Command1->press();
    });
    ASSERT_EQ(answers.size(), 6);
    EXPECT_EQ(answers[2], std::make_pair(2, folder("ovs")));
    EXPECT_EQ(answers[5], std::make_pair(6, folder("lse")));

    // Clearing the callback leaves the caller with no target, so the press below answers nothing.
    setLocateAnswer(QStringLiteral("DLWiz"), nullptr);
    pick("DLWiz", 0, [](Locate& w) { w.Command1->press(); });
    EXPECT_EQ(answers.size(), 6); // nobody to answer: nothing written
}
