/*
 * Prints the chart by replaying its display list on the printer. PrintChart checks for a printer,
 * settles the orientation and shows the PrintMeru dialog modally. Unless that dialog is cancelled,
 * it prints the chosen number of copies inside one PrintJob, each copy a call to PrintChartPage.
 * PrintChartPage sets the page's scale origin from SW and SH, centring the chart when either is
 * zero, then sets the chart font and reads the list line by line through DisplayReplay. It ends
 * the document whether or not drawing failed, and the window's caption reads PrintingTitle while a
 * page prints.
 */
#include "print/printchart.h"

#include "frame/colours.h"
#include "frame/folders.h"
#include "frame/globals.h"
#include "frame/runstate.h"
#include "frame/taskcancel.h"
#include "painter/chartselection.h"
#include "painter/displaylist.h"
#include "painter/drawchart.h"
#include "painter/pagelayout.h"
#include "platform/errors.h"
#include "platform/textfile.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/forms.h"
#include "platform/ui/printer.h"
#include "platform/ui/runtime.h"
#include "platform/values.h"
#include "print/displayreplay.h"
#include "print/printmeru.h"
#include "print/printsettings.h"

#include <optional>

namespace print {

using namespace platform;

namespace {

Printer& chartPrinter()
{
    // The chart target's printer when one is set, otherwise the program's printer.
    Printer* chosen = painter::chartTarget().printer;
    return chosen ? *chosen : platform::printer();
}

void reportPrintError(const RuntimeError& e, const QString& fontMarker)
{
    // Error 380 is reported as a refused font, named from fontMarker; any other error shows its
    // number and description.
    if (e.number() == 380) {
        msgBox(PrinterFontMessage + fontMarker, MsgButtons::OK, PrinterFontTitle);
    } else {
        msgBox(ChartPrintingMessage + u'\n' + QString::number(e.number()) + u'\n' + e.description(),
               MsgButtons::OK, ChartPrintingTitle);
    }
}

QString listToPrint(const QString& savedChartFile)
{
    // A saved chart on show prints its own file, if a name was given; otherwise the current list
    // in the chart data folder is printed.
    if (painter::chartState().ShowingSaved && !savedChartFile.isEmpty()) {
        return savedChartFile;
    }
    return painter::displayListPath(frame::folders().ChtDataPath);
}

} // namespace

void PrintChartPage(Form& window, const QString& savedChartFile)
{
    // Kept so every exit can put the caption back.
    const QString title = window.caption();
    window.setCaption(PrintingTitle);
    Printer& printer = chartPrinter();
    // Without a printer every query would fail: say so before touching it.
    if (!printer.available()) {
        msgBox(NoPrinterMessage, MsgButtons::OK, NoPrinterTitle);
        window.setCaption(title);
        setScreenMousePointer(PointerDefault);
        return;
    }

    frame::PageLayout& layout = frame::pageLayout();
    frame::ChartDefaults& fonts = frame::chartDefaults();
    QString fontMarker;
    TextFile list;
    try {
        if (layout.Orient == 1 || layout.Orient == 2) {
            printer.setOrientation(int(layout.Orient));
        }
        painter::FollowOrientation(printer);
        setScreenMousePointer(PointerHourglass);
        // Printer units per list unit: 15 twips per pixel with EFact 1.2 gives 18.
        const qint32 unitX = CLng(printer.twipsPerPixelX() * layout.EFact);
        const qint32 unitY = CLng(printer.twipsPerPixelY() * layout.EFact);

        // With SH or SW zero, both are worked out: the origin is set negative by half the spare
        // space, so the chart, drawn from 0,0, lands centred. A printable height of 16000 and a
        // chart of 10000 give SH -3000. The values stay in the layout, so later copies reuse them.
        if (layout.SH == 0 || layout.SW == 0) {
            // Centre the chart as the chart window's picture is sized.
            const Surface* picture = painter::chartTarget().Picture1;
            // Without the chart window's picture the chart counts as 0 by 0, and the origin falls
            // at the page's centre.
            const double pictureW = picture ? picture->scaleWidth() : 0;
            const double pictureH = picture ? picture->scaleHeight() : 0;
            const qint32 chartW = CLng(pictureW * unitX);
            const qint32 chartH = CLng(pictureH * unitY);
            layout.SH = CLng(-(printer.scaleHeight() - chartH) / 2);
            layout.SW = CLng(-(printer.scaleWidth() - chartW) / 2);
        }
        printer.setScaleTop(layout.SH);
        printer.setScaleLeft(layout.SW);

        // The marker names the font only while it is being set, so a refused font is reported by
        // name.
        fontMarker = QStringLiteral("Font 1");
        printer.setFontName(fonts.CFont);
        printer.setFontBold(fonts.CFontBold);
        fontMarker.clear();

        printer.setDrawStyle(0);
        printer.setDrawWidth(1);
        // A width outside 1 to 10 is reset to 2 in the shared defaults before any element uses it.
        if (fonts.LineWidth < 1 || fonts.LineWidth > 10) {
            fonts.LineWidth = 2;
        }

        list = TextFile::open(listToPrint(savedChartFile), TextFile::Input);
        DisplayReplay drawer(printer, unitX, unitY, fontMarker);
        while (!list.eof()) {
            // Lines that parseDisplayLine rejects are skipped.
            if (const std::optional<painter::DisplayElement> e =
                    painter::parseDisplayLine(list.lineInput())) {
                drawer.draw(*e);
            }
        }
        list.close();
    } catch (const RuntimeError& e) {
        reportPrintError(e, fontMarker);
        list = TextFile(); // closes it
    }
    // endDoc has its own try, so the page is ended even after a drawing error, and its failure is
    // reported with no font name.
    try {
        printer.endDoc();
    } catch (const RuntimeError& e) {
        reportPrintError(e, QString());
    }
    window.setCaption(title);
    setScreenMousePointer(PointerDefault);
}

void PrintChart(Form& window, const QString& savedChartFile)
{
    frame::PageLayout& layout = frame::pageLayout();
    Printer& printer = chartPrinter();
    if (!printer.available()) {
        msgBox(NoPrinterMessage, MsgButtons::OK, NoPrinterTitle);
        return;
    }
    try {
        if (layout.Orient != 1 && layout.Orient != 2) {
            layout.Orient = 1;
            printer.setOrientation(1);
        }
        painter::chartModes().NoPlotFile = true;
        painter::chartModes().ActionCode = PrintingAction;

        PrintMeru::instance().showModal();
        if (!frame::TaskCancel()) {
            // A printer orientation that differs from the layout after the dialog is copied into
            // the layout.
            if (printer.orientation() != layout.Orient) {
                layout.Orient = printer.orientation();
            }
            doEvents();
            // printCopyCount turns PrintCopies into a count; the PrintJob stays in scope for every
            // copy.
            const int copies = printCopyCount(layout.PrintCopies);
            PrintJob job(printer);
            for (int copy = 0; copy < copies; ++copy) {
                PrintChartPage(window, savedChartFile);
            }
        }
    } catch (const RuntimeError&) {
        // Printing reports its own failures; anything else just ends the command.
    }
    setScreenMousePointer(PointerDefault);
}

} // namespace print
