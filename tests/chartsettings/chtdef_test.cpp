/*
 * Tests the chart definitions window (ChtDef) by seeding the settings ini, setting
 * painter::chartModes().ActionCode to say where the window was opened from, and driving it inside
 * open<ChtDef>. Inside, the tests edit numbered boxes, click labels and buttons, then check the
 * ini keys, the frame::oscParams() globals and the messages shown. Any scripted answer or window
 * handler must be registered before the click that raises it. The fixture unloads both ChtDef and
 * the Scales window it can open, so nothing a test leaves loaded reaches the next test.
 */
#include "chartsettings/chtdef.h"

#include "chartsettings/scales.h"
#include "frame/globals.h"
#include "painter/chartselection.h"

#include "chartsettings/settingstest.h"
#include "support/textfit.h"

#include <gtest/gtest.h>

using namespace chartsettings;
using platform::MsgAnswer;
using platform::script;
using settingstest::SettingsTest;

namespace {

class ChtDefTest : public SettingsTest
{
protected:
    ~ChtDefTest() override
    {
        ChtDef::instance().unload();
        Scales::instance().unload();
    }
    QString compareFile()
    {
        // The save test relies only on this file existing at the typed path; a path that does not
        // exist stops the save with a message.
        const QString path = dataDir() + QStringLiteral("XCMP.WDT");
        testutil::writeBytes(path, QByteArray(50, '\0'));
        return path;
    }
};

// A key that reads back as "unknown" was never written, so ScMethod here shows that nothing at all
// reached the ini, not even the edited RsiP.
TEST_F(ChtDefTest, SaveWithoutTheCompareFileWritesNothingAndStaysOpen)
{
    handMadeIni("[OscDef]\nRsiP=14\nFXRev=False\n");
    painter::chartModes().ActionCode = ChtDef::FromChartWindow;
    open<ChtDef>([](ChtDef& w) {
        EXPECT_EQ(w.box(7)->text(), QStringLiteral("14"));
        w.box(7)->setText(QStringLiteral("20"));
        w.Check2->setValue(0);
        w.Text12->setText(QStringLiteral("/nowhere/XCMP.WDT"));
        // Queued before Command1_Click, because the message box is raised and answered during that
        // call.
        script().answer(MsgAnswer::OK, QStringLiteral("RMO/RMX compare file not found."));
        w.Command1_Click();
        EXPECT_TRUE(w.isLoaded());
        w.unload();
    });
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].first, QStringLiteral("RMO/RMX Compare File"));
    EXPECT_EQ(ini("OscDef", "RsiP"), QStringLiteral("14"));
    EXPECT_EQ(ini("OscDef", "FXRev"), QStringLiteral("False"));
    EXPECT_EQ(ini("Charts", "ScMethod"), QStringLiteral("unknown"));
}

// BBA=500 is out of range, so it opens as 21 and is saved back as 21. ScMethod=True shows
// "Automatic", and Command3 stays disabled until Text24_Click switches the method to Name File.
// The typed 20.5 is stored as 20.
TEST_F(ChtDefTest, SaveStoresEveryBoxSwitchAndCheckThenClosesAndResetsTheCaller)
{
    const QString compare = compareFile();
    handMadeIni("[OscDef]\nRsiP=14\nBBA=500\n[Charts]\nScMethod=True\n");
    painter::chartModes().ActionCode = ChtDef::FromChartWindow;
    open<ChtDef>([&](ChtDef& w) {
        // A Bollinger period outside 1 to 100 opens as 21.
        EXPECT_EQ(w.box(53)->text(), QStringLiteral("21"));
        EXPECT_EQ(w.Text24->text(), QStringLiteral("Automatic"));
        EXPECT_FALSE(w.Command3->isEnabled());
        w.box(7)->setText(QStringLiteral("20.5")); // halves go to the even number
        w.box(49)->setText(QStringLiteral("9"));   // reaches its variable at each change
        // AtrD must already be 9 here, before any save.
        EXPECT_EQ(frame::oscParams().AtrD, 9);
        w.box(13)->setText(QStringLiteral("99999")); // does not fit: the variable stays
        w.Label20->onClick();
        w.Label26->onClick();
        EXPECT_TRUE(frame::oscParams().AvOne);
        w.Label31->onClick();
        w.Check2->setValue(0);
        w.Text24_Click();
        EXPECT_TRUE(w.Command3->isEnabled());
        w.Text12->setText(compare);
        w.Command1_Click();
    });
    // A successful save unloads the window and sets the caller's ActionCode back to 0.
    EXPECT_FALSE(ChtDef::instance().isLoaded());
    EXPECT_EQ(painter::chartModes().ActionCode, 0);
    const frame::OscParams& p = frame::oscParams();
    EXPECT_EQ(p.RsiP, 20);
    EXPECT_EQ(ini("OscDef", "RsiP"), QStringLiteral("20"));
    EXPECT_EQ(ini("OscDef", "AtrD"), QStringLiteral("9"));
    EXPECT_EQ(ini("OscDef", "BBA"), QStringLiteral("21"));
    EXPECT_EQ(ini("OscDef", "BCCalTp"), QStringLiteral("True"));
    EXPECT_EQ(ini("OscDef", "FXRev"), QStringLiteral("True"));
    EXPECT_EQ(ini("OscDef", "CompFile"), compare);
    EXPECT_EQ(ini("Charts", "AvOne"), QStringLiteral("True"));
    EXPECT_EQ(ini("Charts", "AvCalc"), QStringLiteral("True"));
    EXPECT_EQ(ini("Charts", "ScMethod"), QStringLiteral("False"));
    EXPECT_TRUE(messages().empty());
}

