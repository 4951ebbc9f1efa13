/*
 * Tests the DataPaths window, which shows the eight folder rows of ChtPaths.lst under its selector
 * line. With DataPathsNotify false, it offers only rows whose folder holds a name file and, as it
 * opens, switches the current chart data folder to the stored choice. With it true, every row can
 * be edited, choosing a row fills CPath's path box, and SAVE writes ChtPaths.lst and WMPaths.lst.
 * Each test queues the window's work and any message box answers through script() before the
 * window opens, then checks dialogLog(), the folders() group and the files.
 */
#include "frame/datafolders.h"

#include "frame/mainmenus.h"

#include "folderwindowtest.h"

#include <QFileInfo>

using namespace frame;
using platform::dialogLog;
using platform::MsgAnswer;
using platform::script;

namespace {

class DataFolders : public foldertest::FolderWindowTest
{
protected:
    // Opens the window modal in `settings` mode and runs `work` in it.
    static void open(bool settings, std::function<void(DataPaths&)> work)
    {
        folderWindowState().DataPathsNotify = settings;
        // The work is queued first, so it runs once showModal brings the window up.
        script().window<DataPaths>(std::move(work));
        DataPaths::instance().showModal();
    }
    QStringList nineLines(const char* selector, const QStringList& rows) const
    {
        // The selector line comes first, and the rows are padded with empty lines to nine: one
        // selector and eight rows.
        QStringList lines{QString::fromLatin1(selector)};
        lines += rows;
        while (lines.size() < 9) {
            lines.append(QString());
        }
        return lines;
    }
};

} // namespace

TEST_F(DataFolders, CurrentFolderModeOffersOnlyFoldersWithANameFile)
{
    const QString stocks = dataFolder("stk");
    const QString overseas = dataFolder("ovs");
    // Selector " 4" picks row 4, counted from 0; row 1 is a plain folder, and rows 2, 3 and 5 to 7
    // are empty.
    chtPaths(nineLines(" 4", {stocks, folder("idx"), QString(), QString(), overseas}));
    folders().ChtDataPath = stocks;
    mainFrame().setCaption(QStringLiteral("before"));

    open(false, [&](DataPaths& w) {
        EXPECT_EQ(w.caption(), "Data Folders");
        EXPECT_EQ(w.Label6->text(), "Set the current data path for viewing charts.");
        EXPECT_EQ(w.Text1[4]->text(), overseas);
        for (int row = 0; row < 8; ++row) {
            // Only rows 0 and 4 hold folders with a name file, so only they show and can be
            // chosen.
            const bool usable = row == 0 || row == 4;
            EXPECT_EQ(w.Option1[row]->visible(), usable) << row;
            EXPECT_EQ(w.Option1[row]->isEnabled(), usable) << row;
            EXPECT_EQ(w.Text1[row]->isEnabled(), usable) << row;
        }
        EXPECT_FALSE(w.Command2->visible());
        EXPECT_TRUE(w.Option1[4]->value());
        w.window()->close();
    });
    // The stored choice switched the current data folder as the window opened.
    EXPECT_EQ(folders().ChtDataPath, overseas);
    EXPECT_TRUE(folderWindowState().DataPathChanged);
    // Switching also sets CurList to 1, stores the folder under MeruPaths/ChtData and retitles the
    // main window.
    EXPECT_EQ(runState().CurList, 1);
    EXPECT_EQ(ini("MeruPaths", "ChtData"), overseas);
    EXPECT_EQ(mainFrame().caption(), mainCaptionAtStart(overseas));
    EXPECT_EQ(mainCaptionAtStart(overseas),
              "MERU Charting 8   -   Current Data Folder " + overseas);
}

