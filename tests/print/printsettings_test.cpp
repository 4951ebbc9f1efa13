/*
 * Tests the functions that read and write the printing settings in meru.ini, and those that turn
 * margins into lines over a drawing area and back. Reading fills the shared page layout and chart
 * defaults from the [Charts], [ChtPage] and [ChartForms] groups. Section and key names are matched
 * without regard to case. Writing keeps the spellings already in the file and writes numbers
 * without a leading zero. The copy helpers turn a typed entry into a number and that number into a
 * whole count capped at 999. The margin helpers pick, drag and store the four lines.
 */
#include "print/printsettings.h"

#include "frame/globals.h"

#include "print/printtest.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace print;
using frame::pageLayout;
using printtest::PrintTest;

namespace {

using PrintSettingsTest = PrintTest;

} // namespace

TEST_F(PrintSettingsTest, ReadsEveryKeyOfTheGroupWithoutCaseInSectionAndKeyNames)
{
    // Sections spelled three different ways and keys in mixed case must all be found. "Line Width"
    // goes to the chart defaults rather than to the page layout.
    handMadeIni("[CHARTS]\r\n"
                "cw=6000\r\n"
                "CH=4500.5\r\n"
                "sw=-1500\r\n"
                "Sh=-2500\r\n"
                "efact=1.3abc\r\n"
                "Line Width=3\r\n"
                "[chtpage]\r\n"
                "PPTOP=1200\r\n"
                "PPBot=.9\r\n"
                "PPLft=750\r\n"
                "PPRht=0.94\r\n"
                "Orient=2\r\n"
                "[ChartForms]\r\n"
                "Zoom=150\r\n");
    readPrintSettings();

    const frame::PageLayout& p = pageLayout();
    EXPECT_EQ(p.Cw, 6000);
    EXPECT_EQ(p.Ch, 4500); // halves go to the even neighbour
    EXPECT_EQ(p.SW, -1500);
    EXPECT_EQ(p.SH, -2500);
    EXPECT_EQ(p.EFact, 1.3f); // the leading number of the text
    EXPECT_EQ(frame::chartDefaults().LineWidth, 3);
    EXPECT_EQ(p.PPTop, 1200);
    EXPECT_EQ(p.PPBot, 0.9f);
    EXPECT_EQ(p.PPLft, 750);
    EXPECT_EQ(p.PPRht, 0.94f);
    EXPECT_EQ(p.Orient, 2);
    EXPECT_EQ(p.Zoom, 150);
}

TEST_F(PrintSettingsTest, MissingOrUnfitKeysReadAsZero)
{
    frame::PageLayout& p = pageLayout();
    p.Cw = 1;
    p.SW = 1;
    p.EFact = 1;
    p.PPTop = 1;
    p.Orient = 1;
    // Each field was set to 1 first, so a result of zero proves the reader overwrote it. A number
    // beyond 32 bits, text with no leading number, an empty value and an absent key all read as 0.
    // A missing Zoom falls back to 100 instead.
    handMadeIni("[Charts]\r\n"
                "Cw=99999999999\r\n" // beyond 32 bits
                "EFact=letters\r\n"
                "SW=\r\n");
    readPrintSettings();
    EXPECT_EQ(p.Cw, 0);
    EXPECT_EQ(p.SW, 0);
    EXPECT_EQ(p.EFact, 0);
    EXPECT_EQ(p.PPTop, 0);
    EXPECT_EQ(p.Orient, 0);
    EXPECT_EQ(p.Zoom, 100);
}

TEST_F(PrintSettingsTest, ZoomOutsideFiftyToTwoHundredBecomesOneHundred)
{
    const struct
    {
        QByteArray stored;
        double zoom;
    } cases[] = {{"49", 100}, {"50", 50}, {"140", 140}, {"200", 200}, {"201", 100}, {"", 100}};
    for (const auto& c : cases) {
        handMadeIni("[ChartForms]\r\nZoom=" + c.stored + "\r\n");
        readPrintSettings();
        EXPECT_EQ(pageLayout().Zoom, c.zoom) << c.stored.constData();
    }
}

TEST_F(PrintSettingsTest, WritesTheListPageInTheSettingsNumberForm)
{
    frame::PageLayout& p = pageLayout();
    p.PPTop = 600;
    p.PPBot = 0.9f;
    p.PPLft = 750;
    p.PPRht = 0.94f;
    p.Orient = 2;
    writeTextPageSettings();
    // The file is created when missing, and the section is spelled [CHTPage]. 0.9 is written as
    // ".9". Lines end in CR LF, which ini() folds to "\n".
    EXPECT_EQ(ini(), "[CHTPage]\nPPTop=600\nPPBot=.9\nPPLft=750\nPPRht=.94\nOrient=2\n");
}

