// The painter's frame: how the display list is opened, the panes laid out, the chart window
// told, and how a drawing ends when there is no data, no scale or an error.
#include "chartfixture.h"

#include "painter/pagelayout.h"
#include "painter/titles.h"
#include "platform/errors.h"
#include "platform/ui/printer.h"

#include "support/testutil.h"

using namespace chartfixture;
using painter::chartModes;
using painter::chartSelection;
using painter::chartState;
using painter::painterState;
using platform::MsgAnswer;

namespace {

// Fixture for the painter's frame tests; writeOldList plants a list whose bytes show afterwards
// whether a drawing rewrote it, and lastBox reads the most recent dialog so error tests can check
// its title and text.
class Painter : public ChartTest
{
protected:
    // A single CRLF-ended "L" record that no drawing writes, so an exact byte comparison tells an
    // untouched list from a rewritten one.
    void writeOldList() { testutil::writeBytes(listPath(), "L,1,2,3,4,5\r\n"); }
    // Used only after a test has scripted and triggered a dialog, so the log is expected to hold
    // at least one entry.
    const platform::DialogRecord& lastBox() const { return platform::dialogLog().back(); }
};

// ---------------------------------------------------------------------------------------------
// The display list

TEST_F(Painter, NoPlotFileDrawsAndLeavesTheListAlone)
{
    writePrices(fixtureDays());
    writeOldList();
    // NoPlotFile still paints the picture but keeps the list file out of the drawing.
    chartModes().NoPlotFile = true;
    // Recording captures the paint calls, which proves the chart was drawn even though the list
    // stays unchanged.
    picture->setRecording(true);
    draw();
    EXPECT_EQ(testutil::readBytes(listPath()), "L,1,2,3,4,5\r\n");
    EXPECT_TRUE(picture->recordedLog().contains("line 5 251 5 342 1018"));
    // LastIdx still reaches 54, as in an ordinary drawing of the fixture days.
    EXPECT_EQ(painterState().LastIdx, 54);
}

TEST_F(Painter, ListIsRewrittenForAFreshChartAndExtendedByAFurtherSuperimposedOne)
{
    writePrices(fixtureDays());
    writeOldList();
    frame::frameState().CallerCode = 1; // the first chart of a superimposition starts anew
    draw();
    QStringList lines = listLines();
    EXPECT_FALSE(lines.contains("L,1,2,3,4,5"));
    // The fresh list begins with the code's title record at x 0.
    EXPECT_EQ(lines[0], "T,9.75, 0,2,BQM   ,1026");
    // The length after the first chart marks where a superimposed chart's records must begin if
    // they are appended rather than rewritten.
    const qsizetype first = lines.size();
    EXPECT_EQ(chartState().RefLastIdx, 54);

    // Caller code 3 extends the list: the new title sits at index first, shifted to x 120.
    frame::frameState().CallerCode = 3;
    draw();
    lines = listLines();
    EXPECT_GT(lines.size(), first);
    EXPECT_EQ(lines[int(first)], "T,9.75, 120,2,BQM   ,1026");
}

TEST_F(Painter, StartSwitchNLeavesOutLinesAndMovesTheMark)
{
    writePrices(fixtureDays());
    // The N start switch trims the list: no details or title line, smaller axis texts, no
    // last-price panel and a closing Z mark.
    frame::runState().CmdN = true;
    draw();
    const QStringList lines = listLines();
    EXPECT_EQ(lines[0], "T, 8,20,2,BQM     BQM MINERALS                       ,1026");
    EXPECT_TRUE(lines[1].startsWith("B,"));           // no details line
    EXPECT_TRUE(withPrefix(lines, "S,8,").isEmpty()); // no title line
    EXPECT_TRUE(lines.contains("T,6,5,382,N,1027"));  // axis texts in font 2's size
    EXPECT_TRUE(lines.contains("T,6,83,382,2008,1027"));
    EXPECT_TRUE(withPrefix(lines, "T,8.25,380,").isEmpty()); // no last-price panel
    EXPECT_EQ(lines.last(), "Z,8,541,20,MERU,1027");
    // Price labels stand 6 units higher in the list.
    EXPECT_TRUE(withPrefix(lines.mid(1), "T, 8,").first().endsWith(",330,10.00,1027"));
}

TEST_F(Painter, FreeTextWithACommaKeepsItsLineWhole)
{
    // Commas in the name and details would split list fields, so the expected lines show them
    // written as semicolons.
    data::current().NameRec.Name = "SMITH, JONES & CO";
    data::current().NameRec.OtherDetails = "A,B";
    writePrices(fixtureDays());
    draw();
    const QStringList lines = listLines();
    EXPECT_EQ(lines[0], "T, 8,20,2,BQM       SMITH; JONES & CO                  ,1026");
    EXPECT_TRUE(lines[1].endsWith("A;B            ,1026"));
}

// ---------------------------------------------------------------------------------------------
// Layout and the chart window

TEST_F(Painter, OscillatorPaneLowersThePriceTop)
{
    // A pixel-scaled oscillator pane below the picture; once it is visible, the price pane's top
    // moves down to 52.
    platform::PictureBox pane(&parent, "Picture2(0)");
    pane.setGeometry(0, 400, 640, 150);
    pane.setScaleMode(platform::Surface::PixelScale);
    target.Picture2 = &pane;
    target.oscPaneVisible = [] { return true; };
    writePrices(fixtureDays());
    draw();
    EXPECT_EQ(painterState().PaneTop, 52);
    // The pane's scale is set to its own pixel size, 640 by 150.
    EXPECT_DOUBLE_EQ(pane.scaleWidth(), 640);
    EXPECT_DOUBLE_EQ(pane.scaleHeight(), 150);
}

TEST_F(Painter, ChartWindowIsToldWhatTheChartNeeds)
{
    QString codeBox;
    QList<double> readout;
    QList<qint32> scroll;
    QList<bool> autoRedraw;
    // Each hook captures what the painter passes, so the test sees the code box text, readout
    // placement, scroll range and redraw switch.
    target.setCodeBox = [&](const QString& code) { codeBox = code; };
    target.placeReadout = [&](qint32 back, qint32 text, double right, double top) {
        readout = {double(back), double(text), right, top};
    };
    target.setScrollBar = [&](qint32 min, qint32 max, qint32 value) { scroll = {min, max, value}; };
    target.setAutoRedraw = [&](bool on) { autoRedraw.append(on); };
    chartModes().OscDrawn = true;
    writePrices(fixtureDays());
    draw();
    EXPECT_EQ(codeBox, "BQM");
    // Readout colours 1017 and 1027, right edge 591, and a top of 52, the same pane top that the
    // oscillator test produces.
    EXPECT_EQ(readout, (QList<double>{1017, 1027, 591, 52}));
    // Scroll range 1 to 55, positioned at the last bar.
    EXPECT_EQ(scroll, (QList<qint32>{1, 55, 55}));
    // Auto-redraw is switched on exactly once.
    EXPECT_EQ(autoRedraw, QList<bool>{true});
    EXPECT_FALSE(chartState().ScrollSync);
}

TEST_F(Painter, WidePictureHoldsEveryBar)
{
    double width = 640;
    QList<double> widths;
    // The picture reports its current width and takes a new one, so the test can see the widening
    // the painter asks for.
    target.pictureSize = [&] { return QSizeF(width, 400); };
    target.setPictureWidth = [&](double w) {
        widths.append(w);
        width = w;
    };
    chartModes().AutoRedrawMode = true;
    writePrices(fixtureDays());
    draw();
    // 54 gaps at 3 units a bar plus 120 units of margin give 282.
    EXPECT_EQ(widths, QList<double>{54 * 3 + 120});
    EXPECT_DOUBLE_EQ(picture->scaleWidth(), 282);
    // The pane's right edge is 282 - 3 = 279 less 42, and FirstRec 1 shows that every bar fits.
    EXPECT_EQ(painterState().PaneRight, 279 - 42);
    EXPECT_EQ(painterState().FirstRec, 1);
}

TEST_F(Painter, SwingChartTakesHalfTheWidth)
{
    frame::runState().SwingOn = true;
    chartSelection().SwingType = "NORM";
    std::vector<bool> layouts;
    // The hook records the layout flag of each call and checks the start x of the swing half.
    painter::barChartHooks().DrawSwingChart = [&](painter::ChartRun& run) {
        layouts.push_back(run.swingLayout);
        EXPECT_EQ(run.swingStartX, 328); // (591 - 5) / 2 + 5 + 30
    };
    writePrices(fixtureDays(200));
    draw();
    // (591 - 5) / 2 - 10 = 283 units at 3 a bar: the last 94 days.
    EXPECT_EQ(painterState().FirstRec, 200 - 94);
    // 95 calls for the 94 days shown; the first carries the layout flag and the second does not.
    ASSERT_EQ(layouts.size(), 95u);
    EXPECT_TRUE(layouts[0]);
    EXPECT_FALSE(layouts[1]);
}

TEST_F(Painter, SplitScreenDrawsTwoHalvesIntoOneList)
{
    int chart2Shown = 0;
    // Counts how often the second chart is shown; both halves together must show it only once.
    target.showChart2 = [&] { ++chart2Shown; };
    painter::ChartModes& modes = chartModes();
    modes.SplitScreen = true;
    modes.SplitPart = 1;
    writePrices(fixtureDays());
    std::vector<data::PriceRecord> rqz = fixtureDays(50);
    // A 50-day price file for the lower chart, five days shorter than the upper one.
    data::rewriteRecords(folder + "RQZ.WDT", rqz);

    draw();
    const painter::PainterState& s = painterState();
    // The upper half runs from 10 to 184, with its volume area starting at 166.
    EXPECT_EQ(s.PaneTop, 10);
    EXPECT_EQ(s.PaneFloor, 184);
    EXPECT_EQ(s.VolumeTop, 166);
    EXPECT_EQ(chart2Shown, 1);
    // The first half leaves SplitPart at 2 and SplitScreen set, so the next draw becomes the lower
    // half.
    EXPECT_EQ(modes.SplitPart, 2);
    EXPECT_TRUE(modes.SplitScreen);
    // The upper chart's last index, 54, stays as the reference for aligning the lower chart.
    EXPECT_EQ(chartState().RefLastIdx, 54);
    QStringList lines = listLines();
    EXPECT_EQ(lines[0], "T,9.75, 20, 12,BQM   ,1026");
    EXPECT_TRUE(withPrefix(lines, "S,8,").isEmpty()); // no title line on a split screen
    // Where the lower half's records start in the shared list.
    const qsizetype upper = lines.size();

    data::current().NameRec.Code = "RQZ";
    draw();
    EXPECT_EQ(s.PaneTop, 204);
    EXPECT_EQ(s.PaneFloor, 380);
    EXPECT_EQ(chartState().OscTop, 2);
    // RQZ has five fewer bars, so its first bar moves 5 bars at 3 units right, which puts both
    // last bars in one column.
    EXPECT_EQ(s.FirstBarX, 5 + 5 * 3); // its last bar under the first chart's last bar
    // After the lower half, the split-screen state is cleared.
    EXPECT_FALSE(modes.SplitScreen);
    EXPECT_EQ(modes.SplitPart, 0);
    EXPECT_EQ(chart2Shown, 1);
    lines = listLines();
    EXPECT_EQ(lines[int(upper)], "T,9.75, 20, 206,RQZ   ,1026");
    // Only the lower half records the last-price panel, at y 206 and 224.
    EXPECT_TRUE(lines.contains("T,8.25,380,206,Last date processed 01-02-08,1027"));
    EXPECT_TRUE(lines.contains("T,8.25,380,224,Closing Price : 13.00  (12.00),1027"));
}

TEST_F(Painter, SecurityDetailsAndClassNamesGoThroughTheirHooks)
{
    QStringList asked;
    std::vector<platform::Currency> prices;
    painter::SecurityDetailsHooks& hooks = painter::securityDetailsHooks();
    // The class and GICS hooks log the identifiers they are given, which shows the zero padding
    // the painter applies.
    hooks.GetIndClassName = [&](const QString& id) {
        asked.append(id);
        return QStringLiteral("Materials");
    };
    hooks.GetGicsName = [&](const QString& code) {
        asked.append(code);
        return QStringLiteral("Metals_Mining");
    };
    hooks.ShowSecurityDetails = [&](platform::Currency price) { prices.push_back(price); };
    // Trailing blanks in both fields; the expected lookups are "005" and "0510".
    data::current().NameRec.IndustryClass = "5  ";
    data::current().NameRec.GicsCode = "510 ";
    frame::downloadSettings().DataService = 3;
    // The chart mode asks for an upside-down chart while the run state starts upright.
    chartModes().UpsideDownChart = true;
    frame::runState().UpsideDown = false;
    writePrices(fixtureDays());
    draw();
    EXPECT_EQ(asked, (QStringList{"005", "0510"})); // padded with zeros as the lists hold them
    ASSERT_EQ(prices.size(), 1u);
    // The details hook is called once, with a price of 14.
    EXPECT_EQ(prices[0], platform::Currency(14));
    // The list takes the title's y from PaneTop, here the bottom of the upside-down pane.
    const QString title = "S,8,7,368,DAILY - ARITHMETIC -      Materials      Metals_Mining" +
                          QString(20, u' ') + "UPSIDE-DOWN CHART,1027";
    EXPECT_TRUE(listLines().contains(title));
}

TEST_F(Painter, PercentageBandsNameTheirPercentages)
{
    chartSelection().BandType = 1;
    data::current().NameRec.BandAbove = 8;
    // 8 is within 1 to 100 and is kept; 0 is not, so the title shows the 5% default below.
    data::current().NameRec.BandBelow = 0; // outside 1 to 100: 5
    writePrices(fixtureDays());
    draw();
    EXPECT_TRUE(listLines().contains(
        "S,8,7,28,DAILY - ARITHMETIC -      Percentage Bands  & 8%    - 5%,1027"));
}

TEST_F(Painter, DefaultPageLayoutFillsThePageAtItsOrientation)
{
    // Printing goes to PDF files in the temporary folder.
    testutil::EnvOverride pdf("LUMO_PRINTER", "pdf");
    testutil::EnvOverride dir("LUMO_PRINT_DIR", tmp.path());
    platform::Printer printer;
    target.printer = &printer;
    // An empty layout makes the painter work out the default one.
    frame::pageLayout() = {};
    writePrices(fixtureDays());
    draw();
    // Portrait A4 at 600 dots per inch: as many whole twips per unit as the width takes, so
    // the chart of 640 by 400 units is about 19 cm wide rather than the 4 cm of one and a half
    // dots per unit; printing takes EFact back to those twips.
    const frame::PageLayout& page = frame::pageLayout();
    const qint32 unit = platform::CLng(printer.twipsPerPixelX() * page.EFact);
    EXPECT_EQ(unit, qint32(printer.scaleWidth() / 640));
    EXPECT_EQ(page.Cw, 640 * unit);
    EXPECT_EQ(page.Ch, 400 * unit);
    // SW and SH are half the difference between the chart and the printable area, which centres
    // the chart; the printer's left scale takes SW.
    EXPECT_EQ(page.SW, platform::CLng((page.Cw - printer.scaleWidth()) / 2));
    EXPECT_EQ(page.SH, platform::CLng((page.Ch - printer.scaleHeight()) / 2));
    EXPECT_DOUBLE_EQ(printer.scaleLeft(), page.SW);

    // Worked out once: the next chart leaves it alone.
    draw();
    EXPECT_EQ(frame::pageLayout().Cw, 640 * unit);

    // The page turned round before printing: the default layout follows it, and back.
    printer.setOrientation(2);
    painter::FollowOrientation(printer);
    const qint32 landscape = platform::CLng(printer.twipsPerPixelX() * page.EFact);
    EXPECT_EQ(landscape,
              qint32(std::min(printer.scaleWidth() / 640, printer.scaleHeight() / 400)));
    EXPECT_GT(landscape, unit);
    EXPECT_LE(page.Cw, printer.scaleWidth());
    EXPECT_LE(page.Ch, printer.scaleHeight());
    EXPECT_EQ(page.SH, platform::CLng((page.Ch - printer.scaleHeight()) / 2));
    // Turning back to orientation 1 restores the portrait unit.
    printer.setOrientation(1);
    painter::FollowOrientation(printer);
    EXPECT_EQ(frame::pageLayout().Cw, 640 * unit);
}

// A weekly chart of a thinly traded code at spacing 1 has more bars than x units for them:
// the plotted closes are sized from the bars.
TEST_F(Painter, PlottedClosesHoldMoreBarsThanTheChartIsWide)
{
    // 1000 weekly copies of one fixture day, far more bars than x units at spacing 1.
    std::vector<data::PriceRecord> mondays = fixtureDays(1);
    QDate monday(1990, 1, 1);
    for (int k = 1; k < 1000; ++k) {
        mondays.push_back(mondays.front());
        mondays.back().TradeDate = monday.addDays(7 * k).toString("yyyyMMdd");
    }
    // The copied first record keeps its own date, so it is set to the series' first Monday.
    mondays.front().TradeDate = "19900101";
    writePrices(mondays);
    chartSelection().Period = "W";
    chartSelection().BarSpacing = 1;
    // DrawChart is called directly with the fixture's target, and the target is cleared again so
    // later tests cannot see it.
    painter::chartTarget() = target;
    painter::DrawChart();
    painter::chartTarget() = {};
    EXPECT_EQ(painterState().LastIdx, 999);
    EXPECT_EQ(chartState().WorkCount, 1000);
    // Every record is the same day, so the first average at the last bar equals that day's close
    // position, fixtureY(12).
    EXPECT_EQ(chartState().MA1Y[1000], fixtureY(12));
    // No dialog shows that no error was raised along the way.
    EXPECT_TRUE(platform::dialogLog().empty());
}

// ---------------------------------------------------------------------------------------------
// How a drawing ends without a chart

TEST_F(Painter, EmptyPriceFileGivesNoDataAndNoChart)
{
    writePrices({});
    // Queues the OK answer for the expected box.
    platform::script().answer(MsgAnswer::OK, "No Data for BQM.WDT");
    draw();
    EXPECT_EQ(lastBox().title, "Chart Display");
    EXPECT_EQ(lastBox().text, "No Data for BQM.WDT");
    const QStringList lines = listLines();
    // Only the two title lines reach the list before the no-data stop; the mouse pointer is reset
    // afterwards.
    ASSERT_EQ(lines.size(), 2); // the title lines only
    EXPECT_TRUE(lines[0].startsWith("T, 8,20,2,BQM"));
    EXPECT_EQ(platform::screenMousePointer(), platform::PointerDefault);
}

TEST_F(Painter, MissingPriceFileIsNotCreated)
{
    platform::script().answer(MsgAnswer::OK, "No Data for BQM.WDT");
    draw();
    // Opening a missing price file must not create it; the folder holds only TCht.Tmp afterwards.
    EXPECT_FALSE(QFile::exists(folder + "BQM.WDT"));
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{"TCht.Tmp"});
}

