// The finish of every chart: the last-price panel, the mark, and the overlays called in their
// order and under their conditions.
#include "chartfixture.h"

#include "support/testutil.h"

using namespace chartfixture;
using painter::chartModes;
using painter::ChartRun;
using painter::chartSelection;
using painter::chartState;
using painter::MovingAverageCall;

namespace {

// Each overlay painter is swapped for a recorder that appends a label to calls. After a draw(), a
// test compares calls with the expected labels, which checks both which overlays ran and their
// order. The recorders live in the object returned by painter::overlayPainters(), so every draw()
// in these tests reaches them instead of the real painters.
class Finish : public ChartTest
{
protected:
    void SetUp() override
    {
        ChartTest::SetUp();
        // Prices go in before any test runs, so every draw() has bars to finish.
        writePrices(fixtureDays());
        painter::OverlayPainters& o = painter::overlayPainters();
        o.DrawMultipleAverages = [this](ChartRun&) { calls.append("MMA"); };
        o.DrawMovingAverage = [this](ChartRun&, const MovingAverageCall& c) {
            calls.append(QStringLiteral("MA %1 %2 %3").arg(c.MANumber).arg(c.period).arg(c.colour));
            // The painter sets the shared chart state's average number before each moving-average
            // call, so it always agrees with the number passed in the call.
            EXPECT_EQ(chartState().MANumber, c.MANumber);
        };
        o.DrawExpMovingAverage = [this](ChartRun&, const MovingAverageCall& c) {
            calls.append(QStringLiteral("EMA %1 %2").arg(c.MANumber).arg(c.period));
        };
        o.DrawPercentBands = [this](ChartRun&) { calls.append("percent bands"); };
        o.DrawBollingerBands = [this](ChartRun&) { calls.append("Bollinger bands"); };
        o.DrawTrendlines = [this](ChartRun&) { calls.append("trendlines"); };
        o.DrawChartTexts = [this](ChartRun&) { calls.append("notes"); };
        o.GetTargetPrices = [this](const QString& code, QString& t1, QString& t2) {
            EXPECT_TRUE(t1.isEmpty() && t2.isEmpty());
            calls.append("targets of " + code);
            t1 = target1;
            t2 = "9.5";
        };
        o.DrawTargetLines = [this](ChartRun&, const QString& t1, const QString& t2) {
            calls.append("target lines " + t1 + " " + t2);
        };
    }

    // Writes a trend file of 27 spaces, a notes file holding one T line, and a Targets.txt line
    // for BQM. Without these files, MissingFilesSkipTheirOverlays shows that the trendline, note
    // and target overlays are all skipped.
    void writeOverlayFiles()
    {
        testutil::writeBytes(tmp.path() + "/prog/chtmisc/bqm.tnd", QByteArray(27, ' '));
        testutil::writeBytes(tmp.path() + "/prog/chtmisc/BQM.Txt", "T,8.25,20080104,13.00,x,0\r\n");
        testutil::writeBytes(tmp.path() + "/prog/Targets.txt", "BQM,15,U\r\n");
    }

    QStringList calls;
    // A blank target such as " " stands for a security with no target line of its own. It still
    // asks for targets, but draws no target lines.
    QString target1 = "15";
};

TEST_F(Finish, OverlaysComeInTheirOrder)
{
    struct Case
    {
        const char* what;
        std::function<void()> setUp;
        QStringList expected;
    };
    // Full order on the baseline chart: average 1, average 2, percent bands, trendlines, notes,
    // targets. mid(2) drops both averages, and mid(3) drops the averages and the percent bands.
    const QStringList everything = {"MA 1 10 1020",       "MA 2 30 1021", "percent bands",
                                    "trendlines",         "notes",        "targets of BQM",
                                    "target lines 15 9.5"};
    const Case cases[] = {
        {"every overlay", [] {}, everything},
        {"multiple averages alone", [] { frame::runState().MMAOn = true; }, {"MMA"}},
        {"no averages under the parabolic", [] { chartSelection().OscCode = "PARA"; },
         everything.mid(2)},
        {"no averages under the classic MACD", [] { chartSelection().OscCode = "MACD"; },
         everything.mid(2)},
        {"averages under the other MACD",
         [] {
             chartSelection().OscCode = "MACD";
             // With NoClassicMACD set, an MACD oscillator no longer hides the averages.
             frame::oscParams().NoClassicMACD = true;
         },
         everything},
        {"exponential averages of a weekly chart",
         [] {
             frame::oscParams().AvCalc = true;
             // With AvCalc on, exponential averages replace simple ones. On a weekly chart their
             // periods are 5 and 12, and their calls carry no colour.
             chartSelection().Period = "W";
         },
         QStringList{"EMA 1 5", "EMA 2 12"} + everything.mid(2)},
        {"average 2 alone, Bollinger bands",
         [] {
             frame::oscParams().AvOne = false;
             // BandType 2 selects Bollinger bands in place of percent bands. Average 1 is off, so
             // average 2 is drawn alone.
             chartSelection().BandType = 2;
         },
         QStringList{"MA 2 30 1021", "Bollinger bands"} + everything.mid(3)},
        {"split screen: averages and bands only",
         [] {
             chartModes().SplitScreen = true;
             // The top half of a split screen keeps only the two averages and the bands.
             chartModes().SplitPart = 1;
         },
         everything.mid(0, 3)},
        {"superimposed chart: none", [] { frame::frameState().CallerCode = 1; }, {}},
    };
    // The overlay files are written once. Each case then rebuilds the baseline state itself, so no
    // case inherits settings from the one before it.
    writeOverlayFiles();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An ordinary daily chart with both averages and percentage bands, then the case.
        frame::runState().MMAOn = false;
        // The reset must come before AvOne and AvTwo are switched on. Otherwise the assignment of
        // {} would clear them again.
        frame::oscParams() = {};
        frame::oscParams().AvOne = true;
        frame::oscParams().AvTwo = true;
        frame::frameState().CallerCode = 0;
        chartModes() = {};
        chartSelection().OscCode.clear();
        chartSelection().Period = "A";
        chartSelection().BandType = 1;
        // The case's own setup runs after the baseline, so it overrides only what it names.
        c.setUp();
        // Clearing after setUp keeps only the calls made by draw() itself.
        calls.clear();
        draw();
        EXPECT_EQ(calls, c.expected);
    }
}