TEST_F(PrintSettingsTest, WritesIntoTheSectionAndKeysAsTheyAreAlreadySpelled)
{
    handMadeIni("[Charts]\r\nSW=100\r\nAv1D=10\r\n[ChtPage]\r\nOrient=1\r\n");
    frame::PageLayout& p = pageLayout();
    p.SW = -1500;
    p.SH = -2400;
    p.Cw = 5000;
    p.Ch = 3000;
    p.EFact = 1.2f;
    // Adding 0.1f ten times to 1.2f can leave float rounding error, so the expected "Efact=2.2"
    // requires the writer to print a short form of the value.
    for (int i = 0; i < 10; ++i) {
        p.EFact += 0.1f;
    }
    p.Orient = 2;
    writeChartPageSettings();
    // Existing keys keep their spelling and position, including the unrelated Av1D. New keys are
    // appended under the section with the writer's own spellings ("Sh", "Cw", "Efact"), and Orient
    // lands in the existing [ChtPage].
    EXPECT_EQ(ini(), "[Charts]\nSW=-1500\nAv1D=10\nSh=-2400\nCw=5000\nCh=3000\nEfact=2.2\n"
                     "[ChtPage]\nOrient=2\n");

    p.PPTop = 1200;
    writeTextPageSettings(); // [CHTPage] is the same section as [ChtPage]
    EXPECT_TRUE(ini().endsWith("[ChtPage]\nOrient=2\nPPTop=1200\nPPBot=0\nPPLft=0\nPPRht=0\n"));
}

TEST_F(PrintSettingsTest, WrittenSettingsReadBackTheSame)
{
    frame::PageLayout& p = pageLayout();
    p.SW = -1500;
    p.SH = -2400;
    p.Cw = 5000;
    p.Ch = 3000;
    p.EFact = 1.3f;
    p.PPTop = 600;
    p.PPBot = 0.9f;
    p.PPLft = 750;
    p.PPRht = 0.94f;
    p.Orient = 2;
    p.Zoom = 130;
    writeChartPageSettings();
    writeTextPageSettings();
    writeZoom();
    const frame::PageLayout written = p;
    // The layout is cleared before reading back, so each equality proves the value came from the
    // file; floats such as 0.94 must survive the ".94" form unchanged.
    p = {};
    readPrintSettings();
    EXPECT_EQ(p.SW, written.SW);
    EXPECT_EQ(p.SH, written.SH);
    EXPECT_EQ(p.Cw, written.Cw);
    EXPECT_EQ(p.Ch, written.Ch);
    EXPECT_EQ(p.EFact, written.EFact);
    EXPECT_EQ(p.PPTop, written.PPTop);
    EXPECT_EQ(p.PPBot, written.PPBot);
    EXPECT_EQ(p.PPLft, written.PPLft);
    EXPECT_EQ(p.PPRht, written.PPRht);
    EXPECT_EQ(p.Orient, written.Orient);
    EXPECT_EQ(p.Zoom, written.Zoom);
}

TEST_F(PrintSettingsTest, ListsOfAFreshInstallGetDefaultMarginsThatAreNotStored)
{
    // With every list margin in the layout zero, default margins are used, giving a 9790 by 12750
    // text area on an 11000 by 15000 page.
    const ListPageLayout fresh = listPageLayout(11000, 15000);
    EXPECT_EQ(fresh.scaleLeft, -550);
    EXPECT_EQ(fresh.scaleTop, -750);
    EXPECT_EQ(fresh.textWidth, 9790);   // 11000 * .94 - 550
    EXPECT_EQ(fresh.textHeight, 12750); // 15000 * .9 - 750
    EXPECT_EQ(pageLayout().PPTop, 0);
    EXPECT_EQ(pageLayout().PPRht, 0);
    // Working out the layout stores the defaults neither in the layout nor in meru.ini.
    EXPECT_FALSE(QFile::exists(iniPath()));

    // One margin set: the stored ones hold, zeros included.
    pageLayout().PPTop = 1000;
    const ListMargins stored = listMargins(11000, 15000);
    EXPECT_EQ(stored.PPTop, 1000);
    EXPECT_EQ(stored.PPLft, 0);
    EXPECT_EQ(stored.PPBot, 0);
    const ListPageLayout layout = listPageLayout(11000, 15000);
    EXPECT_EQ(layout.scaleTop, -1000);
    // The stored zero bottom fraction is used as it stands: 15000 * 0 - 1000 gives a textHeight of
    // -1000.
    EXPECT_EQ(layout.textHeight, -1000);
}

