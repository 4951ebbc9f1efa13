/*
 * Tests the printer page preview: the free functions that step the enlargement factor and move or
 * bound the chart, and the Page window that shows the chart on the printable area. The fixture
 * installs a fake chart target with a 1000-unit-wide picture and an oscillator pane whose
 * visibility each test can switch. It also installs a PDF or absent printer through an environment
 * override, and restores the previous target and run state afterwards. Tests drive the window
 * through its named menu actions and synthetic mouse events on its canvas, then check the page
 * layout, the printer and the stored settings.
 */
#include "print/page.h"

#include "frame/globals.h"
#include "frame/runstate.h"
#include "frame/settings.h"
#include "painter/drawchart.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/menus.h"
#include "platform/ui/printer.h"
#include "platform/ui/runtime.h"
#include "print/chartpagepreview.h"

#include "print/printtest.h"

#include <QApplication>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <memory>

using namespace print;
using frame::pageLayout;
using platform::MsgAnswer;
using platform::script;
using printtest::PrintTest;
using testutil::EnvOverride;

namespace {

// The scale factor's steps, with the floor of the start switch "N".
TEST(ChartPreviewSteps, DecreaseStopsAtTheFloorWithABeep)
{
    struct Case
    {
        float from;
        bool switchN;
        float expected;
        bool atFloor;
    };
    // Each row gives the start factor, whether switch N is on, the expected factor and whether the
    // floor was hit. The floor is 1.2 normally and 0.5 under N, and a start of 0 lands on that
    // floor.
    const Case cases[] = {
        {1.3F, false, 1.2F, true}, // 1.3 - 0.1 lies just below 1.2 as a float
        {1.2F, false, 1.2F, true},
        {0.0F, false, 1.2F, true}, // setting missing
        {0.6F, true, 0.5F, true},
        {0.0F, true, 0.5F, true},
        {2.0F, false, float(double(2.0F) - 0.1), false},
    };
    for (const Case& c : cases) {
        bool atFloor = false;
        EXPECT_EQ(smallerEFact(c.from, c.switchN, atFloor), c.expected) << c.from;
        EXPECT_EQ(atFloor, c.atFloor) << c.from;
    }
    // One step up from 0 gives 0.1. Ten steps from 1.2 should reach 2.2, checked within 1e-5
    // because the float steps pick up rounding.
    EXPECT_EQ(largerEFact(0.0F), 0.1F);
    float f = 1.2F;
    for (int i = 0; i < 10; ++i) {
        f = largerEFact(f);
    }
    EXPECT_NEAR(f, 2.2, 1e-5);
}

TEST(ChartPreviewSteps, PressAndDragAgainstTheEdges)
{
    // A 300 by 200 chart at origin -100, -50. Press points are in chart coordinates, so the chart
    // covers 0 to 300 and 0 to 200, edges included.
    ChartPreview p{300, 200, -100, -50};
    // The edges take the chart; just outside does not.
    EXPECT_TRUE(pressTakesChart(p, 0, 0));
    EXPECT_TRUE(pressTakesChart(p, 300, 200));
    EXPECT_FALSE(pressTakesChart(p, 300.5, 10));
    EXPECT_FALSE(pressTakesChart(p, 10, -0.5));

    // Moving right and down by 20 and 10 moves the origin left and up.
    EXPECT_EQ(dragChart(p, {10, 10}, 30, 20), 0);
    EXPECT_EQ(p.OriginX, -120);
    EXPECT_EQ(p.OriginY, -60);
    // Past the left and top edges: held at the edge, one beep each.
    EXPECT_EQ(dragChart(p, {10, 10}, -500, -500), 2);
    EXPECT_EQ(p.OriginX, 0);
    EXPECT_EQ(p.OriginY, 0);

    // A 300-wide chart at origin -50 reaches 350, so it needs a page at least 350 by 200. One unit
    // less on either axis puts it off the page.
    ChartPreview q{300, 200, -50, 0};
    EXPECT_FALSE(chartOffPage(q, 350, 200));
    EXPECT_TRUE(chartOffPage(q, 349, 200));
    EXPECT_TRUE(chartOffPage(q, 350, 199));
}

class PageTest : public PrintTest
{
protected:
    // The same picture serves as both the main picture and the oscillator pane. The pane's
    // visibility reads oscShown_ through a lambda, so a test can change it before opening the
    // window. The previous target is kept in saved_, and the beep counter starts at zero so tests
    // can count beeps.
    PageTest()
    {
        frame::runState() = {};
        printer_ = makePrinter("pdf");
        picture_.setScaleWidth(1000);
        target_.Picture1 = &picture_;
        target_.pictureSize = [] { return QSizeF(1000, 600); };
        target_.Picture2 = &picture_;
        target_.oscPaneVisible = [this] { return oscShown_; };
        target_.oscPaneSize = [] { return QSizeF(1000, 200); };
        saved_ = painter::chartTarget();
        painter::chartTarget() = target_;
        platform::resetBeepCount();
    }
    ~PageTest() override
    {
        // The destructor body runs before the members are destroyed. So Page is unloaded and
        // detached from printer_ while that printer still exists, and only then is the saved
        // target put back.
        if (Page::instance().isLoaded()) {
            Page::instance().unload();
        }
        Page::usePrinter(nullptr);
        painter::chartTarget() = saved_;
        frame::runState() = {};
    }

