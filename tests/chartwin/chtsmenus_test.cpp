/*
 * Drives the chart window's menu items and toolbar buttons through the shared fixture and checks
 * what each one leaves behind: settings, pane visibility, the display list and the dialog log.
 * Most tests call showAt to put a chart on screen, trigger a QAction found by name or click a
 * toolbar key, then read back the painter and frame state, listLines() and dialogLog(). Dialogs
 * are answered in advance with script().answer or script().window, so the message text a command
 * raises has to match the scripted text. Oscillator periods in frame::oscParams() are set before
 * showing, because a command whose periods are out of range shows a message and draws nothing.
 */
#include "chartsel/chtsel.h"
#include "chartsel/oscfrm.h"
#include "chartwin/chtsfixture.h"
#include "chartwin/chtsmenus.h"
#include "frame/chartsettings.h"
#include "platform/ui/menus.h"
#include "platform/ui/printer.h"
#include "print/printmeru.h"
#include "support/pdfprinter.h"

#include <QSettings>

#include <map>

using namespace chtstest;

namespace {

// Adds helpers for the [Charts] TB2 entry, for reopening the window, for finding menu actions by
// name and for counting display-list lines by their code.
class ChartWindowCommands : public ChartWindow
{
protected:
    // The status written into result is not checked here.
    static void setTb2(const QString& value)
    {
        qint16 result = 0;
        frame::WriteIni(frame::ChartsSection, frame::ChartsKey::TB2, value, result);
    }

    // Closes the window (which stores its toolbar), then opens it with [Charts] TB2 = `tb2`.
    static void reopen(const QString& tb2 = QString())
    {
        // Unloading first makes the following show read TB2 afresh. With an empty tb2, the value
        // stored by this close stays in place.
        Chts::instance().unload();
        if (!tb2.isEmpty()) {
            setTb2(tb2);
        }
        Chts::instance().show();
        // Pending events run before the test reads positions and visibility.
        platform::doEvents();
    }

    static QAction* item(const char* name) { return Chts::instance().menu(QLatin1String(name)); }

