// The Chart Scan 1 window: its first opening, the checks of "Proceed", a run into the grid,
// chart list Z stored at the close, the kept criteria, the run guard and the printed results.
#include "scans/pricescanwindow.h"

#include "frame/mainmenus.h"
#include "frame/settings.h"
#include "frame/taskbox.h"
#include "print/printmeru.h"
#include "refdatawindows/classlists.h"

#include "scanstest.h"
#include "support/eventwatch.h"
#include "platform/ui/printer.h"
#include "platform/ui/repaintpacer.h"

#include <QDir>

using platform::MsgAnswer;
using platform::script;
using scans::chtScan1;

namespace {

class Scan1Window : public scanstest::ScansTest
{
protected:
    Scan1Window()
    {
        frame::frameState().MainInnerHeight = 7000;
        frame::oscParams().StochK = 14;
        frame::oscParams().WmsA = 10;
        frame::oscParams().RocP = 10;
        frame::oscParams().RocA = 10;
        frame::oscParams().MMA = 10;
        frame::oscParams().RsiP = 14;
    }
    ~Scan1Window() override
    {
        chtScan1& w = chtScan1::instance();
        w.Running = false;
        w.NoResults = true;
        w.unload();
    }
    chtScan1& open()
    {
        chtScan1& w = chtScan1::instance();
        w.show();
        return w;
    }
    // Three shares: one rose 10 %, one fell 10 %, one stood still.
    void writeMarket()
    {
        writeNames({security("QRA"), security("QFA"), security("QST")});
        writePrices("QRA", {1.0, 1.0, 1.10});
        writePrices("QFA", {1.0, 1.0, 0.90});
        writePrices("QST", {1.0, 1.0, 1.0});
    }
};

} // namespace

TEST_F(Scan1Window, FirstOpeningShowsTheDesignCriteria)
{
    chtScan1& w = open();
    EXPECT_EQ(w.Combo1->listCount(), 11);
    EXPECT_EQ(w.Combo1->list(0), "Full List (Names.dat)");
    EXPECT_EQ(w.Combo1->list(8), "Chart List H");
    EXPECT_EQ(w.Combo1->list(9), "Chart List J");
    EXPECT_EQ(w.Check7->value(), 1);
    EXPECT_EQ(w.Text3->text(), "0.50");
    EXPECT_EQ(w.Text2->text(), "5.00");
    EXPECT_EQ(w.Check1->value(), 1);
    EXPECT_EQ(w.Text1->text(), "10");
    EXPECT_EQ(w.Check16->value(), 0);
    EXPECT_FALSE(w.Text6->isEnabled());
    EXPECT_FALSE(w.Text4->isEnabled());
    EXPECT_FALSE(w.Text5->isEnabled());
    EXPECT_FALSE(w.Command3->isEnabled());
    EXPECT_EQ(w.SS1->headingText(3), "% +/ -");
    EXPECT_TRUE(w.SS1->colHidden(9));
    EXPECT_EQ(frame::frameState().CurrentForm, "Scan1");
    // Rise and fall exclude each other.
    w.Check15->setValue(1);
    EXPECT_EQ(w.Check1->value(), 0);
    EXPECT_FALSE(w.Text1->isEnabled());
    // The list choice.
    w.Combo1->setListIndex(9);
    EXPECT_TRUE(w.criteria.source.ScanFromList);
    EXPECT_EQ(w.criteria.source.ScanListFile, "SubListJ.dat");
    w.Combo1->setListIndex(0);
    EXPECT_FALSE(w.criteria.source.ScanFromList);
}

