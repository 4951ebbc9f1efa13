/*
 * Exercises the chart selection window, ChtSel. It covers how the window opens from the settings
 * file or from the program-wide chart variables, where it is placed, and how it finds a security
 * by code, nearest code, name search or class stepping. It also covers what SHOW CHART and Close
 * store. Each test opens the window through openChtSel with a callback that acts on its controls
 * and ends with Close (Command2) or OK, then checks the shared current-record state, the chart
 * selection, the selection state and the keys in the settings file. Message boxes and child
 * windows are answered by scripts queued before the action that raises them, and hooks stand in
 * for the chart window and the other dialogs.
 */
#include "chartsel/chtsel.h"

#include "chartsel/chtoptions.h"
#include "chartsel/search.h"
#include "chartsel/selection.h"
#include "data/current.h"
#include "frame/folders.h"
#include "frame/framestate.h"
#include "frame/globals.h"
#include "frame/runstate.h"
#include "frame/settings.h"
#include "oscillators/oscsettings.h"
#include "painter/chartselection.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/runtime.h"
#include "platform/values.h"

#include "chartsel/chartseltest.h"
#include "support/testframe.h"

#include <QWidget>

#include <gtest/gtest.h>

using namespace chartsel;
using chartseltest::ChartSelTest;
using platform::MsgAnswer;
using platform::script;

namespace {

// Short names for the shared state the window reads and writes; each returns a reference to the
// shared object, so what a test sets is what the window sees.
data::CurrentRecords& cur()
{
    return data::current();
}

painter::ChartSelection& sel()
{
    return painter::chartSelection();
}

painter::ChartModes& modes()
{
    return painter::chartModes();
}

SelectionState& state()
{
    return selectionState();
}

class ChtSelTest : public ChartSelTest
{
protected:
    // The five securities are, in order, AZB, BQM, CQB, XAO and WZB; XAO has close prices only.
    ChtSelTest() { writeFiveNames(); }

    // Reopens the window as the chart window's "Select a Chart" does: the settings come from
    // the program-wide variables.
    static void reopenWith(qint16 list, qint32 position)
    {
        // ChtSelFlag 1 makes the window take type, period and spacing from these variables rather
        // than from the settings file; tests that want a file read set it to 0.
        state().ChtSelFlag = 1;
        sel().ChartType = QStringLiteral("B");
        sel().Period = QStringLiteral("A");
        sel().BarSpacing = 2;
        frame::runState().CurList = list;
        cur().ListPos = position;
    }
};

QString padded(const char* text, int width)
{
    // The name box is compared at its full width, since the window pads names with spaces to 35.
    return QString::fromLatin1(text).leftJustified(width, QLatin1Char(' '));
}

} // namespace

// ---- opening ----------------------------------------------------------------------------------

TEST_F(ChtSelTest, FirstOpeningWithoutSettingsShowsABarChartOfTheFirstSecurity)
{
    // A position past the five records is pulled back to 1, and Close leaves 1 in ListPos.
    cur().ListPos = 9; // outside the name file
    openChtSel([](ChtSel& w) {
        EXPECT_EQ(w.caption(), "Chart Selection Menu");
        EXPECT_EQ(w.Combo1->text(), "Bar");
        EXPECT_EQ(w.Combo4->text(), "Daily");
        EXPECT_EQ(w.Combo3->text(), "(None)");
        EXPECT_EQ(w.Combo2->text(), "(None)");
        EXPECT_EQ(w.Label4->text(), "Chart Spacing");
        EXPECT_EQ(w.Text3->text(), "2");
        EXPECT_EQ(w.Label8->text(), FullListLabel);
        EXPECT_EQ(w.Text4->text(), "5");
        EXPECT_EQ(w.Text1->text(), "AZB   ");
        EXPECT_EQ(w.Text2->text(), padded("AZB BANKING GROUP", 35));
        EXPECT_EQ(w.Text5->text(), " 1");
        EXPECT_EQ(w.VScroll1->min(), 1);
        EXPECT_EQ(w.VScroll1->max(), 5);
        EXPECT_EQ(w.VScroll1->value(), 1);
        EXPECT_EQ(w.Text6->text(), "LATEST");
        EXPECT_EQ(w.Text7->text(), "OFF");
        // Command6, Change Folder, is hidden with the default data service.
        EXPECT_FALSE(w.Command6->visible());
        EXPECT_TRUE(w.Check16->visible());
        EXPECT_TRUE(w.Text1->hasFocus());
        EXPECT_FALSE(w.Loading);
        EXPECT_TRUE(state().ChtSelShown);
        EXPECT_TRUE(selectionFiles().namesOpen());
        EXPECT_EQ(cur().CurDataFile, "AZB.WDT");
        w.Command2->press();
    });
    // Close writes the window's choices back into the program-wide variables and sets ChtSelFlag,
    // so the next opening uses them.
    EXPECT_EQ(cur().ListPos, 1);
    EXPECT_EQ(state().ChtSelFlag, 1);
    EXPECT_EQ(sel().ChartType, "B");
    EXPECT_EQ(sel().Period, "A");
    EXPECT_EQ(sel().BarSpacing, 2);
    EXPECT_EQ(frame::runState().CurList, FullList);
}