    // Lines of the display list whose first field is `code`.
    int linesOf(const QString& code) const
    {
        // Each match adds one to n. For example, "L,1,2" and "L,3,4" give 2 for code "L". "LX,1"
        // does not count, because the whole first field must equal the code.
        int n = 0;
        for (const QString& line : listLines()) {
            n += line.section(',', 0, 0) == code;
        }
        return n;
    }
};

TEST_F(ChartWindowCommands, TheOscillatorToolbarKeepsItsPlaceAndVisibilityBetweenRuns)
{
    Chts& w = Chts::instance();
    // A first start: hidden, at the default place.
    reopen(QStringLiteral("False"));
    // On a first start with TB2 "False", the frame is hidden and unchecked, at top 50 and left 6,
    // each within one unit.
    EXPECT_FALSE(w.Frame2->visible());
    EXPECT_FALSE(item("cmTBar2")->isChecked());
    EXPECT_NEAR(w.paneTop(*w.Frame2), 50, 1);
    EXPECT_NEAR(w.Frame2->unitsLeft(), 6, 1);

    // A frame stored at top 30 opens there, but showing the toolbar again moves it to 50.
    w.unload();
    // These values are written while the window is unloaded, so the next show opens the frame at
    // the stored top of 30.
    frame::SaveSetting(QStringLiteral("TBFTop"), QStringLiteral("30"));
    frame::SaveSetting(QStringLiteral("TBFLeft"), QStringLiteral("20"));
    setTb2(QStringLiteral("True"));
    w.show();
    platform::doEvents();
    EXPECT_TRUE(w.Frame2->visible());
    EXPECT_TRUE(item("cmTBar2")->isChecked());
    EXPECT_NEAR(w.paneTop(*w.Frame2), 30, 1);

    // Hiding writes "False" both to the INI entry and to the TB2 setting, and it keeps the stored
    // top at 30.
    item("cmTBar2")->trigger(); // hide: the place is stored
    EXPECT_FALSE(w.Frame2->visible());
    EXPECT_FALSE(item("cmTBar2")->isChecked());
    EXPECT_EQ(frame::ReadIni(frame::ChartsSection, frame::ChartsKey::TB2), "False");
    EXPECT_EQ(frame::GetSetting(QStringLiteral("TB2"), QString()), "False");
    EXPECT_NEAR(frame::GetSetting(QStringLiteral("TBFTop"), QString()).toDouble(), 30, 1);

    // With PaneRight at 500, showing the frame again resets its top to 50 but keeps the stored
    // left of 20.
    painter::painterState().PaneRight = 500;
    w.SetTB2(); // show again
    EXPECT_TRUE(w.Frame2->visible());
    EXPECT_NEAR(w.paneTop(*w.Frame2), 50, 1);
    EXPECT_NEAR(w.Frame2->unitsLeft(), 20, 1);
    EXPECT_EQ(frame::ReadIni(frame::ChartsSection, frame::ChartsKey::TB2), "True");

    // Closing stores the frame as it stands.
    w.Frame2->setUnitsLeft(44);
    w.unload();
    EXPECT_NEAR(frame::GetSetting(QStringLiteral("TBFLeft"), QString()).toDouble(), 44, 1);
    EXPECT_EQ(frame::ReadIni(frame::ChartsSection, frame::ChartsKey::TB2), "True");
}

TEST_F(ChartWindowCommands, FloatingControlsComeBackToTheirStoredPlacesAtEveryStart)
{
    Chts& w = Chts::instance();
    w.unload();
    // The fractional values check that positions come back exactly, not rounded. BDFrame holds the
    // top and the left in one comma-separated string.
    frame::SaveSetting(QStringLiteral("TBFTop"), QStringLiteral("57.25"));
    frame::SaveSetting(QStringLiteral("TBFLeft"), QStringLiteral("33.5"));
    frame::SaveSetting(QStringLiteral("CodeBoxT"), QStringLiteral("61.5"));
    frame::SaveSetting(QStringLiteral("CodeBoxL"), QStringLiteral("284"));
    frame::SaveSetting(QStringLiteral("BDFrame"), QStringLiteral("120.75,402"));
    setTb2(QStringLiteral("True"));
    struct Floating
    {
        platform::Control* control;
        double top;
        double left;
    };
    // Holds each control's pixel position from the first start, keyed by object name. try_emplace
    // inserts only on the first start, so every later start is compared with that first one.
    std::map<QString, QPoint> firstStart;
    for (int start = 1; start <= 5; ++start) {
        SCOPED_TRACE(testing::Message() << "start " << start);
        w.show();
        platform::doEvents();
        w.showDateLimit(true);
        const int width = w.width();
        const int height = w.height();
        // These are the expected tops and lefts in pane units, the same values saved above.
        const Floating floating[] = {
            {w.Frame2, 57.25, 33.5}, {w.Text2, 61.5, 284}, {w.Frame1, 120.75, 402}};
        // Each stands on the pixel it stood on at the first start.
        for (const Floating& f : floating) {
            const QString name = f.control->asWidget()->objectName();
            // EXPECT_EQ on doubles demands the exact stored value.
            EXPECT_EQ(w.paneTop(*f.control), f.top) << name.toStdString();
            EXPECT_EQ(w.paneLeft(*f.control), f.left) << name.toStdString();
            const QPoint at = f.control->asWidget()->pos();
            EXPECT_EQ(firstStart.try_emplace(name, at).first->second, at) << name.toStdString();
        }
        // The frame fits the window to a larger area, then to a smaller one, before it closes.
        for (const auto& [dw, dh] : {std::pair{2400, 1500}, std::pair{-1200, -900}}) {
            w.setWidth(width + dw);
            w.setHeight(height + dh);
            platform::doEvents();
            for (const Floating& f : floating) {
                EXPECT_EQ(w.paneTop(*f.control), f.top);
                EXPECT_EQ(w.paneLeft(*f.control), f.left);
            }
        }
        // Every start ends with an unload that stores the positions again, so five cycles would
        // show any drift as it builds up.
        w.unload();
    }
    EXPECT_EQ(frame::GetSetting(QStringLiteral("TBFTop"), QString()), "57.25");
    EXPECT_EQ(frame::GetSetting(QStringLiteral("TBFLeft"), QString()), "33.5");
}

TEST_F(ChartWindowCommands, TheGdSwitchShowsTheFibonacciTimeToolsAndOutsideDays)
{
    Chts& w = Chts::instance();
    // Each pass reopens the window so that it reads CmdGD again. Buttons 23 and 24 and the cmFTL
    // and cmInsOuts items follow the switch, while button 22 shows in both cases.
    for (const bool gd : {false, true}) {
        frame::runState().CmdGD = gd;
        reopen();
        EXPECT_EQ(w.Toolbar1->buttonVisible(23), gd);
        EXPECT_EQ(w.Toolbar1->buttonVisible(24), gd);
        EXPECT_TRUE(w.Toolbar1->buttonVisible(22));
        EXPECT_EQ(item("cmFTL")->isVisible(), gd);
        EXPECT_EQ(item("cmInsOuts")->isVisible(), gd);
        EXPECT_FALSE(item("cmInsOuts")->isChecked());
    }
    // Without the company details files the details command is off.
    EXPECT_FALSE(item("cmStkDetails")->isEnabled());
}

TEST_F(ChartWindowCommands, SetTbPressesOneMainToolbarButton)
{
    Chts& w = Chts::instance();
    // The counts are checked first so that the loops below, which number buttons from 1, cover the
    // whole toolbar.
    ASSERT_EQ(w.Toolbar1->buttonCount(), 24);
    ASSERT_EQ(w.Toolbar2->buttonCount(), 22);
    w.SetTB(3);
    for (int i = 1; i <= 24; ++i) {
        EXPECT_EQ(w.Toolbar1->buttonPressed(i), i == 3) << i;
    }
    // SetTB(0) releases every button, so 0 selects none.
    w.SetTB(0);
    for (int i = 1; i <= 24; ++i) {
        EXPECT_FALSE(w.Toolbar1->buttonPressed(i)) << i;
    }
}

TEST_F(ChartWindowCommands, TheStepButtonsMoveThroughTheList)
{
    Chts& w = Chts::instance();
    // The list order is ACM, BRX, CWL. Stepping forward from ACM gives BRX. Stepping back twice
    // goes BRX to ACM, then wraps from the first entry to CWL with a single beep.
    showAt(1);
    w.Toolbar1->click(w.Toolbar1->indexOf("fwd"));
    EXPECT_EQ(shownCode(), "BRX");
    w.Toolbar1->click(w.Toolbar1->indexOf("rev"));
    w.Toolbar1->click(w.Toolbar1->indexOf("rev"));
    EXPECT_EQ(shownCode(), "CWL");
    EXPECT_EQ(platform::beepCount(), 1);
}

TEST(OscillatorValues, PeriodsAreCheckedForTheChartsPeriodOnly)
{
    // The global parameters are cleared so that values left by other tests cannot decide the first
    // case.
    frame::oscParams() = {};
    frame::OscParams& p = frame::oscParams();
    struct Case
    {
        const char* what;
        std::function<void()> set;
        const char* code;
        const char* period;
        bool valid;
    };
    // Each case sets only the fields it names. StochD may be 0 but StochK may not, and StochK
    // fails at 201. Periods "W" and "M" are checked against the W fields, while "A" checks the
    // daily ones. R/F passes with FXX at 0 but fails with RocP at 0. OBV needs no periods.
    const Case cases[] = {
        {"D 0 is allowed", [&] { p.StochK = 14, p.StochD = 0; }, "STO", "A", true},
        {"K 0 is not", [&] { p.StochK = 0, p.StochD = 3; }, "STO", "A", false},
        {"K above 200", [&] { p.StochK = 201, p.StochD = 3; }, "STO", "A", false},
        {"weekly checks the weekly twin", [&] { p.RsiP = 300, p.RsiPW = 14; }, "RSI", "W", true},
        {"daily checks the daily one", [&] { p.RsiP = 300, p.RsiPW = 14; }, "RSI", "A", false},
        {"monthly uses the weekly set", [&] { p.RmxP = 0, p.RmxPW = 14; }, "RMX", "M", true},
        {"R/F needs the ROC period", [&] { p.FXF = 5, p.FXX = 3, p.RocP = 0; }, "R/F", "A", false},
        {"R/F with all three", [&] { p.FXF = 5, p.FXX = 0, p.RocP = 12; }, "R/F", "A", true},
        {"one MACD period out", [&] { p.Md1 = 12, p.Md2 = 26, p.Md3 = 0; }, "MACD", "A", false},
        {"ATR has its own", [&] { p.AtrD = 0; }, "ATR", "A", false},
        {"OBV has none", [&] {}, "OBV", "A", true},
    };
    for (const Case& c : cases) {
        // The reset happens before every case, so each row is judged only on its own fields.
        p = {};
        c.set();
        EXPECT_EQ(chartwin::OscillatorValuesValid(QLatin1String(c.code), QLatin1String(c.period)),
                  c.valid)
            << c.what;
    }
    // The parameters are left cleared for any test that runs after this one.
    p = {};
}

TEST_F(ChartWindowCommands, AnOscillatorFromTheMenuIsDrawnUnderTheChartOnShow)
{
    // An RSI period of 14 is in range, so cmRelStrength draws without a message.
    frame::oscParams().RsiP = 14;
    showAt(1);
    Chts& w = Chts::instance();
    ASSERT_FALSE(w.Picture2[0]->visible());
    // The size is kept so that growth afterwards proves the panel added lines.
    const int priceLines = listLines().size();

    item("cmRelStrength")->trigger();
    EXPECT_EQ(painter::chartSelection().OscCode, "RSI");
    EXPECT_TRUE(w.Picture2[0]->visible());
    EXPECT_GT(listLines().size(), priceLines);
    EXPECT_TRUE(dialogLog().empty());

    // Out-of-range periods: the message, and the pane stays as it was.
    frame::oscParams().MMA = 0;
    const QStringList before = listLines();
    script().answer(MsgAnswer::OK, QStringLiteral("MOM Oscillator values not valid"));
    item("cmMomentum")->trigger();
    EXPECT_EQ(dialogLog().back().title, "Oscillator Values");
    EXPECT_EQ(listLines(), before);
}

TEST_F(ChartWindowCommands, MacdOnAHiddenPaneDrawsThePriceChartOnce)
{
    frame::oscParams().Md1 = 12;
    frame::oscParams().Md2 = 26;
    frame::oscParams().Md3 = 9;
    showAt(1);
    // The heading line of the chart opens each drawing of the price chart in the list.
    const QString heading = listLines().value(0);
    item("cmMacD")->trigger();
    EXPECT_EQ(listLines().count(heading), 1);
    EXPECT_TRUE(Chts::instance().Picture2[0]->visible());

    // With the pane already up, MACD redraws the price chart first: still one heading, the
    // display list being started afresh.
    item("cmMacD")->trigger();
    EXPECT_EQ(listLines().count(heading), 1);
}

TEST_F(ChartWindowCommands, RmoIsForDailyChartsAndTheCompareFileMustExist)
{
    frame::oscParams().RmoP = 14;
    frame::oscParams().RmxP = 14;
    // The compare file is not in the fixture folder, which is why the missing-file message is
    // expected below.
    frame::oscParams().CompFile = folder + "XAO.WDT";
    showAt(1);
    // OscCode is set to RSI first, so that a refused command visibly leaves it unchanged.
    painter::chartSelection().OscCode = QStringLiteral("RSI");

    painter::chartSelection().Period = QStringLiteral("M");
    script().answer(MsgAnswer::OK, QStringLiteral("RMO only available on Daily Charts"));
    item("cmRMO")->trigger();
    EXPECT_EQ(painter::chartSelection().OscCode, "RSI");

    painter::chartSelection().Period = QStringLiteral("A");
    const QString missing = folder + "XAO.WDT is not available. Use your code for the All "
                                     "Ordinaries Index";
    // Answering Cancel to the OK/Cancel question, whose title carries a trailing space, leaves the
    // pane hidden.
    script().answer(MsgAnswer::Cancel, missing);
    item("cmRMO")->trigger();
    EXPECT_EQ(dialogLog().back().title, "RMX Compare ");
    EXPECT_EQ(dialogLog().back().buttons, platform::MsgButtons::OKCancel);
    EXPECT_FALSE(Chts::instance().Picture2[0]->visible());

    // The toolbar's RMX key asks about the same missing file with an OK button only, and the pane
    // still stays hidden.
    script().answer(MsgAnswer::OK, missing);
    Chts::instance().Toolbar2->click(Chts::instance().Toolbar2->indexOf("tbRMX"));
    EXPECT_EQ(dialogLog().back().buttons, platform::MsgButtons::OK);
    EXPECT_FALSE(Chts::instance().Picture2[0]->visible());
}

TEST_F(ChartWindowCommands, OscillatorToolbarKeys)
{
    Chts& w = Chts::instance();
    // These periods let the tbSTS and tbROCFX keys pass the period checks. FXX may stay at 0.
    frame::oscParams().StochK = 14;
    frame::oscParams().StochD = 3;
    frame::oscParams().RocP = 12;
    frame::oscParams().FXF = 5;
    showAt(1);

    w.Toolbar2->click(w.Toolbar2->indexOf("tbSTS"));
    EXPECT_EQ(painter::chartSelection().OscCode, "STO");
    EXPECT_TRUE(painter::chartModes().OscPaneOn);
    EXPECT_TRUE(w.Picture2[0]->visible());
    // The oscillator keys do not stay pressed.
    EXPECT_FALSE(w.Toolbar2->buttonPressed(w.Toolbar2->indexOf("tbSTS")));

    w.Toolbar2->click(w.Toolbar2->indexOf("tbROCFX"));
    EXPECT_EQ(painter::chartSelection().OscCode, "R/F");

    // With the parameters box asked for, the box opens instead of drawing at once, and its OK
    // draws the oscillator with the period typed.
    int boxes = 0;
    frame::oscParams().ShowOsc = true;
    script().window<chartsel::OscFrm>([&](chartsel::OscFrm& box) {
        ++boxes;
        box.Text1->setText(QStringLiteral("20"));
        box.Command1->press();
    });
    w.Toolbar2->click(w.Toolbar2->indexOf("tbROC"));
    EXPECT_EQ(boxes, 1);
    EXPECT_EQ(painter::chartSelection().OscCode, "ROC");
    // The typed 20 is written back into RocP and shows in the panel's "20 Period" legend line.
    EXPECT_EQ(frame::oscParams().RocP, 20);
    EXPECT_TRUE(listLines().join('\n').contains(QStringLiteral("20 Period")))
        << listLines().join('\n').toStdString();

    // On a point-and-figure chart every key only beeps.
    painter::chartSelection().ChartType = QStringLiteral("P");
    const int beeps = platform::beepCount();
    w.Toolbar2->click(w.Toolbar2->indexOf("tbRSI"));
    EXPECT_EQ(platform::beepCount(), beeps + 1);
    EXPECT_EQ(painter::chartSelection().OscCode, "ROC");
    EXPECT_EQ(boxes, 1);
}

TEST_F(ChartWindowCommands, OnBalanceVolumeNeedsAnUprightChartWithVolumes)
{
    Chts& w = Chts::instance();
    showAt(1);
    // The fixture's data has volumes, so only the UpsideDown flag decides whether OBV draws.
    ASSERT_TRUE(painter::painterState().HasVolume);
    frame::runState().UpsideDown = false; // drawn upside down
    w.Toolbar2->click(w.Toolbar2->indexOf("tbOBV"));
    EXPECT_FALSE(w.Picture2[0]->visible());

    frame::runState().UpsideDown = true;
    w.Toolbar2->click(w.Toolbar2->indexOf("tbOBV"));
    EXPECT_EQ(painter::chartSelection().OscCode, "OBV");
    EXPECT_TRUE(w.Picture2[0]->visible());
}

TEST_F(ChartWindowCommands, TheScrollViewNeedsMoreThanAHundredRecords)
{
    FakeScrollView view;
    // The hook hands the command this view, whose shown count, value and label the test reads
    // afterwards.
    chartwin::scrollViewHook() = [&] { return &view; };
    for (const int records : {100, 101}) {
        std::vector<data::PriceRecord> prices(static_cast<std::size_t>(records));
        for (int i = 0; i < records; ++i) {
            // Dates step through 28 days a month: i 0 gives 20240101 and i 28 gives 20240201. The
            // last of 101 records, i 100, gives 20240101 + 16 + 300 = 20240417, which is the label
            // expected below.
            prices[std::size_t(i)].TradeDate =
                QString::number(20240101 + (i % 28) + 100 * (i / 28));
            data::PriceRecord& r = prices[std::size_t(i)];
            // Prices cycle from 1.0 to 1.6 in tenths, with all four fields equal.
            r.Open = r.High = r.Low = r.Close = 1.0f + float(i % 7) / 10;
        }
        data::rewriteRecords(folder + "ACM.WDT", prices);
        // ScrollFile is cleared so that each pass starts with no scroll file recorded.
        chartwin::steppingState().ScrollFile.clear();
        showAt(1);
        // Only the 100-record pass expects the refusal message. With 101 records the view opens.
        if (records == 100) {
            script().answer(MsgAnswer::OK, QStringLiteral("Too few records to show scroll bar"));
        }
        item("cmChtScroll")->trigger();
        EXPECT_EQ(view.shown, records == 100 ? 0 : 1) << records;
    }
    // These values come from the 101-record pass: value 101, 101 dates starting at 20240101, and
    // list position still 1.
    EXPECT_EQ(view.value, 101);
    EXPECT_EQ(chartwin::steppingState().ScrollDates.size(), 101U);
    EXPECT_EQ(chartwin::steppingState().ScrollDates.front(), 20240101);
    EXPECT_EQ(view.label, "17/4/24"); // the chart's last record
    EXPECT_TRUE(chartsel::selectionState().FinDateSet);
    EXPECT_FALSE(chartwin::steppingState().ScrollOpening);
    EXPECT_EQ(data::current().ListPos, 1);

    // Not for point and figure.
    painter::chartSelection().ChartType = QStringLiteral("P");
    item("cmChtScroll")->trigger();
    EXPECT_EQ(view.shown, 1);
}

} // namespace

