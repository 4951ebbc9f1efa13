/*
 * Tests of the chart window over the fixture's sample folder, where ACM, BRX and CWL are name
 * records 1 to 3. They cover loading, showing a chart, stepping through the name file, chart lists
 * and class filters, lookups that fail and must leave the chart on show, the oscillator pane, date
 * limit buttons, code box placement, page layout, resizing and the chart selection's hooks. Most
 * tests go through showAt, which sets ListPos one below the wanted position and presses Command2,
 * and step, which sets StepDir and calls StepChart. Results are read back from the shared
 * current() record, the TCht.Tmp list file, the dialog log and the beep count. Any message a test
 * expects is queued with script().answer before the action, and TearDown fails if a queued answer
 * was never used.
 */
#include "chartwin/chtsfixture.h"
#include "platform/ui/printer.h"
#include "support/dayfiles.h"

using namespace chtstest;

namespace {

// After SetUp's show nothing is charted: ListPos stays 0 and no list file is written.
TEST_F(ChartWindow, LoadsIdleWithNoChartOnShow)
{
    Chts& w = Chts::instance();
    EXPECT_FALSE(w.Flags.FirstActivate);
    EXPECT_TRUE(w.Flags.DateFrameRestore);
    EXPECT_EQ(data::current().ListPos, 0);
    EXPECT_EQ(frame::frameState().CurrentForm, QStringLiteral("Chts"));
    EXPECT_DOUBLE_EQ(w.scaleWidth(), Chts::InnerWidth);
    EXPECT_DOUBLE_EQ(w.scaleHeight(), Chts::InnerHeight);
    EXPECT_FALSE(w.Command2->isVisible());
    EXPECT_FALSE(w.Picture2[0]->visible());
    EXPECT_FALSE(w.Frame1->isVisible());
    EXPECT_EQ(w.StatusBar1->panelCount(), 8);
    // No stored position: the code box at its default place on the price pane, under the
    // chart's heading and clear of the toolbar.
    EXPECT_EQ(w.paneTop(*w.Text2), 41);
    EXPECT_EQ(w.paneLeft(*w.Text2), 280);
    EXPECT_GE(w.Text2->y(), w.Toolbar1->height());
    EXPECT_FALSE(QFile::exists(folder + "TCht.Tmp"));
}

TEST_F(ChartWindow, Command2DrawsTheChartAtTheNextPositionAsThePainterRecordsIt)
{
    // showAt(2) leaves ListPos at 1, and Command2 moves it on by one, so position 2 and record 2
    // (BRX) are shown.
    showAt(2);
    EXPECT_EQ(data::current().ListPos, 2);
    EXPECT_EQ(shownCode(), QStringLiteral("BRX"));
    EXPECT_EQ(data::current().CurDataFile, QStringLiteral("BRX.WDT"));
    EXPECT_EQ(platform::beepCount(), 0);
    EXPECT_TRUE(dialogLog().empty());

    const QStringList shown = listLines();
    ASSERT_GT(shown.size(), 20);
    // The list file carries the security's name text, which is how this check ties the drawing to
    // BRX.
    EXPECT_TRUE(shown.join('\n').contains(QStringLiteral("BRIXTON HOLDINGS")));
    // The window's drawing is the painter's: drawing the same chart again records the same.
    painter::DrawChart(Chts::instance().chartTarget());
    // Only the first 20 lines are compared between the two drawings.
    EXPECT_EQ(listLines().mid(0, 20), shown.mid(0, 20));
    EXPECT_EQ(platform::screenMousePointer(), platform::PointerDefault);
}

TEST_F(ChartWindow, StepsThroughTheNameFileAndWrapsWithABeep)
{
    struct Case
    {
        qint32 from;
        int dir;
        qint32 to;
        int beeps;
    };
    // A dir of 1 steps forward and 0 steps back; passing either end of the three records wraps to
    // the other end with one beep, e.g. forward from 3 lands on 1 and back from 1 lands on 3.
    const Case cases[] = {
        {1, 1, 2, 0},
        {3, 1, 1, 1},
        {2, 0, 1, 0},
        {1, 0, 3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " dir " << c.dir);
        showAt(c.from);
        // Reset after showAt so that only the step's own beeps are counted.
        platform::resetBeepCount();
        step(c.dir);
        EXPECT_EQ(data::current().ListPos, c.to);
        // With CurList 1 the list is the name file itself, so the position and the record number
        // agree.
        EXPECT_EQ(data::current().RecNo, c.to);
        EXPECT_EQ(platform::beepCount(), c.beeps);
    }
    // The hidden button past the end behaves as the forward step.
    showAt(3);
    platform::resetBeepCount();
    // Command2 from position 3 moves on to 4, past the last record, so it wraps to ACM with a beep
    // like a forward step.
    Chts::instance().Command2->press();
    EXPECT_EQ(shownCode(), QStringLiteral("ACM"));
    EXPECT_EQ(platform::beepCount(), 1);
}

TEST_F(ChartWindow, AChartListStepsByItsEntries)
{
    writeList('A', {{3, QStringLiteral("CWL")}, {1, QStringLiteral("ACM")}});
    // These tests pair list letter A with CurList 2, C with 4 and D with 5.
    frame::runState().CurList = 2;
    chartsel::selectionState().ICStepOn = true; // class stepping is not used for chart lists
    chartsel::selectionState().ICStepCode = QStringLiteral("999");
    showAt(1);
    // Position 1 of the list is the entry (3, CWL), so RecNo takes the entry's name record number
    // 3 rather than the position.
    EXPECT_EQ(shownCode(), QStringLiteral("CWL"));
    EXPECT_EQ(data::current().RecNo, 3);
    step(1);
    EXPECT_EQ(shownCode(), QStringLiteral("ACM"));
    EXPECT_EQ(data::current().ListPos, 2);
    EXPECT_EQ(platform::beepCount(), 0);
    // The beep count is not reset between steps: passing the second entry wraps to the first and
    // brings the total to 1.
    step(1);
    EXPECT_EQ(shownCode(), QStringLiteral("CWL"));
    EXPECT_EQ(data::current().ListPos, 1);
    EXPECT_EQ(platform::beepCount(), 1);
    // Stepping back from position 1 wraps to the last entry, the second beep.
    step(0);
    EXPECT_EQ(shownCode(), QStringLiteral("ACM"));
    EXPECT_EQ(platform::beepCount(), 2);
    EXPECT_TRUE(dialogLog().empty());
}

TEST_F(ChartWindow, AFailedLookUpKeepsTheChartOnShowAndCreatesNothing)
{
    showAt(2);
    // The BRX list file; each failing case must leave it exactly as it is.
    const QStringList before = listLines();
    {
        // A line the user drew on the chart on show.
        QFile lines(folder + "ChtLns.Tmp");
        ASSERT_TRUE(lines.open(QIODevice::WriteOnly));
        lines.write("L,10,10,50,50,1023\r\n");
    }
    // Snapshot of the folder's files, so that only the chart lists written by the cases may be
    // added.
    const QStringList dataFiles = QDir(folder).entryList(QDir::Files);

    struct Case
    {
        const char* name;
        std::function<void()> arrange;
        int pos;
    };
    // Three ways the lookup fails: an entry for record 99 of a three-record name file, a list with
    // no entries, and a CurList whose list file was never written.
    const Case cases[] = {
        {"entry beyond the name file",
         [&] {
             writeList('C', {{99, QStringLiteral("GONE")}});
             frame::runState().CurList = 4;
         },
         1},
        {"empty chart list",
         [&] {
             writeList('D', {});
             frame::runState().CurList = 5;
         },
         1},
        {"missing chart list", [&] { frame::runState().CurList = 6; }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange();
        // Each failure shows one message, answered here and titled Chart Display.
        script().answer(MsgAnswer::OK);
        showAt(c.pos);
        ASSERT_FALSE(dialogLog().empty());
        EXPECT_EQ(dialogLog().back().title, QStringLiteral("Chart Display"));
        // Cleared so that the next case's check of back() sees only its own message.
        dialogLog().clear();
        // showAt set ListPos to 0, yet the failed lookup puts back BRX's position and record 2.
        EXPECT_EQ(data::current().ListPos, 2);
        EXPECT_EQ(data::current().RecNo, 2);
        EXPECT_EQ(shownCode(), QStringLiteral("BRX"));
        EXPECT_EQ(data::current().CurDataFile, QStringLiteral("BRX.WDT"));
        EXPECT_EQ(listLines(), before);
        EXPECT_GT(QFileInfo(folder + "ChtLns.Tmp").size(), 0);
        EXPECT_EQ(platform::screenMousePointer(), platform::PointerDefault);
    }
    // Nothing but the lists written here appeared; no ".WDT" or other junk.
    QStringList now = QDir(folder).entryList(QDir::Files);
    // The list files the cases wrote are the only new files allowed.
    now.removeAll(data::chartListFileName('C'));
    now.removeAll(data::chartListFileName('D'));
    EXPECT_EQ(now, dataFiles);
}

TEST_F(ChartWindow, AMissingNameFileIsReportedAndNotCreated)
{
    // With the name file gone, Command2 reports once and ListPos stays 0; opening must not create
    // an empty name file or a list file.
    QFile::remove(folder + data::NamesFileName);
    script().answer(MsgAnswer::OK);
    Chts::instance().Command2->press();
    ASSERT_EQ(dialogLog().size(), 1u);
    EXPECT_EQ(dialogLog()[0].title, QStringLiteral("Chart Display"));
    EXPECT_EQ(data::current().ListPos, 0);
    EXPECT_FALSE(QFile::exists(folder + data::NamesFileName));
    EXPECT_FALSE(QFile::exists(folder + "TCht.Tmp"));
}

TEST_F(ChartWindow, ACloseOnlySecurityTurnsBarsIntoLinesForTheRest)
{
    data::SampleOptions options;
    options.years = 1;
    options.codes = {QStringLiteral("ACM"), QStringLiteral("NVF")};
    // The sample data is written again with ACM and NVF, so name record 2 is the close-only fund.
    data::writeSampleData(folder, options);
    showAt(1);
    EXPECT_EQ(painter::chartSelection().ChartType, QStringLiteral("B"));
    step(1);
    EXPECT_EQ(shownCode(), QStringLiteral("NVF"));
    // NVF forces the line type L, and it stays L when stepping on to ACM, which was drawn as bars.
    EXPECT_EQ(painter::chartSelection().ChartType, QStringLiteral("L"));
    step(1);
    EXPECT_EQ(shownCode(), QStringLiteral("ACM"));
    EXPECT_EQ(painter::chartSelection().ChartType, QStringLiteral("L"));
}

TEST_F(ChartWindow, RedisplayKeepsThePositionAndShowingBeforeLoadingEndsDoesNothing)
{
    showAt(3);
    // Command3[2] redraws the same chart: ListPos stays 3 and there is no beep.
    Chts::instance().Command3[2]->press();
    EXPECT_EQ(data::current().ListPos, 3);
    EXPECT_EQ(platform::beepCount(), 0);

    // While FirstActivate is set, Command2 moves nothing; the flag is put back afterwards.
    Chts::instance().Flags.FirstActivate = true;
    Chts::instance().Command2->press();
    EXPECT_EQ(data::current().ListPos, 3);
    Chts::instance().Flags.FirstActivate = false;
}

TEST_F(ChartWindow, TheOscillatorIsDrawnUnderTheChartAndRecordedAfterIt)
{
    frame::oscParams().RsiP = 14;
    painter::chartSelection().OscOn = true;
    painter::chartSelection().OscCode = QStringLiteral("RSI");
    chartsel::selectionState().SavedOscCode = QStringLiteral("RSI");
    showAt(1);
    Chts& w = Chts::instance();
    EXPECT_TRUE(w.Picture2[0]->visible());
    // The price pane shrinks to 0.7 of the pane area height less 20 units, e.g. 680 for an area
    // 1000 units high.
    EXPECT_NEAR(w.Picture1->unitsHeight(), 0.7 * w.PaneAreaHeight - 20, 0.5);
    const QStringList lines = listLines();
    // The panel's lines lie below the price pane in the list's page space.
    bool below = false;
    for (const QString& line : lines) {
        const QStringList f = line.split(',');
        // Lines of type H with six fields whose third field, read as a number, lies past the price
        // pane's height belong to the panel below.
        if (f.size() == 6 && f[0] == QLatin1String("H") &&
            f[2].toDouble() > w.Picture1->unitsHeight()) {
            below = true;
        }
    }
    EXPECT_TRUE(below);
}

TEST_F(ChartWindow, RmoOnAWeeklyChartDrawsThePriceChartAlone)
{
    painter::chartSelection().Period = QStringLiteral("W");
    painter::chartSelection().OscOn = true;
    painter::chartSelection().OscCode = QStringLiteral("RMO");
    chartsel::selectionState().SavedOscCode = QStringLiteral("RMO");
    // RMO on a weekly period brings up this message, then the price chart is drawn without the
    // oscillator panel.
    script().answer(MsgAnswer::OK, QStringLiteral("RMO only available on Daily Charts"));
    showAt(1);
    EXPECT_EQ(dialogLog().back().title, QStringLiteral("RMO"));
    EXPECT_FALSE(Chts::instance().Picture2[0]->visible());
    EXPECT_FALSE(listLines().isEmpty());
}

TEST_F(ChartWindow, DateLimitButtonsMoveTheEndDateForTheRedisplayOnly)
{
    // With the date limit on, Frame1 and status panel 1 show it, and the limit starts at
    // FinDateYmd.
    frame::runState().FinDateOn = true;
    painter::ChartSelection& sel = painter::chartSelection();
    sel.FinDateYmd = QStringLiteral("20240315");
    sel.FinDateText = QStringLiteral("15/03/2024");
    showAt(1);
    Chts& w = Chts::instance();
    EXPECT_TRUE(w.Frame1->isVisible());
    EXPECT_EQ(w.StatusBar1->panelText(1), QStringLiteral("Date Limit ON"));
    EXPECT_EQ(sel.LimitDateYmd, QStringLiteral("20240315"));

    // Two presses of Command31[4] take the limit back to 20240301 and one of Command31[2] forward
    // to 20240401, while ListPos stays 1.
    w.Command31[4]->press();
    w.Command31[4]->press();
    EXPECT_EQ(sel.LimitDateYmd, QStringLiteral("20240301"));
    EXPECT_EQ(data::current().ListPos, 1);
    w.Command31[2]->press();
    EXPECT_EQ(sel.LimitDateYmd, QStringLiteral("20240401"));

    // Moving to the next chart drops the adjusted limit and starts again from FinDateYmd.
    w.Command2->press();
    EXPECT_EQ(data::current().ListPos, 2);
    EXPECT_EQ(sel.LimitDateYmd, QStringLiteral("20240315"));

    frame::runState().FinDateOn = false;
    w.Command2->press();
    EXPECT_FALSE(w.Frame1->isVisible());
    EXPECT_TRUE(w.StatusBar1->panelText(1).isEmpty());
}

TEST_F(ChartWindow, ClassSteppingFindsTheNextMemberOrFallsBackToTheFirstRecord)
{
    std::vector<data::NameRecord> names =
        data::readAllRecords<data::NameRecord>(folder + data::NamesFileName);
    ASSERT_EQ(names.size(), 3u);
    // Classes 121, 131 and 125 for records 1 to 3; step code 120 takes 121 and 125 but not 131, so
    // forward from ACM skips BRX to reach CWL, then wraps to ACM.
    names[0].IndustryClass = QStringLiteral("121");
    names[1].IndustryClass = QStringLiteral("131");
    names[2].IndustryClass = QStringLiteral("125");
    data::rewriteRecords(folder + data::NamesFileName, names);
    chartsel::SelectionState& st = chartsel::selectionState();
    st.ICStepOn = true;
    st.ICStepCode = QStringLiteral("120");
    showAt(1);
    step(1);
    EXPECT_EQ(shownCode(), QStringLiteral("CWL"));
    step(1);
    EXPECT_EQ(shownCode(), QStringLiteral("ACM"));
    step(0);
    EXPECT_EQ(shownCode(), QStringLiteral("CWL"));

    st.ICStepOn = false;
    st.GICSStepOn = true;
    // No record matches GICS 4040, so the message shows and ListPos stays at ACM's 1.
    st.GICSStepCode = QStringLiteral("4040");
    script().answer(MsgAnswer::OK,
                    QStringLiteral("No records on file for that GICS classification"));
    step(1);
    EXPECT_EQ(dialogLog().back().title, QStringLiteral("GICS Classification"));
    EXPECT_EQ(data::current().ListPos, 1);
}

TEST_F(ChartWindow, ClosingFromTheCloseBoxLeavesNoFileOpenAndClearsTheWindowState)
{
    showAt(1);
    // Counted through /proc/self/fd: no file of the data folder is held open while a chart is on
    // show.
    EXPECT_EQ(openFilesInFolder(), 0);
    // Scroll state is set so the close can be seen to reset it: ScrollFile empty and ScrollPos
    // back to 1.
    chartwin::steppingState().ScrollFile = QStringLiteral("ACM.WDT");
    chartwin::steppingState().ScrollPos = 40;
    Chts::instance().window()->close();
    // Deferred deletes are delivered so the window's teardown finishes before the checks.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(Chts::instance().isLoaded());
    EXPECT_EQ(openFilesInFolder(), 0);
    EXPECT_TRUE(frame::frameState().CurrentForm.isEmpty());
    EXPECT_TRUE(chartwin::steppingState().ScrollFile.isEmpty());
    EXPECT_EQ(chartwin::steppingState().ScrollPos, 1);
    EXPECT_FALSE(painter::securityDetailsHooks().ShowSecurityDetails);
}

TEST_F(ChartWindow, TheCodeBoxComesBackFromTheStoreWithinThePricePane)
{
    Chts& w = Chts::instance();
    w.unload();
    // A stored top of 5000 and left of -3 lie outside the price pane, so the code box falls back
    // to its default 41 and 280; 120 and 30 lie inside and are kept.
    frame::SaveSetting(QStringLiteral("CodeBoxT"), QStringLiteral("5000"));
    frame::SaveSetting(QStringLiteral("CodeBoxL"), QStringLiteral("-3"));
    w.show();
    EXPECT_NEAR(w.paneTop(*w.Text2), 41, 1);
    EXPECT_NEAR(w.Text2->unitsLeft(), 280, 1);
    w.unload();
    frame::SaveSetting(QStringLiteral("CodeBoxT"), QStringLiteral("120"));
    frame::SaveSetting(QStringLiteral("CodeBoxL"), QStringLiteral("30"));
    w.show();
    EXPECT_NEAR(w.paneTop(*w.Text2), 120, 1);
    EXPECT_NEAR(w.Text2->unitsLeft(), 30, 1);
}

TEST_F(ChartWindow, ActivationSetsTheDefaultPageLayoutOnlyWhenNoneIsSet)
{
    Chts& w = Chts::instance();
    // The default layout of 9000 by 6000 is set on first activation; zeroing it makes the next
    // show compute one from the printer.
    EXPECT_EQ(frame::pageLayout().Cw, 9000);
    EXPECT_EQ(frame::pageLayout().Ch, 6000);

    w.unload();
    frame::pageLayout().Cw = 0;
    frame::pageLayout().Ch = 0;
    {
        // The print folder override lasts only for the show, ending with the block.
        testutil::EnvOverride printDir("LUMO_PRINT_DIR", tmp.path());
        w.show();
        platform::doEvents();
    }
    // The chart fills the printable width of the page, centred.
    const frame::PageLayout& page = frame::pageLayout();
    const platform::Printer& printer = platform::printer();
    EXPECT_GT(page.Cw, 0.94 * printer.scaleWidth());
    EXPECT_LE(page.Cw, printer.scaleWidth());
    EXPECT_LE(page.Ch, printer.scaleHeight());
    EXPECT_EQ(page.SW, page.PageH);
    EXPECT_EQ(page.SH, page.PageW);
    // SW is minus half the unused printer width, e.g. a width of 10000 with Cw 9600 gives -200.
    EXPECT_NEAR(page.SW, -(printer.scaleWidth() - page.Cw) / 2, 1);
}

TEST_F(ChartWindow, ResizingRedrawsTheChartOnShowOnly)
{
    Chts& w = Chts::instance();
    // Resizing with no chart on show draws nothing and leaves no list file.
    w.setWidth(w.width() - 600);
    platform::doEvents();
    EXPECT_EQ(data::current().ListPos, 0);
    EXPECT_FALSE(QFile::exists(folder + "TCht.Tmp"));

    showAt(2);
    // Removed so that its return proves the resize redrew BRX.
    QFile::remove(folder + "TCht.Tmp");
    w.setWidth(w.width() + 600);
    platform::doEvents();
    EXPECT_EQ(data::current().ListPos, 2);
    EXPECT_EQ(shownCode(), QStringLiteral("BRX"));
    EXPECT_TRUE(QFile::exists(folder + "TCht.Tmp"));
    EXPECT_EQ(platform::beepCount(), 0);
}

TEST_F(ChartWindow, TheChartSelectionShowsItsChoiceThroughCommand2)
{
    ASSERT_TRUE(chartsel::showChartHook());
    data::current().ListPos = 2; // the selection's choice, position 3, less one
    // The hook presses Command2, which moves ListPos from 2 to 3 and shows CWL.
    chartsel::showChartHook()();
    EXPECT_EQ(shownCode(), QStringLiteral("CWL"));
    ASSERT_TRUE(chartsel::closeChartWindowHook());
    chartsel::closeChartWindowHook()();
    EXPECT_FALSE(Chts::instance().isLoaded());
}

TEST(ClassMatch, IndustryGroupsAndCodes)
{
    struct Case
    {
        const char* step;
        const char* cls;
        bool match;
    };
    // A step code ending in 0 matches any class with the same first two digits, other codes only
    // the same class, and an empty code matches nothing.
    const Case cases[] = {
        {"120", "121", true}, {"120", "125", true},  {"120", "131", false},
        {"121", "121", true}, {"121", "125", false}, {"", "121", false},
    };
    for (const Case& c : cases) {
        data::NameRecord n;
        n.IndustryClass = QString::fromLatin1(c.cls);
        EXPECT_EQ(chartwin::matchesIndustry(n, QString::fromLatin1(c.step)), c.match)
            << c.step << " " << c.cls;
    }
    data::NameRecord n;
    // A blank GICS code matches neither an empty nor a real step code; a stored 4040 still matches
    // a step code with a leading space.
    n.GicsCode = QStringLiteral("    ");
    EXPECT_FALSE(chartwin::matchesGics(n, QStringLiteral("")));
    EXPECT_FALSE(chartwin::matchesGics(n, QStringLiteral("4040")));
    n.GicsCode = QStringLiteral("4040");
    EXPECT_TRUE(chartwin::matchesGics(n, QStringLiteral(" 4040")));
}

TEST_F(ChartWindow, APointAndFigureChartOfClosesFarBeyondItsBoxesEndsWithTheDataMessage)
{
    // QXP's highs and lows, which set the scale and so the box value, stay at 1, while its
    // closes from the downloaded day files jump to the top of the float range. Single
    // precision soon cannot add another box to the level: the chart ends with the painter's
    // message about the data instead of adding boxes for ever.
    {
        // The update's block closes before the chart is shown.
        testsupport::DayFileUpdate update(tmp.path() + "/update");
        update.updateDays(QDate(2030, 5, 6),
                          {{"QXP", {{"1"}, {"3.4E38", "1", "1"}, {"1"}, {"3.4E38", "1", "1"}}}});
    }
    // Point and figure chart with the box size chosen automatically.
    painter::chartSelection().ChartType = QStringLiteral("P");
    painter::chartModes().PFAutoBox = true;
    script().answer(MsgAnswer::OK, "There is a problem with the data for QXP.WDT");
    // QXP, added by the update, is name record 4.
    showAt(4);
    EXPECT_EQ(shownCode(), QStringLiteral("QXP"));
    EXPECT_EQ(dialogLog().back().title, QStringLiteral("Chart Display"));
}

} // namespace