TEST_F(ChtSelTest, OpensByTheFramesTopLeftCornerAndAlwaysWithinTheScreen)
{
    // The screen size is fixed through the environment, so the placement checks do not depend on
    // the machine.
    testutil::EnvOverride screen("LUMO_SCREEN", QStringLiteral("1024x768"));
    const QRect screenRect(0, 0, 1024, 768);
    platform::Form& frame = platform::formInstance<testsupport::TestFrame>();
    struct Case
    {
        const char* what;
        int frameLeft, frameTop; // twips; the frame is 9600 x 7200
        bool placeFits;
    };
    const Case cases[] = {
        {"frame at the top left", 0, 0, true},
        {"frame near the bottom right", 10500, 7500, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        frame.show();
        frame.move(c.frameLeft, c.frameTop, 9600, 7200);
        // The expected place is 0.6% of the frame's width right of its left edge and 7.7% of its
        // height below its top. For the frame at 0,0 that is qRound(57.6) = 58 and qRound(554.4) =
        // 554 twips.
        const int placeLeft = qRound(float(frame.left()) + float(frame.width()) * 0.006f);
        const int placeTop = qRound(float(frame.top()) + float(frame.height()) * 0.077f);
        openChtSel([&](ChtSel& w) {
            // Near the bottom right the window cannot open at that place, so only the on-screen
            // checks apply.
            if (c.placeFits) { // to the pixel
                EXPECT_NEAR(w.left(), placeLeft, platform::twipsPerPixelX());
                EXPECT_NEAR(w.top(), placeTop, platform::twipsPerPixelY());
            }
            // SHOW CHART and Close can be reached.
            for (QWidget* button :
                 {static_cast<QWidget*>(w.OK), static_cast<QWidget*>(w.Command2)}) {
                // A button counts as reachable when its whole rectangle, in global pixels, lies
                // inside the 1024 × 768 screen.
                const QRect onScreen(button->mapToGlobal(QPoint(0, 0)), button->size());
                EXPECT_TRUE(screenRect.contains(onScreen)) << button->objectName().toStdString();
            }
            EXPECT_LE(w.left() + w.width(), platform::screenWidth());
            EXPECT_LE(w.top() + w.height(), platform::screenHeight());
            w.Command2->press();
        });
    }
    // The frame form was shown in this test and is unloaded again here.
    testsupport::unloadWindows(false);
}

TEST_F(ChtSelTest, FirstOpeningTakesTypePeriodBandsAndSpacingFromTheSettings)
{
    const struct
    {
        const char* ini;
        const char* type;
        const char* period;
        const char* chartType;
        const char* spacing;
        const char* reading;
    } cases[] = {
        // The type forces "Daily", but the period is set from the file afterwards.
        {"Type=P\nPeriod=W\n", "Point & Figure", "Weekly", "P", "2", "Point Reversal"},
        {"Type=C\nPeriod=M\nSpacing=4\n", "Candlestick", "Monthly", "C", "4", "Chart Spacing"},
        {"Type=X\nPeriod=Q\nSpacing=11\n", "Line", "Daily", "L", "2", "Chart Spacing"},
        {"Type=L\nSpacing=0\n", "Line", "Daily", "L", "2", "Chart Spacing"},
    };
    // Rows three and four: "X" is no known type and becomes Line, stored as "L". Period "Q" gives
    // Daily, and spacings 11 and 0 fall back to 2.
    for (const auto& c : cases) {
        handMadeIni(QByteArray("[Charts]\n") + c.ini);
        // ChtSelFlag 0 makes each opening read the settings file again, instead of the variables
        // left by the previous Close.
        state().ChtSelFlag = 0;
        openChtSel([&](ChtSel& w) {
            EXPECT_EQ(w.Combo1->text(), c.type) << c.ini;
            EXPECT_EQ(w.Combo4->text(), c.period) << c.ini;
            EXPECT_EQ(w.Text3->text(), c.spacing) << c.ini;
            EXPECT_EQ(w.Label4->text(), c.reading) << c.ini;
            w.Command2->press();
        });
        EXPECT_EQ(sel().ChartType, c.chartType) << c.ini;
    }

    handMadeIni("[Charts]\nBands=1\n");
    int bandsDialogs = 0;
    bandsDialogHook() = [&] { ++bandsDialogs; };
    state().ChtSelFlag = 0;
    openChtSel([&](ChtSel& w) {
        // Restored while the window loads: no dialog. Chosen by the user: the dialog.
        EXPECT_EQ(w.Combo3->text(), "Percentage Bands");
        EXPECT_EQ(bandsDialogs, 0);
        // Going to (None) and back to the first band type is a user change, so the bands dialog
        // opens exactly once.
        w.Combo3->setListIndex(0);
        w.Combo3->setListIndex(1);
        EXPECT_EQ(bandsDialogs, 1);
        w.Command2->press();
    });
}

TEST_F(ChtSelTest, SecuritiesWithoutOpenHighLowAreDrawnAsLines)
{
    const struct
    {
        const char* type;
        const char* shown;
    } cases[] = {{"B", "Line"}, {"C", "Line"}, {"P", "Point & Figure"}};
    for (const auto& c : cases) {
        handMadeIni(QByteArray("[Charts]\nType=") + c.type + "\n");
        state().ChtSelFlag = 0;
        cur().ListPos = 4; // the index, close only
        openChtSel([&](ChtSel& w) {
            EXPECT_EQ(w.Text1->text(), "XAO   ");
            EXPECT_EQ(w.Combo1->text(), c.shown) << c.type;
            w.Command2->press();
        });
    }
}

TEST_F(ChtSelTest, ReopeningRestoresTheOscillatorAndTheFinishDate)
{
    reopenWith(FullList, 2);
    sel().OscOn = true;
    state().SavedOscCode = QStringLiteral("STO");
    painter::chartModes().OscPaneOn = true;
    frame::runState().FinDateOn = true;
    frame::runState().UpsideDown = true;
    sel().FinDateText = QStringLiteral("29/09/1995");
    // With period W the average boxes show the weekly averages, Av1W and Av2W, not the daily ones.
    frame::chartDefaults().Av1W = 10;
    frame::chartDefaults().Av2W = 40;
    sel().Period = QStringLiteral("W");
    frame::oscParams().AvTwo = true;
    openChtSel([](ChtSel& w) {
        EXPECT_EQ(w.Combo2->text(), "Stochastic(slow)");
        // The stored finish date is shown without leading zeros and with a two-digit year.
        EXPECT_EQ(w.Text6->text(), "29/9/95");
        EXPECT_EQ(w.Text7->text(), "ON");
        EXPECT_EQ(w.Text1->text(), "BQM   ");
        // Each average is right-aligned in three places. OAve2's value follows AvTwo, which is
        // set, and its colour differs from OAve1's.
        EXPECT_EQ(w.OAve1->text(), " 10");
        EXPECT_EQ(w.OAve2->text(), " 40");
        EXPECT_EQ(w.OAve1->value(), 0);
        EXPECT_EQ(w.OAve1->foreColor(), frame::rgb(0, 0, 128));
        EXPECT_EQ(w.OAve2->value(), 1);
        EXPECT_EQ(w.OAve2->foreColor(), frame::rgb(0, 255, 0));
        w.Command2->press();
    });

    reopenWith(FullList, 1);
    sel().OscOn = true;
    state().SavedOscCode = QStringLiteral("MACD");
    openChtSel([](ChtSel& w) {
        EXPECT_EQ(w.Combo2->text(), "MACD");
        w.Command2->press();
    });
}

TEST_F(ChtSelTest, ChangeFolderIsOfferedWithTheMakersServiceOnly)
{
    openChtSel([](ChtSel& w) {
        EXPECT_FALSE(w.Command6->visible());
        EXPECT_FALSE(w.Command6->isEnabled());
        w.Command2->press();
    });

    frame::downloadSettings().DataService = 3;
    dataPathsHook() = [] { return true; };
    openChtSel([](ChtSel& w) {
        EXPECT_TRUE(w.Command6->visible());
        // Pressing Change Folder calls the data paths hook. Because the hook returns true, the
        // window unloads and is opened again once events are processed.
        w.Command6->press();
    });
    EXPECT_FALSE(ChtSel::instance().isLoaded());
    platform::doEvents();
    // Opened again, without waiting, on the whole name file of the new folder.
    ChtSel& w = ChtSel::instance();
    ASSERT_TRUE(w.isLoaded());
    EXPECT_FALSE(w.isModal());
    EXPECT_EQ(frame::runState().CurList, FullList);
    EXPECT_EQ(w.Text4->text(), "5");
}

TEST_F(ChtSelTest, AMissingDataFolderIsReportedAndTheWindowStillOpens)
{
    frame::folders().ChtDataPath = dataDir() + QStringLiteral("gone/");
    // The check runs while the window loads, so its message is answered before opening.
    script().answer(MsgAnswer::OK, QStringLiteral("The directory path ") + dataDir() +
                                       QStringLiteral("gone/ is invalid. Change to the correct "
                                                      "path and try again."));
    const int beeps = platform::beepCount();
    openChtSel([](ChtSel& w) {
        EXPECT_FALSE(selectionFiles().namesOpen());
        w.Command2->press();
    });
    // front() is the first dialog of the test; the title has a trailing space.
    EXPECT_EQ(platform::dialogLog().front().title, "Charting Data Path ");
    EXPECT_EQ(platform::beepCount(), beeps + 1);
}

TEST_F(ChtSelTest, ANameFileTooLargeToCountIsRefusedUnread)
{
    // 32768 records is one more than a 16-bit signed count can hold, so the file is refused before
    // any record is read and the code box stays empty.
    testutil::writeBytes(dataDir() + QStringLiteral("Names.dat"),
                         QByteArray(32768 * data::NameRecord::Size, ' '));
    script().answer(MsgAnswer::OK, QStringLiteral("holds more than 32767 records"));
    openChtSel([](ChtSel& w) {
        EXPECT_FALSE(selectionFiles().namesOpen());
        EXPECT_EQ(w.Text1->text(), "");
        w.Command2->press();
    });
    EXPECT_EQ(platform::dialogLog().front().title, "Chart Select");
}

TEST_F(ChtSelTest, AFreshSettingsFileWithoutFlagsOpensAndStoresTrueFalse)
{
    // The file has no AvOne or AvTwo keys; both read as off, and OK then writes them as "False".
    handMadeIni("[OscDef]\nStochK=14\nStochD=3\nFXF=9\nFXX=3\nRocP=12\n[Charts]\nAv1D=14\n");
    oscillators::ReadOscDefaults();
    openChtSel([](ChtSel& w) {
        EXPECT_EQ(w.OAve1->value(), 0);
        EXPECT_EQ(w.OAve1->text(), " 14");
        w.OK->press();
    });
    EXPECT_EQ(charts("AvOne"), "False");
    EXPECT_EQ(charts("AvTwo"), "False");
}

// ---- showing and closing ----------------------------------------------------------------------

TEST_F(ChtSelTest, ShowChartStoresTheChoiceAndAsksForTheChartOneBeforeIt)
{
    // AvOne is set beforehand, to show that SHOW CHART stores it as True.
    frame::oscParams().AvOne = true;
    int shows = 0;
    qint32 seenPosition = -1;
    // The hook runs when the chart is asked for. By then the window is unloaded and the name file
    // closed, and ListPos is one before the chosen entry: the bar at 3 gives 2.
    showChartHook() = [&] {
        ++shows;
        seenPosition = cur().ListPos;
        EXPECT_FALSE(ChtSel::instance().isLoaded());
        EXPECT_FALSE(selectionFiles().namesOpen());
    };
    int chartWindowCloses = 0;
    closeChartWindowHook() = [&] { ++chartWindowCloses; };
    openChtSel([](ChtSel& w) {
        w.VScroll1->setValue(3);
        w.Combo1->setListIndex(1); // Candlestick lifts the spacing to 3
        w.Combo4->setListIndex(1);
        w.Combo3->setListIndex(2);
        // Oscillator item 15 is stored as code RSI; choosing it turns OscOn on and is written as
        // AutoOsc True.
        w.Combo2->setListIndex(15);
        EXPECT_EQ(w.Text3->text(), "3");
        w.OK->press();
    });
    EXPECT_EQ(shows, 1);
    EXPECT_EQ(seenPosition, 2);
    // SHOW CHART does not close the chart window.
    EXPECT_EQ(chartWindowCloses, 0);
    EXPECT_FALSE(state().ChtSelShown);
    EXPECT_EQ(sel().ChartType, "C");
    EXPECT_EQ(sel().Period, "W");
    EXPECT_EQ(sel().BarSpacing, 3);
    EXPECT_EQ(sel().BandType, 2);
    EXPECT_TRUE(sel().OscOn);
    EXPECT_EQ(state().SavedOscCode, "RSI");
    EXPECT_EQ(charts("Type"), "C");
    EXPECT_EQ(charts("Period"), "W");
    EXPECT_EQ(charts("Spacing"), "3");
    EXPECT_EQ(charts("Bands"), "2");
    EXPECT_EQ(charts("AutoOsc"), "True");
    EXPECT_EQ(charts("List"), "1");
    EXPECT_EQ(charts("AvOne"), "True");
    EXPECT_EQ(charts("AvTwo"), "False");
}

TEST_F(ChtSelTest, ShowChartTurnsTheListsIntoTheSelection)
{
    // Each case changes controls before OK and gives the chart type, period, spacing and bands the
    // selection must hold afterwards.
    const struct
    {
        const char* name;
        std::function<void(ChtSel&)> choose;
        const char* type;
        const char* period;
        qint16 spacing;
        qint16 bands;
    } cases[] = {
        {"bar at spacing 1", [](ChtSel& w) { w.Text3->setText("1"); }, "B", "A", 1, 0},
        {"point and figure at 1",
         [](ChtSel& w) {
             // Point and figure raises spacing 1 to 2 and drops the bands chosen before it to 0.
             // In the other rows, text that matches no item gives a fallback: "Bars" a line chart,
             // "Yearly" daily ("A"), "Bollinger" no bands.
             w.Combo3->setListIndex(2);
             w.Combo1->setListIndex(3);
             w.Text3->setText("1");
         },
         "P", "A", 2, 0},
        {"typed type", [](ChtSel& w) { w.Combo1->setText("Bars"); }, "L", "A", 2, 0},
        {"typed period", [](ChtSel& w) { w.Combo4->setText("Yearly"); }, "B", "A", 2, 0},
        {"typed bands",
         [](ChtSel& w) {
             w.Combo3->setListIndex(2);
             w.Combo3->setText("Bollinger");
         },
         "B", "A", 2, 0},
    };
    qint32 seenPosition = -1;
    showChartHook() = [&] { seenPosition = cur().ListPos; };
    for (const auto& c : cases) {
        // Removing the settings file makes every case start from bar, daily, spacing 2.
        QFile::remove(iniPath());
        state().ChtSelFlag = 0;
        openChtSel([&](ChtSel& w) {
            c.choose(w);
            w.OK->press();
        });
        EXPECT_EQ(sel().ChartType, c.type) << c.name;
        EXPECT_EQ(sel().Period, c.period) << c.name;
        EXPECT_EQ(sel().BarSpacing, c.spacing) << c.name;
        EXPECT_EQ(sel().BandType, c.bands) << c.name;
        // The first entry: the chart window steps from 0 back to 1.
        EXPECT_EQ(seenPosition, 0) << c.name;
    }
}

TEST_F(ChtSelTest, CloseStoresTheVariablesAndClosesTheChartWindowWithoutAChart)
{
    // The file's bands and spacing differ from the variables, which hold bands 0 and an
    // out-of-range spacing 15.
    handMadeIni("[Charts]\nBands=2\nSpacing=4\n");
    reopenWith(FullList, 1);
    sel().BandType = 0;
    sel().BarSpacing = 15;
    int shows = 0;
    int chartWindowCloses = 0;
    showChartHook() = [&] { ++shows; };
    closeChartWindowHook() = [&] { ++chartWindowCloses; };
    openChtSel([](ChtSel& w) {
        w.Combo1->setListIndex(2); // reaches the variables only through SHOW CHART
        w.OAve1->setValue(1);      // acts on the variable at once
        w.Combo2->setListIndex(7);
        w.Command2->press();
    });
    EXPECT_EQ(shows, 0);
    EXPECT_EQ(chartWindowCloses, 1);
    EXPECT_FALSE(ChtSel::instance().isLoaded());
    EXPECT_FALSE(selectionFiles().namesOpen());
    // Close writes the variables, not the boxes, so Type stays B although the type box changed.
    // Bands 0 and spacing 15 leave the file's 2 and 4 in place.
    EXPECT_EQ(charts("Type"), "B");
    EXPECT_EQ(charts("Bands"), "2");
    EXPECT_EQ(charts("Spacing"), "4");
    // OAve1 and the oscillator box change the variables at once, so AvOne and AutoOsc are stored
    // as True.
    EXPECT_EQ(charts("AvOne"), "True");
    EXPECT_EQ(charts("AutoOsc"), "True");
    EXPECT_EQ(charts("List"), "1");
}

TEST_F(ChtSelTest, TheCloseBoxDoesWhatCloseDoes)
{
    int chartWindowCloses = 0;
    closeChartWindowHook() = [&] { ++chartWindowCloses; };
    openChtSel([](ChtSel& w) {
        // close() on the top-level window only asks for closing; the window unloads when the event
        // loop runs.
        w.window()->close();
        EXPECT_TRUE(w.isLoaded());
        platform::doEvents();
    });
    EXPECT_FALSE(ChtSel::instance().isLoaded());
    EXPECT_EQ(chartWindowCloses, 1);
    EXPECT_EQ(charts("Type"), "B");
}

TEST_F(ChtSelTest, SetDefaultsOpensTheChartDefaultsForThisWindow)
{
    qint16 seenActionCode = 0;
    // The hook records the action code that the chart defaults dialog is opened with.
    chartDefaultsHook() = [&] { seenActionCode = modes().ActionCode; };
    openChtSel([](ChtSel& w) {
        w.Command7->press();
        w.Command2->press();
    });
    EXPECT_EQ(seenActionCode, 777);
}

// ---- finding a security -----------------------------------------------------------------------

TEST_F(ChtSelTest, ACodeTypedInTheCodeBoxFindsItsSecurity)
{
    // Typed codes match without regard to case or surrounding spaces. A find resets the period box
    // to Daily, moves focus to OK and sets the data file to the trimmed code plus ".WDT".
    const struct
    {
        const char* typed;
        qint32 position;
        const char* code;
        const char* type;
    } cases[] = {{"cqb", 3, "CQB   ", "Bar"},
                 {"  wzb ", 5, "WZB   ", "Bar"},
                 {"XAO", 4, "XAO   ", "Line"},
                 {"BQM", 2, "BQM   ", "Bar"}};
    openChtSel([&](ChtSel& w) {
        for (const auto& c : cases) {
            // The period is set to Weekly before each look-up, to show that the find puts it back.
            w.Combo4->setListIndex(1);
            type(w.Text1, QString::fromLatin1(c.typed));
            enter(w.Text1);
            EXPECT_EQ(cur().ListPos, c.position) << c.typed;
            EXPECT_EQ(w.Text1->text(), c.code) << c.typed;
            EXPECT_EQ(cur().NameRec.Code, c.code) << c.typed;
            EXPECT_EQ(cur().CurDataFile, platform::Trim(QString::fromLatin1(c.code)) + ".WDT");
            EXPECT_EQ(w.VScroll1->value(), c.position) << c.typed;
            EXPECT_EQ(w.Text5->text(), QStringLiteral(" %1").arg(c.position)) << c.typed;
            EXPECT_EQ(w.Combo1->text(), c.type) << c.typed;
            EXPECT_EQ(w.Combo4->text(), "Daily") << c.typed;
            EXPECT_TRUE(w.OK->hasFocus()) << c.typed;
        }
        w.Command2->press();
    });
}

TEST_F(ChtSelTest, ACodeNotFoundAndNoNearestLeavesTheSecurityOnShowCurrent)
{
    openChtSel([](ChtSel& w) {
        w.VScroll1->setValue(2);
        // Answering No to the nearest-code question keeps the security shown, BQM at 2, with its
        // name and data file.
        script().answer(MsgAnswer::No, QStringLiteral("No record on file for that code - Find "
                                                      "nearest code ?"));
        type(w.Text1, QStringLiteral("ZZZ"));
        enter(w.Text1);
        EXPECT_EQ(platform::dialogLog().back().title, "Chart Selection");
        EXPECT_EQ(cur().ListPos, 2);
        EXPECT_EQ(cur().NameRec.Code, "BQM   ");
        EXPECT_EQ(cur().RecNo, 2);
        EXPECT_EQ(cur().CurDataFile, "BQM.WDT");
        EXPECT_EQ(w.Text2->text(), padded("BQM MINERALS", 35));

        // Nearest finds nothing while the bar stands where it is: nothing moves either.
        w.VScroll1->setValue(1);
        // ZZZ is past every code, so the nearest look-up lands on entry 1, where the bar already
        // stands.
        script().answer(MsgAnswer::Yes);
        type(w.Text1, QStringLiteral("ZZZ"));
        enter(w.Text1);
        EXPECT_EQ(cur().ListPos, 1);
        EXPECT_EQ(cur().NameRec.Code, "AZB   ");
        w.Command2->press();
    });
}

TEST_F(ChtSelTest, TheNearestCodeIsTheFirstInListOrderAtOrAfterTheFirstThreeLetters)
{
    const struct
    {
        const char* typed;
        qint32 from;
        qint32 position;
    } cases[] = {{"BZZ", 1, 3}, {"", 5, 1}, {"CBAX", 1, 3}, {"ZZZ", 3, 1}, {"WB", 1, 4}};
    openChtSel([&](ChtSel& w) {
        for (const auto& c : cases) {
            w.VScroll1->setValue(c.from);
            w.Combo2->setListIndex(15);
            w.Combo4->setListIndex(1);
            script().answer(MsgAnswer::Yes);
            type(w.Text1, QString::fromLatin1(c.typed));
            enter(w.Text1);
            EXPECT_EQ(cur().ListPos, c.position) << c.typed;
            EXPECT_EQ(w.VScroll1->value(), c.position) << c.typed;
            // Unlike an exact code find, the nearest find leaves the period box as it was set.
            EXPECT_EQ(w.Combo4->text(), "Weekly") << c.typed;
            if (c.position != 1 || c.from != 1) {
                EXPECT_EQ(cur().NameRec.Code, w.Text1->text()) << c.typed;
            }
        }
        // The oscillator goes back to none after a nearest find.
        w.VScroll1->setValue(1);
        w.Combo2->setListIndex(15);
        script().answer(MsgAnswer::Yes);
        type(w.Text1, QStringLiteral("BZZ"));
        enter(w.Text1);
        EXPECT_EQ(w.Combo2->text(), "(None)");
        EXPECT_FALSE(sel().OscOn);
        w.Command2->press();
    });
}

TEST_F(ChtSelTest, TheScrollBarMovesThroughTheNameFile)
{
    openChtSel([](ChtSel& w) {
        const struct
        {
            int value;
            const char* code;
            const char* type;
        } steps[] = {{2, "BQM   ", "Bar"},
                     {4, "XAO   ", "Line"},
                     {5, "WZB   ", "Line"},
                     {1, "AZB   ", "Line"}};
        for (const auto& s : steps) {
            w.VScroll1->setValue(s.value);
            EXPECT_EQ(cur().ListPos, s.value);
            EXPECT_EQ(cur().RecNo, s.value);
            EXPECT_EQ(w.Text1->text(), s.code);
            EXPECT_EQ(cur().NameRec.Code, s.code);
            EXPECT_EQ(w.Text5->text(), QStringLiteral(" %1").arg(s.value));
            // Only a security without open, high and low changes the type.
            EXPECT_EQ(w.Combo1->text(), s.type) << s.value;
        }
        w.Command2->press();
    });
}

TEST_F(ChtSelTest, AScrollPastAShrunkListGoesBackToTheFirstEntryWithABeep)
{
    openChtSel([](ChtSel& w) {
        w.VScroll1->setValue(2);
        // Shrinking the count makes 5 lie past the end, so the window beeps and goes back to entry
        // 1.
        cur().NameRecCount = 3;
        const int beeps = platform::beepCount();
        w.VScroll1->setValue(5);
        EXPECT_EQ(platform::beepCount(), beeps + 1);
        EXPECT_EQ(cur().ListPos, 1);
        EXPECT_EQ(w.Text1->text(), "AZB   ");
        w.Command2->press();
    });
}

// ---- the name search --------------------------------------------------------------------------

TEST_F(ChtSelTest, TheNameSearchStepsThroughTheMatchesAndOkShowsTheOneChosen)
{
    openChtSel([](ChtSel& w) {
        script().window<Search>(
            [](Search& s) {
                EXPECT_EQ(s.caption(), "Search Result");
                // A match on the last record: the next search starts at the first again.
                const QString shown[] = {"AZB BANKING GROUP", "Copperstream Bank",
                                         "WYNDALE BANKING", "AZB BANKING GROUP",
                                         "Copperstream Bank"};
                for (int i = 0; i < 5; ++i) {
                    EXPECT_EQ(s.Text1[1]->text(), shown[i]) << i;
                    if (i < 4) {
                        s.Command1->press();
                    }
                }
                // Text1[0] holds the code of the match shown, CQB after the steps; Command3 takes
                // it.
                EXPECT_EQ(s.Text1[0]->text(), "CQB");
                // Nothing moves before OK.
                EXPECT_EQ(cur().ListPos, 1);
                s.Command3->press();
            },
            QStringLiteral("Search"));
        // Period and spacing are changed first, to show that taking a match resets them to Daily
        // and 2.
        w.Combo4->setListIndex(2);
        w.Text3->setText(QStringLiteral("25"));
        type(w.Text2, QStringLiteral("bank"));
        enter(w.Text2);
        EXPECT_FALSE(Search::instance().isLoaded());
        EXPECT_EQ(cur().ListPos, 3);
        EXPECT_EQ(cur().NameRec.Code, "CQB   ");
        EXPECT_EQ(cur().CurDataFile, "CQB.WDT");
        EXPECT_EQ(w.VScroll1->value(), 3);
        EXPECT_EQ(w.Text1->text(), "CQB   ");
        EXPECT_EQ(w.Text5->text(), " 3");
        EXPECT_EQ(w.Combo1->text(), "Bar");
        EXPECT_EQ(w.Combo4->text(), "Daily");
        EXPECT_EQ(w.Text3->text(), "2");
        w.Command2->press();
    });
}

TEST_F(ChtSelTest, ASearchClosedOrWithoutMatchLeavesTheSecurityOnShowCurrent)
{
    openChtSel([](ChtSel& w) {
        w.VScroll1->setValue(2);
        script().window<Search>(
            [](Search& s) {
                // With no match the search window opens on "No more matches" with an empty code,
                // and taking that changes nothing.
                EXPECT_EQ(s.Text1[1]->text(), "No more matches");
                EXPECT_EQ(s.Text1[0]->text(), "");
                s.Command3->press();
            },
            QStringLiteral("Search"));
        type(w.Text2, QStringLiteral("zzz"));
        enter(w.Text2);
        EXPECT_EQ(cur().ListPos, 2);
        EXPECT_EQ(cur().NameRec.Code, "BQM   ");
        EXPECT_EQ(w.Text1->text(), "BQM   ");

        script().window<Search>(
            [](Search& s) {
                s.Command1->press();
                EXPECT_EQ(s.Text1[1]->text(), "Copperstream Bank");
                // Command2 leaves the search without taking the match stepped to.
                s.Command2->press();
            },
            QStringLiteral("Search"));
        type(w.Text2, QStringLiteral("bank"));
        enter(w.Text2);
        EXPECT_EQ(cur().ListPos, 2);
        EXPECT_EQ(cur().NameRec.Code, "BQM   ");
        EXPECT_EQ(cur().CurDataFile, "BQM.WDT");

        // An empty name searches nothing.
        type(w.Text2, QStringLiteral("   "));
        enter(w.Text2);
        w.Command2->press();
    });
}

TEST_F(ChtSelTest, NoMoreMatchesComesAfterTheLastMatchAndTheSearchStartsAgain)
{
    // Only the first two names contain "AN". The last record does not match, so after ANVIL MINES
    // the search shows "No more matches" once before starting over.
    writeNames({security("HBK", "HARBOUR BANK", 5), security("AVL", "ANVIL MINES", 5),
                security("XYZ", "XYZ", 5)});
    openChtSel([](ChtSel& w) {
        script().window<Search>(
            [](Search& s) {
                const QString shown[] = {"HARBOUR BANK", "ANVIL MINES", "No more matches",
                                         "HARBOUR BANK"};
                for (int i = 0; i < 4; ++i) {
                    EXPECT_EQ(s.Text1[1]->text(), shown[i]) << i;
                    if (i < 3) {
                        s.Command1->press();
                    }
                }
                s.Command2->press();
            },
            QStringLiteral("Search"));
        type(w.Text2, QStringLiteral("AN"));
        enter(w.Text2);
        w.Command2->press();
    });
}

TEST_F(ChtSelTest, TheNameSearchFindsTheLastRecordAndIgnoresCase)
{
    writeNames({security("AAA", "FIRST", 5), security("BBB", "Mixed Case Mines", 5),
                security("CCC", "MINES AGAIN", 2)});
    openChtSel([](ChtSel& w) {
        script().window<Search>(
            [](Search& s) {
                EXPECT_EQ(s.Text1[1]->text(), "Mixed Case Mines");
                s.Command1->press();
                EXPECT_EQ(s.Text1[1]->text(), "MINES AGAIN");
                // A match on the last record: the next search starts again at the first.
                s.Command1->press();
                EXPECT_EQ(s.Text1[1]->text(), "Mixed Case Mines");
                s.Command1->press();
                s.Command3->press();
            },
            QStringLiteral("Search"));
        type(w.Text2, QStringLiteral("mines"));
        enter(w.Text2);
        // Taking MINES AGAIN moves to entry 3; CCC, written with 2 instead of 5, is shown as Line.
        EXPECT_EQ(cur().ListPos, 3);
        EXPECT_EQ(w.Combo1->text(), "Line");
        w.Command2->press();
    });

    writeNames({security("ONE", "ONLY ONE", 5)});
    // ChtSelFlag is reset, so the window opens on the new one-record file as on first use; the
    // single match shows its code at once and stepping keeps it.
    state().ChtSelFlag = 0;
    openChtSel([](ChtSel& w) {
        script().window<Search>(
            [](Search& s) {
                EXPECT_EQ(s.Text1[0]->text(), "ONE");
                s.Command1->press();
                EXPECT_EQ(s.Text1[1]->text(), "ONLY ONE");
                s.Command2->press();
            },
            QStringLiteral("Search"));
        type(w.Text2, QStringLiteral("one"));
        enter(w.Text2);
        w.Command2->press();
    });
}

TEST_F(ChtSelTest, TheNameSearchNeedsTheWholeNameFile)
{
    writeList('A', {{3, "CQB"}, {5, "WZB"}});
    // Opening on list A means the name search refuses to run and names the list in its message.
    reopenWith(2, 1);
    openChtSel([](ChtSel& w) {
        script().answer(MsgAnswer::OK, QStringLiteral("You have CHART LIST A selected.\r\nSearch "
                                                      "by NAME only available when using FULL "
                                                      "LIST"));
        type(w.Text2, QStringLiteral("bank"));
        enter(w.Text2);
        EXPECT_EQ(platform::dialogLog().back().title, "Search by Name");
        EXPECT_FALSE(Search::instance().isLoaded());
        w.Command2->press();
    });
}

// ---- stepping by class ------------------------------------------------------------------------

TEST_F(ChtSelTest, AClassStepFindsTheClassOrGroupAndTheBarStepsOn)
{
    // Each case enters a class code and then sets the bar; a bar of 0 means the position reached
    // right after entering the code. The window shows the next record of that class at or after
    // the bar: for the group "010" records 1, 3 and 5 match, so bar 2 shows 3 and bar 4 shows 5.
    const struct
    {
        const char* step;
        std::vector<std::pair<int, int>> moves; // bar set to, position shown
    } cases[] = {
        {"010", {{0, 1}, {2, 3}, {4, 5}}}, // the group: 011, 011, 012
        {"011", {{0, 1}, {2, 3}}},
        {"020", {{0, 2}}},
    };
    for (const auto& c : cases) {
        state().ChtSelFlag = 0;
        openChtSel([&](ChtSel& w) {
            type(w.Text8, QString::fromLatin1(c.step));
            enter(w.Text8);
            // Entering a class code ticks Check16 and disables Check1 and Text9, so only one kind
            // of stepping is on.
            EXPECT_EQ(w.Check16->value(), 1);
            EXPECT_FALSE(w.Check1->isEnabled());
            EXPECT_FALSE(w.Text9->isEnabled());
            EXPECT_TRUE(state().ICStepOn);
            EXPECT_EQ(state().ICStepCode, c.step);
            for (const auto& [bar, shown] : c.moves) {
                if (bar != 0) {
                    w.VScroll1->setValue(bar);
                }
                EXPECT_EQ(cur().ListPos, shown) << c.step << " " << bar;
                EXPECT_EQ(w.VScroll1->value(), shown) << c.step << " " << bar;
                EXPECT_EQ(w.Text1->text(), cur().NameRec.Code);
                EXPECT_EQ(w.Combo1->text(), "Bar");
                EXPECT_EQ(w.Combo4->text(), "Daily");
            }
            w.Command2->press();
        });
    }
}

TEST_F(ChtSelTest, AStepThatFindsNothingLeavesTheSecurityOnShowCurrent)
{
    openChtSel([](ChtSel& w) {
        w.VScroll1->setValue(3);
        // Class 099 has no records. The message is answered, the position stays on CQB at 3, and
        // all stepping state and controls are cleared.
        script().answer(MsgAnswer::OK, QStringLiteral("No records on file for that Industry "
                                                      "classification or group"));
        type(w.Text8, QStringLiteral("099"));
        enter(w.Text8);
        EXPECT_EQ(platform::dialogLog().back().title, "Industry Classification");
        EXPECT_EQ(cur().ListPos, 3);
        EXPECT_EQ(cur().RecNo, 3);
        EXPECT_EQ(cur().NameRec.Code, "CQB   ");
        EXPECT_EQ(cur().CurDataFile, "CQB.WDT");
        EXPECT_EQ(w.Text1->text(), "CQB   ");
        EXPECT_FALSE(state().ICStepOn);
        EXPECT_EQ(state().ICStepCode, "");
        EXPECT_EQ(w.Text8->text(), "");
        EXPECT_EQ(w.Check16->value(), 0);
        EXPECT_TRUE(w.Check1->isEnabled());

        // Scrolling past the last security of the class.
        type(w.Text8, QStringLiteral("020"));
        enter(w.Text8);
        ASSERT_EQ(cur().ListPos, 2);
        // Scrolling past BQM, the only class 020 record, gives the same message, keeps BQM and
        // turns stepping off.
        script().answer(MsgAnswer::OK, QStringLiteral("No records on file for that Industry"));
        w.VScroll1->setValue(3);
        EXPECT_EQ(cur().ListPos, 2);
        EXPECT_EQ(cur().NameRec.Code, "BQM   ");
        EXPECT_EQ(w.Text1->text(), "BQM   ");
        EXPECT_EQ(w.VScroll1->value(), 2);
        EXPECT_FALSE(state().ICStepOn);
        w.Command2->press();
    });
}

TEST_F(ChtSelTest, AGicsCodePickedFromTheListIsSteppedThrough)
{
    qint16 callerDuringPicker = 0;
    QString pick = QStringLiteral("4010");
    // The hook stands in for the GICS picker and writes its choice into Text9.
    gicsClassPickerHook() = [&] {
        callerDuringPicker = frame::frameState().CallerCode;
        ChtSel::instance().Text9->setText(pick);
    };
    frame::frameState().CallerCode = 5;
    openChtSel([&](ChtSel& w) {
        w.VScroll1->setValue(2);
        w.Text9->onDblClick();
        // CallerCode is 67 while the picker runs and is put back to 5 afterwards.
        EXPECT_EQ(callerDuringPicker, 67);
        EXPECT_EQ(frame::frameState().CallerCode, 5);
        // A picked GICS code starts from the first record, whatever the bar showed, and disables
        // class stepping.
        EXPECT_EQ(cur().ListPos, 1); // from the first record
        EXPECT_TRUE(state().GICSStepOn);
        EXPECT_FALSE(w.Check16->isEnabled());
        w.VScroll1->setValue(2);
        // With 4010 in force, the bar at 2 steps on to 3, the next matching record.
        EXPECT_EQ(cur().ListPos, 3);

        // A picker that leaves the box empty.
        pick.clear();
        // An empty pick is refused with a message. GICS stepping is turned off, the position kept
        // and the mouse pointer reset.
        w.Text9->clear();
        script().answer(MsgAnswer::OK, QStringLiteral("GICS Classification invalid"));
        w.Text9->onDblClick();
        EXPECT_EQ(platform::dialogLog().back().title, "Chart Select");
        EXPECT_FALSE(state().GICSStepOn);
        EXPECT_EQ(w.Check1->value(), 0);
        EXPECT_EQ(cur().ListPos, 3);
        EXPECT_EQ(platform::screenMousePointer(), platform::PointerDefault);
        w.Command2->press();
    });
}

TEST_F(ChtSelTest, ClassSteppingIsHiddenAndOffWhileAChartListIsInForce)
{
    writeList('A', {{3, "CQB"}, {5, "WZB"}});
    // Class stepping is set on before opening, to show that a chart list in force clears it.
    reopenWith(2, 2);
    state().ICStepOn = true;
    state().ICStepCode = QStringLiteral("011");
    openChtSel([](ChtSel& w) {
        EXPECT_EQ(w.Label8->text(), "Chart List A");
        for (QWidget* control : {static_cast<QWidget*>(w.Check16), static_cast<QWidget*>(w.Text8),
                                 static_cast<QWidget*>(w.Check1), static_cast<QWidget*>(w.Text9)}) {
            EXPECT_FALSE(control->isVisible()) << control->objectName().toStdString();
            EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
        }
        EXPECT_FALSE(state().ICStepOn);
        EXPECT_EQ(state().ICStepCode, "");
        EXPECT_EQ(cur().ListPos, 2);
        EXPECT_EQ(w.Text1->text(), "WZB   ");
        w.VScroll1->setValue(1);
        EXPECT_EQ(cur().ListPos, 1);
        // Entry 1 of list A names record 3, so RecNo and NameRecNo both read 3.
        EXPECT_EQ(cur().RecNo, 3);
        EXPECT_EQ(cur().ListRec.NameRecNo, 3);
        EXPECT_EQ(w.Text1->text(), "CQB   ");
        // Stepping asked for from outside does nothing either.
        state().ICStepCode = QStringLiteral("012");
        w.FindNextICRec();
        EXPECT_EQ(cur().ListPos, 1);
        w.Command2->press();
    });
}

// ---- entries that name no security ------------------------------------------------------------

TEST_F(ChtSelTest, ListEntriesThatNameNoRecordAreShownEmptyAndSkippedByLookups)
{
    // Entry 1 names record 99, past the five-record name file, and entry 2 names record 0. Both
    // show empty boxes, no data file and RecNo 0.
    writeList('A', {{99, "ZZZ"}, {0, ""}, {2, "BQM"}});
    reopenWith(2, 1);
    openChtSel([](ChtSel& w) {
        EXPECT_EQ(w.Text1->text(), "");
        EXPECT_EQ(w.Text2->text(), "");
        EXPECT_EQ(cur().CurDataFile, "");
        EXPECT_EQ(cur().RecNo, 0);
        type(w.Text1, QStringLiteral("bqm"));
        enter(w.Text1);
        EXPECT_EQ(cur().ListPos, 3);
        EXPECT_EQ(cur().RecNo, 2);
        w.VScroll1->setValue(2);
        EXPECT_EQ(w.Text1->text(), "");
        EXPECT_EQ(cur().RecNo, 0);
        script().answer(MsgAnswer::Yes);
        // Nearest from "A" passes both empty entries and lands on BQM at 3.
        type(w.Text1, QStringLiteral("A"));
        enter(w.Text1);
        EXPECT_EQ(cur().ListPos, 3);
        w.Command2->press();
    });
}

TEST_F(ChtSelTest, ACodeThatCouldNameAFileOutsideTheFolderIsNeverFound)
{
    // The first code holds a path step. It is shown in the code box but gets no data file.
    writeNames({security("../X", "ESCAPE", 5), security("AZB", "AZB BANKING GROUP", 5)});
    openChtSel([](ChtSel& w) {
        EXPECT_EQ(w.Text1->text(), "../X  ");
        EXPECT_EQ(cur().CurDataFile, "");
        w.VScroll1->setValue(2);
        script().answer(MsgAnswer::No, QStringLiteral("No record on file for that code"));
        // An exact look-up of it fails, and the answer No keeps entry 2.
        type(w.Text1, QStringLiteral("../x"));
        enter(w.Text1);
        EXPECT_EQ(cur().ListPos, 2);
        // The nearest look-up passes over it too.
        script().answer(MsgAnswer::Yes);
        // "../X" is the first code at or after "."; the nearest look-up skips it and takes AZB at
        // 2.
        type(w.Text1, QStringLiteral("."));
        enter(w.Text1);
        EXPECT_EQ(cur().ListPos, 2);
        EXPECT_EQ(cur().CurDataFile, "AZB.WDT");
        w.Command2->press();
    });
}