namespace {

TEST_F(ChartWindowCommands, PrintChartPrintsTheChartOnShowFromItsDisplayList)
{
    QTemporaryDir out;
    // The print directory points at the temporary folder, where the test then counts the PDF
    // files.
    testutil::EnvOverride printDir("LUMO_PRINT_DIR", out.path());
    const std::unique_ptr<platform::Printer> printer = testutil::pdfPrinter();
    showAt(1);
    // The printer is attached to the chart target only for this test. It is detached at the end,
    // before the unique_ptr destroys it.
    painter::chartTarget().printer = printer.get();
    const QStringList shown = listLines();
    // The print dialog is confirmed with its Command1, and the printed-to-file message gets OK.
    script().window<print::PrintMeru>([](print::PrintMeru& w) { w.Command1->click(); });
    script().answer(MsgAnswer::OK, platform::PrintedToFileText);
    item("cmPrintChart")->trigger();
    EXPECT_EQ(QDir(out.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files).size(), 1);
    // Printing leaves the chart's display list as it was.
    EXPECT_EQ(listLines(), shown);
    painter::chartTarget().printer = nullptr;
}

} // namespace

namespace {

TEST_F(ChartWindowCommands, AutoBoxValueIsCheckedInTheMenuAndEndsWithTheWindow)
{
    // On a "P" chart, askBoxValue opens OscFrm, whose Command3 sets automatic boxes and checks
    // cmPFAuto.
    painter::chartSelection().ChartType = QStringLiteral("P");
    script().window<chartsel::OscFrm>([](chartsel::OscFrm& box) { box.Command3->press(); });
    chartsel::askBoxValue();
    EXPECT_TRUE(painter::chartModes().PFAutoBox);
    EXPECT_TRUE(item("cmPFAuto")->isChecked());
    // Unloading the window clears PFAutoBox.
    Chts::instance().unload();
    EXPECT_FALSE(painter::chartModes().PFAutoBox);
}

} // namespace