TEST_F(Finish, MissingFilesSkipTheirOverlays)
{
    // With no files, no overlay runs and TrendFlag stays false. TrendFile still records the
    // upper-case name BQM.TND; once bqm.tnd exists, the same path is recorded with the file's own
    // lower-case name.
    draw();
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_FALSE(chartState().TrendFlag);
    EXPECT_EQ(chartState().TrendFile, tmp.path() + "/prog/chtmisc/BQM.TND");

    writeOverlayFiles();
    target1 = " "; // Targets.txt holds nothing for the security
    draw();
    // The targets were still looked up, but the blank target means no target lines are drawn.
    EXPECT_EQ(calls, (QStringList{"trendlines", "notes", "targets of BQM"}));
    EXPECT_EQ(chartState().TrendFile, tmp.path() + "/prog/chtmisc/bqm.tnd");
}

// Record types 3 and 5 print closes without decimals, and types 1 and 4 print two decimals. The
// last close is 14 and the one before it, in parentheses, is 13. With two bars the last close is
// printed twice; with one bar it is 12 both times.
TEST_F(Finish, ClosingPriceByRecordType)
{
    struct Case
    {
        qint16 recordType;
        int days;
        const char* expected;
    };
    const Case cases[] = {
        {4, 55, "Closing Price : 14.00  (13.00)"}, {5, 55, "Closing Price : 14  (13)"},
        {3, 55, "Closing Price : 14  (13)"},       {1, 55, "Closing Price : 14.00  (13.00)"},
        {4, 2, "Closing Price : 13.00  (13.00)"}, // two bars: the last close twice
        {4, 1, "Closing Price : 12.00  (12.00)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.recordType);
        data::current().NameRec.RecordType = c.recordType;
        writePrices(fixtureDays(c.days));
        draw();
        EXPECT_TRUE(listLines().contains(QStringLiteral("T,8.25,380,20,%1,1027").arg(c.expected)));
    }
}

TEST_F(Finish, PointAndFigureChartGetsThePanelAndTheMarkOnly)
{
    chartSelection().ChartType = "P";
    // A bar spacing of 0 must pass through the draw unchanged.
    chartSelection().BarSpacing = 0;
    writeOverlayFiles();
    frame::oscParams().AvOne = true;
    int bodies = 0;
    // The point-and-figure body is replaced so the test can count its runs and check the state
    // handed to it: FirstRec 1 and PaneFloor 380.
    painter::pointAndFigureBranch() = [&](ChartRun& run) {
        ++bodies;
        EXPECT_EQ(run.s.FirstRec, 1);
        EXPECT_EQ(run.s.PaneFloor, 380); // no volume zone
        return painter::BranchEnd::Drawn;
    };
    draw();
    EXPECT_EQ(bodies, 1);
    EXPECT_EQ(chartSelection().BarSpacing, 0); // its reversal, kept
    EXPECT_TRUE(calls.isEmpty());
    // Past the first two listed lines come only the date panel, the closing-price panel and the
    // mark.
    EXPECT_EQ(listLines().mid(2), (QStringList{"T,8.25,380,2,Last date processed 08-02-08,1027",
                                               "T,8.25,380,20,Closing Price : 14.00  (13.00),1027",
                                               "Z,7,561,30,MERU,1027"}));
}

TEST_F(Finish, PanelOfTheLowerHalfStandsBelowItsTop)
{
    // In the lower half, the panel and the mark are drawn at different heights from those of the
    // full chart.
    chartModes().SplitScreen = true;
    chartModes().SplitPart = 2;
    draw();
    EXPECT_TRUE(listLines().contains("T,8.25,380,206,Last date processed 08-02-08,1027"));
    EXPECT_TRUE(listLines().contains("T,8.25,380,224,Closing Price : 14.00  (13.00),1027"));
    EXPECT_TRUE(listLines().contains("Z,7,561,194,MERU,1027"));
}

} // namespace