TEST_F(PrintSettingsTest, CopiesEntry)
{
    const struct
    {
        const char* entry;
        double copies;
    } cases[] = {{"2", 2}, {"3", 3}, {" 4 ", 4}, {"2.5", 2.5}, {"0", 1},     {"-1", 1},
                 {"", 1},  {"x", 1}, {"abc", 1}, {"2x", 1},    {"1e400", 1}, {"1e3", 1000}};
    for (const auto& c : cases) {
        EXPECT_EQ(copiesFromEntry(QString::fromLatin1(c.entry)), c.copies) << c.entry;
    }
}

TEST_F(PrintSettingsTest, CopyCountRoundsHalvesToEvenAndStopsAtTheLimit)
{
    const struct
    {
        double copies;
        int count;
    } cases[] = {{1, 1},     {2.5, 2},     {3.5, 4},    {0.4, 0},     {0, 0},   {-3, 0},
                 {999, 999}, {999.5, 999}, {1000, 999}, {1e300, 999}, {NAN, 0}, {32767.5, 999}};
    for (const auto& c : cases) {
        EXPECT_EQ(printCopyCount(c.copies), c.count) << c.copies;
    }
}

TEST_F(PrintSettingsTest, ZoomChoiceIsTheEqualOneElseTheNormalSize)
{
    // A zoom equal to a listed choice returns that choice's index, as 80, 150 and 200 do; 100, 140
    // and 50 all give NormalZoomChoice.
    EXPECT_EQ(zoomChoiceFor(80), 0);
    EXPECT_EQ(zoomChoiceFor(150), 6);
    EXPECT_EQ(zoomChoiceFor(200), 7);
    EXPECT_EQ(zoomChoiceFor(100), NormalZoomChoice);
    EXPECT_EQ(zoomChoiceFor(140), NormalZoomChoice);
    EXPECT_EQ(zoomChoiceFor(50), NormalZoomChoice);
}

TEST_F(PrintSettingsTest, MarginLinesOfMarginsNotSetComeFromThePrinter)
{
    // Paper width and height come first, then the printable width and height. With all margins
    // zero, the top line is a sixth of the height gap: (16838 - 16271) / 6 = 94.5. The bottom line
    // is a third of the printable height less 1000: 16271 / 3 - 1000 ≈ 4423.7.
    const PaperSize a4{11906, 16838, 11338, 16271};
    const MarginLines lines = marginLinesFor(a4, 3900, 5400);
    EXPECT_DOUBLE_EQ(lines.TopY, (16838 - 16271) / 6.0);
    EXPECT_DOUBLE_EQ(lines.LeftX, (11906 - 11338) / 6.0);
    EXPECT_DOUBLE_EQ(lines.BottomY, 16271 / 3.0 - 1000);
    EXPECT_DOUBLE_EQ(lines.RightX, 11338 / 3.0 - 1000);

    frame::PageLayout& p = pageLayout();
    p.PPTop = 1200;
    p.PPBot = 0.9f;
    p.PPLft = 750;
    p.PPRht = 0.5f;
    const MarginLines stored = marginLinesFor(a4, 3900, 5400);
    // Stored margins map as follows: the top 1200 and left 750 become a third, 400 and 250. The
    // bottom 0.9 is that fraction of the height 5400, and the right 0.5 of the width 3900 gives
    // 1950.
    EXPECT_DOUBLE_EQ(stored.TopY, 400);
    EXPECT_DOUBLE_EQ(stored.LeftX, 250);
    EXPECT_DOUBLE_EQ(stored.BottomY, 5400 * double(0.9f));
    EXPECT_DOUBLE_EQ(stored.RightX, 1950);

    // Storing the lines just made gives back the same four margins, floats included, so
    // storeMarginLines undoes marginLinesFor.
    storeMarginLines(stored, 3900, 5400); // kept again unmoved: the same margins
    EXPECT_EQ(p.PPTop, 1200);
    EXPECT_EQ(p.PPLft, 750);
    EXPECT_EQ(p.PPBot, 0.9f);
    EXPECT_EQ(p.PPRht, 0.5f);
}

TEST_F(PrintSettingsTest, DefaultMarginsKeptAsTheListMargins)
{
    // The default lines for a 5000 by 4000 area store as top 600, left 750, bottom 0.9 and right
    // 0.94.
    storeMarginLines(defaultMarginLines(5000, 4000), 5000, 4000);
    const frame::PageLayout& p = pageLayout();
    EXPECT_EQ(p.PPTop, 600);
    EXPECT_EQ(p.PPLft, 750);
    EXPECT_EQ(p.PPBot, 0.9f);
    EXPECT_EQ(p.PPRht, 0.94f);
}