TEST_F(Painter, CodeThatCannotNameAFileHasNoData)
{
    // A code with a path part must not read or create a file outside the data folder.
    data::current().NameRec.Code = "../X";
    platform::script().answer(MsgAnswer::OK, "No Data for ../X.WDT");
    draw();
    EXPECT_FALSE(QFile::exists(tmp.path() + "/X.WDT"));
}

TEST_F(Painter, PriceFileOfTooManyRecordsIsRefused)
{
    // A zero-filled file large enough to pass the 32767-record limit named in the message.
    testutil::writeBytes(folder + "BQM.WDT", QByteArray(50 * 32768, '\0'));
    platform::script().answer(MsgAnswer::OK, "BQM.WDT holds more than 32767 records");
    draw();
    EXPECT_EQ(lastBox().title, "Chart Display");
    EXPECT_EQ(listLines().size(), 2);
}

TEST_F(Painter, LogarithmicChartWithABaseNotAbove0IsRefused)
{
    // BCCalTp with a base of -5 requests a logarithmic scale that has no valid base.
    frame::oscParams().BCCalTp = true;
    data::current().NameRec.ChartBase = -5;
    chartModes().SplitScreen = true;
    chartModes().SplitPart = 1;
    writePrices(fixtureDays());
    platform::script().answer(MsgAnswer::OK, "NEGATIVE values");
    draw();
    EXPECT_EQ(lastBox().title, "Negative Values");
    // Only the split screen's title is written before the refusal.
    EXPECT_EQ(listLines().size(), 1); // the split screen's title
    // The stop ends the drawing at once: no split-screen continuation.
    EXPECT_EQ(chartModes().SplitPart, 1);
    EXPECT_EQ(platform::screenMousePointer(), platform::PointerDefault);
}