TEST_F(Scan1Window, ProceedRefusesBadCriteriaWithTheirMessages)
{
    struct Case
    {
        std::function<void(chtScan1&)> set;
        const char* message;
    };
    const Case cases[] = {
        {[](chtScan1& w) { w.Text3->setText("3"), w.Text2->setText("2"); }, "Invalid price range"},
        {[](chtScan1& w) { w.Text2->setText(""); }, "Invalid price range"},
        // A rise that rounds to 0 is below 1 %.
        {[](chtScan1& w) { w.Text1->setText("0.4"); }, "Percentage Not valid - Valid Range 1 to 200 "},
        {[](chtScan1& w) { w.Text1->setText("200.5"); }, "Percentage Not valid - Valid Range 1 to 200 "},
        {[](chtScan1& w) { w.Check8->setValue(1), w.Text4->setText("40000"); }, "Category invalid"},
        {[](chtScan1& w) { w.Check14->setValue(1); }, "Industry Classification invalid"},
        {[](chtScan1& w) { w.Check2->setValue(1), w.Check13->setValue(1); },
         "Invalid R.S.I Oscillator Values. Correct the values in the CHART DEFAULTS List"},
    };
    for (const Case& c : cases) {
        // Each case starts from the first-use criteria, not from the last case's.
        frame::SaveSetting("Scan1_Other", "");
        chtScan1& w = open();
        frame::oscParams().StochK = 0;
        frame::oscParams().RsiP = 0;
        c.set(w);
        script().answer(MsgAnswer::OK, QString::fromLatin1(c.message));
        w.Command1->press();
        EXPECT_TRUE(script().empty()) << c.message;
        EXPECT_EQ(platform::dialogLog().back().title, "Analysis");
        EXPECT_EQ(platform::dialogLog().back().text, QString::fromLatin1(c.message));
        EXPECT_TRUE(w.NoResults);
        w.unload();
        frame::oscParams().StochK = 14;
        frame::oscParams().RsiP = 14;
    }
}

TEST_F(Scan1Window, ARunFillsTheGridAndTheCloseStoresListZ)
{
    writeMarket();
    writeList('A', {{3, "QST"}});
    chtScan1& w = open();
    w.Check15->setValue(1); // falls of 10 %
    script().answer(MsgAnswer::OK, "The codes have been stored in list Chart Scan Results List");
    w.Command1->press();
    EXPECT_EQ(platform::dialogLog().back().title, " Chart Scan");
    EXPECT_EQ(w.SS1->maxRow(), 1);
    EXPECT_EQ(w.SS1->text(1, 1), "QFA");
    EXPECT_EQ(w.SS1->text(1, 2), ".90");
    EXPECT_EQ(w.SS1->text(1, 3), "-10");
    EXPECT_EQ(w.SS1->cellFormat(1, 3).textColor, 192);
    EXPECT_EQ(w.Label8->text(), "28/6/2024");
    EXPECT_TRUE(w.Command3->isEnabled());
    EXPECT_FALSE(w.NoResults);
    w.unload();
    EXPECT_EQ(fileBytes("SubListZ.Dat"), QByteArray("\x02\x00QFA   ", 8));
    EXPECT_EQ(frame::frameState().CurrentForm, "");
    // The criteria come back at the next opening; the fall box was saved as its number.
    chtScan1& again = open();
    EXPECT_EQ(again.Check15->value(), 1);
    EXPECT_EQ(again.Check1->value(), 0);
    EXPECT_EQ(again.Text3->text(), "0.50");
    // A run without a match leaves list Z as it was.
    again.Check15->setValue(0);
    again.Check1->setValue(1);
    again.Text1->setText("50");
    script().answer(MsgAnswer::OK, "There were no rises of  50%");
    again.Command1->press();
    again.unload();
    EXPECT_EQ(fileBytes("SubListZ.Dat"), QByteArray("\x02\x00QFA   ", 8));
}

TEST_F(Scan1Window, SavedBoxesHoldNoCommas)
{
    chtScan1& w = open();
    w.Text3->setText("1,5");
    w.Check8->setValue(1);
    w.Text4->setText("7");
    w.unload();
    EXPECT_EQ(frame::GetSetting("Scan1_Other", ""), " 1,1,5, 1,10, 0,10, 1,7, 0,7");
    chtScan1& again = open();
    EXPECT_EQ(again.Text3->text(), "1.00");
    EXPECT_EQ(again.Text2->text(), "5.00");
    EXPECT_EQ(again.Text4->text(), "7");
    EXPECT_EQ(again.Check8->value(), 1);
}