TEST_F(PrintSettingsTest, StoringLinesThatCannotBeWorkedOutKeepsTheMargins)
{
    frame::PageLayout& p = pageLayout();
    p.PPTop = 300;
    p.PPBot = 0.8f;
    p.PPLft = 200;
    p.PPRht = 0.7f;
    MarginLines lines;
    lines.TopY = 1e12; // beyond 32 bits once tripled
    lines.BottomY = 10;
    lines.LeftX = 20;
    lines.RightX = 10;
    storeMarginLines(lines, 0, 0); // no drawing area for the fractions
    EXPECT_EQ(p.PPTop, 300);
    // The left line of 20 is tripled to 60 and stored. The overflowing top, and the fractions with
    // no width or height to divide by, keep their earlier values.
    EXPECT_EQ(p.PPLft, 60);
    EXPECT_EQ(p.PPBot, 0.8f);
    EXPECT_EQ(p.PPRht, 0.7f);
}

TEST_F(PrintSettingsTest, APressWithinFifteenUnitsTakesALine)
{
    // The fields are given as top, bottom, left, right: TopY 100, BottomY 1000, LeftX 200, RightX
    // 2000.
    const MarginLines lines{100, 1000, 200, 2000};
    const struct
    {
        double x, y;
        const char* line;
    } cases[] = {
        {500, 85, "T"},
        {500, 84, ""},
        {500, 115, "T"},
        {500, 116, ""},
        {500, 1010, "B"},
        {185, 500, "L"},
        {184, 500, ""},
        {2015, 500, "R"},
        {200, 100, "L"}, // where two lines
                         // cross the vertical
                         // one wins
        {2000, 1000, "R"},
    };
    // Reach is 15 either side, inclusive: y 85 and 115 take the top line at 100, while 84 and 116
    // take none. At a corner, the vertical line is taken over the horizontal one.
    for (const auto& c : cases) {
        EXPECT_EQ(pickMarginLine(lines, c.x, c.y), QString::fromLatin1(c.line))
            << c.x << ", " << c.y;
    }
    // Lines close together: the top before the bottom, the left before the right.
    const MarginLines close{100, 110, 200, 210};
    EXPECT_EQ(pickMarginLine(close, 500, 105), "T");
    EXPECT_EQ(pickMarginLine(close, 205, 500), "L");
}

TEST_F(PrintSettingsTest, ADraggedLineStaysAtTheLastPlaceReachedInsideTheWindow)
{
    MarginLines lines{100, 1000, 200, 2000};
    MarginDrag drag;
    // Pressing near the left line starts a drag on it, and LineY1 and LineY2 become 1 and the
    // window height 4000.
    ASSERT_TRUE(drag.press(lines, 205, 500, 3000, 4000));
    EXPECT_EQ(drag.DragLine, "L");
    EXPECT_EQ(drag.LineY1, 1);
    EXPECT_EQ(drag.LineY2, 4000);
    EXPECT_TRUE(drag.move(300, 700, 3000, 4000));
    // A move outside 0 to width or 0 to height returns false and leaves the line where the last
    // accepted move put it; y 4001 is outside a height of 4000.
    EXPECT_FALSE(drag.move(-5, 700, 3000, 4000)); // out of the window
    EXPECT_FALSE(drag.move(400, 4001, 3000, 4000));
    // Release writes the position into the dragged line alone and ends the drag.
    drag.release(lines);
    EXPECT_FALSE(drag.Moving);
    EXPECT_EQ(lines.LeftX, 300);
    EXPECT_EQ(lines.TopY, 100); // only its own line moves

    ASSERT_TRUE(drag.press(lines, 500, 1005, 3000, 4000));
    EXPECT_EQ(drag.DragLine, "B");
    EXPECT_TRUE(drag.move(700, 1500, 3000, 4000));
    drag.release(lines);
    EXPECT_EQ(lines.BottomY, 1500);
    EXPECT_EQ(lines.LeftX, 300);
}

TEST_F(PrintSettingsTest, APressOnNoLineDragsNothing)
{
    MarginLines lines{100, 1000, 200, 2000};
    MarginDrag drag;
    // A press that takes no line returns false, later moves return false, and release leaves all
    // four lines as they were.
    EXPECT_FALSE(drag.press(lines, 700, 700, 3000, 4000));
    EXPECT_FALSE(drag.move(800, 800, 3000, 4000));
    drag.release(lines);
    EXPECT_EQ(lines.TopY, 100);
    EXPECT_EQ(lines.BottomY, 1000);
    EXPECT_EQ(lines.LeftX, 200);
    EXPECT_EQ(lines.RightX, 2000);
}