TEST_F(Painter, ManualScalingWithoutAScale)
{
    struct Case
    {
        float base, top;
    };
    // A zero base, a zero top, equal values and a base above the top: none of them gives a usable
    // manual scale.
    for (const Case c : {Case{0, 20}, Case{10, 0}, Case{15, 15}, Case{20, 10}}) {
        SCOPED_TRACE(testing::Message() << c.base << " " << c.top);
        data::current().NameRec.ChartBase = c.base;
        data::current().NameRec.ChartTop = c.top;
        writePrices(fixtureDays());
        // The beep count is reset for each case, so each refusal must beep exactly once.
        platform::resetBeepCount();
        platform::script().answer(MsgAnswer::OK, "MANUAL SCALING");
        draw();
        EXPECT_EQ(platform::beepCount(), 1);
        EXPECT_EQ(lastBox().title, platform::applicationTitle());
        EXPECT_EQ(lastBox().text,
                  " MANUAL SCALING has been selected but there are no chart scale definitions "
                  "in the Name File for BQM   \n"
                  "Use <Change Scales> in the Set Defaults window or add these scales directly "
                  "to the Name File\n"
                  "Do not use 0(zero) as chart base or ceiling\n"
                  "OTHERWISE USE AUTOMATIC SCALING");
        // Each refusal leaves only the two title lines.
        EXPECT_EQ(listLines().size(), 2);
    }
}