TEST_F(DataFolders, AStoredChoiceThatCannotBeUsedSwitchesNothing)
{
    const QString stocks = dataFolder("stk");
    struct Case
    {
        const char* selector;
        int marked; // -1 none
    };
    // A row whose folder holds no name file, a number with no row, an empty row's number.
    const Case cases[] = {{" 1", -1}, {" 9", 0}, {"-3", 0}, {" 2", -1}};
    // The out-of-range numbers " 9" and "-3" still mark row 0, yet in no case does the folder
    // switch or DataPathChanged get set.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selector);
        chtPaths(nineLines(c.selector, {stocks, folder("idx")}));
        // A path that is no real folder makes any switch easy to see.
        folders().ChtDataPath = QStringLiteral("/unchanged/");
        folderWindowState().DataPathChanged = false;
        open(false, [&](DataPaths& w) {
            for (int row = 0; row < 8; ++row) {
                EXPECT_EQ(w.Option1[row]->value(), row == c.marked) << row;
            }
            w.window()->close();
        });
        EXPECT_EQ(folders().ChtDataPath, "/unchanged/");
        EXPECT_FALSE(folderWindowState().DataPathChanged);
    }

    // An empty selector chooses row 0; the callers learn of the switch.
    chtPaths(nineLines("", {stocks}));
    script().window<DataPaths>([](DataPaths& w) {
        EXPECT_TRUE(w.Option1[0]->value());
        w.window()->close();
    });
    // chooseCurrentDataFolder opens the queued window itself and returns true when the folder
    // switched.
    EXPECT_TRUE(chooseCurrentDataFolder());
    EXPECT_EQ(folders().ChtDataPath, stocks);
}

TEST_F(DataFolders, SettingsModeEditsEveryRowAndSaveWritesBothLists)
{
    const QString stocks = dataFolder("stk");
    const QString london = folder("lse", false); // missing
    chtPaths(nineLines("", {stocks}));
    CPath& paths = CPath::instance();
    // CPath is shown so that its path details box can be watched as rows are chosen.
    paths.show();

    open(true, [&](DataPaths& w) {
        EXPECT_EQ(w.Label6->text(), "Sets the folder locations for MERU data and the current "
                                    "path for viewing charts.");
        EXPECT_TRUE(w.Command2->visible());
        EXPECT_TRUE(w.Option1[3]->isEnabled()); // rows without a name file too
        EXPECT_TRUE(w.Option1[0]->value());
        EXPECT_EQ(paths.Text2->text(), stocks); // choosing a row fills the path details box
        // Row 5 gets the London folder without its separator and with two trailing blanks, and row
        // 6 gets only blanks.
        w.Text1[5]->setText(london.chopped(1) + QStringLiteral("  "));
        w.Text1[6]->setText(QStringLiteral("   "));
        w.Option1[5]->setValue(true);
        // Choosing the row trims the text but adds no separator yet.
        EXPECT_EQ(paths.Text2->text(), london.chopped(1));
        script().answer(MsgAnswer::Yes, QStringLiteral("Directory ") + london +
                                            QStringLiteral(" does not exist. Create this directory ?"));
        // SAVE asks to create the missing folder, is answered Yes, and then closes the window.
        w.Command1->press();
        EXPECT_FALSE(w.isLoaded());
    });
    EXPECT_TRUE(QFileInfo(london).isDir());
    EXPECT_EQ(dialogLog()[1].title, "Create Directory");
    // After saving, row 5 is stored with its separator and the blank row 6 as empty.
    EXPECT_EQ(folders().LsxStkPath(), london);
    EXPECT_EQ(folders().LsxIdxPath(), "");
    EXPECT_EQ(paths.Text2->text(), london);
    // ChtPaths.lst keeps the chosen row as selector " 5" and writes every row with CRLF line ends.
    EXPECT_EQ(file("ChtPaths.lst"),
              (nineLines(" 5", {stocks, "", "", "", "", london}).join("\r\n") + "\r\n").toUtf8());
    const QString drive = root() + QStringLiteral("Revizid/Data/");
    // WMPaths.lst holds row 0, root()'s Revizid/Data/ folder for each of rows 1 to 4, the
    // selector, and row 0 again.
    EXPECT_EQ(file("WMPaths.lst"),
              (QStringList{stocks, drive, drive, drive, drive, " 5", stocks}.join("\r\n") +
               "\r\n")
                  .toUtf8());
    // SAVE does not change the current data folder; choosing the row did.
    EXPECT_EQ(folders().ChtDataPath, london.chopped(1));
}