    std::unique_ptr<platform::Printer> makePrinter(const char* kind)
    {
        // The backend override lasts only for this call, so available() is called while it holds.
        // The printer is handed to Page and then returned for the fixture to own.
        EnvOverride backend("LUMO_PRINTER", QString::fromLatin1(kind));
        auto printer = std::make_unique<platform::Printer>();
        (void)printer->available();
        Page::usePrinter(printer.get());
        return printer;
    }

    Page& open()
    {
        Page& w = Page::instance();
        w.show();
        return w;
    }
    static void choose(Page& w, const char* command)
    {
        QAction* action = platform::findMenu(w, QString::fromLatin1(command));
        ASSERT_NE(action, nullptr) << command;
        action->trigger();
    }
    static void mouse(Page& w, QEvent::Type type, QPointF at)
    {
        // Press and move events report the left button held, and a release reports no button held.
        // The event's own button is left in every case.
        const Qt::MouseButtons held =
            type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, at, w.Canvas->mapToGlobal(at), Qt::LeftButton, held,
                          Qt::NoModifier);
        QApplication::sendEvent(w.Canvas, &event);
    }

    std::unique_ptr<platform::Printer> printer_;
    platform::PictureBox picture_{nullptr};
    painter::ChartTarget target_;
    painter::ChartTarget saved_;
    bool oscShown_ = true;
    QTemporaryDir printDir_;
    // Members are built in declaration order, so printDir_ exists before its path is put into the
    // environment for printing.
    EnvOverride printFolder_{"LUMO_PRINT_DIR", printDir_.path()};
};

} // namespace

TEST_F(PageTest, OpensOnThePrintableAreaWithTheChartFromTheStoredLayout)
{
    // EFact 1.5 with offsets -1501 and -900 in printer units. The preview is a third of the
    // printable width, so the origin shows as -500 and -300. The chart height uses the 600-unit
    // picture plus the 200-unit pane, which is 800.
    pageLayout().EFact = 1.5F;
    pageLayout().SW = -1501;
    pageLayout().SH = -900;
    Page& w = open();
    EXPECT_EQ(w.caption(), "Printer Page (Portrait)");
    EXPECT_EQ(pageLayout().Orient, 1);
    // The window width should be a third of the printer width, within one pixel's worth of twips.
    EXPECT_NEAR(w.width(), printer_->scaleWidth() / 3, platform::twipsPerPixelX());
    EXPECT_DOUBLE_EQ(w.Canvas->scaleWidth(), w.width());
    EXPECT_EQ(w.Chart.OriginX, -500);
    EXPECT_EQ(w.Chart.OriginY, -300);
    const double tx = printer_->twipsPerPixelX();
    EXPECT_EQ(w.Chart.ChartW, qint32(std::nearbyint(tx * 1.5F * 1000 / 3)));
    EXPECT_EQ(w.Chart.ChartH, qint32(std::nearbyint(tx * 1.5F * 800 / 3)));

    choose(w, "cmLand");
    EXPECT_EQ(w.caption(), "Printer Page (Landscape)");
    EXPECT_EQ(pageLayout().Orient, 2);
    EXPECT_EQ(printer_->orientation(), 2);

    // Closing right after opening keeps the place in whole preview units.
    EXPECT_TRUE(w.unload());
    EXPECT_EQ(pageLayout().SW, -1500);
    EXPECT_EQ(frame::ReadIni("Charts", "Sw"), "-1500");
    EXPECT_EQ(frame::ReadIni("Charts", "Efact"), "1.5");
    EXPECT_EQ(frame::ReadIni("ChtPage", "Orient"), "2");
}

