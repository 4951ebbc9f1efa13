// The adjustment list window's printing: the rows chosen in the print dialog printed as one
// document per copy.
#include "adjust/adjlist.h"

#include "adjust/adjlistshared.h"
#include "adjust/listprint.h"
#include "chartsel/selection.h"
#include "frame/recsav.h"
#include "frame/taskcancel.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/printer.h"
#include "platform/ui/runtime.h"
#include "print/printmeru.h"
#include "print/printsettings.h"
#include "print/selectchartfont.h"

namespace adjust {

using platform::MsgButtons;
using namespace adjlistshared;

// Prints rows PrintFromRow to PrintToRow, the first PrintedColumns cells of each, as one document
// behind a PRINTING notice. On any exception the notice is unloaded and the pointer reset, then
// the exception is rethrown to alPrint_Click.
void AdjList::AdjustPrint()
{
    chartsel::selectionState().ChtSelFlag = 0;
    frame::RecSav& notice = frame::RecSav::instance();
    notice.load();
    notice.Label1->setText(QStringLiteral("PRINTING"));
    notice.Label1->refresh();
    notice.show();
    platform::setScreenMousePointer(platform::PointerHourglass);
    std::vector<QStringList> rows;
    for (int r = PrintFromRow; r <= PrintToRow; ++r) {
        QStringList cells;
        for (int c = 1; c <= PrintedColumns; ++c) {
            cells.append(SS1->text(r, c));
        }
        rows.push_back(cells);
    }
    try {
        printAdjustList(platform::printer(), rows);
    } catch (...) {
        if (notice.isLoaded()) {
            notice.unload();
        }
        platform::setScreenMousePointer(platform::PointerDefault);
        throw;
    }
    if (notice.isLoaded()) {
        notice.unload();
    }
    platform::setScreenMousePointer(platform::PointerDefault);
}

void AdjList::alPrint_Click()
{
    frame::PageLayout& page = frame::pageLayout();
    const int count = SS1->maxRow();
    // The selection is clamped into the grid. With 20 rows, a selection of 5 to 9 prints rows 5 to
    // 9 with PrintRange 1, while a single selected row 3 gives PrintRange 0 and rows 1 to 20.
    int first = std::clamp(SS1->selStartRow(), 1, count);
    int last = std::clamp(SS1->selEndRow(), first, count);
    page.PrintRange = first != last ? 1 : 0;
    if (page.PrintRange == 0) {
        first = 1;
        last = count;
    }
    PrintFromRow = first;
    PrintToRow = last;
    page.PrintCopies = 1;
    // Its copies are one print: the files they became are named together at the end.
    platform::PrintJob job;
    try {
        // An orientation other than 1 or 2 is reset to 1, on the printer as well.
        if (page.Orient != 1 && page.Orient != 2) {
            page.Orient = 1;
            platform::printer().setOrientation(1);
        }
        print::PrintMeru::instance().showModal();
        if (frame::TaskCancel()) {
            return;
        }
        // The print dialog's choice of all rows or the selected ones holds.
        if (page.PrintRange == 0) {
            PrintFromRow = 1;
            PrintToRow = count;
        }
        frame::ChartDefaults& fonts = frame::chartDefaults();
        // The font question appears only when no chart font is set.
        if (platform::Trim(fonts.CFont).isEmpty()) {
            chooseListFont();
        }
        // Each copy is a separate AdjustPrint over the same rows.
        const int copies = print::printCopyCount(page.PrintCopies);
        for (int copy = 0; copy < copies; ++copy) {
            AdjustPrint();
        }
    } catch (const platform::RuntimeError& e) {
        platform::msgBox(QStringLiteral("The adjustment list could not be printed.\n") +
                             e.description(),
                         MsgButtons::OK, ListTitle);
    }
    // The range fields are cleared after the copies or after a reported error.
    PrintFromRow = 0;
    PrintToRow = 0;
    platform::setScreenMousePointer(platform::PointerDefault);
    // endDoc closes the job once, after all copies. Any error from it is swallowed.
    try {
        platform::printer().endDoc();
    } catch (const platform::RuntimeError&) {
    }
}

void AdjList::chooseListFont()
{
    print::askPrintFont();
}

} // namespace adjust