TEST_F(Scan1Window, NeitherTheWindowNorTheGridActsWhileARunIsUnderWay)
{
    writeMarket();
    chtScan1& w = open();
    script().answer(MsgAnswer::OK);
    w.Command1->press();
    w.Running = true;
    // A sort or a delete would reorder the rows the run appends to; a close would take the window.
    w.SS1_RClick(1, 1);
    EXPECT_FALSE(w.unload());
    EXPECT_TRUE(w.isLoaded());
    w.Running = false;
}

TEST_F(Scan1Window, ManyMatchesPaintAtTheScreensPaceAndNoTickComesMidRun)
{
    // Sixty shares that all fell 10 %; the paint clock moves 1 ms each time it is read, so a
    // frame's time passes every few matches whatever the machine's speed.
    constexpr int Shares = 60;
    std::vector<data::NameRecord> names;
    for (int i = 0; i < Shares; ++i) {
        const QByteArray code = "QM" + QByteArray::number(i);
        names.push_back(security(code.constData()));
        writePrices(code.constData(), {1.0, 1.0, 0.90});
    }
    writeNames(names);
    qint64 now = 0;
    platform::setPaintClock([&now] { return ++now; });
    chtScan1& w = open();
    w.Check1->setValue(0);
    w.Check15->setValue(1);
    platform::doEvents(); // the window is on screen before the user can press Proceed

    // What each paint of the grid showed while the run went on.
    struct Paint
    {
        int rows;
        bool lastRowInView;
        bool windowEnabled;
        QString progressCaption;
    };
    std::vector<Paint> paints;
    testutil::EventWatch watch(w.SS1->viewport(), QEvent::Paint, [&] {
        if (!w.Running) {
            return;
        }
        const QRect last = w.SS1->visualRect(w.SS1->model()->index(w.SS1->maxRow() - 1, 0));
        paints.push_back({w.SS1->maxRow(), w.SS1->viewport()->rect().contains(last.center()),
                          w.widget()->isEnabled(), frame::TaskBox::instance().caption()});
    });
    // A clock's tick due before the run (the chart window's automatic display, the notice
    // that closes itself) waits until the run has ended.
    testutil::DueTick tick([&] { return w.Running; });

    script().answer(MsgAnswer::OK, "The codes have been stored in list Chart Scan Results List");
    w.Command1->press();
    platform::setPaintClock({});

    platform::doEvents();
    EXPECT_TRUE(tick.came());
    EXPECT_FALSE(tick.cameWhileBusy());
    ASSERT_EQ(w.SS1->maxRow(), Shares);
    EXPECT_GE(paints.size(), 3u); // at the start, along the way and after the last match
    EXPECT_LT(paints.size(), std::size_t(Shares / 4));
    for (const Paint& p : paints) {
        EXPECT_FALSE(p.windowEnabled);
        EXPECT_TRUE(p.lastRowInView) << p.rows;
        // The run gives its progress window no caption of its own.
        EXPECT_EQ(p.progressCaption, "Task Box");
    }
    // The last paint of the run showed every match, the last one in view.
    EXPECT_EQ(paints.back().rows, Shares);
    // Every row is formatted as one run's row is, the falls in dark red.
    for (const int row : {1, Shares / 2, Shares}) {
        EXPECT_EQ(w.SS1->text(row, 3), "-10") << row;
        EXPECT_EQ(w.SS1->cellFormat(row, 3).textColor, 192) << row;
        EXPECT_EQ(w.SS1->cellFormat(row, 1).horizontal, 2) << row;
        EXPECT_EQ(w.SS1->cellFormat(row, 2).horizontal, 4) << row;
    }
    EXPECT_EQ(w.SS1->activeRow(), 1);
}

