#include "dataeditors/chartlistimport.h"

#include "frame/folderpicker.h"
#include "frame/folderwindowstate.h"

#include "data/datafoldertest.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace data;
using datatest::entries;
using datatest::listBytes;
using platform::dialogLog;
using platform::MsgAnswer;
using platform::script;
using testutil::readBytes;
using testutil::writeBytes;

namespace {

// Clicks the file `name` in the window's file list.
void chooseFile(SubList3& w, const QString& name)
{
    for (int i = 0; i < w.File1->listCount(); ++i) {
        if (w.File1->list(i) == name) {
            w.File1->setListIndex(i);
            return;
        }
    }
    ADD_FAILURE() << "no file " << name.toStdString();
}

class ChartListImport : public datatest::DataFolderTest
{
protected:
    ChartListImport()
    {
        names({"KPW", "ACM", "GLX", "BRX", "CWL"});
        writeBytes(list('A'), listBytes({{4, "BRX"}, {2, "ACM"}}));
        writeBytes(path("watch.txt"), "glx\r\nACM\r\n\r\nKPW \r\nCOPPERW\r\nZZZ\r\n");
        writeBytes(path("more.lst"), "CWL\r\n");
    }
    ~ChartListImport() override
    {
        SubList3& w = SubList3::instance();
        if (w.isLoaded() && w.changed()) {
            script().answer(MsgAnswer::No);
        }
        closeWindow(w);
        frame::folderWindowState() = {};
    }
    SubList3& open()
    {
        SubList3& w = SubList3::instance();
        w.show();
        dialogLog().clear();
        return w;
    }
};

} // namespace

TEST_F(ChartListImport, OpensOnListAAndTheTextFilesOfTheDataFolder)
{
    SubList3& w = open();
    EXPECT_EQ(w.caption(), "Import Codes from Text File");
    EXPECT_EQ(frame::frameState().CurrentForm, "SL3TXT");
    EXPECT_EQ(w.Combo1[0]->listCount(), 11);
    EXPECT_EQ(w.Combo1[0]->listIndex(), 0);
    EXPECT_EQ(entries(*w.List1[0]), QStringList({"ACM", "BRX"}));
    EXPECT_EQ(w.Text1->text(), folder());
    EXPECT_EQ(w.Combo2->text(), "*.txt");
    EXPECT_EQ(entries(*w.File1), QStringList({"watch.txt"}));
    w.Combo2->setListIndex(2);
    EXPECT_EQ(entries(*w.File1),
              QStringList({"more.lst", "Names.dat", "SubListA.Dat", "watch.txt"}));
    w.Combo2->setListIndex(1);
    EXPECT_EQ(entries(*w.File1), QStringList({"more.lst"}));
    EXPECT_FALSE(w.changed());
}

TEST_F(ChartListImport, AFilesCodesAreCopiedIntoTheListAndSavedAtTheClose)
{
    SubList3& w = open();
    chooseFile(w, QStringLiteral("watch.txt"));
    // The blank line, the code followed by a blank and the seven letters are not codes; the
    // code in lower case is taken in capitals.
    EXPECT_EQ(entries(*w.List1[1]), QStringList({"ACM", "GLX", "ZZZ"}));
    w.Command1[2]->press();
    // No test for codes the list holds: ACM is there twice.
    EXPECT_EQ(entries(*w.List1[0]), QStringList({"ACM", "ACM", "BRX", "GLX", "ZZZ"}));
    EXPECT_TRUE(w.changed());

    script().answer(MsgAnswer::Yes);
    EXPECT_TRUE(w.unload());
    ASSERT_EQ(dialogLog().size(), 1u);
    EXPECT_EQ(dialogLog()[0].text, "Chart List A has changed. SAVE Changes?");
    EXPECT_EQ(dialogLog()[0].title, "Chart Lists");
    EXPECT_EQ(frame::frameState().CurrentForm, "");
    // ZZZ is in no name record and goes; each ACM keeps the record number of the code.
    EXPECT_EQ(readBytes(list('A')), listBytes({{2, "ACM"}, {2, "ACM"}, {4, "BRX"}, {3, "GLX"}}));
}

TEST_F(ChartListImport, DeletingAndChoosingAnotherListDiscardWithoutAQuestion)
{
    SubList3& w = open();
    w.Command2[0]->press(); // no entry focused: nothing
    EXPECT_EQ(w.List1[0]->listCount(), 2);
    EXPECT_FALSE(w.changed());
    w.List1[0]->setListIndex(1);
    w.Command2[0]->press();
    EXPECT_EQ(entries(*w.List1[0]), QStringList({"ACM"}));
    EXPECT_TRUE(w.changed());
    w.Command2[1]->press();
    EXPECT_EQ(w.List1[0]->listCount(), 0);

    w.Combo1[0]->setListIndex(10); // the scan results: a missing list shows empty
    EXPECT_EQ(w.listFile(), "SubListZ.Dat");
    EXPECT_TRUE(dialogLog().empty());
    EXPECT_EQ(readBytes(list('A')), listBytes({{4, "BRX"}, {2, "ACM"}}));
}

TEST_F(ChartListImport, TheFolderPickerAnswersIntoTheFolderBox)
{
    QDir().mkpath(path("texts"));
    writeBytes(path("texts/lists.txt"), "BRX\r\n");
    SubList3& w = open();
    frame::folderWindowState().LocateCaller = 6; // left from an earlier use: no part here
    script().window<frame::Locate>([&](frame::Locate& picker) {
        EXPECT_EQ(picker.caption(), "Locate text data to import");
        EXPECT_EQ(picker.Dir1->path(), folder().chopped(1));
        picker.Dir1->setPath(path("texts"));
        picker.Command1->press();
    });
    w.Picture1[0]->onClick();
    EXPECT_EQ(w.Text1->text(), path("texts/"));
    EXPECT_EQ(entries(*w.File1), QStringList({"lists.txt"}));
    chooseFile(w, QStringLiteral("lists.txt"));
    EXPECT_EQ(entries(*w.List1[1]), QStringList({"BRX"}));
}

// Codes imported into a list whose file could not be read are not saved over the file, which
// would lose what it holds: the close says so and keeps them on show.
TEST_F(ChartListImport, CodesImportedIntoAListThatCouldNotBeReadAreNotSavedOverIt)
{
    QFile::remove(list('A'));
    ASSERT_TRUE(QDir().mkdir(list('A'))); // a folder in the list's place
    script().answer(MsgAnswer::OK, "could not be read");
    SubList3& w = open();
    chooseFile(w, QStringLiteral("watch.txt"));
    w.Command1[2]->press();
    script().answer(MsgAnswer::Yes, "SAVE Changes?");
    script().answer(MsgAnswer::OK, "could not be saved");
    EXPECT_FALSE(w.unload());
    EXPECT_TRUE(w.isLoaded());
    EXPECT_TRUE(QFileInfo(list('A')).isDir());
    EXPECT_EQ(entries(*w.List1[0]), QStringList({"ACM", "GLX", "ZZZ"}));
}