TEST_F(DataFolders, SaveWithoutAnyFolderWritesNothing)
{
    open(true, [&](DataPaths& w) {
        script().answer(MsgAnswer::OK, QStringLiteral("At least one data folder must be entered"));
        // SAVE with every row empty shows the warning and keeps the window open; Command2 then
        // closes it.
        w.Command1->press();
        EXPECT_TRUE(w.isLoaded());
        w.Command2->press();
    });
    EXPECT_EQ(dialogLog()[1].title, "Chart Data Folders");
    EXPECT_FALSE(QFileInfo::exists(program() + QStringLiteral("ChtPaths.lst")));
    EXPECT_FALSE(QFileInfo::exists(program() + QStringLiteral("WMPaths.lst")));
}

TEST_F(DataFolders, AFolderListThatCannotBeWrittenKeepsTheFoldersAsTheyWere)
{
    const QString stocks = dataFolder("stk");
    folders().AsxStkPath() = stocks;
    // A missing program folder makes writing ChtPaths.lst fail.
    folders().SystemPath = root() + QStringLiteral("missing/");
    open(true, [&](DataPaths& w) {
        w.Text1[1]->setText(stocks);
        script().answer(MsgAnswer::OK);
        w.Command1->press();
        EXPECT_TRUE(w.isLoaded());
        w.Command2->press();
    });
    EXPECT_EQ(dialogLog()[1].title, "Data Folders");
    EXPECT_TRUE(dialogLog()[1].text.contains("ChtPaths.lst"));
    // Row 1 was filled, but after the failed write AsxIdxPath is still empty.
    EXPECT_EQ(folders().AsxIdxPath(), "");
}

TEST_F(DataFolders, AFolderTheListCannotHoldIsSaidOnOpeningAndRefusedOnSaving)
{
    const QString stocks = dataFolder("stk");
    const QString tabbed = dataFolder("st\tk");
    chtPaths(nineLines("", {stocks, tabbed}));
    const QByteArray before = file("ChtPaths.lst");
    script().answer(MsgAnswer::OK, "line 3: the folder for Australian indices holds a tab "
                                   "(character 9)");
    open(true, [&](DataPaths& w) {
        EXPECT_EQ(w.Text1[1]->text(), tabbed);
        // SAVE refuses the same folder with a second message and keeps the window open.
        script().answer(MsgAnswer::OK, "The folder for Australian indices holds a tab "
                                       "(character 9).");
        w.Command1->press();
        EXPECT_TRUE(w.isLoaded());
        w.Command2->press();
    });
    int messages = 0;
    for (const platform::DialogRecord& shown : dialogLog()) {
        if (shown.kind == "msgbox") {
            EXPECT_EQ(shown.title, "Data Folders");
            ++messages;
        }
    }
    EXPECT_EQ(messages, 2);
    // The list keeps its old bytes, and WMPaths.lst is never created.
    EXPECT_EQ(file("ChtPaths.lst"), before);
    EXPECT_FALSE(QFileInfo::exists(program() + "WMPaths.lst"));
}

TEST_F(DataFolders, AFolderIconOpensThePickerForItsRow)
{
    open(true, [&](DataPaths& w) {
        script().window<Locate>([&](Locate& picker) {
            EXPECT_EQ(frameState().CurrentForm, "DataPaths");
            // While the picker is open, the current form is DataPaths and LocateCaller holds the
            // row, 2.
            EXPECT_EQ(folderWindowState().LocateCaller, 2);
            picker.Dir1->setPath(folder("sfe"));
            picker.Command1->press();
        });
        w.Picture1[2]->onClick();
        // The picked folder lands in the row whose icon was clicked, and the current form is
        // cleared afterwards.
        EXPECT_EQ(w.Text1[2]->text(), folder("sfe"));
        EXPECT_EQ(frameState().CurrentForm, "");
        w.Command2->press();
    });
}