namespace {

TEST_F(ChartWindowCommands, TheClassicMacdGoesOnThePriceChartOfTheWindow)
{
    frame::oscParams().Md1 = 12;
    frame::oscParams().Md2 = 26;
    frame::oscParams().Md3 = 9;
    showAt(1);
    std::vector<int> lineCounts;
    // The first pass runs without the classic MACD and the second with it. Each pass triggers
    // cmMacD and counts the "L" lines.
    for (const bool noClassic : {true, false}) {
        frame::oscParams().NoClassicMACD = noClassic;
        item("cmMacD")->trigger();
        lineCounts.push_back(linesOf(QStringLiteral("L")));
    }
    // The classic lines add their "L" elements to those of the panel.
    EXPECT_GT(lineCounts[1], lineCounts[0] + 100);
}

} // namespace

namespace {

TEST_F(ChartWindowCommands, EveryOscillatorOfTheMenuDrawsItsPanelAndRecordsIt)
{
    frame::OscParams& p = frame::oscParams();
    // Every period is set in range, so that no item raises the Oscillator Values message.
    p.StochK = 14, p.StochD = 3, p.FXF = 5, p.FXX = 3, p.RocP = 12, p.RocA = 5, p.RsiP = 14;
    p.RmoP = 14, p.RmoA = 5, p.RmxP = 14, p.RmxA = 5, p.Md1 = 12, p.Md2 = 26, p.Md3 = 9;
    p.WmsA = 14, p.ERA = 13, p.DMA = 14, p.DMXA = 14, p.MMA = 10, p.CopD = 10, p.HolyD = 20;
    p.VtyD = 10, p.AtrD = 14;
    // The copy gives RMO and RMX a compare file under the code XAO.
    QFile::copy(folder + "CWL.WDT", folder + "XAO.WDT");
    p.CompFile = folder + "XAO.WDT";
    frame::runState().CompCode = QStringLiteral("XAO");
    showAt(1);
    const QString heading = listLines().value(0);
    const char* const items[] = {
        "cmATRange",     "cmDirect",     "cmCoppock",   "cmElderRay", "cmFX",      "cmDHGrail",
        "cmMacD",        "cmMomentum",   "cmROC",       "cmROCFX",    "cmRMO",     "cmRMX",
        "cmRelStrength", "cmStochastic", "cmSlowStoch", "cmVolt",     "cmWilliams"};
    for (const char* name : items) {
        SCOPED_TRACE(name);
        // A fresh price chart, so the panel's lines are the only ones after it.
        painter::chartSelection().OscCode.clear();
        showAt(1);
        const int priceLines = listLines().size();
        item(name)->trigger();
        // gtest builds the streamed text only when the check fails, so back() is read only when
        // the log has an entry.
        EXPECT_TRUE(dialogLog().empty()) << dialogLog().back().text.toStdString();
        EXPECT_TRUE(Chts::instance().Picture2[0]->visible());
        const QStringList lines = listLines();
        ASSERT_GT(lines.size(), priceLines + 5);
        // The panel's legend is a text element below the price pane.
        bool legend = false;
        for (const QString& line : lines.mid(priceLines)) {
            const QStringList f = line.split(',');
            // A "T" line whose fourth field lies beyond the price pane's height is drawn below the
            // price pane.
            legend = legend || (f.value(0) == QLatin1String("T") &&
                                f.value(3).toDouble() > Chts::instance().Picture1->unitsHeight());
        }
        EXPECT_TRUE(legend);
        EXPECT_EQ(lines.count(heading), 1);
    }
}

} // namespace

