// The text page set-up window "Printer Page": the margins of every printed list and the
// orientation of all printing.
//
// It shows the printer's paper at a third of its size (one unit of the window, a screen twip,
// stands for 3 printer twips) with the four margin lines, which the user drags with the mouse;
// "&Default Margins" puts them at fixed fractions of the page, "&Portrait" and "&Landscape" turn
// the printer's page at once. Callers show it modally and do nothing else with it.
//
// What it promises: on opening it adopts the printer's orientation while none has been chosen;
// the margins reach frame::pageLayout() (PPTop, PPLft, PPBot, PPRht) and, with Orient, the
// settings file only when the window closes after a change, and it never refuses to close.
// Without a printer it says so and closes itself; it never ends the program.
#pragma once

#include "platform/ui/forms.h"
#include "platform/ui/picturebox.h"
#include "platform/ui/printer.h"
#include "print/printsettings.h"

#include <QAction>
#include <QPointer>

namespace print {

class CHTPage : public platform::Form
{
public:
    CHTPage() : Form(QStringLiteral("CHTPage"), Kind::TopLevel) {}
    static CHTPage& instance() { return platform::formInstance<CHTPage>(); }

    // The printer the window sets up: the program's printer, unless another is given (null
    // gives the program's printer back).
    static void usePrinter(platform::Printer* printer);

    // Sizes the window to the paper, sets its caption and places the four lines from the stored
    // margins or, for a margin not set, from the printer. Does not repaint. Raises the printer's
    // errors.
    void ShowPage();

    // The window's drawing area.
    QPointer<platform::WindowCanvas> Canvas;
    // The menu bar's commands.
    QPointer<QAction> pmClose;
    QPointer<QAction> pmPort;
    QPointer<QAction> pmLand;
    QPointer<QAction> pmDMarg;

    // The margin lines as shown, and the line being dragged.
    MarginLines Margins;
    MarginDrag Drag;
    // A margin or the orientation changed since the window opened.
    bool Changed = false;
    // Opening found no printer: the window closes as soon as it is active.
    bool NoPrinter = false;

protected:
    void build() override;
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(int& cancel) override;

private:
    void Form_Paint();
    void Form_MouseDown(double x, double y);
    void Form_MouseMove(double x, double y);
    void Form_MouseUp(double y);
    void pmClose_Click();
    void pmPort_Click();
    void pmLand_Click();
    void pmDMarg_Click();
    void setOrientation(int orientation);
};

} // namespace print
