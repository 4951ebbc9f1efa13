#include "adjust/adjlist.h"
#include "adjust/adjustlist.h"
#include "frame/settings.h"
#include "platform/ui/fontdialog.h"
#include "platform/ui/menus.h"
#include "print/printmeru.h"

#include "listrunfixture.h"
#include "support/eventwatch.h"
#include "support/testframe.h"
#include "platform/ui/printer.h"
#include "platform/ui/repaintpacer.h"
#include "platform/ui/runtime.h"

#include <QRegularExpression>

using namespace adjust;
using namespace adjtest;

namespace {

// The frame the list window is a child of.
using testsupport::TestFrame;

class AdjListWindow : public AdjustTest
{
protected:
    void SetUp() override
    {
        AdjustTest::SetUp();
        frame::chartDefaults().CFont = QStringLiteral("Courier New");
        frame::chartDefaults().CFontSize = QStringLiteral("10");
        frame::mainMenuHooks().enable = [this] { ++enabled; };
        frame::frameState().MainInnerWidth = 12000;
        frame::frameState().MainInnerHeight = 8000;
        frame::pageLayout().Orient = 1;
        platform::formInstance<TestFrame>();
    }

    void TearDown() override
    {
        // The window closes without its questions; a test that wants them closes it itself.
        if (AdjList::instance().isLoaded()) {
            AdjList::instance().ListChanged = false;
            AdjList::instance().AdjustmentsMade = true;
        }
        AdjustTest::TearDown();
    }