namespace {

TEST_F(ChartWindowCommands, PanelsOnAScaleOfTheirOwnAreRecordedWhereThePaneShowsThem)
{
    frame::OscParams& p = frame::oscParams();
    p.RsiP = 14, p.StochK = 14, p.StochD = 3, p.FXF = 10, p.FXX = 3, p.RmxP = 20, p.RmxA = 10;
    p.CompFile = folder + "CWL.WDT";
    showAt(1);
    Chts& w = Chts::instance();
    // The frame box of the panel: the last box of the list that starts at the pane's left.
    const auto panelFrame = [this] {
        QStringList frame;
        for (const QString& line : listLines()) {
            const QStringList f = line.split(',');
            if (f.value(0) == QLatin1String("B") && f.value(1).toDouble() <= 5) {
                frame = f;
            }
        }
        return frame;
    };
    // Keeps the third and fifth fields of each panel's frame box.
    std::map<QString, std::pair<double, double>> edges; // top and bottom as recorded
    for (const char* code : {"RSI", "STO", "FX", "RMX"}) {
        SCOPED_TRACE(code);
        painter::chartSelection().OscCode = QLatin1String(code);
        // SelectOscillator is called directly, with the code set just before.
        chartwin::SelectOscillator(w);
        EXPECT_TRUE(dialogLog().empty());
        const QStringList f = panelFrame();
        ASSERT_EQ(f.size(), 6);
        edges[QLatin1String(code)] = {f.value(2).toDouble(), f.value(4).toDouble()};
        // The chart window's panes do not keep their drawing: they are repainted when needed.
        EXPECT_FALSE(w.Picture2[0]->autoRedraw());
        EXPECT_EQ(w.Picture2[0]->scaleMode(), platform::Surface::UserScale);
    }
    // In the price pane's units: the pane starts below the price pane and is as high as shown.
    const double top = w.Picture1->unitsHeight();
    const double height = w.Picture2[0]->unitsHeight();
    const auto [rsiTop, rsiBottom] = edges[QStringLiteral("RSI")];
    // For example, with a price pane 400 units high and an oscillator pane 100 high, the frame
    // runs from 402 to 498.
    EXPECT_NEAR(rsiTop, top + 0.02 * height, 1);
    EXPECT_NEAR(rsiBottom, top + 0.98 * height, 1);
    // The other three panels must share RSI's edges, within one unit.
    for (const char* code : {"STO", "FX", "RMX"}) {
        SCOPED_TRACE(code);
        EXPECT_NEAR(edges[QLatin1String(code)].first, rsiTop, 1);
        EXPECT_NEAR(edges[QLatin1String(code)].second, rsiBottom, 1);
    }
}

} // namespace

namespace {

TEST_F(ChartWindowCommands, SelectAChartStartsAfreshAndCloseEndsTheWindow)
{
    Chts& w = Chts::instance();
    showAt(1);
    // One drawn line and a pressed button 5 are set up so that their clearing by the selection
    // command can be seen.
    writeDrawnLines("M, 1, 2, 3, 4, 5\r\n");
    w.SetTB(5);
    bool selectionShown = false;
    // While the selection window is open ActionCode is 4. The window then unloads itself.
    script().window<chartsel::ChtSel>([&](chartsel::ChtSel& selection) {
        selectionShown = true;
        EXPECT_EQ(painter::chartModes().ActionCode, 4);
        selection.unload();
    });
    item("cmChtSel")->trigger();
    EXPECT_TRUE(selectionShown);
    EXPECT_FALSE(w.Toolbar1->buttonPressed(5));
    EXPECT_TRUE(drawnLines().isEmpty());
    EXPECT_FALSE(painter::chartModes().NoPlotFile);

    // cmExit unloads the whole window.
    item("cmExit")->trigger();
    EXPECT_FALSE(w.isLoaded());
}

} // namespace