TEST_F(Scan1Window, DeletingAndSortingRows)
{
    writeNames({security("QDA"), security("QDB"), security("QDC")});
    writePrices("QDA", {1.0, 1.0, 1.2});
    writePrices("QDB", {1.0, 1.0, 1.5});
    writePrices("QDC", {1.0, 1.0, 1.3});
    chtScan1& w = open();
    script().answer(MsgAnswer::OK);
    w.Command1->press();
    ASSERT_EQ(w.SS1->maxRow(), 3);
    w.SS1_RClick(0, 3);
    EXPECT_EQ(w.SS1->text(1, 1), "QDB");
    EXPECT_EQ(w.SS1->text(3, 1), "QDA");
    w.SS1_RClick(0, 1);
    EXPECT_EQ(w.SS1->text(1, 1), "QDA");
    w.SS1->setSelection(1, 1, 2, 1);
    script().answer(MsgAnswer::OK, "Delete items QDA to QDB ?");
    w.SS1_RClick(1, 1);
    EXPECT_EQ(w.SS1->maxRow(), 1);
    EXPECT_EQ(w.SS1->text(1, 1), "QDC");
    w.unload();
    EXPECT_EQ(fileBytes("SubListZ.Dat"), QByteArray("\x03\x00QDC   ", 8));
}

TEST_F(Scan1Window, PrintsTheGridAndRefusesAnEmptyOne)
{
    testutil::EnvOverride printer{"LUMO_PRINTER", QStringLiteral("pdf")};
    testutil::EnvOverride folder{"LUMO_PRINT_DIR", root_.path() + QStringLiteral("/print")};
    QDir().mkpath(root_.path() + QStringLiteral("/print"));
    frame::chartDefaults().CFont = QStringLiteral("DejaVu Sans");
    frame::chartDefaults().CFontSize = QStringLiteral("9");
    writeMarket();
    chtScan1& w = open();
    w.Command3->setEnabled(true);
    script().answer(MsgAnswer::OK, "No records to print");
    w.Command3->press();
    EXPECT_EQ(platform::dialogLog().back().title, "Analysis Results");

    script().answer(MsgAnswer::OK);
    w.Command1->press();
    script().window<print::PrintMeru>([](print::PrintMeru& d) { d.Command1->press(); });
    platform::script().answer(platform::MsgAnswer::OK, platform::PrintedToFileText);
    w.Command3->press();
    EXPECT_EQ(QDir(root_.path() + QStringLiteral("/print")).entryList({"*.pdf"}).size(), 1);
}

TEST_F(Scan1Window, AListZThatCannotBeWrittenIsReportedAndTheWindowStillCloses)
{
    writeMarket();
    // A folder in the list's place: the new list cannot be renamed over it.
    QDir().mkpath(dataDir() + "SubListZ.Dat");
    chtScan1& w = open();
    script().answer(MsgAnswer::OK);
    w.Command1->press();
    ASSERT_FALSE(w.NoResults);
    // The run was completed and shown; what failed is storing it.
    script().answer(
        MsgAnswer::OK,
        "The results could not be stored as chart list Z; it keeps the previous results");
    EXPECT_TRUE(w.unload());
    EXPECT_EQ(platform::dialogLog().back().title, " Chart Scan");
    EXPECT_TRUE(QFileInfo(dataDir() + "SubListZ.Dat").isDir());
}

TEST_F(Scan1Window, ARunGreysHelpWithTheOtherMenusAndPicksItsClassWithCode69)
{
    writeMarket();
    frame::MainMenuHooks& hooks = frame::mainMenuHooks();
    const frame::MainMenuHooks saved = hooks;
    QStringList calls;
    hooks.disable = [&] { calls << "disable"; };
    hooks.disableHelp = [&] { calls << "help"; };
    hooks.enable = [&] { calls << "enable"; };
    chtScan1& w = open();
    script().answer(MsgAnswer::OK);
    w.Command1->press();
    EXPECT_EQ(calls, (QStringList{"disable", "help", "enable"}));
    hooks = saved;

    frame::folders().SystemPath = root_.path() + QStringLiteral("/program/");
    testutil::writeBytes(frame::folders().SystemPath + "IndClass.dat", "010,Quarry Alpha\r\n");
    w.Text5->onDblClick();
    EXPECT_EQ(frame::frameState().CallerCode, refdata::Scan1PickerCode);
    refdata::IndClass::instance().SS1->onClick(1, 1);
    EXPECT_EQ(w.Text5->text(), "010");
    EXPECT_EQ(w.Check14->value(), 1);
    EXPECT_TRUE(w.Text5->isEnabled());
}