// Command3 opens Scales only when the method is Name File and the window was opened from a chart
// window.
TEST_F(ChtDefTest, ChangeScalesOpensOnlyForTheNameFileMethodAndNotFromTheFrame)
{
    handMadeIni("[Charts]\nScMethod=False\n");
    painter::chartModes().ActionCode = ChtDef::FromFrame;
    open<ChtDef>([](ChtDef& w) {
        EXPECT_EQ(w.Text24->text(), QStringLiteral("Name File"));
        w.Command3_Click(); // nothing: opened from the frame
        w.unload();
    });
    painter::chartModes().ActionCode = ChtDef::FromChartWindow;
    bool scalesShown = false;
    open<ChtDef>([&](ChtDef& w) {
        // The handler runs when Scales is shown. ChtDef must be disabled while Scales is open and
        // enabled again once Scales' Command2 closes it.
        script().window<Scales>([&](Scales& s) {
            scalesShown = true;
            EXPECT_FALSE(w.enabled());
            s.Command2_Click();
        });
        w.Command3_Click();
        EXPECT_TRUE(w.enabled());
        w.unload();
    });
    EXPECT_TRUE(scalesShown);
}

TEST_F(ChtDefTest, EveryCaptionAndTheComparePathShowWhole)
{
    // A compare file where a Linux installation keeps it, and every switch at its longer word.
    handMadeIni("[OscDef]\nCompFile=/home/investor/Documents/revizid/data/XSM.WDT\n"
                "BCCalTp=True\nLCalTp=True\nVCalTp=True\nCutVols=True\n"
                "[Charts]\nAvCalc=True\nScMethod=False\n");
    painter::chartModes().ActionCode = ChtDef::FromFrame;
    open<ChtDef>([](ChtDef& w) {
        EXPECT_EQ(w.Text12->text(), "/home/investor/Documents/revizid/data/XSM.WDT");
        EXPECT_EQ(w.Label20->text(), "Logarithmic");
        EXPECT_EQ(w.Label13->text(), "Limit Height");
        EXPECT_EQ(w.Label31->text(), "Exponential");
        EXPECT_EQ(w.Text24->text(), "Name File");
        // An empty list from cutTexts is expected with the long path and the longer captions, and
        // again after every switch is flipped.
        EXPECT_EQ(testsupport::cutTexts(w.widget()), QStringList());
        // The other words of the switches.
        for (platform::Label* label :
             {w.Label13.data(), w.Label20.data(), w.Label21.data(), w.Label22.data(),
              w.Label26.data(), w.Label27.data(), w.Label31.data()}) {
            // Each click flips the label to its other word, so the second fit check covers the
            // remaining captions.
            label->onClick();
        }
        w.Text24_Click();
        EXPECT_EQ(w.Label20->text(), "Arithmetic");
        EXPECT_EQ(w.Label26->text(), "ON");
        EXPECT_EQ(w.Text24->text(), "Automatic");
        EXPECT_EQ(testsupport::cutTexts(w.widget()), QStringList());
        w.unload();
    });
}

} // namespace
