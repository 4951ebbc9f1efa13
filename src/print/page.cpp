/*
 * Runs the chart page set-up window. The canvas shows the printable area at a third of the
 * printer's scale, with its origin moved so the chart rectangle in Chart is drawn from 0,0.
 * Form_Load settles the orientation and calls ChtShowPage, which sizes the window, sets the origin
 * from SW and SH, and has sizeChart work the rectangle out from EFact. Dragging moves the origin
 * through dragChart and applyOrigin; Increase and Decrease step EFact; RESET places the chart near
 * the corner and shrinks it to fit. Form_QueryUnload turns origin and size back into printer units
 * and writes them.
 */
#include "print/page.h"

#include "frame/colours.h"
#include "frame/globals.h"
#include "frame/helpers.h"
#include "frame/runstate.h"
#include "platform/errors.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/menus.h"
#include "platform/ui/runtime.h"
#include "platform/values.h"
#include "print/printsettings.h"

namespace print {

using namespace platform;

namespace {

// Teal fills the chart while it is dragged; darkRed, the canvas's fore colour, outlines it at
// rest.
constexpr int teal = frame::rgb(0, 128, 128);
constexpr int darkRed = frame::rgb(64, 0, 0);
constexpr int white = frame::rgb(255, 255, 255);
const QString title = QStringLiteral("Printer Page");

// A function-local static starts as null and outlives every window; returned by reference so
// usePrinter can set it.
Printer*& chosenPrinter()
{
    static Printer* printer = nullptr;
    return printer;
}

Printer& pagePrinter()
{
    return chosenPrinter() ? *chosenPrinter() : platform::printer();
}

// Error 482 gets the no-printer text; any other error shows its description.
void reportPrinterError(const RuntimeError& e)
{
    if (e.number() == 482) {
        msgBox(QStringLiteral("There is no default printer."), MsgButtons::OK, title);
    } else {
        msgBox(QStringLiteral("There is an unexpected error - ") + e.description(), MsgButtons::OK,
               QStringLiteral("Error"));
    }
    setScreenMousePointer(PointerDefault);
}

} // namespace

void Page::usePrinter(Printer* printer)
{
    chosenPrinter() = printer;
}

void Page::build()
{
    setCaption(title);
    move(0, 0, 4200, 5700);
    setBackColor(white);
    // White on both the form and the canvas, so cls leaves a blank page.
    Canvas = new WindowCanvas(widget(), QStringLiteral("Canvas"));
    Canvas->setBackColor(white);
    Canvas->setForeColor(darkRed);

    cmPort = addTopItem(*this, QStringLiteral("cmPort"), QStringLiteral("&Portrait"),
                        [this] { cmPort_Click(); });
    cmLand = addTopItem(*this, QStringLiteral("cmLand"), QStringLiteral("&Landscape"),
                        [this] { cmLand_Click(); });
    cmInc = addTopItem(*this, QStringLiteral("cmInc"), QStringLiteral("&Increase"),
                       [this] { cmInc_Click(); });
    cmDec = addTopItem(*this, QStringLiteral("cmDec"), QStringLiteral("&Decrease"),
                       [this] { cmDec_Click(); });
    cmDeflt = addTopItem(*this, QStringLiteral("cmDeflt"), QStringLiteral("&RESET"),
                         [this] { cmDeflt_Click(); });

    Canvas->onPaint = [this] { Form_Paint(); };
    Canvas->onMouseDown = [this](int, int, double x, double y) { Form_MouseDown(x, y); };
    Canvas->onMouseMove = [this](int, int, double x, double y) { Form_MouseMove(x, y); };
    // Mouse-up needs no position: it only ends the drag.
    Canvas->onMouseUp = [this](int, int, double, double) { Form_MouseUp(); };
}

void Page::Form_Load()
{
    Dragging = false;
    NoPrinter = false;
    Chart = {};
    frame::CentreForm(*this);
    try {
        Printer& printer = pagePrinter();
        // A system without a printer is told so before anything touches the printer.
        if (!printer.available()) {
            // Throwing 482 sends a missing printer through the same catch and message as a printer
            // that fails later.
            throw RuntimeError(482);
        }
        printer.endDoc();
        frame::PageLayout& p = frame::pageLayout();
        // An unset orientation is forced to portrait here rather than read from the printer.
        if (p.Orient == 1 || p.Orient == 2) {
            printer.setOrientation(int(p.Orient));
        } else {
            p.Orient = 1;
            printer.setOrientation(1);
        }
        ChtShowPage();
        Canvas->refresh();
    } catch (const RuntimeError& e) {
        // Any error sets NoPrinter, so the window closes when activated and Form_QueryUnload
        // stores nothing.
        NoPrinter = true;
        reportPrinterError(e);
    }
}

void Page::Form_Activate()
{
    if (NoPrinter) {
        unload();
    }
}

void Page::ChtShowPage()
{
    Printer& printer = pagePrinter();
    // The window and the canvas scale are both a third of the printer's scale, so one canvas unit
    // stands for 3 printer units; a scale width of 11000 gives 3666.
    setWidth(int(printer.scaleWidth() / 3));
    Canvas->setScaleWidth(width());
    setHeight(int(printer.scaleHeight() / 3));
    Canvas->setScaleHeight(height());
    setCaption(width() > height() ? QStringLiteral("Printer Page (Landscape)")
                                  : QStringLiteral("Printer Page (Portrait)"));
    const frame::PageLayout& p = frame::pageLayout();
    // SW and SH are kept in printer units; a third of them, rounded by CLng, is the canvas origin,
    // so SW -1500 gives -500.
    Chart.OriginY = CLng(p.SH / 3.0);
    Chart.OriginX = CLng(p.SW / 3.0);
    applyOrigin();
    sizeChart();
}

void Page::sizeChart()
{
    Printer& printer = pagePrinter();
    // The rectangle's size comes from the printer's twips per pixel, EFact and the chart window's
    // panes.
    sizeChartPreview(Chart, printer.twipsPerPixelX(), printer.twipsPerPixelY(),
                     frame::pageLayout().EFact, chartPanesOnShow());
}

void Page::applyOrigin()
{
    // The chart moves by moving the scale origin, since Form_Paint always draws the rectangle from
    // 0,0.
    Canvas->setScaleLeft(Chart.OriginX);
    Canvas->setScaleTop(Chart.OriginY);
}

void Page::ReduceChart()
{
    bool atFloor = false;
    frame::PageLayout& p = frame::pageLayout();
    // smallerEFact steps EFact down toward a floor that depends on CmdN and reports reaching it
    // through atFloor.
    p.EFact = smallerEFact(p.EFact, frame::runState().CmdN, atFloor);
    if (atFloor) {
        beep();
    }
    sizeChart();
    Canvas->refresh();
}

void Page::Form_Paint()
{
    try {
        Canvas->cls();
        Canvas->setDrawStyle(1);
        if (Dragging) {
            Canvas->line(0, 0, Chart.ChartW, Chart.ChartH, teal, Surface::Shape::BoxFilled);
        } else {
            Canvas->line(0, 0, Chart.ChartW, Chart.ChartH, Canvas->foreColor(), Surface::Shape::Box);
        }
        Canvas->setDrawStyle(0);
    } catch (const RuntimeError&) {
        // A rectangle that cannot be drawn (far off the window) is left out.
    }
}

void Page::Form_MouseDown(double x, double y)
{
    // A press outside the chart leaves Dragging false, so later moves do nothing.
    Dragging = false;
    if (pressTakesChart(Chart, x, y)) {
        Dragging = true;
        Canvas->setMousePointer(PointerCross);
        // The rounded press point is kept so dragChart can measure the pointer's movement from it.
        Grab = {CLng(x), CLng(y)};
        Canvas->refresh();
    }
}

void Page::Form_MouseMove(double x, double y)
{
    if (!Dragging) {
        return;
    }
    try {
        for (int beeps = dragChart(Chart, Grab, x, y); beeps > 0; --beeps) {
            beep();
        }
    } catch (const RuntimeError&) {
        return; // a pointer far beyond any page moves nothing
    }
    // The origin is applied and repainted only when dragChart returns normally.
    applyOrigin();
    Canvas->refresh();
}

void Page::Form_MouseUp()
{
    if (!Dragging) {
        return;
    }
    Canvas->setMousePointer(PointerDefault);
    Dragging = false;
    Canvas->refresh();
}

void Page::Form_QueryUnload(int& cancel, int unloadMode)
{
    Q_UNUSED(unloadMode);
    // With no printer, or a canvas already gone, the stored layout is left untouched.
    if (NoPrinter || !Canvas) {
        return;
    }
    frame::PageLayout& p = frame::pageLayout();
    try {
        // Canvas units times 3 give printer units, so an origin of -500 becomes SW -1500; a
        // RuntimeError part way keeps the values set before it.
        p.SW = CLng(3.0 * Chart.OriginX);
        p.SH = CLng(3.0 * Chart.OriginY);
        p.Cw = CLng(3.0 * Chart.ChartW);
        p.Ch = CLng(3.0 * Chart.ChartH);
    } catch (const RuntimeError&) {
    }
    // The check uses the canvas's scale size; setting cancel to 1 keeps the window open.
    if (chartOffPage(Chart, Canvas->scaleWidth(), Canvas->scaleHeight())) {
        msgBox(QStringLiteral("All edges of chart MUST be on page"), MsgButtons::OK,
               QStringLiteral("Page Setup"));
        cancel = 1;
    }
    // Kept even when the close is refused, as the Windows edition did.
    writeChartPageSettings();
}

void Page::cmPort_Click()
{
    setOrientation(1);
}

void Page::cmLand_Click()
{
    setOrientation(2);
}

void Page::setOrientation(int orientation)
{
    try {
        frame::pageLayout().Orient = orientation;
        pagePrinter().setOrientation(orientation);
        // ChtShowPage takes the origin from the stored SW and SH, so the chart returns to its
        // stored place.
        ChtShowPage();
        Canvas->refresh();
    } catch (const RuntimeError& e) {
        reportPrinterError(e);
    }
}

void Page::cmInc_Click()
{
    frame::PageLayout& p = frame::pageLayout();
    // EFact is raised before sizeChart, so it stays raised even if sizing fails.
    p.EFact = largerEFact(p.EFact);
    try {
        sizeChart();
    } catch (const RuntimeError& e) {
        reportPrinterError(e);
    }
    Canvas->refresh();
}

void Page::cmDec_Click()
{
    try {
        ReduceChart();
    } catch (const RuntimeError& e) {
        reportPrinterError(e);
    }
}

void Page::cmDeflt_Click()
{
    try {
        // Placed from the window size; if the chart then lies on the page, it is only repainted.
        placeChartNearCorner(Chart, width(), height());
        applyOrigin();
        if (!chartOffPage(Chart, Canvas->scaleWidth(), Canvas->scaleHeight())) {
            Canvas->refresh();
            return;
        }
        // Sized afresh from the chart window's panes, back at the corner, then made smaller
        // until it fits.
        ChtShowPage();
        placeChartNearCorner(Chart, width(), height());
        applyOrigin();
        shrinkToFit();
    } catch (const RuntimeError&) {
        // RESET ends quietly when the printer or the sizes fail.
    }
}

void Page::shrinkToFit()
{
    // The Windows edition shrank until the factor had stood at 1.2 three times, which under
    // the switch "N" (floor 0.5) never ended; this stops once the chart fits or the floor in
    // force is reached.
    const float floor = smallestEFact(frame::runState().CmdN);
    // ReduceChart repaints after each step; the refresh below covers the case where no step was
    // taken.
    while (chartOffPage(Chart, Canvas->scaleWidth(), Canvas->scaleHeight()) &&
           frame::pageLayout().EFact > floor) {
        ReduceChart();
    }
    Canvas->refresh();
}

} // namespace print
