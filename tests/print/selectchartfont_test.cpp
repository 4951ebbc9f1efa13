/*
 * Tests SelectChartFont, which shows the print dialog and, when no chart print font is set, the
 * font dialog as well. With CFont set, only the print dialog appears and nothing is written to
 * meru.ini. Without it, the font dialog is shown even after Close, and its choices go into the
 * chart defaults and the Chart Fonts group. Cancelling the font dialog sets the cancel flag and
 * saves nothing.
 */
#include "print/selectchartfont.h"

#include "frame/globals.h"
#include "frame/settings.h"
#include "frame/taskcancel.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/fontdialog.h"
#include "print/printmeru.h"

#include "print/printtest.h"

#include <gtest/gtest.h>

using namespace print;
using platform::script;
using printtest::PrintTest;

namespace {

class SelectChartFontTest : public PrintTest
{
protected:
    // Queues a handler that presses Print or Close. Every queued handler must run, since the
    // fixture expects the script to be empty at the end.
    static void printDialog(bool print)
    {
        script().window<PrintMeru>(
            [print](PrintMeru& w) { print ? w.Command1->press() : w.Command2->press(); },
            QStringLiteral("PrintMeru"));
    }
    static void fontDialog(bool ok)
    {
        script().window<platform::FontDialog>([ok](platform::FontDialog& d) {
            // The sizes run from 5 to 12.
            EXPECT_EQ(d.List2->list(0), "5");
            EXPECT_EQ(d.List2->list(d.List2->listCount() - 1), "12");
            d.List1->setListIndex(0);
            // Index 3 is the size later read back as "8", and ticking Check1 comes back as
            // CFontBold.
            d.List2->setListIndex(3);
            d.Check1->setValue(1);
            ok ? d.Command1->press() : d.Command2->press();
        });
    }
};

} // namespace

TEST_F(SelectChartFontTest, WithAPrintFontOnlyThePrintDialogShows)
{
    frame::chartDefaults().CFont = QStringLiteral("Arial");
    frame::TaskCancel() = true; // a print cancelled before does not cancel this one
    printDialog(true);
    SelectChartFont();
    EXPECT_FALSE(frame::TaskCancel());
    EXPECT_EQ(frame::chartDefaults().CFont, "Arial");
    EXPECT_EQ(ini(), QByteArray());

    printDialog(false);
    SelectChartFont();
    EXPECT_TRUE(frame::TaskCancel());
}

TEST_F(SelectChartFontTest, WithoutOneTheFontIsAskedForEvenAfterClose)
{
    frame::chartDefaults().SFont = QStringLiteral("Courier New");
    frame::chartDefaults().SFontSize = QStringLiteral("7");
    printDialog(false);
    fontDialog(true);
    SelectChartFont();
    // The flag stays set from the Close in the print dialog, even though the font was chosen and
    // saved.
    EXPECT_TRUE(frame::TaskCancel());
    const frame::ChartDefaults& fonts = frame::chartDefaults();
    EXPECT_FALSE(fonts.CFont.isEmpty());
    EXPECT_EQ(fonts.CFontSize, "8");
    EXPECT_TRUE(fonts.CFontBold);
    EXPECT_EQ(frame::ReadIni("Chart Fonts", "CFont"), fonts.CFont);
    EXPECT_EQ(frame::ReadIni("Chart Fonts", "CFontSize"), "8");
    // Saving the chart font also writes the screen font and size from the chart defaults into the
    // same group.
    EXPECT_EQ(frame::ReadIni("Chart Fonts", "SFont"), "Courier New");
    EXPECT_EQ(frame::ReadIni("Chart Fonts", "SFontSize"), "7");
}

TEST_F(SelectChartFontTest, CancellingTheFontDialogCancelsThePrintAndSavesNothing)
{
    printDialog(true);
    fontDialog(false);
    SelectChartFont();
    EXPECT_TRUE(frame::TaskCancel());
    EXPECT_TRUE(frame::chartDefaults().CFont.isEmpty());
    EXPECT_EQ(ini(), QByteArray());
}