TEST_F(Painter, AutomaticScaleNeedsNoScaleInTheNameFile)
{
    // ScMethod selects automatic scaling, so a base of 0 in the name file is not refused.
    frame::oscParams().ScMethod = true;
    data::current().NameRec.ChartBase = 0;
    writePrices(fixtureDays());
    draw();
    // Lows of 10 and highs of 17: 9.8 to 17.6.
    EXPECT_FLOAT_EQ(painterState().ScaleBase, 9.8f);
    EXPECT_FLOAT_EQ(painterState().PriceHigh, 17.6f);
    // More than 100 lines show the full chart was drawn.
    EXPECT_GT(listLines().size(), 100);
}

TEST_F(Painter, DataErrorsNameTheRecord)
{
    struct Case
    {
        const char* what;
        int day;
        const char* date;
        float high;
        const char* expected;
    };
    // A high far beyond the picture, and a trade date with month 00; both messages name record 55
    // and that record's date.
    const Case cases[] = {
        {"a price beyond the picture", 3, nullptr, 100000,
         "There is a problem with the data for BQM.WDT\n at Rec Number (55) 29/11/2007\n"
         "Check & correct the data file - FILE > OPEN > DATA FILE  (Main menu)"},
        {"a month 00", 49, "20090001", 0,
         "There is a problem with the data for BQM.WDT\n at Rec Number (55) 01/00/2009\n"
         "Check & correct the data file - FILE > OPEN > DATA FILE  (Main menu)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<data::PriceRecord> days = fixtureDays();
        // Only the fields a case gives are changed: a null date or a high of 0 leaves the fixture
        // value.
        if (c.date) {
            days[std::size_t(c.day)].TradeDate = c.date;
        }
        if (c.high != 0) {
            days[std::size_t(c.day)].High = c.high;
        }
        writePrices(days);
        // Auto-redraw is switched on before each case so the test can see the error switch it off
        // again.
        chartModes().AutoRedrawMode = true;
        target.pictureSize = [] { return QSizeF(640, 400); };
        platform::script().answer(MsgAnswer::OK, "problem with the data");
        draw();
        EXPECT_EQ(lastBox().title, "Chart Display");
        EXPECT_EQ(lastBox().text, QString::fromLatin1(c.expected));
        EXPECT_FALSE(chartModes().AutoRedrawMode);
        // What was drawn before the error stays in the list, which is closed.
        EXPECT_TRUE(listLines().contains("B,4,40,591,342,1016"));
        EXPECT_EQ(platform::screenMousePointer(), platform::PointerDefault);
    }
}

TEST_F(Painter, FontOfTheVolumeScaleIsNamedWhenRefused)
{
    // A volume-scale font size of 0 is refused, and the message names FONT 2.
    frame::chartDefaults().SFontSize = "0";
    writePrices(fixtureDays());
    platform::script().answer(MsgAnswer::OK, "FONT 2");
    draw();
    EXPECT_EQ(lastBox().text, "There is a problem with the Font you have selected for FONT 2. "
                              "Select another Font and try again - Try MS Sans Serif or MS Serif "
                              "if available");
}

// A font size that is not a number fails before the picture is ready: the old list stays.
TEST_F(Painter, FailureBeforeThePictureIsReadyLeavesTheListAsItWas)
{
    // "big" is not a number, which raises error 13 before the picture is set up; the old list
    // bytes remain.
    frame::chartDefaults().CFontSize = "big";
    writePrices(fixtureDays());
    writeOldList();
    platform::script().answer(MsgAnswer::OK, "unexpected error No. 13");
    draw();
    EXPECT_EQ(lastBox().title, "Chart Display");
    EXPECT_EQ(lastBox().text, "There is an unexpected error No. 13\nType mismatch");
    EXPECT_EQ(testutil::readBytes(listPath()), "L,1,2,3,4,5\r\n");
    EXPECT_EQ(platform::screenMousePointer(), platform::PointerDefault);
}

TEST_F(Painter, ErrorMessages)
{
    // Sets the file name and record number that the file and type-mismatch messages quote.
    data::current().CurDataFile = "BQM.WDT";
    painterState().LoadRecNo = 12;
    struct Case
    {
        int number;
        const char* font;
        const char* expected;
    };
    const Case cases[] = {
        {7, "", "Out of memory\nThere appears to be a memory problem\nExit Windows then retry"},
        {28, "", "Out of memory\nThere appears to be a memory problem\nExit Windows then retry"},
        {53, "", "There is a problem with BQM.WDT Cannot find or open"},
        {76, "", "There is a problem with BQM.WDT Cannot find or open"},
        {71, "", "Disk Not ready. Close drive door"},
        {380, "Font 1",
         "There is a problem with the Font you have selected for FONT 1. Select another Font "
         "and try again - Try MS Sans Serif or MS Serif if available"},
        {380, "",
         "There is a possibly a problem with a Font you have selected. Select another Font and "
         "try again - Try MS Sans Serif or Arial if available"},
        {480, "",
         "There is not enough memory to complete all pages display. Please ring MERU if this "
         "message appears often."},
        {13, "",
         "There is an unexpected error No. 13\nType mismatch Check data at Record number 12 "
         "using View/Modify to check and correct."},
        {6, "",
         "There is a problem with the data for BQM.WDT\n\nCheck & correct the data file "
         "- FILE > OPEN > DATA FILE  (Main menu)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(painter::chartErrorMessage(c.number, 0, c.font), QString::fromLatin1(c.expected))
            << c.number;
    }
    // Record type 3 adds the advance/decline hint to error 5.
    data::current().NameRec.RecordType = 3;
    EXPECT_TRUE(painter::chartErrorMessage(5, 0, "").endsWith(
        "\nUse Check advance/decline totals procedure to adjust base to a higher positive "
        "number."));
}

} // namespace
