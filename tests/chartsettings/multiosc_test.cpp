/*
 * Checks how stored multi-oscillator sets are split into names and rebuilt. It also covers the
 * MultiOsc editor that writes sets 1 and 2, and showMultiOscillators. That function opens the Anal
 * window with one panel per named oscillator and records the drawing in the display list file. The
 * MultiOscTest fixture creates the TestFrame and can fill the painter state with a 60-bar weekly
 * bar chart. It reads the recorded list back and, after each test, unloads both windows and clears
 * the painter and chart state.
 */
#include "chartsettings/anal.h"
#include "chartsettings/multiosc.h"
#include "chartsettings/multioscsets.h"

#include "data/records.h"
#include "frame/folders.h"
#include "painter/bars.h"
#include "painter/chartselection.h"
#include "painter/displaylist.h"
#include "painter/drawchart.h"

#include "platform/ui/menus.h"

#include "chartsettings/settingstest.h"
#include "support/testframe.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cmath>

using namespace chartsettings;
using platform::MsgAnswer;
using platform::script;
using settingstest::SettingsTest;

namespace {

// The frame the multi-oscillator window opens inside.
using testsupport::TestFrame;

class MultiOscTest : public SettingsTest
{
protected:
    MultiOscTest() { platform::formInstance<TestFrame>(); }
    // A chart of 60 daily bars on show, as the chart window leaves it.
    static void chartOnShow()
    {
        painter::PainterState& ps = painter::painterState();
        for (int i = 0; i < 60; ++i) {
            painter::ChartBar bar;
            // Closes follow a sine of amplitude 3 around 10, with high and low half a point either
            // side.
            bar.Close = float(10 + 3 * std::sin(i / 4.0));
            bar.High = bar.Close + 0.5f;
            bar.Low = bar.Close - 0.5f;
            ps.Bars.push_back(bar);
        }
        ps.LastIdx = 59;
        ps.PaneRight = 300;
        painter::ChartSelection& sel = painter::chartSelection();
        sel.ChartType = QStringLiteral("B");
        sel.Period = QStringLiteral("W");
        sel.BarSpacing = 4;
    }
    QByteArray recorded() const
    {
        QFile list(dataDir() + painter::DisplayListFileName);
        // A missing display list gives empty bytes, so the contains() checks fail instead of
        // throwing.
        return list.open(QIODevice::ReadOnly) ? list.readAll() : QByteArray();
    }
    ~MultiOscTest() override
    {
        Anal::instance().unload();
        MultiOsc::instance().unload();
        painter::painterState() = {};
        painter::chartState() = {};
    }
};

TEST_F(MultiOscTest, AStoredSetIsReadFieldByField)
{
    const struct
    {
        const char* value;
        QStringList names;
    } cases[] = {
        {"", {}},
        {"   ", {}},
        {"RSI", {"RSI"}},
        {"RSI,,MACD,None,OBV", {"RSI", "MACD", "OBV"}},
        {" RSI , MACD ", {"RSI", "MACD"}},
        {"A,B,C,D,E,F,G", {"A", "B", "C", "D", "E"}},
        {"None,None,None,None,None", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(setNames(QString::fromLatin1(c.value)), c.names);
    }
    // Thirty commas make 31 fields, but setFields stops at MostSetFields.
    EXPECT_EQ(setFields(QString(30, QLatin1Char(','))).size(), MostSetFields);
    // setValueOf trims each name and removes commas inside one ("MA,CD" becomes "MACD"). It keeps
    // "None" and empty fields in their places.
    EXPECT_EQ(setValueOf({" RSI ", "MA,CD", "None", "", "OBV"}),
              QStringLiteral("RSI,MACD,None,,OBV"));
}

TEST_F(MultiOscTest, TheEditorStoresBothSetsOnlyAfterABoxWasUsed)
{
    open<MultiOsc>([](MultiOsc& w) {
        EXPECT_EQ(w.Text1[0]->text(), QStringLiteral("None"));
        w.List1->setListIndex(13);
        // With no box chosen, the double-click fills nothing, and unloading stores no set.
        w.List1_DblClick(); // no box clicked yet
        EXPECT_EQ(w.Text1[0]->text(), QStringLiteral("None"));
        w.unload();
    });
    EXPECT_TRUE(readSet(1).isEmpty());

    open<MultiOsc>([](MultiOsc& w) {
        // Once a box of the second row is clicked, unloading writes both sets. Set 2 gets MACD in
        // its fourth field.
        w.Text2_Click(3);
        w.List1->setListIndex(13);
        w.List1_DblClick();
        w.List1->setListIndex(8);
        w.List1_DblClick();
        w.unload();
    });
    EXPECT_EQ(readSet(1), QStringLiteral("None,None,None,None,None"));
    EXPECT_EQ(readSet(2), QStringLiteral("None,None,None,MACD,None"));

    // Typing into a box reached with the keyboard is kept too.
    open<MultiOsc>([](MultiOsc& w) {
        w.Text1[0]->setText(QStringLiteral("RSI"));
        w.unload();
    });
    EXPECT_EQ(readSet(1), QStringLiteral("RSI,None,None,None,None"));
}

TEST_F(MultiOscTest, ASetWithoutOscillatorsOpensTheEditor)
{
    writeSet(1, QStringLiteral("None,None,None,None,None"));
    painter::chartSelection().ChartType = QStringLiteral("B");
    // A set of only "None" raises the message and opens the editor in place of the Anal window.
    script().answer(MsgAnswer::OK, QStringLiteral("No oscillators have been set"));
    script().window<MultiOsc>([](MultiOsc& w) { w.unload(); });
    showMultiOscillators(1);
    EXPECT_FALSE(Anal::instance().isLoaded());
}

TEST_F(MultiOscTest, EachPanelIsDrawnAndRecordedBelowTheChart)
{
    // The blank field and "None" are dropped, but the unknown "Nonsense" still counts. That gives
    // three panels, Picture2 0 to 2, with Picture2[3] hidden.
    writeSet(2, QStringLiteral("RSI,,Momentum,Nonsense,None"));
    frame::oscParams().RsiPW = 14;
    frame::oscParams().MMW = 10;
    chartOnShow();
    QFile::remove(dataDir() + painter::DisplayListFileName);
    showMultiOscillators(2);
    Anal& w = Anal::instance();
    ASSERT_TRUE(w.isLoaded());
    EXPECT_EQ(w.OscCount, 3);
    EXPECT_TRUE(w.Picture2[2]->visible());
    EXPECT_FALSE(w.Picture2[3]->visible());
    EXPECT_TRUE(recorded().contains("Relative Strength"));
    EXPECT_TRUE(recorded().contains("Momentum"));
    // With set 2 on show, the menu offers a switch to set 1.
    EXPECT_EQ(findMenu(w, QStringLiteral("amSAn2"))->text(), QStringLiteral("Show &Multi-Oscillator 1"));

    // The cursor line: on, followed, and gone with a click.
    w.amGrid_Click();
    // amGrid turns the cursor line on, a mouse move puts it at x 100, and a click turns it off.
    w.panelMouseMove(100);
    EXPECT_EQ(w.GridX, 100);
    w.panelClick();
    EXPECT_EQ(w.GridOn, 0);
    w.amRet_Click();
    EXPECT_FALSE(w.isLoaded());
}

TEST_F(MultiOscTest, TheRmxPanelTakesTheDailyPeriodsAndNamesTheCompareIndex)
{
    std::vector<data::PriceRecord> compare(80);
    for (std::size_t i = 0; i < compare.size(); ++i) {
        compare[i].TradeDate = QStringLiteral("20240101");
        compare[i].Close = float(100 + 10 * std::cos(double(i) / 6));
    }
    const QString compareFile = dataDir() + QStringLiteral("XCMP.WDT");
    data::rewriteRecords(compareFile, compare);
    frame::OscParams& p = frame::oscParams();
    p.CompFile = compareFile;
    p.RmxP = 10;
    p.RmxA = 3;
    // The caption shows RmxP's 10 periods even though RmxPW is 0. It names the compare file by its
    // base name, XCMP, with the 3-bar average.
    p.RmxPW = 0; // a weekly chart, but the panel takes the daily periods
    writeSet(1, QStringLiteral("RMX"));
    chartOnShow();
    QFile::remove(dataDir() + painter::DisplayListFileName);
    showMultiOscillators(1);
    EXPECT_TRUE(recorded().contains("RMX Oscillator ( 10 Period)   Compared to XCMP    3 Ave"));
    EXPECT_TRUE(recorded().contains("o/b"));
    EXPECT_FALSE(recorded().contains("CenterLine"));
}

} // namespace