TEST_F(PageTest, OscillatorPaneHiddenLeavesThePictureAlone)
{
    oscShown_ = false;
    pageLayout().EFact = 1.5F;
    Page& w = open();
    // With the pane hidden, only the 600-unit picture height counts, instead of 800.
    EXPECT_EQ(w.Chart.ChartH, qint32(std::nearbyint(printer_->twipsPerPixelY() * 1.5F * 600 / 3)));
}

TEST_F(PageTest, IncreaseAndDecreaseStepTheFactorAndBeepAtTheFloor)
{
    // From 1.3 the step down falls just below 1.2, so the factor is held at 1.2 with one beep and
    // the chart shrinks. The step back up adds 0.1 without a beep.
    pageLayout().EFact = 1.3F;
    Page& w = open();
    const qint32 before = w.Chart.ChartW;
    choose(w, "cmDec");
    EXPECT_EQ(pageLayout().EFact, 1.2F);
    EXPECT_EQ(platform::beepCount(), 1);
    EXPECT_LT(w.Chart.ChartW, before);
    choose(w, "cmInc");
    EXPECT_EQ(pageLayout().EFact, float(double(1.2F) + 0.1));
    EXPECT_EQ(platform::beepCount(), 1);
}

TEST_F(PageTest, DraggingMovesTheChartAndItsEdgesDecideTheClose)
{
    pageLayout().EFact = 1.2F;
    pageLayout().SW = -300;
    pageLayout().SH = -300;
    Page& w = open();
    // A press inside the chart turns the pointer into the cross; a move right moves it right.
    const double unitsPerPixel = w.Canvas->scaleWidth() / w.Canvas->width();
    const QPointF grab(20, 20);
    mouse(w, QEvent::MouseButtonPress, grab);
    EXPECT_TRUE(w.Dragging);
    mouse(w, QEvent::MouseMove, grab + QPointF(10, 0));
    EXPECT_NEAR(w.Chart.OriginX, -100 - 10 * unitsPerPixel, 2);
    // Far right: off the page, so a close is refused with the settings written all the same.
    mouse(w, QEvent::MouseMove, grab + QPointF(2000, 0));
    mouse(w, QEvent::MouseButtonRelease, grab + QPointF(2000, 0));
    EXPECT_FALSE(w.Dragging);
    script().answer(MsgAnswer::OK, QStringLiteral("All edges of chart MUST be on page"));
    EXPECT_FALSE(w.unload());
    EXPECT_EQ(frame::ReadIni("Charts", "Sw"), QString::number(pageLayout().SW));
    EXPECT_LT(pageLayout().SW, -3000);

    // RESET brings it back near the corner, and then it may close.
    choose(w, "cmDeflt");
    // RESET puts the origin 2% of the preview width in from the corner, rounded to a whole unit.
    // With the chart back on the page, unload succeeds.
    EXPECT_EQ(w.Chart.OriginX, qint32(std::nearbyint(-(w.width() * 0.02))));
    EXPECT_TRUE(w.unload());
}

TEST_F(PageTest, ResetShrinksAChartTooLargeAndStopsAtTheFloorUnderSwitchN)
{
    // Under switch N the floor is 0.5. Starting at 9, RESET lowers the factor until the chart fits
    // the canvas, but never below 0.5.
    frame::runState().CmdN = true;
    pageLayout().EFact = 9.0F;
    Page& w = open();
    choose(w, "cmDeflt");
    EXPECT_GE(pageLayout().EFact, 0.5F);
    EXPECT_FALSE(chartOffPage(w.Chart, w.Canvas->scaleWidth(), w.Canvas->scaleHeight()));
    EXPECT_TRUE(w.unload());
}

TEST_F(PageTest, WithoutAPrinterItSaysSoAndCloses)
{
    // The printer is replaced by one with no backend. Opening reports this, and after pending
    // events are processed the window has unloaded without writing any setting.
    printer_ = makePrinter("none");
    script().answer(MsgAnswer::OK, QStringLiteral("There is no default printer."));
    open();
    QApplication::processEvents();
    EXPECT_FALSE(Page::instance().isLoaded());
    EXPECT_EQ(platform::dialogLog().back().title, "Printer Page");
    EXPECT_EQ(ini(), QByteArray());
}