    QString listPath() const { return dataFolder() + "Adjust.Lst"; }
    void writeList(const QStringList& items)
    {
        write(listPath(), (items.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
    }
    QStringList listOnFile() const
    {
        const QString text = QString::fromLatin1(read(listPath()));
        return text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }

    static AdjList& open()
    {
        AdjList& w = AdjList::instance();
        w.show();
        return w;
    }
    static void run(const char* menuItem)
    {
        QAction* action = platform::findMenu(AdjList::instance(), QLatin1String(menuItem));
        ASSERT_NE(action, nullptr) << menuItem;
        action->trigger();
    }
    static QString cell(int row, int col) { return AdjList::instance().SS1->text(row, col); }
    static int rows() { return AdjList::instance().SS1->maxRow(); }

    // An in-cell edit of (row, col) committed with `text`, as a user typing over the cell.
    static void edit(int row, int col, const QString& text)
    {
        platform::SheetGrid& grid = *AdjList::instance().SS1;
        grid.setActiveCell(row, col);
        QString typed = text;
        bool cancel = false;
        grid.onEndEdit(typed, cancel);
        if (!cancel) {
            grid.setText(row, col, typed);
        }
    }

    int enabled = 0;
};

// Fifteen cells written back, each followed by a comma.
QString itemLine(const QString& firstCells)
{
    return firstCells + QString(15 - firstCells.count(QLatin1Char(',')), QLatin1Char(','));
}

TEST_F(AdjListWindow, EveryLineIsShownAndSavedAsFifteenTrimmedCells)
{
    QStringList items = {
        "BI,QZA,,,Y,17MAR08,1,4,,,,,,,,,extra16,extra17",
        " DI , QZB ,ASX.STK,, N ,QUIET  NAME,,,45,",
    };
    // More lines than a list of the Windows edition could show: none is lost.
    for (int i = 0; i < 16305; ++i) {
        items << QStringLiteral("EN,Q%1,,,N,,,").arg(i, 5, 10, QLatin1Char('0'));
    }
    writeList(items);
    AdjList& w = open();
    EXPECT_EQ(w.caption(), "MERU Data Mainenance");
    EXPECT_EQ(w.Label1->text(), "Click MAKE ADJUSTMENTS (above) to process maintenance data");
    ASSERT_EQ(rows(), 16307);
    EXPECT_EQ(cell(1, 15), "");
    EXPECT_EQ(cell(2, 1), "DI");
    EXPECT_EQ(cell(2, 6), "QUIET  NAME");
    EXPECT_EQ(cell(16307, 2), "Q16304");
    EXPECT_EQ(w.SS1->headingText(2), "Code");

    run("alSave");
    const QStringList saved = listOnFile();
    ASSERT_EQ(saved.size(), 16307);
    EXPECT_EQ(saved[0], itemLine("BI,QZA,,,Y,17MAR08,1,4"));
    EXPECT_EQ(saved[1], itemLine("DI,QZB,ASX.STK,,N,QUIET  NAME,,,45"));
    EXPECT_EQ(saved[16306], itemLine("EN,Q16304,,,N"));
    EXPECT_FALSE(w.ListChanged);
}

TEST_F(AdjListWindow, AMissingListShowsARowThatIsNeverAnItem)
{
    AdjList& w = open();
    ASSERT_EQ(rows(), 1);
    EXPECT_EQ(cell(1, 2), "There is no bulletin data");
    EXPECT_TRUE(w.ListEmpty);
    run("alSave");
    EXPECT_TRUE(exists(listPath()));
    EXPECT_EQ(read(listPath()), "");
    run("muAdj");
    EXPECT_EQ(read(listPath()), "");
    // Nothing to save and nothing to process: closing asks nothing.
    run("alExit");
    EXPECT_FALSE(w.isLoaded());
    EXPECT_TRUE(dialogLog().empty());
    EXPECT_EQ(enabled, 1);
}

TEST_F(AdjListWindow, OpeningTheListPutsRightARunCutShort)
{
    writeNames(dataFolder(), {name("QZA"), name("QZB")});
    writePrices(dataFolder(), "QZA", series(20));
    writeList({"DC,QZB,,,Y,,,", "BI,QZA,,,N,12MAR08,1,4"});
    // A run stopped dead once the delisting had set the price file aside, before the list
    // said so.
    const QByteArray prices = bytesOf(series(20));
    for (long step = 1;; ++step) {
        for (const QString& left :
             QDir(dataFolder()).entryList({".lumo-*"}, QDir::Files | QDir::Hidden)) {
            QFile::remove(dataFolder() + left);
        }
        writePrices(dataFolder(), "QZB", series(20));
        ASSERT_TRUE(runListCutShortAt(step, dataFolder(), miscFolder()));
        if (!exists(dataFolder() + "QZB.WDT")) {
            break;
        }
    }
    ASSERT_EQ(read(dataFolder() + "QZB.Old"), prices);

    open();
    // The delisting is as it was before the run: still to do, and shown so.
    EXPECT_EQ(read(dataFolder() + "QZB.WDT"), prices);
    EXPECT_EQ(QDir(dataFolder()).entryList(QDir::Files | QDir::Hidden),
              QStringList({"Adjust.Lst", "Names.dat", "QZA.WDT", "QZB.WDT"}));
    EXPECT_EQ(codes(dataFolder()), QStringList({"QZA", "QZB"}));
    EXPECT_EQ(names(dataFolder())[1].Mark, 0);
    ASSERT_EQ(rows(), 2);
    EXPECT_EQ(cell(1, 2), "QZB");
    EXPECT_EQ(cell(1, 5), "Y");
    EXPECT_EQ(AdjList::instance().Label1->text(),
              "Click MAKE ADJUSTMENTS (above) to process maintenance data");
}

TEST_F(AdjListWindow, CellEditsFollowTheRulesOfTheirColumn)
{
    writeList({"BI,QZA,,,Y,17MAR08,1,4,,", "NI,QZN,14MAR08,,N,QUIET NAME,030,,,"});
    AdjList& w = open();
    struct Case
    {
        int col;
        QString typed;
        QString shown;   // the cell afterwards
        QString message; // the refusal's text, or none
    };
    const Case cases[] = {
        {1, "XX", "NI", "This column cannot be edited "},
        {2, "qzm", "QZM", ""},
        {5, "y", "y", ""},
        {5, "d", "d", ""},
        {5, " Y", "d",
         "Adjustment indicator can be Y, N or D\r\n Y = process,  N = do not "
         "process and  D = Delete this from list"},
        {6, "QUIET, NAME", "QUIET NAME", "Commas NOT to be used in Name "},
        // A comma anywhere would become a field of its own at the next opening.
        {3, "14MAR08,X", "14MAR08", "Commas NOT to be used in Name "},
        {3, "15MAR08", "15MAR08", ""},
        // Nor may a cell hold what a line of the list cannot give back.
        {6, "QUIET\nNAME", "QUIET NAME",
         "This entry cannot be saved in the list: it holds a "
         "line feed (character 10)"},
        {2, QString::fromUtf8("QZ\xc5\x81"), "QZM",
         "This entry cannot be saved in the list: it "
         "holds the character"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        dialogLog().clear();
        if (!c.message.isEmpty()) {
            script().answer(MsgAnswer::OK, c.message);
        }
        w.ListChanged = false;
        edit(2, c.col, c.typed);
        EXPECT_EQ(cell(2, c.col), c.shown);
        EXPECT_EQ(dialogLog().size(), c.message.isEmpty() ? 0u : 1u);
        EXPECT_TRUE(w.ListChanged);
    }
    // "Remove Items Marked D" takes a typed "d" for a D.
    run("muRemAdj");
    EXPECT_EQ(listOnFile(), QStringList{itemLine("BI,QZA,,,Y,17MAR08,1,4")});
}

TEST_F(AdjListWindow, BulkMarksAndTheRemovalOfMarkedRows)
{
    writeList({"BI,QZA,,,N,17MAR08,1,4,,", ",,,,,,,,,", "NI,QZAOPT,OPT,,N,AN OPTION,,,,",
               "NI,QZBOPT,opt,,N,A LOWER OPTION,,,,", "NI,QZW,ASX.WNT,,N,A WARRANT,,,,",
               "NI,QZAWXY,ASX.STK,,N,SIX LETTERS,,,,"});
    AdjList& w = open();
    run("alSetY");
    EXPECT_EQ(cell(1, 5), "Y");
    EXPECT_EQ(cell(2, 5), ""); // no action code: left alone
    EXPECT_TRUE(w.ListChanged);

    run("rmOPTS");
    ASSERT_EQ(rows(), 5);
    EXPECT_EQ(cell(3, 2), "QZBOPT"); // exact text only
    EXPECT_FALSE(w.ListChanged);

    run("rmWNT");
    // A code of six letters counts as a warrant, whatever its market.
    EXPECT_EQ(listOnFile(), (QStringList{itemLine("BI,QZA,,,Y,17MAR08,1,4"), itemLine("")}));

    // Down to one row, the removal still works; with every row gone the file is empty.
    run("alSetD");
    run("muRemAdj");
    ASSERT_EQ(rows(), 1);
    EXPECT_EQ(cell(1, 2), "");
    writeList({"DC,QZA,,,D,,,"});
    script().answer(MsgAnswer::No, "process these now");
    AdjList::instance().unload();
    open();
    ASSERT_EQ(rows(), 1);
    run("muRemAdj");
    EXPECT_EQ(read(listPath()), "");
    EXPECT_EQ(cell(1, 1), "");
}

TEST_F(AdjListWindow, ALongRunPaintsAtTheScreensPaceAndNoTickComesMidRun)
{
    // Forty items left undone; the paint clock moves 1 ms each time it is read, so a frame's
    // time passes every few rows whatever the machine's speed.
    constexpr int Items = 40;
    QStringList items;
    for (int i = 0; i < Items; ++i) {
        items << QStringLiteral("BI,QZ%1,,,N,17MAR08,1,4,,").arg(i);
    }
    writeList(items);
    AdjList& w = open();
    platform::doEvents();
    qint64 now = 0;
    platform::setPaintClock([&now] { return ++now; });
    int paints = 0;
    testutil::EventWatch watch(w.SS1->viewport(), QEvent::Paint, [&] { paints += w.Running; });
    // A clock's tick due before the run waits until the run has ended.
    testutil::DueTick tick([&] { return w.Running; });
    run("muAdj");
    platform::setPaintClock({});

    platform::doEvents();
    EXPECT_TRUE(tick.came());
    EXPECT_FALSE(tick.cameWhileBusy());
    EXPECT_GE(paints, 1);
    EXPECT_LT(paints, Items / 4);
    ASSERT_EQ(rows(), Items);
    EXPECT_EQ(cell(Items, 5), "N");
}

TEST_F(AdjListWindow, DeletingRowsAndTheQuestionsAtClose)
{
    writeList({"EN,QZA,,,Y,,,", "EN,QZB,,,N,,,", "EN,QZC,,,N,,,", "EN,QZD,,,N,,,"});
    AdjList& w = open();
    w.SS1->setSelection(2, 1, 3, 4);
    script().answer(MsgAnswer::Cancel, "Delete items 2 to 3 ?");
    run("alDelRow");
    EXPECT_EQ(rows(), 4);
    script().answer(MsgAnswer::OK, "Delete items 2 to 3 ?");
    run("alDelRow");
    ASSERT_EQ(rows(), 2);
    EXPECT_EQ(cell(2, 2), "QZD");
    EXPECT_EQ(listOnFile().size(), 4); // the file waits for a save

    w.SS1->setSelection(1, 1, 2, 1);
    script().answer(MsgAnswer::OK, "Delete items 1 to 2 ?");
    run("alDelRow");
    ASSERT_EQ(rows(), 1);
    EXPECT_EQ(cell(1, 2), "There is no bulletin data");

    // Unsaved changes, then the items nobody processed: No to both closes the window and
    // leaves the file as it was.
    script().answer(MsgAnswer::No, "File has changed. SAVE Changes?");
    script().answer(MsgAnswer::No, "Do you want to process these now ?");
    run("alExit");
    EXPECT_FALSE(w.isLoaded());
    EXPECT_EQ(listOnFile().size(), 4);

    // Yes to processing runs the list and keeps the window open; the next close asks nothing.
    open();
    script().answer(MsgAnswer::Yes, "Do you want to process these now ?");
    run("alExit");
    ASSERT_TRUE(w.isLoaded());
    EXPECT_EQ(listOnFile(), (QStringList{itemLine("EN,QZB,,,N"), itemLine("EN,QZC,,,N"),
                                         itemLine("EN,QZD,,,N")}));
    dialogLog().clear();
    run("alExit");
    EXPECT_FALSE(w.isLoaded());
    EXPECT_TRUE(dialogLog().empty());
}

TEST_F(AdjListWindow, AHeadingRightClickSortsByActOrCode)
{
    writeList({"NI,QZC,,,N,,,", "BI,QZB,,,N,,,", "NI,QZA,,,N,,,"});
    AdjList& w = open();
    w.SS1->onRClick(0, 1);
    EXPECT_EQ((QStringList{cell(1, 2), cell(2, 2), cell(3, 2)}),
              (QStringList{"QZB", "QZA", "QZC"}));
    w.SS1->onRClick(0, 2);
    EXPECT_EQ((QStringList{cell(1, 2), cell(2, 2), cell(3, 2)}),
              (QStringList{"QZA", "QZB", "QZC"}));
    w.ListChanged = false;
    w.SS1->onRClick(0, 3);
    EXPECT_EQ(cell(1, 2), "QZA");
    EXPECT_TRUE(w.ListChanged);
    script().answer(MsgAnswer::OK, "Use right mouse button to sort by this column");
    w.SS1->onClick(0, 2);
}

class AdjListPrint : public AdjListWindow
{
protected:
    testutil::EnvOverride printer{"LUMO_PRINTER", QStringLiteral("pdf")};
    std::optional<testutil::EnvOverride> log;

    void SetUp() override
    {
        AdjListWindow::SetUp();
        log.emplace("LUMO_PRINT_LOG", root + "print.log");
    }

    // The texts printed, with the x of each, in order.
    QStringList printed() const
    {
        QStringList texts;
        static const QRegularExpression text(R"re(^text (\S+) \S+ \S+ "(.*)"$)re");
        const QString all = QString::fromUtf8(read(root + "print.log"));
        for (const QString& line : all.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            const auto m = text.match(line);
            if (m.hasMatch() && !m.captured(2).isEmpty()) {
                texts << m.captured(2);
            }
        }
        return texts;
    }
    static void printDialog(const QString& copies)
    {
        script().window<print::PrintMeru>([copies](print::PrintMeru& d) {
            d.Text1->setText(copies);
            d.Command1->press();
        });
    }
};

TEST_F(AdjListPrint, TheSelectedRowsOrTheWholeListOncePerCopy)
{
    QStringList items;
    for (int i = 1; i <= 12; ++i) {
        items << QStringLiteral("EN,QZ%1,,,N,NAME %1,,,,").arg(QChar(u'A' + i - 1));
    }
    writeList(items);
    AdjList& w = open();
    w.SS1->setSelection(5, 1, 9, 3);
    printDialog("1");
    platform::script().answer(platform::MsgAnswer::OK, platform::PrintedToFileText);
    run("alPrint");
    QStringList texts = printed();
    EXPECT_EQ(texts.filter(QRegularExpression("^QZ.$")),
              (QStringList{"QZE", "QZF", "QZG", "QZH", "QZI"}));
    EXPECT_EQ(texts.filter("ADJUSTMENTS LIST").size(), 1);
    EXPECT_EQ(texts.filter("ADJUSTMENTS LIST")[0], "ADJUSTMENTS LIST        28-Mar-2008");
    EXPECT_TRUE(texts.contains("Page   1"));
    EXPECT_TRUE(texts.contains("MERU Investor Software"));
    for (const char* heading : {"act", "code", "file", "adj", "name"}) {
        EXPECT_TRUE(texts.contains(QLatin1String(heading))) << heading;
    }
    EXPECT_EQ(w.PrintFromRow, 0);

    // One cell selected: every row, and two copies are two documents.
    QFile::remove(root + "print.log");
    w.SS1->setSelection(3, 2, 3, 2);
    printDialog("2");
    platform::script().answer(platform::MsgAnswer::OK, platform::PrintedToFilesText);
    run("alPrint");
    texts = printed();
    EXPECT_EQ(texts.filter(QRegularExpression("^QZ.$")).size(), 24);
    EXPECT_EQ(texts.filter("Page   1").size(), 2);
}

TEST_F(AdjListPrint, WithoutAPrintFontTheFontIsAskedForAndKept)
{
    writeList({"EN,QZA,,,N,,,"});
    AdjList& w = open();
    frame::chartDefaults().CFont = QString();
    frame::chartDefaults().SFont = QStringLiteral("Courier New");
    frame::chartDefaults().SFontSize = QStringLiteral("7");
    w.SS1->setSelection(1, 1, 1, 1);
    printDialog("1");
    script().window<platform::FontDialog>([](platform::FontDialog& d) {
        ASSERT_GT(d.List1->listCount(), 0);
        d.List1->setListIndex(0);
        d.List2->setListIndex(4); // 9 points: the sizes run from 5 to 12
        d.Command1->press();
    });
    platform::script().answer(platform::MsgAnswer::OK, platform::PrintedToFileText);
    run("alPrint");
    const frame::ChartDefaults& fonts = frame::chartDefaults();
    EXPECT_FALSE(fonts.CFont.isEmpty());
    EXPECT_EQ(frame::ReadIni("Chart Fonts", "CFont"), fonts.CFont);
    EXPECT_EQ(frame::ReadIni("Chart Fonts", "CFontSize"), "9");
    EXPECT_EQ(frame::ReadIni("Chart Fonts", "SFont"), "Courier New");
    EXPECT_EQ(frame::ReadIni("Chart Fonts", "SFontSize"), "7");
    EXPECT_TRUE(printed().contains("QZA"));

    // With the font set, printing asks for none.
    printDialog("1");
    platform::script().answer(platform::MsgAnswer::OK, platform::PrintedToFileText);
    run("alPrint");
}

} // namespace
