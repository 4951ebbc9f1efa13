/*
 * Runs the text page set-up window. build wires four menu-bar commands and the canvas's paint and
 * mouse events to the handlers below. Form_Load settles the orientation between the stored layout
 * and the printer. ShowPage then sizes the window to a third of the paper and places the margin
 * lines in Margins. Mouse down, move and up hand the drag to Drag, which writes into Margins on
 * release, and Form_Paint draws the lines from Margins. Changed records any edit, so Form_Unload
 * writes the margins back and saves the settings only when there was one.
 */
#include "print/chtpage.h"

#include "frame/colours.h"
#include "frame/globals.h"
#include "frame/helpers.h"
#include "platform/errors.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/runtime.h"
#include "platform/values.h"

namespace print {

using namespace platform;

namespace {

// Teal is the colour of a resting line, dragRed of the line under the pointer, and white wipes the
// dragged line's previous position.
constexpr int teal = frame::rgb(0, 128, 128);
constexpr int dragRed = frame::rgb(192, 0, 0);
constexpr int white = frame::rgb(255, 255, 255);

// A function-local static starts as null and outlives every window; it is returned by reference so
// usePrinter can set it.
Printer*& chosenPrinter()
{
    static Printer* printer = nullptr;
    return printer;
}

// The chosen printer when one is set, otherwise the program's printer.
Printer& pagePrinter()
{
    return chosenPrinter() ? *chosenPrinter() : platform::printer();
}

// A command of the menu bar itself, chosen with one click.
QAction* addBarCommand(Form& form, const QString& name, const QString& caption,
                       std::function<void()> onClick)
{
    // Parented to the form's widget, so Qt deletes the action with the window.
    auto* action = new QAction(caption, form.widget());
    action->setObjectName(name);
    // The action is the connection's context object, so the connection ends when the action is
    // destroyed; the click runs onClick through Form::dispatchFor.
    QObject::connect(action, &QAction::triggered, action,
                     [action, onClick] { Form::dispatchFor(action, onClick); });
    form.attachTopMenu(action);
    return action;
}

// The message of a printer error met while setting the page up.
void reportPrinterError(const RuntimeError& e, const QString& noPrinterText)
{
    // Error number 482 shows the caller's no-printer text; any other number shows its own
    // description.
    if (e.number() == 482) {
        msgBox(noPrinterText, MsgButtons::OK, QStringLiteral("Printer Page"));
    } else {
        msgBox(QStringLiteral("There is an unexpected error - ") + e.description(), MsgButtons::OK,
               QStringLiteral("Error"));
    }
    setScreenMousePointer(PointerDefault);
}

} // namespace

void CHTPage::usePrinter(Printer* printer)
{
    // Takes no ownership: the printer must outlive its use by the window, and null returns to the
    // program's printer.
    chosenPrinter() = printer;
}

void CHTPage::build()
{
    setCaption(QStringLiteral("Printer Page"));
    // A starting size in window units; ShowPage later resizes the window to the paper.
    move(0, 0, 4200, 5700);
    Canvas = new WindowCanvas(widget(), QStringLiteral("Canvas"));
    Canvas->setForeColor(0);

    pmClose = addBarCommand(*this, QStringLiteral("pmClose"), QStringLiteral("&Close"),
                            [this] { pmClose_Click(); });
    pmPort = addBarCommand(*this, QStringLiteral("pmPort"), QStringLiteral("&Portrait"),
                           [this] { pmPort_Click(); });
    pmLand = addBarCommand(*this, QStringLiteral("pmLand"), QStringLiteral("&Landscape"),
                           [this] { pmLand_Click(); });
    pmDMarg = addBarCommand(*this, QStringLiteral("pmDMarg"), QStringLiteral("&Default Margins"),
                            [this] { pmDMarg_Click(); });

    // Mouse-up passes only y, since a top or bottom line is redrawn at the release height; the
    // button and shift arguments are dropped.
    Canvas->onPaint = [this] { Form_Paint(); };
    Canvas->onMouseDown = [this](int, int, double x, double y) { Form_MouseDown(x, y); };
    Canvas->onMouseMove = [this](int, int, double x, double y) { Form_MouseMove(x, y); };
    Canvas->onMouseUp = [this](int, int, double, double y) { Form_MouseUp(y); };
}

void CHTPage::Form_Load()
{
    // Cleared on each load, so a reopened window starts with no change, no printer failure and no
    // drag.
    Changed = false;
    NoPrinter = false;
    Drag = {};
    try {
        frame::CentreForm(*this);
        Printer& printer = pagePrinter();
        printer.endDoc();
        frame::PageLayout& p = frame::pageLayout();
        // An Orient of 1 (portrait) or 2 (landscape) is pushed to the printer; any other value,
        // such as 0 before any choice, adopts the printer's orientation, falling back to portrait
        // when the printer reports neither.
        if (p.Orient == 1 || p.Orient == 2) {
            printer.setOrientation(int(p.Orient));
        } else {
            p.Orient = printer.orientation();
            if (p.Orient != 1 && p.Orient != 2) {
                p.Orient = 1;
                printer.setOrientation(1);
            }
        }
        ShowPage();
        // Opening alone never counts as a change, so nothing is stored if the user closes at once.
        Changed = false;
        Canvas->refresh();
    } catch (const RuntimeError& e) {
        // Only error 482 sets NoPrinter, which Form_Activate acts on; other errors leave the
        // window open with whatever was set before the error.
        if (e.number() == 482) {
            NoPrinter = true;
        }
        reportPrinterError(e, QStringLiteral("There is no default printer."));
    }
}

void CHTPage::Form_Activate()
{
    if (NoPrinter) {
        msgBox(QStringLiteral("There is no default printer and therefore cannot show Page setup"),
               MsgButtons::OK, QStringLiteral("Page"));
        // Cleared before unload so a later activation does not repeat the message.
        NoPrinter = false;
        unload();
    }
}

void CHTPage::ShowPage()
{
    Printer& printer = pagePrinter();
    PaperSize page;
    page.paperWidth = Round(printer.width());
    page.paperHeight = Round(printer.height());
    page.printableWidth = printer.scaleWidth();
    page.printableHeight = printer.scaleHeight();
    // A third of the paper in each direction: paper of 12000 × 16800 printer twips gives a 4000 ×
    // 5600 window.
    setWidth(int(Round(page.paperWidth / 3)));
    setHeight(int(Round(page.paperHeight / 3)));
    // The caption follows the window's shape, not the stored Orient.
    setCaption(width() > height() ? QStringLiteral("Printer Page (Landscape)")
                                  : QStringLiteral("Printer Page (Portrait)"));
    // Margins are worked out in the window's own scale units, so the lines can be drawn straight
    // onto Canvas.
    Margins = marginLinesFor(page, scaleWidth(), scaleHeight());
    printer.endDoc();
}

void CHTPage::Form_Paint()
{
    const double w = scaleWidth();
    const double h = scaleHeight();
    try {
        Canvas->cls();
        Canvas->setDrawStyle(0);
        // Each line spans the whole window at its margin's position, starting from 1 rather than
        // 0.
        Canvas->line(Margins.LeftX, 1, Margins.LeftX, h, teal);
        Canvas->line(Margins.RightX, 1, Margins.RightX, h, teal);
        Canvas->line(1, Margins.TopY, w, Margins.TopY, teal);
        Canvas->line(1, Margins.BottomY, w, Margins.BottomY, teal);
    } catch (const RuntimeError&) {
        // A line that cannot be drawn (far off the window) is left out.
    }
}

void CHTPage::Form_MouseDown(double x, double y)
{
    // Drag.press decides from the position and the window size which line, if any, is taken.
    Drag.press(Margins, x, y, width(), height());
}

void CHTPage::Form_MouseMove(double x, double y)
{
    if (!Drag.Moving) {
        return;
    }
    // Set on every move of a pressed drag, even one that move then reports as no movement.
    Changed = true;
    // A copy taken before move updates Drag, so the old position is still known and can be wiped.
    const MarginDrag before = Drag;
    if (!Drag.move(x, y, width(), height())) {
        return;
    }
    try {
        // Painting white over the old position also covers any teal line underneath until the next
        // Form_Paint.
        Canvas->line(before.LineX1, before.LineY1, before.LineX2, before.LineY2, white);
        Canvas->line(Drag.LineX1, Drag.LineY1, Drag.LineX2, Drag.LineY2, dragRed);
    } catch (const RuntimeError&) {
    }
}

void CHTPage::Form_MouseUp(double y)
{
    try {
        // Left and right lines keep the drag's own ends; top and bottom lines are drawn at the
        // release height y. An empty DragLine means no line was taken, and nothing is drawn.
        if (Drag.DragLine == QLatin1String("L") || Drag.DragLine == QLatin1String("R")) {
            Canvas->line(Drag.LineX1, Drag.LineY1, Drag.LineX2, Drag.LineY2, teal);
        } else if (!Drag.DragLine.isEmpty()) {
            Canvas->line(Drag.LineX1, y, Drag.LineX2, y, teal);
        }
    } catch (const RuntimeError&) {
    }
    // release puts the dragged position into Margins and ends the drag; refresh then repaints
    // every line from Margins, replacing the red and white traces.
    Drag.release(Margins);
    Canvas->refresh();
}

void CHTPage::Form_Unload(int& cancel)
{
    // cancel is never set, so closing always goes ahead.
    Q_UNUSED(cancel);
    Drag.Moving = false;
    if (Changed) {
        // The margins go back from window units with the current scale before the settings file is
        // written; without a change nothing is stored.
        storeMarginLines(Margins, scaleWidth(), scaleHeight());
        writeTextPageSettings();
    }
}

void CHTPage::pmClose_Click()
{
    unload();
}

void CHTPage::pmPort_Click()
{
    setOrientation(1);
}

void CHTPage::pmLand_Click()
{
    setOrientation(2);
}

void CHTPage::setOrientation(int orientation)
{
    try {
        // Layout first, then the printer, then ShowPage resizes the window to the turned paper;
        // Changed is set only if all three succeed, since an exception skips it.
        frame::pageLayout().Orient = orientation;
        pagePrinter().setOrientation(orientation);
        ShowPage();
        Changed = true;
        Canvas->refresh();
    } catch (const RuntimeError& e) {
        reportPrinterError(
            e, QStringLiteral("There is no default printer. Cannot change orientation."));
    }
}

void CHTPage::pmDMarg_Click()
{
    Canvas->refresh();
    // defaultMarginLines works from the window's current scale, so the defaults follow the
    // orientation; Changed makes them stored on close.
    Margins = defaultMarginLines(scaleWidth(), scaleHeight());
    Changed = true;
    Canvas->refresh();
}

} // namespace print
