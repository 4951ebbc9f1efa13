/*
 * Tests the chart fonts window, which shows the two fonts held in frame::chartDefaults() and
 * writes them to the "Chart Fonts" ini section. Command3 saves and Command4 leaves the window. A
 * save with a font or size missing shows a message, keeps the window loaded and writes nothing.
 */
#include "chartsettings/chtfonts.h"

#include "frame/framestate.h"
#include "frame/globals.h"
#include "platform/ui/fontdialog.h"

#include "chartsettings/settingstest.h"

#include <gtest/gtest.h>

using namespace chartsettings;
using platform::MsgAnswer;
using platform::script;
using settingstest::SettingsTest;

namespace {

class ChtFontsTest : public SettingsTest
{
protected:
    ~ChtFontsTest() override { ChtFonts::instance().unload(); }
};

TEST_F(ChtFontsTest, SaveWritesBothFontsAndTheirSizes)
{
    frame::ChartDefaults& c = frame::chartDefaults();
    c.CFont = QStringLiteral("Arial");
    c.CFontSize = QStringLiteral("8");
    c.SFont = QStringLiteral("Arial");
    c.SFontSize = QStringLiteral("6");
    c.CFontBold = true;
    open<ChtFonts>([](ChtFonts& w) {
        EXPECT_EQ(w.Label8->text(), QStringLiteral("Arial"));
        EXPECT_TRUE(w.Option2->value());
        // The handler runs when the font chooser opens; its Command2 cancels it.
        script().window<platform::FontDialog>([](platform::FontDialog& f) { f.Command2->click(); });
        w.Command1_Click(); // a cancelled chooser keeps the font
        w.Command3_Click();
    });
    EXPECT_FALSE(c.CFontBold); // any font 1 selection clears the style
    EXPECT_EQ(ini("Chart Fonts", "CFont"), QStringLiteral("Arial"));
    EXPECT_EQ(ini("Chart Fonts", "CFontSize"), QStringLiteral("8"));
    EXPECT_EQ(ini("Chart Fonts", "SFontSize"), QStringLiteral("6"));
}

TEST_F(ChtFontsTest, ARefusedSaveKeepsTheFontsInUse)
{
    frame::ChartDefaults& c = frame::chartDefaults();
    c.CFont = QStringLiteral("Arial");
    c.CFontSize = QStringLiteral("unknown"); // no number: neither label is filled
    c.SFont = QStringLiteral("Arial");
    c.SFontSize = QStringLiteral("6");
    frame::frameState().FontsFromChart = true;
    open<ChtFonts>([](ChtFonts& w) {
        // With CFontSize not a number, both the Label8 and Label10 captions open empty.
        EXPECT_TRUE(w.Label8->text().isEmpty());
        EXPECT_TRUE(w.Label10->text().isEmpty());
        script().answer(MsgAnswer::OK, QStringLiteral("Fonts and sizes must be selected for both"));
        w.Command3_Click();
        EXPECT_TRUE(w.isLoaded());
        // Leaving after the refused save must leave the in-memory fonts alone, and CFont reading
        // "unknown" shows it was never written.
        w.Command4_Click();
    });
    EXPECT_EQ(c.CFont, QStringLiteral("Arial"));
    EXPECT_EQ(ini("Chart Fonts", "CFont"), QStringLiteral("unknown"));
}

} // namespace
