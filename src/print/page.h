// The chart page set-up window "Printer Page": the printable area of the printer's page at a
// third of its size with the printed chart as a rectangle on it, which the user drags into
// place, makes larger or smaller in steps, and sends back to the corner; and the orientation.
//
// The chart window opens it without waiting ("Pa&ge Setup"); opening it again while it is open
// only brings it to the front. What it promises: the scale factor and the orientation change at
// once; the chart's place and size reach frame::pageLayout() (SW, SH, Cw, Ch) and the settings
// file at every close request, also one it refuses because an edge of the chart lies off the
// page. Without a printer it says so and closes itself; it never ends the program.
#pragma once

#include "platform/ui/forms.h"
#include "platform/ui/picturebox.h"
#include "platform/ui/printer.h"
#include "print/chartpagepreview.h"

#include <QAction>
#include <QPointer>

namespace print {

class Page : public platform::Form
{
public:
    Page() : Form(QStringLiteral("Page"), Kind::TopLevel) {}
    static Page& instance() { return platform::formInstance<Page>(); }

    // The printer the window sets up: the program's printer, unless another is given (null
    // gives the program's printer back).
    static void usePrinter(platform::Printer* printer);

    // Sizes the window to the printable area, sets its caption and the preview's origin from SW
    // and SH, and works the chart rectangle out from EFact and the chart window's panes. Does
    // not repaint. Raises the printer's errors.
    void ChtShowPage();
    // One step smaller, beeping at the floor; repaints.
    void ReduceChart();

    // The window's drawing area.
    QPointer<platform::WindowCanvas> Canvas;
    // The menu bar's commands.
    QPointer<QAction> cmPort;
    QPointer<QAction> cmLand;
    QPointer<QAction> cmInc;
    QPointer<QAction> cmDec;
    QPointer<QAction> cmDeflt;

    // The chart rectangle and the preview's origin, the grab point and the drag.
    ChartPreview Chart;
    ChartDragPoint Grab;
    bool Dragging = false;
    // Opening found no printer: the window closes as soon as it is active.
    bool NoPrinter = false;

protected:
    void build() override;
    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;

private:
    void Form_Paint();
    void Form_MouseDown(double x, double y);
    void Form_MouseMove(double x, double y);
    void Form_MouseUp();
    void cmPort_Click();
    void cmLand_Click();
    void cmInc_Click();
    void cmDec_Click();
    void cmDeflt_Click();
    void setOrientation(int orientation);
    void sizeChart();
    void applyOrigin();
    void shrinkToFit();
};

} // namespace print
